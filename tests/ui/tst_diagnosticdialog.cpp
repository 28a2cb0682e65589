// The MIDI diagnostic dialog: its line formats, header, pause, cap and copy, on a
// keyboard link to a simulated MiniLab 3. Saving is tried in tst_diagnosticsave.cpp.
#include "ui/DiagnosticDialog.h"

#include "DiagnosticLog.h"

#include "SimMidiSystem.h"
#include "VirtualMiniLab3.h"

#include "core/BuildInfo.h"
#include "device/Identity.h"
#include "device/MiniLabDevice.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdlib>
#include <memory>

using kal::test::logged;
using kal::test::logLines;

namespace {

// Pattern for the HH:mm:ss.zzz time that starts every log line, used where the real time cannot be
// known in advance.
const QString g_time = QStringLiteral(R"(\d\d:\d\d:\d\d\.\d\d\d)");

// A keyboard link to one simulated MiniLab 3, not yet started.
struct Keyboard {
    // Members are built in declaration order: the simulated system first, then the MiniLab 3 it
    // owns, then the link that shares the same system.
    Keyboard()
        : system(std::make_shared<kal::sim::SimMidiSystem>())
        , miniLab(system->addMiniLab3(24))
        , link(std::make_unique<kal::device::MiniLabDevice>(system))
    {}
    void connect()
    {
        link->start();
        settle();
    }
    // Waits until the simulated system has delivered its MIDI, then runs the event loop twice so
    // that signals queued while the first pass ran also reach the dialog.
    void settle()
    {
        system->waitDelivered();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    std::shared_ptr<kal::sim::SimMidiSystem> system;
    // A reference into the system, valid as long as `system` lives.
    kal::sim::VirtualMiniLab3 &miniLab;
    std::unique_ptr<kal::device::MiniLabDevice> link;
};

// Builds the expected first header line from the build and platform data, independently of the
// dialog.
QString firstLine()
{
    return QStringLiteral("Kalimbrosia %1 (%2) - %3 %4")
        .arg(QString::fromUtf8(kal::build::g_versionLabel),
             QString::fromUtf8(kal::build::g_version), QSysInfo::prettyProductName(),
             QSysInfo::currentCpuArchitecture());
}

QString midiLine()
{
    return QStringLiteral("MIDI: ")
           + kal::device::MiniLabDevice::compiledBackends().join(QStringLiteral(", "));
}

// Brackets every text, to show that the dialog asks again on a language change.
class Brackets : public QTranslator
{
public:
    // An empty result for any other context makes Qt keep the source text.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return QLatin1String(context) == QLatin1String("DiagnosticDialog")
                   ? QStringLiteral("[%1]").arg(QString::fromUtf8(source))
                   : QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

class DiagnosticDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void lineFormats_data();
    void lineFormats();
    void headerWithoutKeyboard();
    void headerOfConnectedKeyboard();
    void headerInWrongModeWithoutOutput();
    void identityButtonAsksTheKeyboard();
    void lineShowsWhenTheMessageArrived();
    void pauseStopsMessagesAndAudioNotNotes();
    void logKeepsTheNewestLines();
    void longMessagesShownShortened_data();
    void longMessagesShownShortened();
    void capCountsBytes();
    void timesNeverDecrease();
    void clearAndCopyAll();
    void languageChangeRetranslates();
};

void DiagnosticDialogTest::lineFormats_data()
{
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QString>("line");

    // A line is the time, two spaces, the direction padded to four characters, a space, the bytes
    // in hex, three spaces and the meaning; an empty meaning leaves out the trailing spaces.
    QTest::newRow("incoming note on")
        << true << QByteArray("\x90\x3C\x64", 3) << QStringLiteral("Note 60 (C4) on, velocity 100")
        << QStringLiteral("14:03:09.007  IN   90 3C 64   Note 60 (C4) on, velocity 100");
    QTest::newRow("outgoing system exclusive without meaning")
        << false << QByteArray("\xF0\x00\x20\x6B\x7F\x42\x02\x00\x40\x62\x01\xF7", 12) << QString()
        << QStringLiteral("14:03:09.007  OUT  F0 00 20 6B 7F 42 02 00 40 62 01 F7");
    QTest::newRow("single byte") << true << QByteArray("\xFE", 1)
                                 << QStringLiteral("System message")
                                 << QStringLiteral("14:03:09.007  IN   FE   System message");
}

void DiagnosticDialogTest::lineFormats()
{
    QFETCH(bool, incoming);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, meaning);
    QFETCH(QString, line);
    // A fixed time shows the milliseconds zero-padded: 7 ms becomes ".007".
    const QTime time(14, 3, 9, 7);
    // Both line builders are static, so no dialog is needed.
    QCOMPARE(DiagnosticDialog::messageLine(time, incoming, bytes, meaning), line);
    QCOMPARE(DiagnosticDialog::noteLine(time, QStringLiteral("Disconnected")),
             QStringLiteral("14:03:09.007  ---  Disconnected"));
}

void DiagnosticDialogTest::headerWithoutKeyboard()
{
    DiagnosticDialog dialog(nullptr);
    const QString expected = firstLine() + QLatin1Char('\n') + midiLine()
                             + QStringLiteral("\nDevice: none\n\n");
    // The header ends with a blank line, which separates it from the log in copies and saves.
    QCOMPARE(dialog.header(), expected);
    // No link: the identity button has nothing to ask.
    dialog.findChild<QPushButton *>(QStringLiteral("identityButton"))->click();
    // The log stays empty: with no link, clicking sends nothing and writes no line.
    QVERIFY(dialog.logText().isEmpty());

    // The audio line goes between the MIDI line and the device line.
    dialog.setAudioInfo([] { return QStringLiteral("Audio: <test> & more"); });
    QCOMPARE(dialog.header(), firstLine() + QLatin1Char('\n') + midiLine()
                                  + QStringLiteral("\nAudio: <test> & more\nDevice: none\n\n"));
    const auto *label = dialog.findChild<QLabel *>(QStringLiteral("headerLabel"));
    // The label shows the header without its final blank line, HTML-escaped so that "<test> &
    // more" survives, with newlines turned into <br>.
    QCOMPARE(label->text(), (firstLine() + QLatin1Char('\n') + midiLine()
                             + QStringLiteral("\nAudio: <test> & more\nDevice: none"))
                                .toHtmlEscaped()
                                .replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    QCOMPARE(label->textFormat(), Qt::RichText);
}

void DiagnosticDialogTest::headerOfConnectedKeyboard()
{
    Keyboard keyboard;
    DiagnosticDialog dialog(keyboard.link.get());
    const auto *label = dialog.findChild<QLabel *>(QStringLiteral("headerLabel"));
    // Before start() the link has no device, so the header says none.
    QVERIFY(dialog.header().contains(QStringLiteral("\nDevice: none\n")));

    keyboard.connect();
    const kal::device::DeviceIdentity identity = keyboard.link->identity();
    QVERIFY(identity.valid);
    const kal::device::DevicePorts ports = keyboard.link->ports();
    QVERIFY(!ports.outputName.empty());
    // Once connected, the device line names both ports and an identity line follows it.
    const QString device = QStringLiteral("Device: MiniLab 3, in \"%1\", out \"%2\"")
                               .arg(QString::fromStdString(ports.inputName),
                                    QString::fromStdString(ports.outputName));
    const QString identityLine = QStringLiteral(
                                     "Identity: maker %1, family %2, model %3, version bytes %4")
                                     .arg(QString::fromStdString(identity.manufacturerHex()))
                                     .arg(identity.family)
                                     .arg(identity.model)
                                     .arg(QString::fromStdString(identity.versionString()));
    QCOMPARE(dialog.header(), firstLine() + QLatin1Char('\n') + midiLine() + QLatin1Char('\n')
                                  + device + QLatin1Char('\n') + identityLine
                                  + QStringLiteral("\n\n"));
    // The label followed the link by itself.
    QVERIFY2(label->text().contains(identityLine.toHtmlEscaped()), qPrintable(label->text()));

    // After unplugging, a scan makes the link notice the loss, and the label goes back to "Device:
    // none".
    keyboard.miniLab.unplug();
    keyboard.link->scan();
    keyboard.settle();
    QVERIFY(label->text().endsWith(QStringLiteral("<br>Device: none")));
}

void DiagnosticDialogTest::headerInWrongModeWithoutOutput()
{
    Keyboard keyboard;
    // With no output listed and the keyboard in another program, the link connects on input alone.
    keyboard.miniLab.setOutputsListed(false);
    keyboard.miniLab.setProgram(kal::sim::VirtualMiniLab3::Arturia);
    DiagnosticDialog dialog(keyboard.link.get());
    keyboard.connect();
    keyboard.miniLab.turnKnob(0, 20); // a control of another program tells the mode
    keyboard.settle();
    QVERIFY(keyboard.link->isConnected());
    QVERIFY(keyboard.link->isWrongMode());
    const QString device = QStringLiteral(
                               "Device: MiniLab 3, in \"%1\", out \"-\" (not in DAW mode)")
                               .arg(QString::fromStdString(keyboard.link->ports().inputName));
    // mid(2) skips the version and MIDI lines; no identity line follows the device line, only the
    // two empty strings left by the trailing "\n\n".
    QCOMPARE(dialog.header().split(QLatin1Char('\n')).mid(2),
             QStringList({device, QString(), QString()}));
    const auto *label = dialog.findChild<QLabel *>(QStringLiteral("headerLabel"));
    QVERIFY(label->text().endsWith(device.toHtmlEscaped()));
}

void DiagnosticDialogTest::identityButtonAsksTheKeyboard()
{
    Keyboard keyboard;
    // The link is started before the logging signal is hooked, so the start-up traffic never
    // reaches the log and only the request and its reply appear.
    keyboard.connect();
    DiagnosticDialog dialog(keyboard.link.get());
    QObject::connect(keyboard.link.get(), &kal::device::MiniLabDevice::midiLogged, &dialog,
                     &DiagnosticDialog::log);
    const int before = keyboard.miniLab.identityRequests();
    dialog.findChild<QPushButton *>(QStringLiteral("identityButton"))->click();
    keyboard.settle();
    QCOMPARE(keyboard.miniLab.identityRequests(), before + 1);
    const QStringList lines = logLines(dialog);
    QCOMPARE(lines.size(), 2);
    // The request goes out as universal system exclusive; the reply's identity bytes vary, so only
    // their form is matched.
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^%1  OUT  F0 7E 7F 06 01 F7   Identity request$").arg(g_time))
                 .match(lines[0])
                 .hasMatch(),
             qPrintable(lines[0]));
    QVERIFY2(
        QRegularExpression(QStringLiteral("^%1  IN   F0 7E 7F 06 02 00 20 6B( [0-9A-F]{2})+ F7   "
                                          "Identity: maker 00 20 6B, .*$")
                               .arg(g_time))
            .match(lines[1])
            .hasMatch(),
        qPrintable(lines[1]));
}

void DiagnosticDialogTest::lineShowsWhenTheMessageArrived()
{
    // Logged ten seconds after it arrived (a busy window): the line keeps the arrival time.
    DiagnosticDialog dialog(nullptr);
    const QTime expected = QTime::currentTime().addSecs(-10);
    // The entry is stamped 10,000,000,000 ns (ten seconds) before now.
    dialog.log({kal::device::steadyNs() - 10'000'000'000, true, QByteArray("\x90\x3C\x64", 3),
                QStringLiteral("Note")});
    const QStringList lines = logLines(dialog);
    QCOMPARE(lines.size(), 1);
    const QTime shown = QTime::fromString(lines[0].left(12), QStringLiteral("HH:mm:ss.zzz"));
    QVERIFY2(shown.isValid(), qPrintable(lines[0]));
    const int apart = std::abs(expected.msecsTo(shown));
    // Distance is taken around the clock, so midnight does not matter: expected 23:59:59.900 and
    // shown 00:00:00.100 give apart = 86,399,800, and the minimum is 200 ms.
    QVERIFY2(std::min(apart, 86'400'000 - apart) < 1000, qPrintable(lines[0]));
}

void DiagnosticDialogTest::pauseStopsMessagesAndAudioNotNotes()
{
    DiagnosticDialog dialog(nullptr);
    int reports = 0;
    // setAudioInfo calls the callback once at once, so reports is 1 before any timer tick.
    dialog.setAudioInfo([&reports] { return QStringLiteral("Audio: report %1").arg(++reports); });
    QCOMPARE(reports, 1);
    auto *timer = dialog.findChild<QTimer *>(QStringLiteral("audioTimer"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    auto *pause = dialog.findChild<QPushButton *>(QStringLiteral("pauseButton"));
    QVERIFY(pause->isCheckable());

    pause->click();
    QVERIFY(pause->isChecked());
    // While paused, the MIDI message is dropped but the note is still written, so only the note
    // shows.
    dialog.log(logged(true, QByteArray("\x90\x3C\x64", 3), QStringLiteral("Note")));
    dialog.note(QStringLiteral("Disconnected"));
    // The header keeps following the audio stream; the log does not.
    QTRY_VERIFY_WITH_TIMEOUT(reports >= 3, 5000);
    const QString shown = dialog.findChild<QLabel *>(QStringLiteral("headerLabel"))->text();
    QVERIFY2(shown.contains(QStringLiteral("Audio: report %1").arg(reports)), qPrintable(shown));
    QStringList lines = logLines(dialog);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines[0].endsWith(QStringLiteral("  ---  Disconnected")));

    pause->click();
    const int resumed = reports;
    dialog.log(logged(false, QByteArray("\xF0\xF7", 2), QString()));
    // After resuming, the first audio report is written to the log as a note line, after the
    // message logged on resuming.
    QTRY_VERIFY_WITH_TIMEOUT(reports > resumed, 5000);
    lines = logLines(dialog);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[1].endsWith(QStringLiteral("  OUT  F0 F7")));
    // mid(12) drops the 12-character time.
    QCOMPARE(lines[2].mid(12), QStringLiteral("  ---  Audio: report %1").arg(resumed + 1));
}

void DiagnosticDialogTest::logKeepsTheNewestLines()
{
    DiagnosticDialog dialog(nullptr);
    const auto meaning = [](int i) { return QStringLiteral("message %1").arg(i); };
    // More than the cap before the view shows anything, then more while it shows them.
    for (int i = 0; i < 12000; ++i)
        dialog.log(logged(true, QByteArray("\xB0\x01\x02", 3), meaning(i)));
    // 12000 messages logged before the view first shows anything still leave only MaxLines lines.
    QCOMPARE(logLines(dialog).size(), DiagnosticDialog::MaxLines);
    for (int i = 12000; i < 12300; ++i) {
        dialog.log(logged(true, QByteArray("\xB0\x01\x02", 3), meaning(i)));
        // Waiting a fifth of the show interval every 100 messages lets the periodic display run
        // between messages, so the cap is also kept on lines already shown.
        if (i % 100 == 0)
            QTest::qWait(DiagnosticDialog::ShowIntervalMs / 5);
    }
    const QStringList lines = logLines(dialog);
    QCOMPARE(lines.size(), DiagnosticDialog::MaxLines);
    // The oldest line kept is message 12300 - MaxLines and the newest is 12299: the oldest are
    // dropped first.
    QVERIFY(lines.first().endsWith(QStringLiteral("   ")
                                   + meaning(12300 - DiagnosticDialog::MaxLines)));
    QVERIFY(lines.last().endsWith(QStringLiteral("   ") + meaning(12299)));
    QCOMPARE(dialog.findChild<QPlainTextEdit *>(QStringLiteral("logView"))->blockCount(),
             DiagnosticDialog::MaxLines);
    // Undo is off, so the text view keeps no history of the dropped lines.
    QVERIFY(!dialog.findChild<QPlainTextEdit *>(QStringLiteral("logView"))->isUndoRedoEnabled());
}

void DiagnosticDialogTest::longMessagesShownShortened_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("shortened");

    // Exactly ShownBytes bytes are shown in full; one byte more triggers shortening.
    QTest::newRow("as long as is shown") << int(DiagnosticDialog::ShownBytes) << false;
    QTest::newRow("one byte more") << int(DiagnosticDialog::ShownBytes) + 1 << true;
    QTest::newRow("a megabyte") << 1024 * 1024 << true;
}

void DiagnosticDialogTest::longMessagesShownShortened()
{
    QFETCH(int, length);
    QFETCH(bool, shortened);
    // A system exclusive frame of the given length, filled with 0x55 between F0 and F7.
    QByteArray bytes(length, '\x55');
    bytes[0] = '\xF0';
    bytes[length - 1] = '\xF7';
    DiagnosticDialog dialog(nullptr);
    dialog.log(logged(true, bytes, QStringLiteral("SysEx")));
    const QStringList lines = logLines(dialog);
    QCOMPARE(lines.size(), 1);
    const qsizetype shown = shortened ? DiagnosticDialog::ShownBytes : length;
    const QString hex = QString::fromStdString(
        kal::device::toHex(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(shown)));
    // A shortened line shows the first ShownBytes in hex, then " ... (N bytes)" with the full
    // length, e.g. " ... (1048576 bytes)" for a megabyte.
    const QString rest = shortened ? QStringLiteral(" ... (%1 bytes)").arg(length) : QString();
    QCOMPARE(lines[0].mid(12), QStringLiteral("  IN   ") + hex + rest + QStringLiteral("   SysEx"));
}

void DiagnosticDialogTest::capCountsBytes()
{
    // Lines of a few hundred characters each (long messages, shortened): the log holds as
    // many as its size allows, the newest, however few lines that makes.
    DiagnosticDialog dialog(nullptr);
    // Each 4096-byte message is shortened to a long line, so the byte cap MaxBytes is reached well
    // before MaxLines lines.
    const QByteArray bytes(4096, '\x55');
    const int count = DiagnosticDialog::MaxLines;
    for (int i = 0; i < count; ++i) {
        dialog.log(logged(false, bytes, QStringLiteral("message %1").arg(i)));
        if (i % 500 == 0)
            QTest::qWait(DiagnosticDialog::ShowIntervalMs / 10);
    }
    const QString text = dialog.logText();
    // The text is ASCII, so its UTF-8 size and its character count are the same.
    QVERIFY2(text.toUtf8().size() <= DiagnosticDialog::MaxBytes,
             qPrintable(QString::number(text.size())));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QVERIFY(lines.size() < count);
    // The log is full: adding back one more line of the same length, plus its newline, would pass
    // MaxBytes.
    QVERIFY(text.size() + lines.first().size() + 1 > DiagnosticDialog::MaxBytes);
    QVERIFY(lines.last().endsWith(QStringLiteral("   message %1").arg(count - 1)));
    // The kept lines are the newest, without a gap: the first is message count - lines.size().
    QVERIFY(lines.first().endsWith(QStringLiteral("   message %1").arg(count - lines.size())));
    QCOMPARE(dialog.findChild<QPlainTextEdit *>(QStringLiteral("logView"))->blockCount(),
             lines.size());
}

void DiagnosticDialogTest::timesNeverDecrease()
{
    // A message that arrived just before one the program sent is logged after it, and
    // notes come in between: the times shown still only move forward.
    DiagnosticDialog dialog(nullptr);
    for (int i = 0; i < 200; ++i) {
        const qint64 now = kal::device::steadyNs();
        // The incoming message is stamped 3 ms before the outgoing one but logged after it; its
        // shown time must not go back.
        dialog.log({now, false, QByteArray("\xB0\x01\x02", 3), QStringLiteral("sent")});
        dialog.log({now - 3'000'000, true, QByteArray("\x90\x3C\x64", 3),
                    QStringLiteral("arrived before")});
        dialog.note(QStringLiteral("a remark"));
    }
    const QStringList lines = logLines(dialog);
    // Two messages and a note per round give 600 lines, none dropped.
    QCOMPARE(lines.size(), 600);
    int before = -1;
    for (const QString &line : lines) {
        const int at =
            QTime::fromString(line.left(12), QStringLiteral("HH:mm:ss.zzz")).msecsSinceStartOfDay();
        QVERIFY2(at >= 0, qPrintable(line));
        // Midnight is the one place where the time of day may start again.
        const bool midnight = before > at + 86'000'000;
        QVERIFY2(at >= before || midnight, qPrintable(line));
        before = at;
    }
}

void DiagnosticDialogTest::clearAndCopyAll()
{
    DiagnosticDialog dialog(nullptr);
    dialog.log(logged(true, QByteArray("\x90\x3C\x64", 3), QStringLiteral("Note")));
    dialog.note(QStringLiteral("Connected: somewhere"));
    dialog.findChild<QPushButton *>(QStringLiteral("copyButton"))->click();
    const QString copied = QApplication::clipboard()->text();
    // Copy all puts the header first, then the log lines, joined by newlines with no newline after
    // the last.
    QVERIFY(copied.startsWith(dialog.header()));
    QVERIFY(dialog.header().endsWith(QStringLiteral("\nDevice: none\n\n")));
    const QStringList log = copied.mid(dialog.header().size()).split(QLatin1Char('\n'));
    QCOMPARE(log.size(), 2);
    QVERIFY(log[0].endsWith(QStringLiteral("  IN   90 3C 64   Note")));
    QVERIFY(log[1].endsWith(QStringLiteral("  ---  Connected: somewhere")));

    // The note is not shown yet when Clear is pressed; clearing still removes it, since logText
    // includes lines not yet shown.
    dialog.note(QStringLiteral("not shown yet"));
    dialog.findChild<QPushButton *>(QStringLiteral("clearButton"))->click();
    QVERIFY(dialog.logText().isEmpty());
}

void DiagnosticDialogTest::languageChangeRetranslates()
{
    DiagnosticDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("MIDI diagnostic"));
    const QString header = dialog.header();
    Brackets brackets;
    // Installing a translator sends a LanguageChange event; processEvents delivers it so the
    // dialog can set its texts again.
    QCoreApplication::installTranslator(&brackets);
    QCoreApplication::processEvents();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("[MIDI diagnostic]"));
    QStringList texts;
    for (const char *name : {"pauseButton", "identityButton", "clearButton", "copyButton",
                             "saveButton", "closeButton"})
        texts << dialog.findChild<QPushButton *>(QLatin1String(name))->text();
    QCOMPARE(texts,
             QStringList({QStringLiteral("[Pause]"), QStringLiteral("[Ask the keyboard who it is]"),
                          QStringLiteral("[Clear]"), QStringLiteral("[Copy all]"),
                          QStringLiteral("[Save...]"), QStringLiteral("[Close]")}));
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("pauseButton"))
                ->toolTip()
                .startsWith(QLatin1Char('[')));
    // The header is for whoever reads the report: never translated.
    QCOMPARE(dialog.header(), header);
    QCoreApplication::removeTranslator(&brackets);
    // Removing the translator sends another LanguageChange, which brings back the English texts.
    QCoreApplication::processEvents();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("MIDI diagnostic"));
}

QTEST_MAIN(DiagnosticDialogTest)
#include "tst_diagnosticdialog.moc"
