/*
 * Lets the person edit the sound output's settings and search for the lowest period that holds.
 * retranslate and setChoice fill the widgets, choice reads them back into a normalised
 * OutputChoice, and the engine receives that choice only in accept. startProbe suspends the
 * engine's output and runs findLowestLatency on a worker thread with a copy of the measure
 * function. The result comes back through a queued call to probeDone, which resumes output and
 * preselects the period found. m_worker, m_cancel and m_probeDone are shared by startProbe,
 * probeDone and the destructor, and together they decide what probing() reports.
 */
#include "ui/OutputSettingsDialog.h"

#include "audio/AudioOutput.h"
#include "audio/Engine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using kal::audio::AudioOutput;
using kal::audio::Engine;
using kal::audio::OutputChoice;
using kal::audio::ProbeResult;

namespace {

// Seconds each stream of the search plays.
constexpr double g_probeSeconds = 3.0;

// Sets the object name that style sheets and tests look up, and returns the widget so creating and
// naming fit in one assignment.
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Selects the row whose data equals `value`. When no row matches, it falls back to row 0, so a
// stale or unknown setting shows the first entry instead of an empty selection.
void selectData(QComboBox *combo, const QVariant &value)
{
    const int index = combo->findData(value);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

OutputSettingsDialog::OutputSettingsDialog(Engine *engine, QWidget *parent)
    : QDialog(parent)
    , engine(engine)
{
    backendLabel = new QLabel(this);
    backendCombo = named(new QComboBox(this), "backendCombo");
    deviceLabel = new QLabel(this);
    deviceCombo = named(new QComboBox(this), "deviceCombo");
    // ALSA devices are named by hand too ("hw:1,0"), as the system names them.
    deviceCombo->setEditable(true);
    rateLabel = new QLabel(this);
    rateCombo = named(new QComboBox(this), "rateCombo");
    periodLabel = new QLabel(this);
    periodCombo = named(new QComboBox(this), "periodCombo");
    // Each size is stored as item data, and choice reads it back through currentData, not from the
    // displayed text.
    for (unsigned size : kal::audio::periodSizes())
        periodCombo->addItem(QString::number(size), size);
    periodsLabel = new QLabel(this);
    periodsSpin = named(new QSpinBox(this), "periodsSpin");
    // The spin box's range is the only bound on the period count that choice can produce.
    periodsSpin->setRange(int(kal::audio::g_minPeriods), int(kal::audio::g_maxPeriods));
    steadyCheck = named(new QCheckBox(this), "steadyCheck");
    latencyLabel = named(new QLabel(this), "latencyLabel");
    latencyLabel->setWordWrap(true);
    latencyLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    probeButton = named(new QPushButton(this), "probeButton");
    probeLabel = named(new QLabel(this), "probeLabel");
    probeLabel->setWordWrap(true);
    probeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    // The buddies send focus to these fields from the mnemonic letters marked with & in
    // retranslate.
    backendLabel->setBuddy(backendCombo);
    deviceLabel->setBuddy(deviceCombo);
    rateLabel->setBuddy(rateCombo);
    periodLabel->setBuddy(periodCombo);
    periodsLabel->setBuddy(periodsSpin);

    auto *form = new QFormLayout;
    form->addRow(backendLabel, backendCombo);
    form->addRow(deviceLabel, deviceCombo);
    form->addRow(rateLabel, rateCombo);
    form->addRow(periodLabel, periodCombo);
    form->addRow(periodsLabel, periodsSpin);
    form->addRow(steadyCheck);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(latencyLabel);
    layout->addWidget(probeButton, 0, Qt::AlignLeft);
    layout->addWidget(probeLabel);
    layout->addStretch(1);
    layout->addWidget(buttons);

    // The bank path is read once here and captured by value, so the default measure function uses
    // only this copy when it runs on the worker thread.
    const QString bank = engine ? engine->bankPath() : QString();
    // QFile::encodeName turns the path into bytes in the local file-name encoding before they
    // become a std::string.
    measure = [bank](const OutputChoice &choice, bool loaded) {
        return kal::audio::measureStream(choice, loaded, QFile::encodeName(bank).toStdString(),
                                         g_probeSeconds);
    };

    // retranslate must run first, because it fills the rate and back-end combos whose rows
    // setChoice then selects.
    retranslate();
    setChoice(engine ? engine->outputChoice() : OutputChoice{});

    // These connections are made after setChoice, so filling the widgets at start does not trigger
    // the slots. Later, changing the back end refills the device list.
    connect(backendCombo, &QComboBox::currentIndexChanged, this, [this] { fillDevices(); });
    connect(periodCombo, &QComboBox::currentIndexChanged, this,
            &OutputSettingsDialog::refreshLatency);
    connect(periodsSpin, &QSpinBox::valueChanged, this, &OutputSettingsDialog::refreshLatency);
    connect(probeButton, &QPushButton::clicked, this, &OutputSettingsDialog::startProbe);
    connect(buttons, &QDialogButtonBox::accepted, this, &OutputSettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OutputSettingsDialog::reject);
    // The latency line is refreshed whenever the engine reports a change of output.
    if (engine)
        connect(engine, &Engine::outputChanged, this, &OutputSettingsDialog::refreshLatency);
}

OutputSettingsDialog::~OutputSettingsDialog()
{
    // Asks a running search to stop and waits for it, because the worker uses this dialog's
    // m_cancel and posts its result back to the dialog.
    m_cancel.store(true);
    if (m_worker.joinable())
        m_worker.join();
    // A search that never reported back left the output suspended. Its queued probeDone cannot run
    // once the dialog is gone, so the output is resumed here instead.
    if (!m_probeDone && engine)
        engine->resumeOutput();
}

OutputChoice OutputSettingsDialog::choice() const
{
    OutputChoice c;
    c.backend = backendCombo->currentData().toString().toStdString();
    // The first row is the default device, whatever its text in this language.
    const bool isDefault = deviceCombo->currentIndex() == 0
                           && deviceCombo->currentText() == deviceCombo->itemText(0);
    // Edited text differs from row 0's text, so a typed device name is kept even while index 0 is
    // current. Typed names are trimmed.
    c.device = isDefault ? std::string() : deviceCombo->currentText().trimmed().toStdString();
    // Rate 0 is the row labelled as the device's own rate in retranslate.
    c.sampleRate = rateCombo->currentData().toUInt();
    c.periodFrames = periodCombo->currentData().toUInt();
    c.periods = unsigned(periodsSpin->value());
    c.steadyTiming = steadyCheck->isChecked();
    return kal::audio::normalised(c);
}

void OutputSettingsDialog::setChoice(const OutputChoice &wanted)
{
    // The wanted choice is normalised first, just as choice normalises its result, so the widgets
    // show values choice can reproduce.
    const OutputChoice c = kal::audio::normalised(wanted);
    selectData(backendCombo, QString::fromStdString(c.backend));
    // The device list must match the selected back end before the device is looked up in it.
    fillDevices();
    if (!c.device.empty()) {
        const QString device = QString::fromStdString(c.device);
        const int index = deviceCombo->findText(device);
        // A listed device is selected. An unlisted one, such as a hand-typed ALSA name, is put
        // into the editable text, where choice reads it back.
        if (index > 0)
            deviceCombo->setCurrentIndex(index);
        else
            deviceCombo->setEditText(device);
    }
    selectData(rateCombo, c.sampleRate);
    selectData(periodCombo, c.periodFrames);
    periodsSpin->setValue(int(c.periods));
    steadyCheck->setChecked(c.steadyTiming);
    refreshLatency();
}

void OutputSettingsDialog::setMeasureFunction(kal::audio::MeasureFunction function)
{
    // Replaces what later searches play. A search already running keeps the copy it captured in
    // startProbe.
    measure = std::move(function);
}

// Example: (5.3, 256, 2, 10.7) gives "Requested: 5.3 ms. Obtained now, at 2 x 256 frames: 10.7 ms
// …", with the periods before the frames. An obtainedMs of 0 or less gives the not-running
// sentence.
QString OutputSettingsDialog::latencyText(double requestedMs, unsigned frames, unsigned periods,
                                          double obtainedMs)
{
    QString text = tr("Requested: %1 ms.").arg(QString::number(requestedMs, 'f', 1));
    text += QLatin1Char(' ');
    if (obtainedMs > 0)
        text += tr("Obtained now, at %1 x %2 frames: %3 ms (as the sound server or device "
                   "reports it).")
                    .arg(periods)
                    .arg(frames)
                    .arg(QString::number(obtainedMs, 'f', 1));
    else
        text += tr("Obtained now: the sound output is not running.");
    return text;
}

QString OutputSettingsDialog::probeText(const ProbeResult &result)
{
    QStringList lines;
    for (const kal::audio::ProbeRow &row : result.rows) {
        // When either stream failed to open, one error is shown: the bare stream's if it failed,
        // otherwise the loaded stream's.
        if (!row.bare.opened || !row.loaded.opened) {
            const std::string &error = row.bare.opened ? row.loaded.error : row.bare.error;
            lines << tr("%1 frames: cannot be opened (%2).")
                         .arg(row.periodFrames)
                         .arg(QString::fromStdString(error));
            continue;
        }
        const QString verdict = row.holds ? tr("holds") : tr("does not hold");
        lines << tr("%1 frames: %2 of %3 buffers missing and %4 late with 16 voices, "
                    "%5 missing and %6 late with a bare stream; %7.")
                     .arg(row.periodFrames)
                     .arg(row.loaded.missing())
                     .arg(row.loaded.expected)
                     .arg(row.loaded.late)
                     .arg(row.bare.missing())
                     .arg(row.bare.late)
                     .arg(verdict);
    }
    // A chosen value of 0 or less is reported as no period holding. A positive one is offered as
    // the period to keep by pressing OK.
    if (result.chosen > 0)
        lines << tr("The lowest safe period here is %1 frames: press OK to use it.")
                     .arg(result.chosen);
    else
        lines << tr("No period held: keep the current one.");
    return lines.join(QLatin1Char('\n'));
}

void OutputSettingsDialog::accept()
{
    // Ignored while a search runs, so the engine's choice never changes while the search has its
    // output suspended.
    if (probing())
        return;
    // Only here does the dialog's choice reach the engine. Cancel leaves the engine as it was.
    if (engine)
        engine->setOutputChoice(choice());
    QDialog::accept();
}

void OutputSettingsDialog::startProbe()
{
    if (probing())
        return;
    // A worker that has already finished stays joinable until it is joined here. Assigning to a
    // joinable std::thread terminates the program.
    if (m_worker.joinable())
        m_worker.join();
    // A joinable worker together with m_probeDone false is what probing() reports as a search
    // under way.
    m_probeDone = false;
    m_cancel.store(false);
    probeButton->setEnabled(false);
    // OK is disabled too, alongside the check in accept.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    probeLabel->setText(tr("Playing each period with 16 voices and with a bare stream; this "
                           "takes up to a minute and the keyboard is silent meanwhile..."));
    // The output stays suspended until probeDone or the destructor resumes it.
    if (engine)
        engine->suspendOutput();
    // The base choice is read here on the GUI thread, because the worker must not touch the
    // widgets.
    const OutputChoice base = choice();
    // The lambda copies base and measure but uses this for m_cancel and for posting back, which is
    // why the destructor joins it.
    m_worker = std::thread([this, base, function = measure] {
        const ProbeResult result = kal::audio::findLowestLatency(base, function, &m_cancel);
        // The queued call runs probeDone on the dialog's thread, not on the worker's.
        QMetaObject::invokeMethod(
            this, [this, result] { probeDone(result); }, Qt::QueuedConnection);
    });
}

void OutputSettingsDialog::probeDone(const ProbeResult &result)
{
    m_probeDone = true;
    if (engine)
        engine->resumeOutput();
    probeButton->setEnabled(true);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(true);
    probeLabel->setText(probeText(result));
    // The period found is only preselected. It reaches the engine when OK is pressed.
    if (result.chosen > 0)
        selectData(periodCombo, result.chosen);
    emit probeFinished();
}

void OutputSettingsDialog::refreshLatency()
{
    // With no engine, or an engine rate of 0, the requested latency is worked out at 48000 Hz.
    const unsigned rate = engine && engine->sampleRate() ? engine->sampleRate() : 48000;
    const double requested = kal::audio::requestedLatencyMs(choice(), rate);
    // Only a Ready engine has an obtained latency. 0 makes latencyText say that the output is not
    // running.
    const double obtained = engine && engine->state() == Engine::Ready ? engine->obtainedLatencyMs()
                                                                       : 0.0;
    // Frames and period count come from the running engine, not from the widgets, because the
    // obtained figure describes what runs now.
    const kal::audio::OutputChoice running = engine ? engine->outputChoice() : OutputChoice{};
    latencyLabel->setText(
        latencyText(requested, engine ? engine->periodFrames() : 0, running.periods, obtained));
}

void OutputSettingsDialog::fillBackends()
{
    const QVariant current = backendCombo->currentData();
    // Signals are blocked while the list is rebuilt, so fillDevices does not run against a cleared
    // or half-filled combo.
    const QSignalBlocker blocker(backendCombo);
    backendCombo->clear();
    backendCombo->addItem(tr("Automatic (PulseAudio or PipeWire, else ALSA)"), QString());
    for (const std::string &name : AudioOutput::choosableApis()) {
        const QString api = QString::fromStdString(name);
        const QString text = name == "PulseAudio"
                                 ? tr("PulseAudio (also PipeWire's PulseAudio service)")
                             : name == "ALSA" ? tr("ALSA, straight to the sound card")
                                              : api;
        backendCombo->addItem(text, api);
    }
    // The previous back end is reselected by its data. Without one, the Automatic row is selected,
    // whose data is QString().
    selectData(backendCombo, current.isValid() ? current : QVariant(QString()));
}

void OutputSettingsDialog::fillDevices()
{
    // A device chosen or typed survives the refill unless the default row was current.
    const QString current = deviceCombo->currentIndex() > 0 ? deviceCombo->currentText()
                                                            : QString();
    const QSignalBlocker blocker(deviceCombo);
    deviceCombo->clear();
    deviceCombo->addItem(tr("Default output (follows the system's choice)"));
    std::string backend = backendCombo->currentData().toString().toStdString();
    // Automatic stores no back-end name, so its device list is taken from PulseAudio.
    if (backend.empty())
        backend = "PulseAudio";
    for (const std::string &name : AudioOutput::devices(backend))
        deviceCombo->addItem(QString::fromStdString(name));
    const int index = current.isEmpty() ? 0 : deviceCombo->findText(current);
    // A device that is no longer listed falls back to the default row.
    deviceCombo->setCurrentIndex(std::max(index, 0));
}

void OutputSettingsDialog::retranslate()
{
    setWindowTitle(tr("Sound output"));
    backendLabel->setText(tr("&Sound system:"));
    deviceLabel->setText(tr("&Device:"));
    rateLabel->setText(tr("Sample &rate:"));
    periodLabel->setText(tr("&Period (frames):"));
    periodsLabel->setText(tr("Number of p&eriods:"));
    steadyCheck->setText(tr("S&teady timing (every note exactly one period after the key)"));
    probeButton->setText(tr("&Find the lowest safe latency"));
    // The rate rows are rebuilt with translated texts. The selected rate is kept by its data, and
    // rate 0 (the device's own) is used when none was selected.
    const QVariant rate = rateCombo->currentData();
    {
        const QSignalBlocker blocker(rateCombo);
        rateCombo->clear();
        for (unsigned hz : kal::audio::sampleRates())
            rateCombo->addItem(hz == 0 ? tr("The device's own") : QStringLiteral("%1 Hz").arg(hz),
                               hz);
        selectData(rateCombo, rate.isValid() ? rate : QVariant(0u));
    }
    fillBackends();
    // Row 0's text is replaced in place rather than refilled, so the device list and its selection
    // survive a language change. choice compares against this text.
    if (deviceCombo->count() > 0)
        deviceCombo->setItemText(0, tr("Default output (follows the system's choice)"));
    refreshLatency();
}

void OutputSettingsDialog::changeEvent(QEvent *event)
{
    // A language change rewrites every visible text before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}
