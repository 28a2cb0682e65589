// The window driven by a simulated MiniLab 3: what the keyboard's controls do
// to the engine, the keyboard's display and lights, the view and the status line.
#include "core/BuildInfo.h"
#include "app/DisplayTexts.h"
#include "app/MainWindow.h"
#include "app/Translation.h"

#include "SimMidiSystem.h"
#include "VirtualMiniLab3.h"

#include "audio/Engine.h"
#include "device/MiniLabDevice.h"
#include "device/OledText.h"
#include "ui/SurfaceView.h"

#include "tests/support/TestSettings.h"

#include <QCoreApplication>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

using kal::audio::Engine;
using kal::sim::Rgb;
using kal::sim::VirtualKeyboard;

namespace {

// The home screen's first line; the keyboard shows it whenever no feedback is on display, and the
// tests compare it with the raw text the simulated display received.
const std::string g_title = "Kalimbrosia";
// The status line while no keyboard is connected; later problems are added to it after a line
// break, never instead of it.
const QString g_looking = QStringLiteral(
    "Looking for your MiniLab 3... Plug it in with its USB cable.");

// Turns a colour with 0-255 channels into the pad light the keyboard should receive, with 0-127
// channels, by halving each one with integer division: 255 gives 127 and 201 gives 100.
Rgb lightOf(const QColor &color)
{
    return {color.red() / 2, color.green() / 2, color.blue() / 2};
}

// The window on a simulated system with one MiniLab 3 plugged in. The engine is
// never started: no bank and no sound server are needed, its levels still follow.
struct Fixture {
    // Members are built in declaration order, so the simulated system exists before the keyboard
    // is added to it and before the window is given it. 24 is the client number the keyboard plugs
    // in as.
    Fixture()
        : system(std::make_shared<kal::sim::SimMidiSystem>())
        , miniLab(system->addMiniLab3(24))
        , window(std::make_unique<MainWindow>(system))
    {}
    // The window is destroyed first, while the simulated system and keyboard it refers to still
    // exist.
    ~Fixture() { window.reset(); }

    // Starts the window's keyboard link, which finds the simulated keyboard, then lets the link's
    // messages and the keyboard's replies go through, so a test sees the connected state.
    void connect()
    {
        window->keyboardLink()->start();
        settle();
    }
    // Waits until the simulated system has handed over every message in transit, then runs the
    // event loop twice: the second pass handles events queued while the first one ran. Without
    // this, a test would read the display and the lights before the window had answered.
    void settle()
    {
        system->waitDelivered();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // The status when connected in the right mode, with the firmware the link read.
    QString connectedStatus() const
    {
        // The firmware text comes from the link itself, so the test does not fix a version number.
        return QStringLiteral("MiniLab 3 connected. Firmware %1.")
            .arg(QString::fromStdString(window->keyboardLink()->identity().versionString()));
    }
    QString status() const
    {
        // Reads the label by its object name; the pointer is not checked, so a renamed label
        // crashes the test instead of failing it.
        return window->findChild<QLabel *>(QStringLiteral("connectionLabel"))->text();
    }
    // The single-shot timer that brings the home screen back after feedback; the tests check
    // whether it is running to know that feedback is being shown.
    QTimer *homeTimer() const { return window->findChild<QTimer *>(QStringLiteral("homeTimer")); }
    QImage view() const
    {
        // Grabs the on-screen keyboard as an image; tests compare two grabs taken at the same
        // window size to see whether anything was drawn.
        return window->findChild<QWidget *>(QStringLiteral("surfaceView"))->grab().toImage();
    }
    Engine *engine() const { return window->soundEngine(); }

    std::shared_ptr<kal::sim::SimMidiSystem> system;
    kal::sim::VirtualMiniLab3 &miniLab;
    std::unique_ptr<MainWindow> window;
};

} // namespace

class WindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void connectingShowsHomeAndPadColours();
    void padHitShowsDrumAndLightsWhite();
    void controlsSetLevelsAndShowValues_data();
    void controlsSetLevelsAndShowValues();
    void helpLineSaysWhatKnobsDo_data();
    void helpLineSaysWhatKnobsDo();
    void feedbackScreens_data();
    void feedbackScreens();
    void homeReturnsAfterFeedback();
    void releasesAreIgnoredByTransport();
    void keysOnPadChannelAreNotPlayed();
    void stripsAndPedalReachTheView_data();
    void stripsAndPedalReachTheView();
    void reconnectButtonReopens();
    void quickReplugRestoresEverything_data();
    void quickReplugRestoresEverything();
    void unplugAndProblems();
    void wrongModeStatus();
    void menusAndTitle();
    void panelFollowsFaders();
    void viewFollowsKeysSetup();
    void languageChangeRewritesHome();
    void displayInTranslation_data();
    void displayInTranslation();

private:
    // Holds the settings folder for the whole run; it is removed when the test object goes away.
    QTemporaryDir settingsDir;
};

void WindowTest::initTestCase()
{
    // Settings are written to the temporary folder so that the tests never read or change the
    // user's saved settings.
    QVERIFY(settingsDir.isValid());
    kal::test::useSettingsFolder(settingsDir.path());
}

void WindowTest::init()
{
    // Each test starts from empty settings, so values saved by an earlier test, such as the reverb
    // level, cannot change what the window shows or does.
    QSettings().clear();
}

void WindowTest::cleanup()
{
    // English is put back after each test, because displayInTranslation switches the application's
    // language and later tests compare English texts.
    Translation::apply(QStringLiteral("en"));
}

void WindowTest::connectingShowsHomeAndPadColours()
{
    Fixture f;
    // Before connect() the link has not started, so the window shows the looking text.
    QCOMPARE(f.status(), g_looking);
    f.connect();
    QVERIFY(f.window->keyboardLink()->isConnected());
    QVERIFY(f.window->keyboardLink()->identity().valid);
    const VirtualKeyboard::Screen screen = f.miniLab.screen();
    QCOMPARE(screen.line1, g_title);
    QCOMPARE(screen.line2, std::string("Ready to play"));
    QVERIFY(!screen.valueScreen);
    // After connecting, each of the 16 pads shows its own colour at half brightness.
    for (int pad = 0; pad < 16; ++pad)
        QCOMPARE(f.miniLab.padLight(pad), lightOf(kal::app::padColor(pad)));
    QCOMPARE(f.status(), f.connectedStatus());
    // The home screen is not feedback, so no return timer runs.
    QVERIFY(!f.homeTimer()->isActive());
}

void WindowTest::padHitShowsDrumAndLightsWhite()
{
    Fixture f;
    f.connect();
    // Pad bank B is chosen first; on it, pad index 8 (shown to the user as "Pad 9") is the side
    // stick.
    f.miniLab.setPadBank(1);
    f.miniLab.hitPad(8, 100);
    f.settle();
    const VirtualKeyboard::Screen screen = f.miniLab.screen();
    QCOMPARE(screen.line1, std::string("Side stick"));
    QCOMPARE(screen.line2, std::string("Pad 9, vel. 100"));
    // A hit pad is lit full white until it is released.
    QCOMPARE(f.miniLab.padLight(8), (Rgb{127, 127, 127}));
    QVERIFY(f.homeTimer()->isActive());

    f.miniLab.releasePad(8);
    f.settle();
    // Releasing pad 8 brings back only its own colour; pad 9 is checked to show that it kept its
    // colour throughout.
    QCOMPARE(f.miniLab.padLight(8), lightOf(kal::app::padColor(8)));
    QCOMPARE(f.miniLab.padLight(9), lightOf(kal::app::padColor(9)));
}

void WindowTest::controlsSetLevelsAndShowValues_data()
{
    QTest::addColumn<bool>("fader");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    // No row uses -1: each row moves a control that is tied to one level.
    QTest::addColumn<int>("level"); // -1: no level changes
    QTest::addColumn<QString>("name");

    QTest::newRow("fader 1 master")
        << true << 0 << 90 << int(Engine::Master) << QStringLiteral("Volume");
    QTest::newRow("fader 2 reverb")
        << true << 1 << 127 << int(Engine::Reverb) << QStringLiteral("Reverb");
    QTest::newRow("fader 3 chorus")
        << true << 2 << 0 << int(Engine::Chorus) << QStringLiteral("Chorus");
    QTest::newRow("fader 4 drums")
        << true << 3 << 64 << int(Engine::Drums) << QStringLiteral("Drums");
    QTest::newRow("knob 1 keys volume")
        << false << 0 << 33 << int(Engine::KeysVolume) << QStringLiteral("Keys volume");
    QTest::newRow("knob 2 keys pan")
        << false << 1 << 120 << int(Engine::KeysPan) << QStringLiteral("Keys pan");
    QTest::newRow("knob 5 attack")
        << false << 4 << 77 << int(Engine::Attack) << QStringLiteral("Attack");
    QTest::newRow("knob 8 keys chorus")
        << false << 7 << 5 << int(Engine::KeysChorus) << QStringLiteral("Keys chorus");
}

void WindowTest::controlsSetLevelsAndShowValues()
{
    QFETCH(bool, fader);
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(int, level);
    QFETCH(QString, name);
    Fixture f;
    f.connect();
    // The levels as they were at connection, so the test can check that only the targeted level
    // moved.
    std::array<int, Engine::LevelCount> before{};
    for (int l = 0; l < Engine::LevelCount; ++l)
        before[size_t(l)] = f.engine()->level(Engine::Level(l));
    // Away from the value first, so that the level really changes.
    const int other = value == 0 ? 1 : 0;
    if (fader) {
        f.miniLab.moveFader(index, other);
        f.miniLab.moveFader(index, value);
    } else {
        f.miniLab.turnKnob(index, other);
        f.miniLab.turnKnob(index, value);
    }
    f.settle();
    for (int l = 0; l < Engine::LevelCount; ++l) {
        // For "fader 2 reverb" (level Reverb, value 127), Reverb must read 127 and every other
        // level must keep its value from before.
        const int expected = l == level ? value : before[size_t(l)];
        QCOMPARE(f.engine()->level(Engine::Level(l)), expected);
    }
    const VirtualKeyboard::Screen screen = f.miniLab.screen();
    QVERIFY(screen.valueScreen);
    // The kind of value screen tells faders (2) from knobs (1), and the second line repeats the
    // number as text.
    QCOMPARE(screen.valueKind, fader ? 2 : 1);
    QCOMPARE(screen.value, value);
    QCOMPARE(QString::fromStdString(screen.line1), name);
    QCOMPARE(screen.line2, std::to_string(value));
    QVERIFY(f.homeTimer()->isActive());
}

void WindowTest::helpLineSaysWhatKnobsDo_data()
{
    QTest::addColumn<int>("knob");
    QTest::addColumn<QString>("does");

    QTest::newRow("knob 3") << 3 << QStringLiteral("cutoff");
    QTest::newRow("knob 4") << 4 << QStringLiteral("resonance");
    QTest::newRow("knob 5") << 5 << QStringLiteral("attack");
    QTest::newRow("knob 6") << 6 << QStringLiteral("release");
    QTest::newRow("knob 7") << 7 << QStringLiteral("reverb");
    QTest::newRow("knob 8") << 8 << QStringLiteral("chorus");
}

// The window's help line lists what knobs 3 to 8 do, in the knobs' order.
void WindowTest::helpLineSaysWhatKnobsDo()
{
    QFETCH(int, knob);
    QFETCH(QString, does);
    Fixture f;
    // Only a direct child of the central widget named hintLabel is accepted, so a label with the
    // same name deeper in the window cannot stand in for it.
    const auto *hint = f.window->centralWidget()->findChild<QLabel *>(QStringLiteral("hintLabel"),
                                                                      Qt::FindDirectChildrenOnly);
    QVERIFY(hint);
    const QString text = hint->text();
    const QString list = QStringLiteral("knobs 3 to 8: their ");
    const qsizetype from = text.indexOf(list);
    QVERIFY2(from >= 0, qPrintable(text));
    const qsizetype start = from + list.size();
    // Takes the text after the list's opening up to the next full stop, turns the last " and "
    // into a comma, then splits it. For "cutoff, resonance, attack, release, reverb and chorus."
    // this gives six roles, and knob 3 is roles[0].
    const QStringList roles = text.mid(start, text.indexOf(u'.', start) - start)
                                  .replace(QStringLiteral(" and "), QStringLiteral(", "))
                                  .split(QStringLiteral(", "));
    // Exactly six roles, one for each of knobs 3 to 8, so that each index lines up with its knob.
    QCOMPARE(roles.size(), 6);
    QCOMPARE(roles[knob - 3], does);
}

void WindowTest::feedbackScreens_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");

    QTest::newRow("encoder without sounds")
        << 0 << QStringLiteral("Kalimbrosia") << QStringLiteral("No sounds");
    // The looper's buttons: what they did, over their name.
    QTest::newRow("play") << 1 << QStringLiteral("No loop yet") << QStringLiteral("Play");
    QTest::newRow("tap tempo") << 2 << QStringLiteral("Tap again") << QStringLiteral("Tap tempo");
    QTest::newRow("bank B") << 3 << QStringLiteral("Pads") << QStringLiteral("Bank B: extras");
    // Going to bank A only gives feedback when it is a change, so the test goes to bank B first
    // and then back.
    QTest::newRow("bank A") << 4 << QStringLiteral("Pads") << QStringLiteral("Bank A: basics");
}

void WindowTest::feedbackScreens()
{
    QFETCH(int, action);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    Fixture f;
    f.connect();
    switch (action) {
    case 0:
        // Turning the encoder would pick a sound, but none are loaded, so the display says so
        // instead.
        f.miniLab.turnEncoder(1);
        break;
    case 1:
        f.miniLab.pressButton(25, true);
        break;
    case 2:
        f.miniLab.pressButton(33, true);
        break;
    case 3:
        f.miniLab.setPadBank(1);
        break;
    case 4:
        f.miniLab.setPadBank(1);
        f.settle();
        f.miniLab.setPadBank(0);
        break;
    }
    f.settle();
    QCOMPARE(QString::fromStdString(f.miniLab.screen().line1), line1);
    QCOMPARE(QString::fromStdString(f.miniLab.screen().line2), line2);
    QVERIFY(f.homeTimer()->isActive());
    // No action here selects a sound, because the engine was never given any.
    QCOMPARE(f.engine()->currentSound(), -1);
}

void WindowTest::homeReturnsAfterFeedback()
{
    Fixture f;
    f.connect();
    // Two moves, so that the second one really changes the master level and shows a value screen.
    f.miniLab.moveFader(0, 10);
    f.miniLab.moveFader(0, 20);
    f.settle();
    QVERIFY(f.miniLab.screen().valueScreen);
    QCOMPARE(f.homeTimer()->interval(), 2500);
    QVERIFY(f.homeTimer()->isSingleShot());
    // The timer fires after 2.5 seconds; the 10 second limit leaves room on a slow machine, and
    // QTRY keeps the event loop running while waiting so that the timer can fire.
    QTRY_COMPARE_WITH_TIMEOUT(f.miniLab.screen().line2, std::string("Ready to play"), 10000);
    QCOMPARE(f.miniLab.screen().line1, g_title);
    QVERIFY(!f.miniLab.screen().valueScreen);
}

void WindowTest::releasesAreIgnoredByTransport()
{
    Fixture f;
    f.connect();
    f.miniLab.pressButton(26, true);
    f.settle();
    QCOMPARE(f.miniLab.screen().line2, std::string("Stop"));
    // The home screen is put back by hand, so that anything the release triggers would show on the
    // display.
    f.window->showHome();
    f.miniLab.pressButton(26, false);
    f.settle();
    // A button release writes nothing and starts no timer; only the press gives feedback.
    QCOMPARE(f.miniLab.screen().line2, std::string("Ready to play"));
    QVERIFY(!f.homeTimer()->isActive());
}

void WindowTest::keysOnPadChannelAreNotPlayed()
{
    Fixture f;
    f.connect();
    // A fixed size makes every grab in this test the same size, so two grabs are equal exactly
    // when nothing was drawn differently.
    f.window->resize(1100, 820);
    const QImage idle = f.view();
    f.miniLab.send(0, {0x99, 60, 100}); // note on, channel 10
    f.settle();
    // Notes on the pads' channel are drums, not keys, so the on-screen keyboard must not change.
    QCOMPARE(f.view(), idle);
    f.miniLab.pressKey(60, 100);
    f.settle();
    // The same note sent as a key is drawn on the view, and its release brings back the exact idle
    // image.
    QVERIFY(f.view() != idle);
    f.miniLab.releaseKey(60);
    f.settle();
    QCOMPARE(f.view(), idle);
}

void WindowTest::stripsAndPedalReachTheView_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("shown");

    QTest::newRow("sustain held") << QByteArray("\xB0\x40\x40", 3) << true;
    // The two sustain rows sit on either side of the point where the pedal starts to count as
    // held.
    QTest::newRow("sustain at 63 is released") << QByteArray("\xB0\x40\x3F", 3) << false;
    QTest::newRow("modulation") << QByteArray("\xB0\x01\x50", 3) << true;
    // Controller 7 still goes to the engine but is not drawn on the view.
    QTest::newRow("controller 7 only reaches the engine") << QByteArray("\xB0\x07\x50", 3) << false;
    QTest::newRow("pitch bend") << QByteArray("\xE0\x00\x7F", 3) << true;
}

void WindowTest::stripsAndPedalReachTheView()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, shown);
    Fixture f;
    f.connect();
    f.window->resize(1100, 820);
    const QImage idle = f.view();
    f.miniLab.send(0, kal::sim::Bytes(message.begin(), message.end()));
    f.settle();
    // Each message either changes the view or leaves its image exactly as it was, as the row says.
    QCOMPARE(f.view() != idle, shown);
}

void WindowTest::reconnectButtonReopens()
{
    Fixture f;
    f.connect();
    // The serial number of the open input port; a new number after Reconnect proves the port was
    // closed and opened again, not just kept.
    const int before = f.system->openInputSerial();
    QVERIFY(before >= 0);
    auto *button = f.window->findChild<QPushButton *>(QStringLiteral("reconnectButton"));
    QVERIFY(button);
    button->click();
    f.settle();
    QVERIFY(f.window->keyboardLink()->isConnected());
    QVERIFY(f.system->openInputSerial() != before);
    // Reopening also writes the home screen again.
    QCOMPARE(f.miniLab.screen().line2, std::string("Ready to play"));
}

void WindowTest::quickReplugRestoresEverything_data()
{
    QTest::addColumn<int>("client");
    // The sequencer's usual case, the lowest free number again; and a number after the
    // window's own ports, which the sequencer lists before the keyboard's then.
    QTest::newRow("same number") << 24;
    // 140 is a client number above the window's own ports, so the keyboard is listed after them.
    QTest::newRow("after our own ports") << 140;
}

void WindowTest::quickReplugRestoresEverything()
{
    QFETCH(int, client);
    Fixture f;
    f.connect();
    const auto home = f.miniLab.screen();
    const Rgb pad5 = f.miniLab.padLight(5);
    QVERIFY(f.miniLab.displayTaken());

    // Out and back in before the next scan.
    f.miniLab.unplug();
    // Plugging back in before the link's next scan: the scan must see a keyboard that is there but
    // was replaced, and take it again.
    f.miniLab.plug(client);
    f.settle();
    f.window->keyboardLink()->scan();
    f.settle();
    QVERIFY(f.window->keyboardLink()->isConnected());
    QCOMPARE(f.status(), f.connectedStatus());
    // The display must be taken over again and shown the same home screen, with the same pad
    // colours, as before the replug.
    QVERIFY(f.miniLab.displayTaken());
    QCOMPARE(f.miniLab.screen().line1, home.line1);
    QCOMPARE(f.miniLab.screen().line2, home.line2);
    QCOMPARE(f.miniLab.padLight(5), pad5);

    // And it is heard again.
    f.miniLab.pressButton(25, true);
    f.settle();
    QCOMPARE(f.miniLab.screen().line2, std::string("Play"));
}

void WindowTest::unplugAndProblems()
{
    Fixture f;
    f.connect();
    const QString connected = f.status();

    // A problem while connected waits until the keyboard is gone.
    emit f.window->keyboardLink()->problem(
        QStringLiteral("MidiInAlsa::openPort: error making port connection"));
    QCOMPARE(f.status(), connected);

    f.miniLab.unplug();
    f.window->keyboardLink()->scan();
    f.settle();
    QVERIFY(!f.window->keyboardLink()->isConnected());
    // Once the keyboard is gone, the stored problem is shown under the looking text as advice
    // about another program holding the keyboard.
    QCOMPARE(f.status(),
             g_looking
                 + QStringLiteral("\nThe keyboard seems to be used by another program: close the "
                                  "other music software (Analog Lab, your DAW...) then click "
                                  "Reconnect."));

    // A second problem replaces the first one instead of being added to it.
    f.window->showProblem(QStringLiteral("no Midi System"));
    QCOMPARE(f.status(),
             g_looking + QStringLiteral("\nNo MIDI system is available on this computer."));

    // Connecting again clears the stored problem.
    f.miniLab.plug(24);
    f.window->keyboardLink()->scan();
    f.settle();
    QVERIFY(f.window->keyboardLink()->isConnected());
    QCOMPARE(f.status(), connected);
    f.miniLab.unplug();
    f.window->keyboardLink()->scan();
    f.settle();
    // After a successful reconnect the stored problem is gone, so the next unplug shows only the
    // looking text.
    QCOMPARE(f.status(), g_looking);
}

void WindowTest::wrongModeStatus()
{
    Fixture f;
    f.connect();
    // In the keyboard's Arturia program the window asks for DAW mode; switching back to DAW
    // restores the connected status without reconnecting.
    f.miniLab.setProgram(kal::sim::VirtualMiniLab3::Arturia);
    f.settle();
    QCOMPARE(f.status(), QStringLiteral("Your MiniLab 3 is not in DAW mode: press Shift + Pad 3 "
                                        "until its display shows DAW."));
    f.miniLab.setProgram(kal::sim::VirtualMiniLab3::Daw);
    f.settle();
    QCOMPARE(f.status(), f.connectedStatus());
}

void WindowTest::menusAndTitle()
{
    Fixture f;
    QCOMPARE(f.window->windowTitle(),
             QStringLiteral("Kalimbrosia %1").arg(QString::fromUtf8(kal::build::g_versionLabel)));
    QStringList titles;
    for (QAction *menu : f.window->menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles, QStringList({QStringLiteral("&File"), QStringLiteral("&Keyboard"),
                                  QStringLiteral("L&ooper"), QStringLiteral("&Language"),
                                  QStringLiteral("&Help")}));
    // The window opens at 1100 by 820, the size the view tests resize to.
    QCOMPARE(f.window->size(), QSize(1100, 820));
    QCOMPARE(f.window->transportName(25), QStringLiteral("Play"));
    // A button with no name of its own is shown by its number.
    QCOMPARE(f.window->transportName(29), QStringLiteral("29"));
}

void WindowTest::panelFollowsFaders()
{
    Fixture f;
    f.connect();
    f.miniLab.moveFader(1, 5);
    f.miniLab.moveFader(1, 100);
    f.settle();
    QSlider *reverb = nullptr;
    for (QSlider *slider : f.window->findChildren<QSlider *>()) {
        // The panel's sliders are found by their accessible name, not by their object name.
        if (slider->accessibleName() == QLatin1String("Reverb"))
            reverb = slider;
    }
    QVERIFY(reverb);
    QCOMPARE(reverb->value(), 100);
    // The fader's value is both shown in the panel and saved under sound/reverb; init() cleared
    // the settings, so 100 can only come from this fader.
    QCOMPARE(QSettings().value(QStringLiteral("sound/reverb")).toInt(), 100);
}

// The keys' setup chosen in the panel reaches the on-screen keyboard.
void WindowTest::viewFollowsKeysSetup()
{
    Fixture f;
    f.connect();
    auto *view = f.window->findChild<SurfaceView *>(QStringLiteral("surfaceView"));
    QVERIFY(view);
    // Without transpose the view shows no transpose text.
    QCOMPARE(view->transposeText(), QString());
    // Setting the spin box is enough: the view follows through the window's signals, with no need
    // to process events.
    f.window->findChild<QSpinBox *>(QStringLiteral("transposeSpin"))->setValue(-7);
    QCOMPARE(view->transposeText(), QStringLiteral("Transpose -7"));
    const QImage unsplit = f.view();
    f.window->findChild<QComboBox *>(QStringLiteral("splitCombo"))->setCurrentIndex(1);
    // Choosing the second split entry changes what the view draws.
    QVERIFY(f.view() != unsplit);
}

void WindowTest::languageChangeRewritesHome()
{
    Fixture f;
    f.connect();
    f.miniLab.pressButton(25, true);
    f.settle();
    QCOMPARE(f.miniLab.screen().line2, std::string("Play"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent is handled at once, so the home screen is written without settle(), and the
    // pending Play feedback and its timer are dropped.
    QCoreApplication::sendEvent(f.window.get(), &change);
    QCOMPARE(f.miniLab.screen().line2, std::string("Ready to play"));
    QVERIFY(!f.homeTimer()->isActive());

    // Without a keyboard nothing is written.
    f.miniLab.unplug();
    f.window->keyboardLink()->scan();
    f.settle();
    // Forgets the messages sent so far, so that only messages caused by the second language change
    // would be seen.
    f.system->clearSent();
    QCoreApplication::sendEvent(f.window.get(), &change);
    // With no keyboard connected, a language change sends nothing at all.
    QVERIFY(f.system->sent().empty());
}

void WindowTest::displayInTranslation_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("transliterated"); // false: the display keeps the English text

    QTest::newRow("Russian, transliterated") << QStringLiteral("ru") << true;
    // Russian is converted to the display's ASCII characters; Japanese keeps the English source
    // text on the display.
    QTest::newRow("Japanese, in English") << QStringLiteral("ja") << false;
}

void WindowTest::displayInTranslation()
{
    QFETCH(QString, language);
    QFETCH(bool, transliterated);
    Fixture f;
    f.connect();
    // apply() must succeed, or the texts below would just be English and the test would prove
    // nothing.
    QVERIFY(Translation::apply(language));
    QCoreApplication::processEvents();

    // What the display must show for a text of the window or the panel; each of them
    // must be translated, or the comparison would prove nothing.
    QStringList untranslated;
    // Gives the text the display should show for a source text: its translation converted for the
    // display, or the English source. Any source that came back untranslated is recorded, so that
    // the check at the end can fail.
    const auto shown = [&](const char *context, const char *source) {
        const QString translated = QCoreApplication::translate(context, source);
        if (translated == QLatin1String(source))
            untranslated << QLatin1String(source);
        return transliterated ? QString::fromStdString(
                   kal::device::toOledAscii(translated.toUtf8().toStdString()))
                              : QString::fromLatin1(source);
    };
    const auto line1 = [&f] { return QString::fromStdString(f.miniLab.screen().line1); };
    const auto line2 = [&f] { return QString::fromStdString(f.miniLab.screen().line2); };

    // The language change itself rewrites the home screen.
    QCOMPARE(line1(), QStringLiteral("Kalimbrosia"));
    // No settle() is needed: the language change has already rewritten the home screen in the new
    // language.
    QCOMPARE(line2(), shown("MainWindow", "Ready to play"));

    f.miniLab.pressButton(25, true);
    f.settle();
    QCOMPARE(line2(), shown("MainWindow", "Play"));

    f.miniLab.setPadBank(1);
    f.settle();
    QCOMPARE(line1(), shown("MainWindow", "Pads"));
    QCOMPARE(line2(), shown("MainWindow", "Bank B: extras"));

    f.miniLab.hitPad(8, 100);
    f.settle();
    QCOMPARE(line1(), shown("SoundPanel", "Side stick"));
    // The number arguments are filled in after shown(), so for Japanese this expects "Pad 9, vel.
    // 100".
    QCOMPARE(line2(), shown("MainWindow", "Pad %1, vel. %2").arg(9).arg(100));

    f.miniLab.moveFader(0, 10);
    f.miniLab.moveFader(0, 90);
    f.settle();
    QVERIFY(f.miniLab.screen().valueScreen);
    // Fader 1 shows the volume on a value screen, named in the panel's translation.
    QCOMPARE(line1(), shown("SoundPanel", "Volume"));

    f.miniLab.turnKnob(6, 10);
    // Knob index 6 (knob 7) is named Keys reverb on the display.
    f.miniLab.turnKnob(6, 20);
    f.settle();
    QCOMPARE(line1(), shown("SoundPanel", "Keys reverb"));
    // Lists every source text that had no translation, so a failure names them.
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral(", "))));
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
