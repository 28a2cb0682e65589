// The MIDI diagnostic dialog: its line formats, header, pause, cap, copy and save,
// on a keyboard link to a simulated MiniLab 3.
#include "ui/DiagnosticDialog.h"

#include "SimMidiSystem.h"
#include "VirtualMiniLab3.h"

#include "app/BuildInfo.h"
#include "device/Identity.h"
#include "device/MiniLabDevice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

const QString g_time = QStringLiteral(R"(\d\d:\d\d:\d\d\.\d\d\d)");
// The user with no rights of its own.
constexpr uid_t g_nobody = 65534;

// A message logged at this moment.
kal::device::MidiLogEntry logged(bool incoming, const QByteArray &bytes, const QString &meaning)
{
    return {kal::device::steadyNs(), incoming, bytes, meaning};
}

// A keyboard link to one simulated MiniLab 3, not yet started.
struct Keyboard {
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
    void settle()
    {
        system->waitDelivered();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    std::shared_ptr<kal::sim::SimMidiSystem> system;
    kal::sim::VirtualMiniLab3 &miniLab;
    std::unique_ptr<kal::device::MiniLabDevice> link;
};

QStringList logLines(DiagnosticDialog &dialog)
{
    const QString text = dialog.logText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QString firstLine()
{
    return QStringLiteral("Kalimbrosia %1 (%2) - %3 %4")
        .arg(QString::fromUtf8(kal::app::g_versionLabel), QString::fromUtf8(kal::app::g_version),
             QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture());
}

QString midiLine()
{
    return QStringLiteral("MIDI: ")
           + kal::device::MiniLabDevice::compiledBackends().join(QStringLiteral(", "));
}

// The modal box open now, if any.
QMessageBox *openBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Runs `act`; a warning box it opens is read and closed. Returns its title and text.
QStringList warningDuring(const std::function<void()> &act)
{
    QStringList seen;
    QObject scope; // a box that never opened leaves no timer behind
    QTimer::singleShot(0, &scope, [&seen] {
        if (QMessageBox *box = openBox()) {
            seen << box->windowTitle() << box->text();
            box->accept();
        }
    });
    act();
    return seen;
}

// Brackets every text, to show that the dialog asks again on a language change.
class Brackets : public QTranslator
{
public:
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
    void initTestCase();
    void lineFormats_data();
    void lineFormats();
    void proposedFileName();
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
    void saveWritesHeaderAndLog();
    void saveFailures_data();
    void saveFailures();
    void saveOverwritesInAFolderNotWritable();
    void saveAsksForTheFile();
    void languageChangeRetranslates();

private:
    QTemporaryDir home;
};

void DiagnosticDialogTest::initTestCase()
{
    // The user's download folder, where saving proposes to write, is one of the test's own.
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("config")));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("downloads")));
    QFile dirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOWNLOAD_DIR=\"" + home.filePath(QStringLiteral("downloads")).toUtf8()
               + "\"\n");
    dirs.close();
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
             home.filePath(QStringLiteral("downloads")));
}

void DiagnosticDialogTest::lineFormats_data()
{
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QString>("line");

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
    const QTime time(14, 3, 9, 7);
    QCOMPARE(DiagnosticDialog::messageLine(time, incoming, bytes, meaning), line);
    QCOMPARE(DiagnosticDialog::noteLine(time, QStringLiteral("Disconnected")),
             QStringLiteral("14:03:09.007  ---  Disconnected"));
}

void DiagnosticDialogTest::proposedFileName()
{
    QCOMPARE(DiagnosticDialog::proposedFileName(QDateTime(QDate(2025, 3, 5), QTime(14, 3, 9))),
             QStringLiteral("kalimbrosia-midi-20250305-140309.txt"));
}

void DiagnosticDialogTest::headerWithoutKeyboard()
{
    DiagnosticDialog dialog(nullptr);
    const QString expected = firstLine() + QLatin1Char('\n') + midiLine()
                             + QStringLiteral("\nDevice: none\n\n");
    QCOMPARE(dialog.header(), expected);
    // No link: the identity button has nothing to ask.
    dialog.findChild<QPushButton *>(QStringLiteral("identityButton"))->click();
    QVERIFY(dialog.logText().isEmpty());

    dialog.setAudioInfo([] { return QStringLiteral("Audio: <test> & more"); });
    QCOMPARE(dialog.header(), firstLine() + QLatin1Char('\n') + midiLine()
                                  + QStringLiteral("\nAudio: <test> & more\nDevice: none\n\n"));
    const auto *label = dialog.findChild<QLabel *>(QStringLiteral("headerLabel"));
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
    QVERIFY(dialog.header().contains(QStringLiteral("\nDevice: none\n")));

    keyboard.connect();
    const kal::device::DeviceIdentity identity = keyboard.link->identity();
    QVERIFY(identity.valid);
    const kal::device::DevicePorts ports = keyboard.link->ports();
    QVERIFY(!ports.outputName.empty());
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

    keyboard.miniLab.unplug();
    keyboard.link->scan();
    keyboard.settle();
    QVERIFY(label->text().endsWith(QStringLiteral("<br>Device: none")));
}

void DiagnosticDialogTest::headerInWrongModeWithoutOutput()
{
    Keyboard keyboard;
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
    QCOMPARE(dialog.header().split(QLatin1Char('\n')).mid(2),
             QStringList({device, QString(), QString()}));
    const auto *label = dialog.findChild<QLabel *>(QStringLiteral("headerLabel"));
    QVERIFY(label->text().endsWith(device.toHtmlEscaped()));
}

void DiagnosticDialogTest::identityButtonAsksTheKeyboard()
{
    Keyboard keyboard;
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
    dialog.log({kal::device::steadyNs() - 10'000'000'000, true, QByteArray("\x90\x3C\x64", 3),
                QStringLiteral("Note")});
    const QStringList lines = logLines(dialog);
    QCOMPARE(lines.size(), 1);
    const QTime shown = QTime::fromString(lines[0].left(12), QStringLiteral("HH:mm:ss.zzz"));
    QVERIFY2(shown.isValid(), qPrintable(lines[0]));
    const int apart = std::abs(expected.msecsTo(shown));
    QVERIFY2(std::min(apart, 86'400'000 - apart) < 1000, qPrintable(lines[0]));
}

void DiagnosticDialogTest::pauseStopsMessagesAndAudioNotNotes()
{
    DiagnosticDialog dialog(nullptr);
    int reports = 0;
    dialog.setAudioInfo([&reports] { return QStringLiteral("Audio: report %1").arg(++reports); });
    QCOMPARE(reports, 1);
    auto *timer = dialog.findChild<QTimer *>(QStringLiteral("audioTimer"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    auto *pause = dialog.findChild<QPushButton *>(QStringLiteral("pauseButton"));
    QVERIFY(pause->isCheckable());

    pause->click();
    QVERIFY(pause->isChecked());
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
    QTRY_VERIFY_WITH_TIMEOUT(reports > resumed, 5000);
    lines = logLines(dialog);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[1].endsWith(QStringLiteral("  OUT  F0 F7")));
    QCOMPARE(lines[2].mid(12), QStringLiteral("  ---  Audio: report %1").arg(resumed + 1));
}

void DiagnosticDialogTest::logKeepsTheNewestLines()
{
    DiagnosticDialog dialog(nullptr);
    const auto meaning = [](int i) { return QStringLiteral("message %1").arg(i); };
    // More than the cap before the view shows anything, then more while it shows them.
    for (int i = 0; i < 12000; ++i)
        dialog.log(logged(true, QByteArray("\xB0\x01\x02", 3), meaning(i)));
    QCOMPARE(logLines(dialog).size(), DiagnosticDialog::MaxLines);
    for (int i = 12000; i < 12300; ++i) {
        dialog.log(logged(true, QByteArray("\xB0\x01\x02", 3), meaning(i)));
        if (i % 100 == 0)
            QTest::qWait(DiagnosticDialog::ShowIntervalMs / 5);
    }
    const QStringList lines = logLines(dialog);
    QCOMPARE(lines.size(), DiagnosticDialog::MaxLines);
    QVERIFY(lines.first().endsWith(QStringLiteral("   ")
                                   + meaning(12300 - DiagnosticDialog::MaxLines)));
    QVERIFY(lines.last().endsWith(QStringLiteral("   ") + meaning(12299)));
    QCOMPARE(dialog.findChild<QPlainTextEdit *>(QStringLiteral("logView"))->blockCount(),
             DiagnosticDialog::MaxLines);
    QVERIFY(!dialog.findChild<QPlainTextEdit *>(QStringLiteral("logView"))->isUndoRedoEnabled());
}

void DiagnosticDialogTest::longMessagesShownShortened_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("shortened");

    QTest::newRow("as long as is shown") << int(DiagnosticDialog::ShownBytes) << false;
    QTest::newRow("one byte more") << int(DiagnosticDialog::ShownBytes) + 1 << true;
    QTest::newRow("a megabyte") << 1024 * 1024 << true;
}

void DiagnosticDialogTest::longMessagesShownShortened()
{
    QFETCH(int, length);
    QFETCH(bool, shortened);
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
    const QString rest = shortened ? QStringLiteral(" ... (%1 bytes)").arg(length) : QString();
    QCOMPARE(lines[0].mid(12), QStringLiteral("  IN   ") + hex + rest + QStringLiteral("   SysEx"));
}

void DiagnosticDialogTest::capCountsBytes()
{
    // Lines of a few hundred characters each (long messages, shortened): the log holds as
    // many as its size allows, the newest, however few lines that makes.
    DiagnosticDialog dialog(nullptr);
    const QByteArray bytes(4096, '\x55');
    const int count = DiagnosticDialog::MaxLines;
    for (int i = 0; i < count; ++i) {
        dialog.log(logged(false, bytes, QStringLiteral("message %1").arg(i)));
        if (i % 500 == 0)
            QTest::qWait(DiagnosticDialog::ShowIntervalMs / 10);
    }
    const QString text = dialog.logText();
    QVERIFY2(text.toUtf8().size() <= DiagnosticDialog::MaxBytes,
             qPrintable(QString::number(text.size())));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QVERIFY(lines.size() < count);
    QVERIFY(text.size() + lines.first().size() + 1 > DiagnosticDialog::MaxBytes);
    QVERIFY(lines.last().endsWith(QStringLiteral("   message %1").arg(count - 1)));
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
        dialog.log({now, false, QByteArray("\xB0\x01\x02", 3), QStringLiteral("sent")});
        dialog.log({now - 3'000'000, true, QByteArray("\x90\x3C\x64", 3),
                    QStringLiteral("arrived before")});
        dialog.note(QStringLiteral("a remark"));
    }
    const QStringList lines = logLines(dialog);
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
    QVERIFY(copied.startsWith(dialog.header()));
    QVERIFY(dialog.header().endsWith(QStringLiteral("\nDevice: none\n\n")));
    const QStringList log = copied.mid(dialog.header().size()).split(QLatin1Char('\n'));
    QCOMPARE(log.size(), 2);
    QVERIFY(log[0].endsWith(QStringLiteral("  IN   90 3C 64   Note")));
    QVERIFY(log[1].endsWith(QStringLiteral("  ---  Connected: somewhere")));

    dialog.note(QStringLiteral("not shown yet"));
    dialog.findChild<QPushButton *>(QStringLiteral("clearButton"))->click();
    QVERIFY(dialog.logText().isEmpty());
}

void DiagnosticDialogTest::saveWritesHeaderAndLog()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("log.txt"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();

    DiagnosticDialog dialog(nullptr);
    dialog.log(logged(true, QByteArray("\x90\x3C\x64", 3), QString::fromUtf8("Note \u00e9")));
    dialog.log(logged(false, QByteArray("\xF0\xF7", 2), QString()));
    const QString logBefore = dialog.logText();
    QVERIFY(warningDuring([&] { QVERIFY(dialog.saveTo(path)); }).isEmpty());

    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(saved.readAll());
    QCOMPARE(content, dialog.header() + logBefore + QLatin1Char('\n'));
    QVERIFY(content.contains(QString::fromUtf8("Note \u00e9\n")));
    const QStringList lines = logLines(dialog);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.last().mid(12),
             QStringLiteral("  ---  Saved to %1").arg(QDir::toNativeSeparators(path)));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("log.txt")});
}

void DiagnosticDialogTest::saveFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("sizeLimit");

    // Places nobody may write to, the administrator included.
    QTest::newRow("unwritable folder") << QStringLiteral("/proc/kalimbrosia-midi.txt") << false;
    QTest::newRow("folder that is a file") << QStringLiteral("FILE/kalimbrosia-midi.txt") << false;
    // Opens, then the writing fails part way (as on a full disk): the earlier file stays whole.
    QTest::newRow("write fails part way") << QStringLiteral("earlier.txt") << true;
}

void DiagnosticDialogTest::saveFailures()
{
    QFETCH(QString, path);
    QFETCH(bool, sizeLimit);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (path.startsWith(QLatin1String("FILE/"))) {
        QFile file(folder.filePath(QStringLiteral("FILE")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (!path.startsWith(QLatin1Char('/')))
        path = folder.filePath(path);
    const QByteArray earlier("the log saved before\n");
    if (sizeLimit) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }

    DiagnosticDialog dialog(nullptr);
    for (int i = 0; i < 200; ++i)
        dialog.log(logged(true, QByteArray("\x90\x3C\x64", 3), QStringLiteral("Note %1").arg(i)));
    const QString logBefore = dialog.logText();
    bool result = true;
    rlimit saved{};
    if (sizeLimit) {
        std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const rlimit small{4096, saved.rlim_max};
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    const QStringList seen = warningDuring([&] { result = dialog.saveTo(path); });
    if (sizeLimit)
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);
    QVERIFY(!result);
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0], QStringLiteral("MIDI diagnostic"));
    const QString prefix =
        QStringLiteral("Could not write %1: ").arg(QDir::toNativeSeparators(path));
    QVERIFY2(seen[1].startsWith(prefix) && seen[1].size() > prefix.size(), qPrintable(seen[1]));
    QVERIFY2(!seen[1].endsWith(QLatin1String("Unknown error")), qPrintable(seen[1]));
    // The log is kept and says nothing about a save.
    QCOMPARE(dialog.logText(), logBefore);
    if (sizeLimit) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("earlier.txt")});
    }
}

void DiagnosticDialogTest::saveOverwritesInAFolderNotWritable()
{
    // A file the person may write in a folder where they may not make one: nothing can be
    // written beside it and renamed over it, so it is written in place.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QFileDevice::Permissions read = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFileDevice::Permissions enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const QFileDevice::Permissions write = QFile::WriteOwner | QFile::WriteGroup
                                           | QFile::WriteOther;
    const QString folder = dir.filePath(QStringLiteral("shared"));
    const QString path = folder + QStringLiteral("/log.txt");
    QVERIFY(QFile::setPermissions(dir.path(), read | enter | QFile::WriteOwner));
    QVERIFY(QDir().mkdir(folder));
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write(QByteArray(100000, 'x'));
    earlier.close();
    QVERIFY(QFile::setPermissions(path, read | write));
    QVERIFY(QFile::setPermissions(folder, read | enter));

    DiagnosticDialog dialog(nullptr);
    dialog.log(logged(true, QByteArray("\x90\x3C\x64", 3), QStringLiteral("Note")));
    const QString logBefore = dialog.logText();
    // The administrator may write in any folder: the save runs as a user who may not.
    const bool administrator = geteuid() == 0;
    if (administrator)
        setfsuid(g_nobody);
    QFile probe(folder + QStringLiteral("/probe"));
    const bool folderWritable = probe.open(QIODevice::WriteOnly);
    bool saved = false;
    const QStringList seen = warningDuring([&] { saved = dialog.saveTo(path); });
    if (administrator)
        setfsuid(0);
    QVERIFY(QFile::setPermissions(folder, read | enter | QFile::WriteOwner));
    QVERIFY(!folderWritable);
    QVERIFY2(saved, qPrintable(seen.join(QLatin1Char('\n'))));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), dialog.header() + logBefore + QLatin1Char('\n'));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("log.txt")});
    QVERIFY(logLines(dialog).last().endsWith(
        QStringLiteral("  ---  Saved to %1").arg(QDir::toNativeSeparators(path))));
}

void DiagnosticDialogTest::saveAsksForTheFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    DiagnosticDialog dialog(nullptr);
    dialog.note(QStringLiteral("something"));
    const QString before = dialog.logText();

    QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (downloads.isEmpty())
        downloads = QDir::homePath();
    // Reads the file dialog, then answers it: with `answer`, or cancels when it is empty.
    QObject scope;
    const auto answerWith = [&](const QString &answer, QString *proposed, QString *caption) {
        QTimer::singleShot(0, &scope, [=] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *files = qobject_cast<QFileDialog *>(widget);
                if (!files || !files->isVisible())
                    continue;
                *proposed = files->selectedFiles().value(0);
                *caption = files->windowTitle() + QLatin1Char('|')
                           + files->nameFilters().join(QLatin1Char(';'));
                if (answer.isEmpty()) {
                    files->reject();
                } else {
                    files->selectFile(answer);
                    static_cast<QDialog *>(files)->accept();
                }
            }
        });
    };

    QString proposed, caption;
    const QDateTime asked = QDateTime::currentDateTime();
    answerWith(QString(), &proposed, &caption);
    dialog.save();
    QCOMPARE(caption, QStringLiteral("Save the MIDI diagnostic|Text files (*.txt)"));
    QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(downloads).absoluteFilePath());
    const QString name = QFileInfo(proposed).fileName();
    QVERIFY2(name == DiagnosticDialog::proposedFileName(asked)
                 || name == DiagnosticDialog::proposedFileName(asked.addSecs(1)),
             qPrintable(name));
    // Cancelled: nothing written, nothing noted.
    QCOMPARE(dialog.logText(), before);
    QVERIFY(!QFileInfo::exists(proposed));

    const QString chosen = folder.filePath(QStringLiteral("chosen.txt"));
    answerWith(chosen, &proposed, &caption);
    dialog.save();
    QVERIFY(QFileInfo::exists(chosen));
    QVERIFY(dialog.logText().endsWith(QStringLiteral("  ---  Saved to %1").arg(chosen)));
}

void DiagnosticDialogTest::languageChangeRetranslates()
{
    DiagnosticDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("MIDI diagnostic"));
    const QString header = dialog.header();
    Brackets brackets;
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
    QCoreApplication::processEvents();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("MIDI diagnostic"));
}

QTEST_MAIN(DiagnosticDialogTest)
#include "tst_diagnosticdialog.moc"
