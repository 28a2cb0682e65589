// The window's recording: the transport buttons and the Looper menu drive the looper and
// say what they did on the keyboard's display and the screen; the File menu saves what
// was played, and a save that fails says so and leaves nothing behind. No sound here: the
// looper's playback is the end-to-end test's.
#include "app/MainWindow.h"

#include "SimMidiSystem.h"
#include "VirtualMiniLab3.h"

#include "audio/Looper.h"
#include "device/MiniLabDevice.h"
#include "ui/SurfaceView.h"

#include "tests/support/TestSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

using kal::audio::Looper;

namespace {

struct Fixture {
    Fixture()
        : system(std::make_shared<kal::sim::SimMidiSystem>())
        , miniLab(system->addMiniLab3(24))
        , window(std::make_unique<MainWindow>(system))
    {
        window->keyboardLink()->start();
        settle();
    }
    ~Fixture() { window.reset(); }

    void settle()
    {
        system->waitDelivered();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    void press(int csButton)
    {
        miniLab.pressButton(csButton, true);
        settle();
    }
    QString line1() const { return QString::fromStdString(miniLab.screen().line1); }
    QString line2() const { return QString::fromStdString(miniLab.screen().line2); }
    Looper *looper() const { return window->loopRecorder(); }
    QString onScreen() const { return window->findChild<SurfaceView *>()->looperText(); }
    QAction *action(const QString &menuTitle, const QString &text) const
    {
        for (QAction *entry : window->menuBar()->actions()) {
            QMenu *menu = entry->menu();
            if (!menu || menu->title() != menuTitle)
                continue;
            for (QAction *a : menu->actions()) {
                if (a->text() == text)
                    return a;
            }
        }
        return nullptr;
    }

    std::shared_ptr<kal::sim::SimMidiSystem> system;
    kal::sim::VirtualMiniLab3 &miniLab;
    std::unique_ptr<MainWindow> window;
};

// Answers the next modal dialog: a file dialog with `path`, a message box by noting its text.
void answerNextDialog(const QString &path, QString *message)
{
    QTimer::singleShot(0, [path, message] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            files->selectFile(path);
            static_cast<QDialog *>(files)->accept();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            *message = box->text();
            box->accept();
        } else {
            answerNextDialog(path, message);
        }
    });
}

// Answers the next message box with its accepting button, or its rejecting one, noting its text.
void answerNextBox(bool accept, QString *message)
{
    QTimer::singleShot(0, [accept, message] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            answerNextBox(accept, message);
            return;
        }
        *message = box->text();
        const QMessageBox::ButtonRole role = accept ? QMessageBox::AcceptRole
                                                    : QMessageBox::RejectRole;
        for (QAbstractButton *button : box->buttons()) {
            if (box->buttonRole(button) == role) {
                button->click();
                return;
            }
        }
        box->reject();
    });
}

// Ticks from the first note-on of `note` to its note-off in the keys' track of a saved file
// (format 1: the tempo track, then the keys), -1 when there is no such pair.
int heldTicks(const QByteArray &bytes, int note)
{
    const auto byte = [&bytes](qsizetype i) { return i < bytes.size() ? uint8_t(bytes[i]) : 0; };
    const qsizetype tempoTrack = 14;
    const qsizetype keysTrack = tempoTrack + 8
                                + (qsizetype(byte(tempoTrack + 6)) << 8 | byte(tempoTrack + 7));
    qsizetype at = keysTrack + 8;
    int64_t tick = 0, on = -1;
    while (at < bytes.size()) {
        uint8_t b = byte(at++);
        int64_t delta = b & 0x7F;
        while (b & 0x80) {
            b = byte(at++);
            delta = delta << 7 | (b & 0x7F);
        }
        tick += delta;
        const uint8_t status = byte(at);
        if (status == 0xFF) {
            if (byte(at + 1) == 0x2F)
                break;
            at += 3 + byte(at + 2);
            continue;
        }
        if ((status & 0xF0) == 0x90 && byte(at + 1) == note && on < 0)
            on = tick;
        else if ((status & 0xF0) == 0x80 && byte(at + 1) == note && on >= 0)
            return int(tick - on);
        at += (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3;
    }
    return -1;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class RecordingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void transportButtonsDriveTheLooper();
    void menuDoesWhatTheButtonsDo();
    void unplugEndsTheRecording();
    void savesThroughTheFileMenu();
    void failedSaveSaysWhyAndLeavesNoFile();
    void recordsWhenKeysArrived();
    void chordHeldWhileSavingLastsUntilNow();
    void fileNamedWithoutEndingIsNotReplacedUnasked_data();
    void fileNamedWithoutEndingIsNotReplacedUnasked();
    void unplugPutsTheStripsAtRestForWhatFollows();
    void loopHeldWithAnotherButtonEdits_data();
    void loopHeldWithAnotherButtonEdits();

private:
    QTemporaryDir dir;
};

void RecordingTest::initTestCase()
{
    QVERIFY(dir.isValid());
    kal::test::useSettingsFolder(dir.filePath(QStringLiteral("settings")));
}

void RecordingTest::transportButtonsDriveTheLooper()
{
    Fixture f;
    QCOMPARE(f.onScreen(), QStringLiteral("Looper: press Record"));
    f.press(27);
    QCOMPARE(f.looper()->state(), Looper::Recording);
    QCOMPARE(f.line1(), QStringLiteral("Rec 0 s"));
    QCOMPARE(f.line2(), QStringLiteral("Record"));
    QCOMPARE(f.onScreen(), QStringLiteral("Recording a loop: 0 s"));
    // The seconds run on the display and on the screen.
    QTRY_VERIFY_WITH_TIMEOUT(f.line1() != QLatin1String("Rec 0 s"), 3000);
    const QString seconds = f.line1().mid(4).chopped(2);
    QCOMPARE(f.line1(), QStringLiteral("Rec %1 s").arg(seconds));
    QVERIFY(seconds.toInt() >= 1);
    QCOMPARE(f.onScreen(), QStringLiteral("Recording a loop: %1 s").arg(seconds));

    f.miniLab.pressKey(60, 100);
    f.miniLab.releaseKey(60);
    f.press(25);
    QCOMPARE(f.looper()->state(), Looper::Playing);
    QCOMPARE(f.line1(), QStringLiteral("Playing, looped"));
    QCOMPARE(f.line2(), QStringLiteral("Play"));
    const double length = double(f.looper()->lengthNs()) / 1e9;
    QVERIFY(length > 1.0 && length < 4.0);
    QCOMPARE(f.onScreen(), QStringLiteral("Loop of %1 s, playing").arg(length, 0, 'f', 1));

    f.press(28);
    QVERIFY(!f.looper()->repeats());
    QCOMPARE(f.line1(), QStringLiteral("Loop: play once"));
    QCOMPARE(f.line2(), QStringLiteral("Loop"));
    QCOMPARE(f.onScreen(), QStringLiteral("Loop of %1 s, playing once").arg(length, 0, 'f', 1));
    f.press(28);
    QCOMPARE(f.line1(), QStringLiteral("Loop: repeat"));

    f.press(27);
    QCOMPARE(f.looper()->state(), Looper::Overdubbing);
    QVERIFY(f.line1().startsWith(QLatin1String("Overdub ")));
    f.press(27);
    QCOMPARE(f.looper()->state(), Looper::Playing);
    QCOMPARE(f.looper()->layers(), 2);

    f.press(26);
    QCOMPARE(f.line1(), QStringLiteral("Stopped"));
    QCOMPARE(f.line2(), QStringLiteral("Stop"));
    f.press(26);
    QCOMPARE(f.looper()->state(), Looper::Empty);
    QCOMPARE(f.line1(), QStringLiteral("Loop cleared"));
    QCOMPARE(f.onScreen(), QStringLiteral("Looper: press Record"));

    // Taps half a second apart: 120 beats a minute.
    f.press(33);
    QCOMPARE(f.line1(), QStringLiteral("Tap again"));
    QTest::qWait(500);
    f.press(33);
    QVERIFY2(f.line1().endsWith(QLatin1String(" BPM")), qPrintable(f.line1()));
    const int bpm = f.line1().chopped(4).toInt();
    QVERIFY2(bpm > 100 && bpm <= 120, qPrintable(f.line1()));
    QCOMPARE(f.line2(), QStringLiteral("Tap tempo"));
    QVERIFY(f.window->findChild<QTimer *>(QStringLiteral("homeTimer"))->isActive());
}

void RecordingTest::menuDoesWhatTheButtonsDo()
{
    Fixture f;
    QAction *record = f.action(QStringLiteral("L&ooper"), QStringLiteral("&Record"));
    QAction *play = f.action(QStringLiteral("L&ooper"), QStringLiteral("&Play"));
    QAction *stop = f.action(QStringLiteral("L&ooper"), QStringLiteral("&Stop"));
    QAction *repeat = f.action(QStringLiteral("L&ooper"),
                               QStringLiteral("Play round and round (&Loop)"));
    QVERIFY(record && play && stop && repeat);
    QVERIFY(repeat->isChecked());
    record->trigger();
    QCOMPARE(f.looper()->state(), Looper::Recording);
    QCOMPARE(f.line2(), QStringLiteral("Record"));
    QTest::qWait(300);
    play->trigger();
    QCOMPARE(f.looper()->state(), Looper::Playing);
    repeat->trigger();
    QVERIFY(!f.looper()->repeats());
    QVERIFY(!repeat->isChecked());
    // The keyboard's button and the menu entry stay one.
    f.press(28);
    QVERIFY(repeat->isChecked());
    stop->trigger();
    QCOMPARE(f.looper()->state(), Looper::Stopped);
    QCOMPARE(f.line1(), QStringLiteral("Stopped"));
}

void RecordingTest::unplugEndsTheRecording()
{
    Fixture f;
    f.press(27);
    f.miniLab.pressKey(64, 100);
    QTest::qWait(300);
    f.settle();
    f.miniLab.unplug();
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->keyboardLink()->isConnected(), 5000);
    QCOMPARE(f.looper()->state(), Looper::Stopped);
    QCOMPARE(f.looper()->layers(), 1);
    // The capture closes the held key where the keyboard went.
    const QString path = dir.filePath(QStringLiteral("unplugged.mid"));
    QVERIFY(f.window->saveRecording(true, path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains(QByteArray("\x90\x40\x64", 3)));
    QVERIFY(bytes.contains(QByteArray("\x80\x40\x00", 3)));
}

void RecordingTest::savesThroughTheFileMenu()
{
    Fixture f;
    QAction *saveTake = f.action(QStringLiteral("&File"), QStringLiteral("&Save last take..."));
    QAction *saveAll = f.action(QStringLiteral("&File"),
                                QStringLiteral("Save &everything played..."));
    QVERIFY(saveTake && saveAll);
    QCOMPARE(saveTake->shortcut(), QKeySequence(QKeySequence::Save));

    QString message;
    answerNextDialog(QString(), &message);
    saveTake->trigger();
    QCOMPARE(message, QStringLiteral("Nothing has been played yet."));

    f.miniLab.pressKey(60, 100);
    QTest::qWait(50);
    f.miniLab.releaseKey(60);
    f.settle();
    const QString path = dir.filePath(QStringLiteral("take"));
    answerNextDialog(path, &message);
    saveAll->trigger();
    QFile file(path + QStringLiteral(".mid"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("MThd"));
}

void RecordingTest::failedSaveSaysWhyAndLeavesNoFile()
{
    Fixture f;
    QString error;
    QVERIFY(!f.window->saveRecording(true, dir.filePath(QStringLiteral("none.mid")), &error));
    QCOMPARE(error, QStringLiteral("Nothing has been played yet."));

    f.miniLab.pressKey(60, 100);
    f.miniLab.releaseKey(60);
    f.settle();
    // A folder that cannot be written: the reason comes back and nothing is left there.
    QTemporaryDir locked;
    QVERIFY(QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString path = QDir(locked.path()).filePath(QStringLiteral("take.mid"));
    const bool root = QFileInfo(locked.path()).isWritable();
    if (!root) {
        QVERIFY(!f.window->saveRecording(true, path, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QDir(locked.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }
    // A file in a folder that does not exist fails the same way, as root too.
    QVERIFY(
        !f.window->saveRecording(true, dir.filePath(QStringLiteral("missing/take.mid")), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing"))));

    QString message;
    const QString missing = dir.filePath(QStringLiteral("missing/take.mid"));
    answerNextDialog(missing, &message);
    answerNextDialog(missing, &message);
    f.action(QStringLiteral("&File"), QStringLiteral("&Save last take..."))->trigger();
    QTRY_VERIFY(message.startsWith(QLatin1String("The file could not be saved: ")));
    QFile::setPermissions(locked.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void RecordingTest::recordsWhenKeysArrived()
{
    // A key held 200 ms while the window was too busy to handle either message: the take
    // still holds it about 200 ms (about 190 ticks at 120 beats a minute), not for no time.
    Fixture f;
    f.miniLab.pressKey(62, 100);
    f.system->waitDelivered();
    QThread::msleep(200);
    f.miniLab.releaseKey(62);
    f.system->waitDelivered();
    QThread::msleep(100);
    f.settle();
    QString error;
    const QString path = dir.filePath(QStringLiteral("busy.mid"));
    QVERIFY2(f.window->saveRecording(true, path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const qsizetype on = bytes.indexOf(QByteArray("\x90\x3E\x64", 3));
    const qsizetype off = bytes.indexOf(QByteArray("\x80\x3E\x00", 3), on);
    QVERIFY(on >= 0 && off > on + 3);
    int ticks = 0;
    for (qsizetype i = on + 3; i < off; ++i)
        ticks = ticks * 128 + (uint8_t(bytes[i]) & 0x7F);
    QVERIFY2(ticks >= 100, qPrintable(QString::number(ticks)));
}

// Ctrl+S while a chord is still held: the chord lasts until the save, not no time at all.
void RecordingTest::chordHeldWhileSavingLastsUntilNow()
{
    Fixture f;
    f.miniLab.pressKey(60, 100);
    f.miniLab.pressKey(64, 100);
    f.settle();
    QTest::qWait(300);
    const QString path = dir.filePath(QStringLiteral("held.mid"));
    QString error;
    QVERIFY2(f.window->saveRecording(true, path, &error), qPrintable(error));
    const QByteArray bytes = contents(path);
    for (int note : {60, 64}) {
        const int ticks = heldTicks(bytes, note);
        // 300 ms are 288 ticks at 120 beats a minute.
        QVERIFY2(ticks >= 250, qPrintable(QStringLiteral("%1: %2").arg(note).arg(ticks)));
    }
}

void RecordingTest::fileNamedWithoutEndingIsNotReplacedUnasked_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("kept") << false;
    QTest::newRow("replaced") << true;
}

// "song" typed in the dialog is saved as song.mid: an existing song.mid is replaced only
// after the person was asked about that name.
void RecordingTest::fileNamedWithoutEndingIsNotReplacedUnasked()
{
    QFETCH(bool, replace);
    Fixture f;
    f.miniLab.pressKey(60, 100);
    f.miniLab.releaseKey(60);
    f.settle();
    const QString song = dir.filePath(QStringLiteral("song.mid"));
    QFile::remove(song);
    {
        QFile old(song);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    }
    QString unused, asked;
    answerNextDialog(dir.filePath(QStringLiteral("song")), &unused);
    answerNextBox(replace, &asked);
    f.action(QStringLiteral("&File"), QStringLiteral("&Save last take..."))->trigger();
    QTRY_VERIFY(asked.contains(QLatin1String("song.mid")));
    QCOMPARE(contents(song).startsWith("MThd"), replace);
    QCOMPARE(contents(song) == "old", !replace);
}

// The keyboard went while the pitch strip was bent: once it is back, what is saved plays at
// pitch, as the engine does.
void RecordingTest::unplugPutsTheStripsAtRestForWhatFollows()
{
    Fixture f;
    f.miniLab.pitchBend(6000);
    f.settle();
    f.miniLab.unplug();
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->keyboardLink()->isConnected(), 5000);
    f.miniLab.replug();
    QTRY_VERIFY_WITH_TIMEOUT(f.window->keyboardLink()->isConnected(), 5000);
    f.miniLab.pressKey(62, 100);
    f.miniLab.releaseKey(62);
    f.settle();
    const QString path = dir.filePath(QStringLiteral("replugged.mid"));
    QVERIFY(f.window->saveRecording(false, path));
    const QByteArray bytes = contents(path);
    const qsizetype note = bytes.indexOf(QByteArray("\x90\x3E\x64", 3));
    QVERIFY(note > 0);
    // The last bend before the note is the centre.
    const qsizetype bend = bytes.lastIndexOf(char(0xE0), note);
    QVERIFY(bend > 0);
    QCOMPARE(bytes.mid(bend, 3), QByteArray("\xE0\x00\x40", 3));
}

void RecordingTest::loopHeldWithAnotherButtonEdits_data()
{
    QTest::addColumn<int>("csButton");
    QTest::addColumn<QString>("news");
    QTest::addColumn<QString>("menuEntry");
    QTest::newRow("Record: undo") << 27 << "Nothing to undo"
                                  << "&Undo last layer";
    QTest::newRow("Play: redo") << 25 << "Nothing to redo"
                                << "Re&do layer";
    QTest::newRow("Tap: the click") << 33 << "Click: on"
                                    << "&Click at the tempo";
    QTest::newRow("Stop: the count-in") << 26 << "Count-in: on"
                                        << "Count &in a bar before recording";
}

// Loop held, then another transport button: an edit of the loop, said on the display, in
// place of both buttons' own actions; the menu has the same entries. Keyboards that never
// report a button going up (the other tests' presses) keep each button's own action.
void RecordingTest::loopHeldWithAnotherButtonEdits()
{
    QFETCH(int, csButton);
    QFETCH(QString, news);
    QFETCH(QString, menuEntry);
    Fixture f;
    QVERIFY(f.action(QStringLiteral("L&ooper"), menuEntry));
    // Tap pressed and let go: this keyboard says when a button goes up.
    f.press(33);
    f.miniLab.pressButton(33, false);
    f.settle();
    const bool repeats = f.looper()->repeats();
    f.press(28);
    f.press(csButton);
    QCOMPARE(f.line1(), news);
    QCOMPARE(f.looper()->repeats(), repeats);
    QCOMPARE(f.looper()->state(), Looper::Empty);
    f.miniLab.pressButton(28, false);
    f.settle();
    // Loop let go: the same button does its own job again.
    f.press(csButton);
    QVERIFY(f.line1() != news);
}

QTEST_MAIN(RecordingTest)
#include "tst_recording.moc"
