// The MIDI diagnostic dialog in the window, fed by a simulated MiniLab 3 and a running
// engine (the test sound server, a generated bank): one dialog at a time, the messages
// with their meanings, the window's notes, the pause, slow notes and the audio line.
#include "app/MainWindow.h"
#include "ui/DiagnosticDialog.h"

#include "SimMidiSystem.h"
#include "SoundFontWriter.h"
#include "VirtualMiniLab3.h"

#include "audio/Engine.h"
#include "device/MiniLabDevice.h"

#include "tests/support/TestSettings.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <fluidsynth.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Note 61, logged as C#4, is the one key the interposed note-on slows down, by g_slowMs
// milliseconds.
constexpr int g_slowKey = 61;
constexpr int g_slowMs = 5;
// Atomic, so the test can set it while the interposed note-on reads it, whatever thread calls that
// function.
std::atomic<bool> g_slowArmed{false};

} // namespace

// The synthesizer library's note-on, held up for the slow key while armed.
extern "C" int fluid_synth_noteon(fluid_synth_t *synth, int chan, int key, int vel)
{
    using NoteOn = int (*)(fluid_synth_t *, int, int, int);
    // RTLD_NEXT finds the synthesizer library's own fluid_synth_noteon, the next one after this
    // definition, which the engine's calls reach instead; the lookup runs once, on the first call,
    // and -1, FluidSynth's failure value, is returned when it finds nothing.
    static const auto real = reinterpret_cast<NoteOn>(dlsym(RTLD_NEXT, "fluid_synth_noteon"));
    // Only the slow key sleeps and only while armed, so other notes and the other tests run at
    // full speed; the 5 ms sleep is the least time slowNoteIsReported expects to see logged.
    if (key == g_slowKey && g_slowArmed.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(g_slowMs));
    return real ? real(synth, chan, key, vel) : -1;
}

namespace {

// The 12-character hh:mm:ss.mmm prefix, e.g. 14:03:09.250, that untimed checks and then strips.
const QRegularExpression g_time(QStringLiteral(R"(^\d\d:\d\d:\d\d\.\d\d\d)"));

// The window on a simulated system with one MiniLab 3 plugged in.
struct Fixture {
    // Members are built in declaration order: the system, then the MiniLab plugged into it, then
    // the window, which finds the keyboard already present; miniLab refers into the system, which
    // the shared_ptr keeps alive.
    Fixture()
        : system(std::make_shared<kal::sim::SimMidiSystem>())
        , miniLab(system->addMiniLab3(24))
        , window(std::make_unique<MainWindow>(system))
    {}
    // The window is destroyed first, while the simulated system and its MiniLab still exist.
    ~Fixture() { window.reset(); }

    QAction *diagnosticAction() const
    {
        // Searches the items of every top-level menu for the exact text, ampersand included.
        for (QAction *menu : window->menuBar()->actions()) {
            for (QAction *action : menu->menu()->actions()) {
                if (action->text() == QLatin1String("MIDI &diagnostic..."))
                    return action;
            }
        }
        return nullptr;
    }
    // The dialogs that exist, closed ones that are still waiting to be deleted left out.
    QList<DiagnosticDialog *> dialogs() const
    {
        // Dialogs closed with deleteLater stay children of the window until their DeferredDelete
        // events run; sending those first drops a closed dialog from the count at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window->findChildren<DiagnosticDialog *>();
    }
    DiagnosticDialog *open()
    {
        window->openDiagnostic();
        const QList<DiagnosticDialog *> open = dialogs();
        // Gives nullptr unless exactly one dialog exists, so a second dialog, or none, fails the
        // caller's QVERIFY.
        return open.size() == 1 ? open.first() : nullptr;
    }
    void startKeyboard()
    {
        window->keyboardLink()->start();
        settle();
    }
    bool startSound()
    {
        window->soundEngine()->start();
        // Waits up to 10 s for Ready and returns false on timeout, when the caller prints the
        // engine's message.
        return QTest::qWaitFor(
            [this] { return window->soundEngine()->state() == kal::audio::Engine::Ready; }, 10000);
    }
    void settle()
    {
        // Waits until the simulated system has delivered every message, then runs events twice so
        // that events posted while the first batch is handled run as well.
        system->waitDelivered();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    void unplug()
    {
        miniLab.unplug();
        // The link notices a removed keyboard only when it scans.
        window->keyboardLink()->scan();
        settle();
    }

    std::shared_ptr<kal::sim::SimMidiSystem> system;
    kal::sim::VirtualMiniLab3 &miniLab;
    std::unique_ptr<MainWindow> window;
};

// The log's lines without their time of day, which every line must begin with.
QStringList untimed(DiagnosticDialog &dialog)
{
    QStringList lines;
    const QString text = dialog.logText();
    // An empty log gives an empty list rather than the one empty line split would return.
    if (text.isEmpty())
        return lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // A line without the time prefix replaces the whole result with one line naming it, so any
        // comparison fails and prints the offender.
        if (!g_time.match(line).hasMatch())
            return {QStringLiteral("untimed line: ") + line};
        // mid(12) drops the time, leaving e.g. "  ---  kept while open".
        lines << line.mid(12);
    }
    return lines;
}

qsizetype indexOfMatch(const QStringList &lines, const QString &pattern)
{
    // QStringList::indexOf with a regular expression needs a match of the whole line; -1 when no
    // line matches.
    return lines.indexOf(QRegularExpression(pattern));
}

} // namespace

class DiagnosticTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void menuOpensOneDialogAtATime();
    void messagesWithMeaningsAndNotes();
    void pauseStopsMessagesNotNotes();
    void slowNoteIsReported();
    void audioLineEverySecond();

private:
    QTemporaryDir dir;
};

void DiagnosticTest::initTestCase()
{
    QVERIFY(dir.isValid());
    kal::test::useSettingsFolder(dir.path());
    const QString bank = dir.filePath(QStringLiteral("bank.sf2"));
    QVERIFY(kal::test::writeFile(bank, kal::test::soundFont(kal::test::mixedPresets())));
    // The generated bank's path is put in the environment under KALIMBROSIA_SOUNDS before any
    // window is created.
    qputenv("KALIMBROSIA_SOUNDS", QFile::encodeName(bank));
}

void DiagnosticTest::init()
{
    QSettings().clear();
}

void DiagnosticTest::menuOpensOneDialogAtATime()
{
    Fixture f;
    QAction *action = f.diagnosticAction();
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    QVERIFY(f.dialogs().isEmpty());

    action->trigger();
    QCOMPARE(f.dialogs().size(), 1);
    DiagnosticDialog *first = f.dialogs().first();
    QVERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    QCOMPARE(first->windowTitle(), QStringLiteral("MIDI diagnostic"));
    first->note(QStringLiteral("kept while open"));
    // Triggering with a dialog already open gives the same dialog back, and its log keeps the
    // note.
    action->trigger();
    QCOMPARE(f.dialogs(), QList<DiagnosticDialog *>{first});
    QCOMPARE(untimed(*first), QStringList{QStringLiteral("  ---  kept while open")});

    // Closing deletes it; what the keyboard does meanwhile is not recorded anywhere.
    first->findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
    QVERIFY(f.dialogs().isEmpty());
    f.startKeyboard();
    f.miniLab.pressKey(60, 100);
    f.settle();
    action->trigger();
    QCOMPARE(f.dialogs().size(), 1);
    // The key pressed while no dialog was open left nothing behind: the new dialog's log starts
    // empty.
    QVERIFY(untimed(*f.dialogs().first()).isEmpty());

    // The window's close control and Escape delete it too.
    DiagnosticDialog *second = f.dialogs().first();
    second->close();
    QVERIFY(f.dialogs().isEmpty());
    DiagnosticDialog *third = f.open();
    QVERIFY(third);
    QTest::keyClick(third, Qt::Key_Escape);
    QVERIFY(f.dialogs().isEmpty());
}

void DiagnosticTest::messagesWithMeaningsAndNotes()
{
    Fixture f;
    DiagnosticDialog *dialog = f.open();
    QVERIFY(dialog);
    f.startKeyboard();
    QVERIFY(f.window->keyboardLink()->isConnected());
    const QString input = QString::fromStdString(f.window->keyboardLink()->ports().inputName);
    QCOMPARE(input, QStringLiteral("Minilab3:Minilab3 MIDI 24:0"));
    QVERIFY(dialog->header().contains(QStringLiteral("\nDevice: MiniLab 3, in \"%1\"").arg(input)));

    f.miniLab.pressKey(60, 100);
    f.miniLab.releaseKey(60);
    f.settle();
    QStringList lines = untimed(*dialog);
    // The order proves the connection is logged, the identity request sent, the reply received and
    // then the key handled; the reply pattern accepts any bytes after the maker id.
    const qsizetype connected = lines.indexOf(QStringLiteral("  ---  Connected: ") + input);
    const qsizetype request = lines.indexOf(
        QStringLiteral("  OUT  F0 7E 7F 06 01 F7   Identity request"));
    const qsizetype reply = indexOfMatch(
        lines,
        QStringLiteral(
            R"(^  IN   F0 7E 7F 06 02 00 20 6B( [0-9A-F]{2})+ F7   Identity: maker 00 20 6B, .+$)"));
    const qsizetype home = indexOfMatch(
        lines, QStringLiteral(
                   R"(^  OUT  F0 00 20 6B( [0-9A-F]{2})+ F7   Display: "Kalimbrosia" / ".+"$)"));
    const qsizetype on = lines.indexOf(
        QStringLiteral("  IN   90 3C 64   Note 60 (C4) on, velocity 100, channel 1"));
    // A note-off may arrive as 80 or as 90 with velocity 0, and both must be described as off.
    const qsizetype off = indexOfMatch(
        lines,
        QStringLiteral(R"(^  IN   (80 3C [0-9A-F]{2}|90 3C 00)   Note 60 \(C4\) off, channel 1$)"));
    // The display message only has to appear, in any place; the other indexes must rise in order.
    QVERIFY2(connected >= 0 && request > connected && reply > request && home >= 0 && on > reply
                 && off > on,
             qPrintable(lines.join(QLatin1Char('\n'))));

    // Emitting the link's problem signal directly stands for a port error, which must be logged
    // before the unplug's Disconnected line.
    emit f.window->keyboardLink()->problem(
        QStringLiteral("MidiInAlsa::openPort: error making port connection"));
    f.unplug();
    lines = untimed(*dialog);
    const qsizetype problem = lines.indexOf(
        QStringLiteral("  ---  Problem: MidiInAlsa::openPort: error making port connection"));
    QVERIFY(problem > off);
    QCOMPARE(lines.last(), QStringLiteral("  ---  Disconnected"));
    QVERIFY(dialog->header().endsWith(QStringLiteral("\nDevice: none\n\n")));
}

void DiagnosticTest::pauseStopsMessagesNotNotes()
{
    Fixture f;
    DiagnosticDialog *dialog = f.open();
    QVERIFY(dialog);
    f.startKeyboard();
    auto *pause = dialog->findChild<QPushButton *>(QStringLiteral("pauseButton"));
    pause->click();
    QVERIFY(pause->isChecked());
    // Lines logged before the pause, so only what follows it is compared.
    const qsizetype before = untimed(*dialog).size();

    f.miniLab.pressKey(64, 90);
    f.miniLab.moveFader(1, 20);
    f.settle();
    f.window->showProblem(QStringLiteral("something went wrong"));
    f.unplug();
    f.miniLab.plug(24);
    f.window->keyboardLink()->scan();
    f.settle();
    QVERIFY(f.window->keyboardLink()->isConnected());
    const QStringList lines = untimed(*dialog);
    // While paused, the key and fader messages are left out but the window's notes (problem,
    // disconnect, reconnect) are still logged, in that order.
    QCOMPARE(lines.mid(before),
             QStringList({QStringLiteral("  ---  Problem: something went wrong"),
                          QStringLiteral("  ---  Disconnected"),
                          QStringLiteral("  ---  Connected: Minilab3:Minilab3 MIDI 24:0")}));

    // Resuming logs messages again: 90 40 5A is note 64 at velocity 90.
    pause->click();
    f.miniLab.pressKey(64, 90);
    f.settle();
    QCOMPARE(untimed(*dialog).last(),
             QStringLiteral("  IN   90 40 5A   Note 64 (E4) on, velocity 90, channel 1"));
}

void DiagnosticTest::slowNoteIsReported()
{
    Fixture f;
    QVERIFY2(f.startSound(), qPrintable(f.window->soundEngine()->message()));
    DiagnosticDialog *dialog = f.open();
    QVERIFY(dialog);
    f.startKeyboard();
    // Clearing drops the connection lines, so the log holds little beyond what the slow key
    // brings.
    dialog->findChild<QPushButton *>(QStringLiteral("clearButton"))->click();

    // Armed around one press only, so no other note is slowed.
    g_slowArmed = true;
    f.miniLab.pressKey(g_slowKey, 100);
    f.settle();
    g_slowArmed = false;
    const QStringList lines = untimed(*dialog);
    const QRegularExpression slow(
        QStringLiteral(R"(^  ---  Synthesizer slow to take note 61: (\d+\.\d) ms$)"));
    const qsizetype at = lines.indexOf(slow);
    // Above 0 because the incoming message must come on the line before.
    QVERIFY2(at > 0, qPrintable(lines.join(QLatin1Char('\n'))));
    // The reported time, e.g. "5.2", is at least the 5 ms the note-on slept.
    QVERIFY(slow.match(lines[at]).captured(1).toDouble() >= g_slowMs);
    // The message comes first, then the remark on how the engine took it.
    QCOMPARE(lines[at - 1],
             QStringLiteral("  IN   90 3D 64   Note 61 (C#4) on, velocity 100, channel 1"));
}

void DiagnosticTest::audioLineEverySecond()
{
    Fixture f;
    QVERIFY2(f.startSound(), qPrintable(f.window->soundEngine()->message()));
    DiagnosticDialog *dialog = f.open();
    QVERIFY(dialog);
    // The header has the stream's line from the start, the log one a second.
    QVERIFY2(dialog->header().contains(QStringLiteral("\nAudio: PulseAudio, ")),
             qPrintable(dialog->header()));
    // The log starts empty; within 5 s at least two lines appear, and every one of them must be an
    // audio line.
    QVERIFY(untimed(*dialog).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(untimed(*dialog).size() >= 2, 5000);
    for (const QString &line : untimed(*dialog))
        QVERIFY2(line.startsWith(QStringLiteral("  ---  Audio: PulseAudio, ")), qPrintable(line));
}

QTEST_MAIN(DiagnosticTest)
#include "tst_diagnostic.moc"
