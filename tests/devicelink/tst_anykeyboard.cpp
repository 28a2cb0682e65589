// Keyboards of other makes: played through the same road as the MiniLab's, written nothing,
// and giving way to a supported model or to the one the player chose.
#include "LinkFixture.h"
#include "VirtualPlainKeyboard.h"

#include "device/PlayedInput.h"

#include <QTest>

#include <mutex>

using namespace kal::sim;
using kal::device::MiniLabDevice;
using kal::device::PlayedInput;

namespace {

// Checks that a keyboard the link has no model for is played in play-only mode. Its keys, bend,
// controllers and pads reach an InputSink and the device's usual signals, and nothing is ever sent
// to it, not even when the device is destroyed. The tests also show three other things. A
// supported model found by a later scan replaces it. The plain keyboard returns once that model is
// unplugged. A keyboard named through setWantedKeyboard wins over the automatic choice, unless it
// is not plugged in or is one of the program's own ports. Each test builds a LinkFixture, adds
// simulated keyboards, starts or scans the device and compares what was recorded.
const std::string g_keystationPort = "Keystation 49 MK3 MIDI 1";
// Client name and port name joined by a colon: the form that keyboardChoices lists and
// setWantedKeyboard accepts.
const QString g_keystation = QStringLiteral("Keystation 49 MK3:Keystation 49 MK3 MIDI 1");

// What reached the sound, on the input thread, as "kind number value channel".
class SinkLog : public kal::device::InputSink
{
public:
    // Runs on the input thread, so each entry is appended under the mutex. The text matches what
    // entry() builds, so whole lists can be compared.
    void played(const PlayedInput &input) noexcept override
    {
        std::lock_guard lock(mutex);
        log << QStringLiteral("%1 %2 %3 %4")
                   .arg(int(input.kind))
                   .arg(input.number)
                   .arg(input.value)
                   .arg(input.channel);
    }
    // Hands back everything logged so far and leaves the log empty, so a later call sees only what
    // was played since.
    QStringList taken()
    {
        std::lock_guard lock(mutex);
        return std::exchange(log, {});
    }

private:
    std::mutex mutex;
    QStringList log;
};

// Builds one expected log line, writing the kind as its integer value just as played() does.
QString entry(PlayedInput::Kind kind, int number, int value, int channel)
{
    return QStringLiteral("%1 %2 %3 %4").arg(int(kind)).arg(number).arg(value).arg(channel);
}

} // namespace

class AnyKeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void otherKeyboardPlaysAndIsWrittenNothing();
    void supportedModelTakesOverAndGivesBack();
    void chosenKeyboardWins_data();
    void chosenKeyboardWins();
    void programsPortsOnlyWhenChosen();
};

void AnyKeyboardTest::otherKeyboardPlaysAndIsWrittenNothing()
{
    // With false the fixture adds no supported keyboard, so the plain keyboard on client 20 is the
    // only one the scan can find.
    LinkFixture link(false);
    VirtualPlainKeyboard &keys = link.system->addPlainKeyboard("Keystation 49 MK3",
                                                               g_keystationPort, 20);
    SinkLog sink;
    link.device->setInputSink(&sink);
    // Text and a pad colour set before start; with no output they must never turn into a message.
    link.device->showText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    link.device->setPadColor(2, Qt::red);
    link.device->start();
    QVERIFY(link.device->isConnected());
    QVERIFY(link.device->isPlayOnly());
    QVERIFY(!link.device->hasOutput());
    QCOMPARE(link.device->modelName(), QStringLiteral("Keystation 49 MK3"));

    // Traced into the log below: key 60 at velocity 90 on channel 1. The bend keeps 1000 with
    // number and channel 0. Both controllers are on channel 1. Pad 2 arrives as drum note 38 on
    // channel 10, and its release as velocity 0. The key release comes last, as velocity 0.
    keys.pressKey(60, 90);
    keys.pitchBend(1000);
    keys.send(0, {0xB0, 64, 127}); // sustain
    keys.send(0, {0xB0, 1, 40});   // modulation
    keys.hitPad(2, 80);            // note 38 on channel 10
    keys.releasePad(2);
    keys.releaseKey(60);
    link.device->showText(QStringLiteral("Organs 2"), QStringLiteral("Rock Organ"));
    link.device->setPadColor(3, Qt::blue);
    link.settle();
    QCOMPARE(
        sink.taken(),
        QStringList({entry(PlayedInput::Key, 60, 90, 1), entry(PlayedInput::Bend, 0, 1000, 0),
                     entry(PlayedInput::Control, 64, 127, 1), entry(PlayedInput::Control, 1, 40, 1),
                     entry(PlayedInput::Drum, 38, 80, 10), entry(PlayedInput::Drum, 38, 0, 10),
                     entry(PlayedInput::Key, 60, 0, 1)}));
    // Play-only input still drives the same signals as a supported model. controlChanged takes the
    // channel first, then controller 64 and value 127.
    QVERIFY(link.events.contains(QStringLiteral("noteChanged(60,90,1)")));
    QVERIFY(link.events.contains(QStringLiteral("controlChanged(1,64,127)")));
    // A plain keyboard has no mode to be wrong about, so the wrong-mode warning is never raised.
    QVERIFY(!link.events.contains(QStringLiteral("wrongModeChanged(true)")));
    // Neither the system nor the keyboard saw any message, although text and a pad colour changed
    // while connected.
    QVERIFY(link.system->sent().empty());
    QVERIFY(keys.received().empty());

    // Destruction is where a supported model gets its display back; for this keyboard it must
    // still send nothing.
    link.device.reset();
    QVERIFY(keys.received().empty());
}

void AnyKeyboardTest::supportedModelTakesOverAndGivesBack()
{
    LinkFixture link(false);
    link.system->addPlainKeyboard("Keystation 49 MK3", g_keystationPort, 20);
    link.device->start();
    QVERIFY(link.device->isPlayOnly());

    // The supported model appears after start, while the plain keyboard is already connected
    // play-only.
    VirtualMiniLab3 &miniLab = link.system->addMiniLab3(24);
    // One scan switches over: the plain keyboard is closed and the supported model opened, its
    // display taken exactly once.
    link.device->scan();
    QCOMPARE(link.device->modelName(), QStringLiteral("MiniLab 3"));
    QVERIFY(link.device->hasOutput());
    QCOMPARE(miniLab.takeOvers(), 1);
    // true for the plain keyboard, false when it is dropped, true again for the supported model,
    // all from the one scan.
    QCOMPARE(link.takeEvents().filter(QStringLiteral("connectedChanged")),
             QStringList({QStringLiteral("connectedChanged(true)"),
                          QStringLiteral("connectedChanged(false)"),
                          QStringLiteral("connectedChanged(true)")}));
    miniLab.pressKey(64);
    link.settle();
    QVERIFY(link.events.contains(QStringLiteral("noteChanged(64,100,1)")));

    // Scans that find the same keyboards change nothing.
    link.device->scan();
    QCOMPARE(miniLab.takeOvers(), 1);

    // Once the unplug settles, the next scan falls back to the plain keyboard, which stayed
    // plugged in throughout.
    miniLab.unplug();
    link.settle();
    link.device->scan();
    QVERIFY(link.device->isPlayOnly());
    QCOMPARE(link.device->modelName(), QStringLiteral("Keystation 49 MK3"));
}

void AnyKeyboardTest::chosenKeyboardWins_data()
{
    // Each row gives the name handed to setWantedKeyboard and the model name the link must end on.
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("model");

    QTest::newRow("automatic: the supported model") << QString() << QStringLiteral("MiniLab 3");
    QTest::newRow("the other keyboard by name")
        << g_keystation << QStringLiteral("Keystation 49 MK3");
    QTest::newRow("the MiniLab by name")
        << QStringLiteral("Minilab3:Minilab3 MIDI") << QStringLiteral("MiniLab 3");
    // A named keyboard that is not plugged in falls back to the automatic choice instead of
    // leaving the link closed.
    QTest::newRow("one not plugged in: automatic")
        << QStringLiteral("Oxygen 25:Oxygen 25 MIDI 1") << QStringLiteral("MiniLab 3");
    // The program's own port is never opened as a keyboard, even when named exactly.
    QTest::newRow("the program's own port: automatic")
        << QStringLiteral("Kalimbrosia:Kalimbrosia out") << QStringLiteral("MiniLab 3");
}

void AnyKeyboardTest::chosenKeyboardWins()
{
    QFETCH(QString, wanted);
    QFETCH(QString, model);
    // The default fixture already holds a supported model, so with the plain keyboard added the
    // automatic choice still picks that model.
    LinkFixture link;
    link.system->addPlainKeyboard("Keystation 49 MK3", g_keystationPort, 20);
    link.device->start();
    QCOMPARE(link.device->modelName(), QStringLiteral("MiniLab 3"));

    // The choice takes effect at once, without a scan. wantedKeyboard returns the name as given,
    // even when nothing matched it.
    link.device->setWantedKeyboard(wanted);
    QCOMPARE(link.device->modelName(), model);
    QCOMPARE(link.device->wantedKeyboard(), wanted);
    // What the menu offers: every keyboard's input, not the program's own nor Midi Through.
    const QStringList choices = link.device->keyboardChoices();
    QVERIFY(choices.contains(g_keystation));
    QVERIFY(choices.contains(QStringLiteral("Minilab3:Minilab3 MIDI")));
    QVERIFY(choices.filter(QStringLiteral("Kalimbrosia")).isEmpty());
    QVERIFY(choices.filter(QStringLiteral("Midi Through")).isEmpty());
}

void AnyKeyboardTest::programsPortsOnlyWhenChosen()
{
    LinkFixture link(false);
    // A software keyboard on client 130, marked through setSoftware so that automatic scans pass
    // it over.
    VirtualPlainKeyboard &screenKeys = link.system->addPlainKeyboard("VMPK Output", "out", 130);
    link.system->setSoftware(screenKeys);
    link.device->start();
    // With only a software port present, the automatic choice opens nothing.
    QVERIFY(!link.device->isConnected());

    // Naming the port explicitly opens it at once, play-only, and its notes come through.
    link.device->setWantedKeyboard(QStringLiteral("VMPK Output:out"));
    QVERIFY(link.device->isPlayOnly());
    screenKeys.pressKey(48);
    link.settle();
    QVERIFY(link.events.contains(QStringLiteral("noteChanged(48,100,1)")));
}

QTEST_GUILESS_MAIN(AnyKeyboardTest)
#include "tst_anykeyboard.moc"
