/*
 * Takes MIDI log entries and notes, stamps each with epoch milliseconds derived from the steady
 * clock, and queues them in `pending`. `add()` arms a single-shot timer, and
 * `startShowing()`/`showSlice()` then move the queued lines into the view a few at a time,
 * re-entering through zero timers and painting once per batch. `showLines()` formats each line and
 * records its UTF-8 size in `lineBytes`/`logBytes`, and `dropOldest()` trims the view to both the
 * line and the byte cap. `logText()` flushes whatever is still pending so copy and save see every
 * line. The header is rebuilt whenever the keyboard's signals fire and on each audio tick.
 */
#include "ui/DiagnosticDialog.h"

#include "core/BuildInfo.h"
#include "ui/Dialogs.h"
#include "device/Identity.h"
#include "device/MiniLabDevice.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QSysInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cstring>

using kal::device::MiniLabDevice;

namespace {

// 86,400,000 ms, used to wrap epoch milliseconds plus the zone offset into a time of day.
constexpr qint64 g_msPerDay = 24 * 60 * 60 * 1000;

// "HH:mm:ss.zzz", written directly: this runs for every line shown.
void appendTime(QString &line, int msOfDay)
{
    // Writes the lowest `count` decimal digits right to left into a 3-char buffer, so `count` must
    // be at most 3; 7 with count 2 gives "07", and 1234 with count 3 gives "234".
    const auto digits = [&line](int value, int count) {
        char text[3];
        for (int i = count - 1; i >= 0; --i, value /= 10)
            text[i] = char('0' + value % 10);
        line.append(QLatin1String(text, count));
    };
    // Hours are not taken modulo 24, so `msOfDay` must be below one day; 45296789 gives
    // 12:34:56.789.
    digits(msOfDay / 3600000, 2);
    line.append(QLatin1Char(':'));
    digits(msOfDay / 60000 % 60, 2);
    line.append(QLatin1Char(':'));
    digits(msOfDay / 1000 % 60, 2);
    line.append(QLatin1Char('.'));
    digits(msOfDay % 1000, 3);
}

// `shown` is the message's beginning, `length` its whole length.
QString messageText(int msOfDay, bool incoming, const QByteArray &shown, qsizetype length,
                    const QString &meaning)
{
    const std::string hex = kal::device::toHex(reinterpret_cast<const uint8_t *>(shown.constData()),
                                               size_t(shown.size()));
    QString line;
    line.reserve(qsizetype(hex.size()) + meaning.size() + 48);
    appendTime(line, msOfDay);
    line.append(incoming ? QLatin1String("  IN   ") : QLatin1String("  OUT  "));
    line.append(QLatin1String(hex.data(), qsizetype(hex.size())));
    // Only a cut message gets the suffix: a message of exactly ShownBytes bytes shows all of its
    // bytes and no length.
    if (length > shown.size())
        line.append(QStringLiteral(" ... (%1 bytes)").arg(length));
    if (!meaning.isEmpty()) {
        line.append(QLatin1String("   "));
        line.append(meaning);
    }
    return line;
}

// What a line takes in the saved file (UTF-8), with its line feed.
qsizetype savedSize(QStringView line)
{
    // Starts at 1 for the line feed the saved file adds after each line.
    qsizetype size = 1;
    for (const QChar c : line)
        size += c.unicode() < 0x80 ? 1 : (c.unicode() < 0x800 || c.isSurrogate()) ? 2 : 3;
    return size;
}

QString noteText(int msOfDay, const QString &text)
{
    QString line;
    // 19 is the 12 characters of the time plus the 7 of the separator.
    line.reserve(text.size() + 19);
    appendTime(line, msOfDay);
    line.append(QLatin1String("  ---  "));
    line.append(text);
    return line;
}

} // namespace

// The offset between wall clock and steady clock is read once, so later steady-clock times map to
// the epoch by a single addition and wall-clock jumps do not reorder lines.
DiagnosticDialog::DiagnosticDialog(MiniLabDevice *keyboard, QWidget *parent)
    : QDialog(parent)
    , keyboard(keyboard)
    , epochOffsetMs(QDateTime::currentMSecsSinceEpoch() - kal::device::steadyNs() / 1'000'000)
{
    setMinimumSize(760, 480);

    headerLabel = new QLabel(this);
    headerLabel->setObjectName(QStringLiteral("headerLabel"));
    headerLabel->setWordWrap(true);
    headerLabel->setTextFormat(Qt::RichText);
    headerLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    logView = new QPlainTextEdit(this);
    logView->setObjectName(QStringLiteral("logView"));
    logView->setReadOnly(true);
    // No undo history: it would keep every line the cap has dropped.
    logView->setUndoRedoEnabled(false);
    // The view discards its oldest blocks beyond MaxLines by itself; `dropOldest()` drops the
    // matching front entries of `lineBytes` so the two stay aligned.
    logView->setMaximumBlockCount(MaxLines);
    logView->setLineWrapMode(QPlainTextEdit::NoWrap);
    logView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    pauseButton = new QPushButton(this);
    pauseButton->setObjectName(QStringLiteral("pauseButton"));
    pauseButton->setCheckable(true);
    identityButton = new QPushButton(this);
    identityButton->setObjectName(QStringLiteral("identityButton"));
    clearButton = new QPushButton(this);
    clearButton->setObjectName(QStringLiteral("clearButton"));
    copyButton = new QPushButton(this);
    copyButton->setObjectName(QStringLiteral("copyButton"));
    saveButton = new QPushButton(this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    closeButton = new QPushButton(this);
    closeButton->setObjectName(QStringLiteral("closeButton"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(pauseButton);
    buttons->addWidget(identityButton);
    buttons->addWidget(clearButton);
    buttons->addStretch();
    buttons->addWidget(copyButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(headerLabel);
    layout->addWidget(logView, 1);
    layout->addLayout(buttons);

    // Pending lines, the view and the byte bookkeeping are cleared together so `lineBytes` keeps
    // one entry per block; a batch in progress ends because `showSlice()` clamps `showing` to the
    // now empty queue.
    connect(clearButton, &QPushButton::clicked, this, [this] {
        pending.clear();
        logView->clear();
        lineBytes.clear();
        logBytes = 0;
    });
    connect(copyButton, &QPushButton::clicked, this, &DiagnosticDialog::copyAll);
    connect(saveButton, &QPushButton::clicked, this, &DiagnosticDialog::save);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(identityButton, &QPushButton::clicked, this, [this] {
        // `keyboard` is a QPointer, so it reads null once the device object has been destroyed.
        if (this->keyboard)
            this->keyboard->requestIdentity();
    });
    // The header follows the device only when one was given here.
    if (keyboard) {
        connect(keyboard, &MiniLabDevice::connectedChanged, this, &DiagnosticDialog::refreshHeader);
        connect(keyboard, &MiniLabDevice::identityReceived, this, &DiagnosticDialog::refreshHeader);
        connect(keyboard, &MiniLabDevice::wrongModeChanged, this, &DiagnosticDialog::refreshHeader);
    }

    showTimer = new QTimer(this);
    showTimer->setSingleShot(true);
    connect(showTimer, &QTimer::timeout, this, &DiagnosticDialog::startShowing);

    audioTimer = new QTimer(this);
    audioTimer->setObjectName(QStringLiteral("audioTimer"));
    audioTimer->setInterval(AudioIntervalMs);
    connect(audioTimer, &QTimer::timeout, this, &DiagnosticDialog::audioTick);
    // Runs from the start; `audioTick()` does nothing until `setAudioInfo()` provides a source.
    audioTimer->start();

    retranslate();
}

QString DiagnosticDialog::messageLine(const QTime &time, bool incoming, const QByteArray &bytes,
                                      const QString &meaning)
{
    // Cut and measured the same way `log()` does, so these static lines match the ones in the
    // view.
    return messageText(time.msecsSinceStartOfDay(), incoming, bytes.left(ShownBytes), bytes.size(),
                       meaning);
}

QString DiagnosticDialog::noteLine(const QTime &time, const QString &text)
{
    return noteText(time.msecsSinceStartOfDay(), text);
}

QString DiagnosticDialog::proposedFileName(const QDateTime &now)
{
    return QStringLiteral("kalimbrosia-midi-%1.txt")
        .arg(now.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

qint64 DiagnosticDialog::epochMs(qint64 steadyNs) const
{
    return epochOffsetMs + steadyNs / 1'000'000;
}

void DiagnosticDialog::log(const kal::device::MidiLogEntry &entry)
{
    // Messages arriving while paused are dropped, not held back for later.
    if (pauseButton->isChecked())
        return;
    // Only the first ShownBytes are kept, which bounds each queued message; the full size travels
    // in `length`.
    add({entry.incoming ? Entry::In : Entry::Out, epochMs(entry.timeNs),
         entry.bytes.left(ShownBytes), entry.bytes.size(), entry.meaning});
}

void DiagnosticDialog::note(const QString &text)
{
    add({Entry::Note, epochMs(kal::device::steadyNs()), {}, 0, text});
}

void DiagnosticDialog::add(Entry entry)
{
    // Times never go back: if a line stamped 1000 ms is followed by one stamped 990 ms, the second
    // is shown at 1000 ms.
    entry.at = lastAt = std::max(entry.at, lastAt);
    // The view drops the oldest lines beyond the cap; lines it has not shown yet are held to
    // the same bound, so a flood while the event loop is busy cannot grow the memory either.
    if (pending.size() >= size_t(MaxLines))
        pending.pop_front();
    pending.push_back(std::move(entry));
    // A new batch is scheduled only when none is waiting or running; `showSlice()` schedules the
    // next one for lines that arrived meanwhile.
    if (!showTimer->isActive() && !showing)
        scheduleBatch();
}

void DiagnosticDialog::scheduleBatch()
{
    // With no earlier batch, the full interval counts as elapsed, so the delay is
    // ShowFirstDelayMs; if the last batch was 120 ms ago, the delay is 380 ms, and if it was 600
    // ms ago, max(20, -100) gives 20.
    const qint64 sinceLast = lastBatch.isValid() ? lastBatch.elapsed() : ShowIntervalMs;
    showTimer->start(int(qMax<qint64>(ShowFirstDelayMs, ShowIntervalMs - sinceLast)));
}

void DiagnosticDialog::startShowing()
{
    lastBatch.start();
    // The batch is fixed to the lines queued now; later arrivals wait for the next one.
    showing = qMin(pending.size(), size_t(MaxLines));
    // One paint for the whole batch, after its last slice.
    logView->setUpdatesEnabled(false);
    showSlice();
}

void DiagnosticDialog::showSlice()
{
    // `pending` may have shrunk since the batch began, through Clear, the cap in `add()` or
    // `logText()`.
    showing = qMin(showing, pending.size());
    // With 20 lines to show, the slices are 8, 8 and 4.
    showLines(qMin(showing, size_t(ShowSliceLines)));
    showing -= qMin(showing, size_t(ShowSliceLines));
    if (showing) {
        // A zero timer waits for the events already queued: the keyboard's go first.
        QTimer::singleShot(0, this, &DiagnosticDialog::showSlice);
        return;
    }
    // Turning updates back on repaints the view once for the whole batch.
    logView->setUpdatesEnabled(true);
    if (!pending.empty())
        scheduleBatch();
}

void DiagnosticDialog::showLines(size_t count)
{
    if (count == 0)
        return;
    // The time of day from the clock read when each line arrived, with the offset of now:
    // one time zone look-up for the batch instead of one for every message.
    const qint64 offset = qint64(QDateTime::currentDateTime().offsetFromUtc()) * 1000;
    QString text;
    for (size_t i = 0; i < count; ++i) {
        const Entry &entry = pending[i];
        // The double modulo keeps the result within [0, one day) even when `at + offset` is
        // negative, since C++ `%` keeps the sign of its left operand.
        const int msOfDay = int(((entry.at + offset) % g_msPerDay + g_msPerDay) % g_msPerDay);
        const QString line = entry.kind == Entry::Note
                                 ? noteText(msOfDay, entry.text)
                                 : messageText(msOfDay, entry.kind == Entry::In, entry.bytes,
                                               entry.length, entry.text);
        if (i)
            text += QLatin1Char('\n');
        text += line;
        lineBytes.push_back(savedSize(line));
        logBytes += lineBytes.back();
    }
    // The shown lines are always the oldest, so they are taken from the front.
    pending.erase(pending.begin(), pending.begin() + qsizetype(count));
    // A single append for the batch; the view splits it into one block per line and applies its
    // block cap.
    logView->appendPlainText(text);
    dropOldest();
}

void DiagnosticDialog::dropOldest()
{
    // The view itself drops the lines past MaxLines.
    while (lineBytes.size() > size_t(MaxLines)) {
        logBytes -= lineBytes.front();
        lineBytes.pop_front();
    }
    int dropped = 0;
    // At least one line stays, even when that line alone is over MaxBytes.
    while (logBytes > MaxBytes && lineBytes.size() > 1) {
        logBytes -= lineBytes.front();
        lineBytes.pop_front();
        ++dropped;
    }
    if (dropped == 0)
        return;
    // The cursor starts at the document's beginning, so selecting `dropped` blocks forward removes
    // exactly the oldest lines.
    QTextCursor cursor(logView->document());
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, dropped);
    cursor.removeSelectedText();
}

QString DiagnosticDialog::logText()
{
    // Shows every pending line at once, without slicing, so a copy or save includes lines that
    // have not yet appeared.
    showLines(pending.size());
    return logView->toPlainText();
}

void DiagnosticDialog::setAudioInfo(std::function<QString()> info)
{
    audioInfo = std::move(info);
    // Read once now so the header shows the audio state before the first tick.
    if (audioInfo)
        audioText = audioInfo();
    refreshHeader();
}

void DiagnosticDialog::audioTick()
{
    if (!audioInfo)
        return;
    audioText = audioInfo();
    refreshHeader();
    // A note is added even while paused, so the pause check for audio notes has to happen here.
    if (!pauseButton->isChecked())
        note(audioText);
}

QString DiagnosticDialog::header() const
{
    QString text = QStringLiteral("Kalimbrosia %1 (%2) - %3 %4\n")
                       .arg(QString::fromUtf8(kal::build::g_versionLabel),
                            QString::fromUtf8(kal::build::g_version), QSysInfo::prettyProductName(),
                            QSysInfo::currentCpuArchitecture());
    text += QStringLiteral("MIDI: %1\n")
                .arg(MiniLabDevice::compiledBackends().join(QStringLiteral(", ")));
    if (!audioText.isEmpty())
        text += audioText + QLatin1Char('\n');
    if (keyboard && keyboard->isConnected()) {
        const kal::device::DevicePorts ports = keyboard->ports();
        const QString output = ports.outputName.empty() ? QStringLiteral("-")
                                                        : QString::fromStdString(ports.outputName);
        text += QStringLiteral("Device: %1, in \"%2\", out \"%3\"%4\n")
                    .arg(keyboard->modelName(), QString::fromStdString(ports.inputName), output,
                         keyboard->isWrongMode() ? QStringLiteral(" (not in DAW mode)")
                                                 : QString());
        const kal::device::DeviceIdentity identity = keyboard->identity();
        if (identity.valid) {
            text += QStringLiteral("Identity: maker %1, family %2, model %3, version bytes %4\n")
                        .arg(QString::fromStdString(identity.manufacturerHex()))
                        .arg(identity.family)
                        .arg(identity.model)
                        .arg(QString::fromStdString(identity.versionString()));
        }
    } else {
        text += QStringLiteral("Device: none\n");
    }
    // The trailing blank line separates the header from the log in copied and saved text.
    return text + QLatin1Char('\n');
}

void DiagnosticDialog::refreshHeader()
{
    // The label uses rich text, so the text is escaped and its line feeds become <br>.
    headerLabel->setText(
        header().trimmed().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
}

void DiagnosticDialog::copyAll()
{
    QApplication::clipboard()->setText(header() + logText());
}

void DiagnosticDialog::save()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString proposed = QDir(folder).filePath(proposedFileName(QDateTime::currentDateTime()));
    const QString path = QFileDialog::getSaveFileName(this, tr("Save the MIDI diagnostic"),
                                                      proposed, tr("Text files (*.txt)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    saveTo(path);
}

bool DiagnosticDialog::saveTo(const QString &path)
{
    // Written beside the target and renamed over it only once complete: a full disk or a
    // failing write never leaves a truncated log in place of an earlier one. A file the
    // person may write in a folder where they may not make one is written in place.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    bool written = false;
    QString reason;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        reason = file.errorString();
    } else {
        // The view's text has no final line feed; this one ends the file with one.
        const QByteArray bytes = (header() + logText() + QLatin1Char('\n')).toUtf8();
        // Cleared first, so a nonzero errno after the write belongs to this write rather than an
        // earlier call.
        errno = 0;
        // Checked before commit(), which renames the file into place even when part of the
        // data could not be written, and whose reason for a failed flush is lost.
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            const int code = errno;
            // The error string is used when the failure left errno unset.
            reason = code ? QString::fromLocal8Bit(std::strerror(code)) : file.errorString();
            file.cancelWriting();
        } else {
            written = file.commit();
            if (!written)
                reason = file.errorString();
        }
    }
    const QString shown = QDir::toNativeSeparators(path);
    if (written) {
        // The success message goes into the log itself, so it appears in later copies and saves.
        note(tr("Saved to %1").arg(shown));
        return true;
    }
    Dialogs::warning(this, tr("MIDI diagnostic"), tr("Could not write %1: %2").arg(shown, reason));
    return false;
}

void DiagnosticDialog::retranslate()
{
    setWindowTitle(tr("MIDI diagnostic"));
    pauseButton->setText(tr("Pause"));
    pauseButton->setToolTip(tr("Stops adding messages to the list (the keyboard keeps working)."));
    identityButton->setText(tr("Ask the keyboard who it is"));
    identityButton->setToolTip(tr(
        "Sends the MIDI identity request: the answer shows the model and the firmware version."));
    clearButton->setText(tr("Clear"));
    copyButton->setText(tr("Copy all"));
    saveButton->setText(tr("Save..."));
    closeButton->setText(tr("Close"));
    refreshHeader();
}

void DiagnosticDialog::changeEvent(QEvent *event)
{
    // Re-runs `retranslate()` so the texts and the header follow a language change.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}
