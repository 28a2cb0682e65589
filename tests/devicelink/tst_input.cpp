// What the link makes of each incoming message: log meaning, event, mode.
#include "LinkFixture.h"

#include <QTest>
#include <QThread>

using namespace kal::sim;
using kal::device::MidiLogEntry;
using kal::device::MiniLabDevice;
using kal::device::steadyNs;

namespace {

// Builds the QStringList form that LinkFixture::takeEvents returns, so expected log lines and
// signal records can be written inline in each row; an empty list gives an empty QStringList.
QStringList ev(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}

} // namespace

// Each slot feeds bytes to the link, either straight through handle or through the simulated
// keyboard, and compares the "in:"/"out:" log lines and the signal records in the exact order they
// were produced.
class InputTest : public QObject
{
    Q_OBJECT

private slots:
    void decodesMiniLab3_data();
    void decodesMiniLab3();
    void otherProgramControlsSetWrongModeUntilMapControl();
    void dawProgramReportEndsWrongMode();
    void repeatedPadBankIsReportedOnce();
    void encoderIsPaced_data();
    void encoderIsPaced();
    void closedLinkIgnoresMessages();
    void transportFromMachineControl();
    void decodesKeyLab_data();
    void decodesKeyLab();
    void virtualKeyboardPlaysThroughTheLink();
    void eventsWithoutAnyoneReadingTheLog();
    void messagesKeepTheirArrivalTime();
};

// Each row pairs one incoming message with everything it should produce: the log line always comes
// first, then the signal, if any. Pads count from 1 in the log and from 0 in signals, so note 0x24
// (36) on channel 10 is "Pad 1" and padChanged(0,...), and 0x33 (51) is Pad 16 and index 15.
void InputTest::decodesMiniLab3_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("pad hit") << bytesOf({0x99, 0x24, 0x64})
                             << ev({"in: Pad 1 pressed, velocity 100", "padChanged(0,100)"});
    QTest::newRow("pad 16 hit") << bytesOf({0x99, 0x33, 0x7F})
                                << ev({"in: Pad 16 pressed, velocity 127", "padChanged(15,127)"});
    QTest::newRow("pad note-off") << bytesOf({0x89, 0x24, 0x00})
                                  << ev({"in: Pad 1 released", "padChanged(0,0)"});
    // A note-on with velocity 0 is handled as a release, the usual MIDI convention, and gives the
    // same output as the note-off row above.
    QTest::newRow("pad velocity 0")
        << bytesOf({0x99, 0x24, 0x00}) << ev({"in: Pad 1 released", "padChanged(0,0)"});
    QTest::newRow("pad pressure") << bytesOf({0xA9, 0x2C, 0x50})
                                  << ev({"in: Pad 9 pressure 80", "padPressure(8,80)"});
    // Poly pressure only counts as a pad inside the pad note range on the pad channel; 0x23 (35)
    // is one below pad 1, 0x34 (52) one above pad 16, and channel 1 is not the pad channel, so
    // each only logs a key pressure with no signal.
    QTest::newRow("pressure below the pads")
        << bytesOf({0xA9, 0x23, 0x50}) << ev({"in: Key pressure 35 (B1) = 80"});
    QTest::newRow("pressure above the pads")
        << bytesOf({0xA9, 0x34, 0x50}) << ev({"in: Key pressure 52 (E3) = 80"});
    QTest::newRow("pressure on channel 1")
        << bytesOf({0xA0, 0x2C, 0x50}) << ev({"in: Key pressure 44 (G#2) = 80"});
    QTest::newRow("knob 1") << bytesOf({0xB0, 0x56, 0x40})
                            << ev({"in: Knob 1 = 64", "knobChanged(0,64,0)"});
    QTest::newRow("knob 8") << bytesOf({0xB0, 0x75, 0x7F})
                            << ev({"in: Knob 8 = 127", "knobChanged(7,127,0)"});
    QTest::newRow("fader 4") << bytesOf({0xB0, 0x1F, 0x10})
                             << ev({"in: Fader 4 = 16", "faderChanged(3,16)"});
    // The encoder reads 0x40 as rest: 0x41 above it gives +1, 0x3E below it gives -1, and exactly
    // 0x40 logs a plain control with no event.
    QTest::newRow("encoder up") << bytesOf({0xB0, 0x1C, 0x41})
                                << ev({"in: Main encoder +1", "encoderTurned(1)"});
    QTest::newRow("encoder down") << bytesOf({0xB0, 0x1C, 0x3E})
                                  << ev({"in: Main encoder -1", "encoderTurned(-1)"});
    QTest::newRow("encoder at rest")
        << bytesOf({0xB0, 0x1C, 0x40}) << ev({"in: Control (no event of its own)"});
    QTest::newRow("encoder pressed")
        << bytesOf({0xB0, 0x76, 0x7F}) << ev({"in: Main encoder pressed", "encoderClicked(true)"});
    QTest::newRow("encoder released") << bytesOf({0xB0, 0x76, 0x00})
                                      << ev({"in: Main encoder released", "encoderClicked(false)"});
    // buttonChanged carries the link's own button index, not the controller number, and any
    // non-zero value counts as down, so Loop with value 1 is pressed.
    QTest::newRow("play down") << bytesOf({0xB0, 0x6B, 0x7F})
                               << ev({"in: Play down", "buttonChanged(25,true)"});
    QTest::newRow("tap tempo up") << bytesOf({0xB0, 0x6D, 0x00})
                                  << ev({"in: Tap tempo up", "buttonChanged(33,false)"});
    QTest::newRow("loop down") << bytesOf({0xB0, 0x69, 0x01})
                               << ev({"in: Loop down", "buttonChanged(28,true)"});
    QTest::newRow("control without event")
        << bytesOf({0xB0, 0x1B, 0x10}) << ev({"in: Control (no event of its own)"});
    // A controller that is neither a known control nor another program's falls through to
    // controlChanged with a 1-based channel; 0x56 is knob 1 only on channel 1, so on channel 2 it
    // is plain.
    QTest::newRow("controller 9 on channel 2")
        << bytesOf({0xB1, 0x09, 0x00})
        << ev({"in: Control change 9 = 0, channel 2", "controlChanged(2,9,0)"});
    QTest::newRow("modulation") << bytesOf({0xB0, 0x01, 0x40})
                                << ev({"in: Control change 1 = 64, channel 1",
                                       "controlChanged(1,1,64)"});
    QTest::newRow("map controller on channel 2")
        << bytesOf({0xB1, 0x56, 0x10})
        << ev({"in: Control change 86 = 16, channel 2", "controlChanged(2,86,16)"});
    // Channels are reported 1-based (0x9F is channel 16) and note names put 60 at C4, so 0 is C-1
    // and 127 is G9.
    QTest::newRow("note on") << bytesOf({0x90, 0x3C, 0x40})
                             << ev({"in: Note 60 (C4) on, velocity 64, channel 1",
                                    "noteChanged(60,64,1)"});
    QTest::newRow("note on velocity 0")
        << bytesOf({0x90, 0x3C, 0x00})
        << ev({"in: Note 60 (C4) off, channel 1", "noteChanged(60,0,1)"});
    QTest::newRow("note off") << bytesOf({0x80, 0x3C, 0x40})
                              << ev({"in: Note 60 (C4) off, channel 1", "noteChanged(60,0,1)"});
    QTest::newRow("lowest note, channel 16")
        << bytesOf({0x9F, 0x00, 0x01})
        << ev({"in: Note 0 (C-1) on, velocity 1, channel 16", "noteChanged(0,1,16)"});
    QTest::newRow("highest note") << bytesOf({0x90, 0x7F, 0x7F})
                                  << ev({"in: Note 127 (G9) on, velocity 127, channel 1",
                                         "noteChanged(127,127,1)"});
    QTest::newRow("pad note on channel 1")
        << bytesOf({0x90, 0x24, 0x64})
        << ev({"in: Note 36 (C2) on, velocity 100, channel 1", "noteChanged(36,100,1)"});
    // A channel pressure message missing its data byte reads as pressure 0 rather than being
    // rejected.
    QTest::newRow("channel pressure")
        << bytesOf({0xD0, 0x30}) << ev({"in: Channel pressure 48", "pressureChanged(48)"});
    QTest::newRow("one-byte channel pressure")
        << bytesOf({0xD0}) << ev({"in: Channel pressure 0", "pressureChanged(0)"});
    // Pitch bend joins the two 7-bit data bytes, MSB high, and centres the result: MSB 0x40 with
    // LSB 0 gives 0x40<<7 = 8192, minus 8192 = 0; 0x7F 0x7F gives 16383 - 8192 = 8191.
    QTest::newRow("pitch centre") << bytesOf({0xE0, 0x00, 0x40})
                                  << ev({"in: Pitch bend 0", "pitchBendChanged(0)"});
    QTest::newRow("pitch lowest") << bytesOf({0xE0, 0x00, 0x00})
                                  << ev({"in: Pitch bend -8192", "pitchBendChanged(-8192)"});
    QTest::newRow("pitch highest")
        << bytesOf({0xE0, 0x7F, 0x7F}) << ev({"in: Pitch bend 8191", "pitchBendChanged(8191)"});
    // Program numbers and channels are logged 1-based: data 5 on status 0xC3 reads "Program change
    // 6, channel 4", with no signal.
    QTest::newRow("program change")
        << bytesOf({0xC3, 0x05}) << ev({"in: Program change 6, channel 4"});
    // A real-time byte and a message whose first byte is not a status byte both land in "System
    // message"; a data byte with its top bit set inside a channel message is reported as malformed
    // instead.
    QTest::newRow("start") << bytesOf({0xFA}) << ev({"in: System message"});
    QTest::newRow("stray data byte") << bytesOf({0x3C, 0x40}) << ev({"in: System message"});
    QTest::newRow("data byte with top bit")
        << bytesOf({0x90, 0x80, 0x40}) << ev({"in: Malformed message"});
    // On this model universal SysEx, machine control and an echoed identity request included, is
    // only logged as SysEx.
    QTest::newRow("unknown sysex") << bytesOf({0xF0, 0x01, 0x02, 0xF7}) << ev({"in: SysEx"});
    QTest::newRow("mmc play (no mmc on a MiniLab 3)")
        << bytesOf({0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF7}) << ev({"in: SysEx"});
    QTest::newRow("identity request echoed")
        << bytesOf({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}) << ev({"in: SysEx"});
    // These reports share one prefix and differ only in the two bytes before F7, which pick
    // between a pad bank report and a program report and give the bank or program.
    QTest::newRow("pad bank A") << bytesOf(
        {0xF0, 0x00, 0x20, 0x6B, 0x7F, 0x42, 0x02, 0x00, 0x40, 0x63, 0x00, 0xF7})
                                << ev({"in: Pad bank A", "padBankChanged(0)"});
    QTest::newRow("program DAW") << bytesOf(
        {0xF0, 0x00, 0x20, 0x6B, 0x7F, 0x42, 0x02, 0x00, 0x40, 0x62, 0x02, 0xF7})
                                 << ev({"in: Program DAW"});
    // Any program other than DAW, unnamed ones such as 5 included, sets wrong mode; the DAW row
    // emits nothing because a freshly started link is not in wrong mode.
    QTest::newRow("program User") << bytesOf(
        {0xF0, 0x00, 0x20, 0x6B, 0x7F, 0x42, 0x02, 0x00, 0x40, 0x62, 0x01, 0xF7})
                                  << ev({"in: Program User", "wrongModeChanged(true)"});
    QTest::newRow("program Arturia")
        << bytesOf({0xF0, 0x00, 0x20, 0x6B, 0x7F, 0x42, 0x02, 0x00, 0x40, 0x62, 0x00, 0xF7})
        << ev({"in: Program Arturia", "wrongModeChanged(true)"});
    QTest::newRow("program 5") << bytesOf(
        {0xF0, 0x00, 0x20, 0x6B, 0x7F, 0x42, 0x02, 0x00, 0x40, 0x62, 0x05, 0xF7})
                               << ev({"in: Program 5", "wrongModeChanged(true)"});
    // These channel 1 controllers are read as coming from a non-DAW program: they set wrong mode
    // and give no control event.
    QTest::newRow("controller of another program")
        << bytesOf({0xB0, 0x4A, 0x40})
        << ev({"in: Control of another program (not DAW)", "wrongModeChanged(true)"});
    QTest::newRow("user program controller")
        << bytesOf({0xB0, 0x09, 0x00})
        << ev({"in: Control of another program (not DAW)", "wrongModeChanged(true)"});
}

// Every row starts a new link and discards the start-up exchange after settle, so only the single
// message's output is compared.
void InputTest::decodesMiniLab3()
{
    QFETCH(QByteArray, message);
    QFETCH(QStringList, expected);
    LinkFixture link;
    link.device->start();
    link.settle();
    link.takeEvents();
    link.device->handle(message);
    QCOMPARE(link.takeEvents(), expected);
}

// Wrong mode is announced once: the second other-program control only logs. A DAW control then
// ends it, and before the knob's own log and event the link clears wrong mode, retakes the display
// and resends the text given to showText.
void InputTest::otherProgramControlsSetWrongModeUntilMapControl()
{
    LinkFixture link;
    // showText is called before start, so the text is remembered and replayed later rather than
    // sent now.
    link.device->showText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    link.device->start();
    link.settle();
    link.takeEvents();

    link.device->handle(bytesOf({0xB0, 0x4A, 0x40}));
    link.device->handle(bytesOf({0xB0, 0x4A, 0x41}));
    QCOMPARE(link.takeEvents(),
             ev({"in: Control of another program (not DAW)", "wrongModeChanged(true)",
                 "in: Control of another program (not DAW)"}));
    QVERIFY(link.device->isWrongMode());

    link.device->handle(bytesOf({0xB0, 0x56, 0x40}));
    QCOMPARE(link.takeEvents(), ev({"wrongModeChanged(false)", "out: Display taken by Kalimbrosia",
                                    "out: Display: \"Pianos 1\" / \"Grand Piano\"",
                                    "in: Knob 1 = 64", "knobChanged(0,64,0)"}));
    QVERIFY(!link.device->isWrongMode());
}

// A DAW program report alone ends wrong mode and retakes the display; settle is needed after each
// setProgram because the virtual keyboard's message travels through the simulated system first.
void InputTest::dawProgramReportEndsWrongMode()
{
    LinkFixture link;
    link.device->start();
    link.settle();
    link.miniLab->setProgram(VirtualMiniLab3::User);
    link.settle();
    QVERIFY(link.device->isWrongMode());
    link.takeEvents();
    link.miniLab->setProgram(VirtualMiniLab3::Daw);
    link.settle();
    QCOMPARE(link.takeEvents(), ev({"in: Program DAW", "wrongModeChanged(false)",
                                    "out: Display taken by Kalimbrosia"}));
}

// The same bank reported twice is logged twice but padBankChanged is emitted once, because the
// link compares against the last known bank.
void InputTest::repeatedPadBankIsReportedOnce()
{
    LinkFixture link;
    link.device->start();
    link.settle();
    link.takeEvents();
    link.miniLab->setPadBank(1);
    link.miniLab->setPadBank(1);
    link.settle();
    QCOMPARE(link.takeEvents(), ev({"in: Pad bank B", "padBankChanged(1)", "in: Pad bank B"}));

    // A new connection starts without a known bank.
    link.device->rescan();
    link.settle();
    link.takeEvents();
    link.miniLab->setPadBank(1);
    link.settle();
    QCOMPARE(link.takeEvents(), ev({"in: Pad bank B", "padBankChanged(1)"}));
}

// Rows give encoder values, arrival offsets in ms and the encoderTurned signals expected. Six slow
// steps 50 ms apart yield only the first and the sixth; a 70 ms gap lies outside the pacing window
// so both pass; a reversal passes at once; a large value inside the window gives turned(2).
void InputTest::encoderIsPaced_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<QStringList>("turns");

    QTest::newRow("slow spin: one step per 5 after the first")
        << QList<int>{0x41, 0x41, 0x41, 0x41, 0x41, 0x41} << QList<int>{0, 50, 100, 150, 200, 250}
        << ev({"encoderTurned(1)", "encoderTurned(1)"});
    QTest::newRow("direction change") << QList<int>{0x41, 0x3F} << QList<int>{0, 10}
                                      << ev({"encoderTurned(1)", "encoderTurned(-1)"});
    QTest::newRow("outside the window") << QList<int>{0x41, 0x41} << QList<int>{0, 70}
                                        << ev({"encoderTurned(1)", "encoderTurned(1)"});
    QTest::newRow("fast spin") << QList<int>{0x41, 0x4C} << QList<int>{0, 20}
                               << ev({"encoderTurned(1)", "encoderTurned(2)"});
}

void InputTest::encoderIsPaced()
{
    QFETCH(QList<int>, values);
    QFETCH(QList<int>, times);
    QFETCH(QStringList, turns);
    LinkFixture link;
    link.device->start();
    link.settle();
    link.takeEvents();
    for (int i = 0; i < values.size(); ++i) {
        // The fixture clock is what the link reads for pacing; the 100000 ms base keeps the row
        // times as plain offsets from it.
        link.nowMs = 100000 + times[i];
        link.device->handle(bytesOf({0xB0, 0x1C, values[i]}));
    }
    QStringList seen;
    // Log lines are dropped so only the paced signals are compared.
    for (const QString &event : link.takeEvents()) {
        if (event.startsWith(QLatin1String("encoderTurned")))
            seen << event;
    }
    QCOMPARE(seen, turns);
}

// Before start and after close(true), handle neither logs nor emits; an identity reply arriving
// before start leaves identity invalid, and an empty message produces nothing either.
void InputTest::closedLinkIgnoresMessages()
{
    LinkFixture link;
    link.device->handle(bytesOf({0x90, 0x3C, 0x40}));
    link.device->handle(bytesOf({0xF0, 0x7E, 0x7F, 0x06, 0x02, 0x00, 0x20, 0x6B, 0x02, 0x00, 0x04,
                                 0x04, 0x00, 0x00, 0x00, 0x01, 0xF7}));
    link.device->start();
    link.device->close(true);
    link.takeEvents();
    link.device->handle(bytesOf({0x90, 0x3C, 0x40}));
    link.device->handle(QByteArray());
    QVERIFY(link.events.isEmpty());
    QVERIFY(!link.device->identity().valid);
}

void InputTest::transportFromMachineControl()
{
    // A KeyLab (the one protocol with machine control) opened on the virtual keyboard's port.
    LinkFixture link;
    // The port is named by hand with only an input, which is why the link connects yet reports no
    // output.
    kal::device::DevicePorts ports;
    ports.model = cs_model_by_name("KeyLab 49 MIDI");
    QVERIFY(ports.model);
    ports.input = 1;
    ports.inputName = link.system->inputPorts()[1];
    link.device->open(ports);
    QVERIFY(link.device->isConnected());
    QVERIFY(!link.device->hasOutput());
    link.takeEvents();

    // Machine control is accepted with device id 0x7F or 0x10; play and record map to buttons 25
    // and 27, and command 0x07 is not decoded, so it only logs SysEx.
    link.device->handle(bytesOf({0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF7}));
    link.device->handle(bytesOf({0xF0, 0x7F, 0x10, 0x06, 0x06, 0xF7}));
    link.device->handle(bytesOf({0xF0, 0x7F, 0x7F, 0x06, 0x07, 0xF7}));
    QCOMPARE(link.takeEvents(), ev({"in: Play (MMC)", "buttonChanged(25,true)", "in: Record (MMC)",
                                    "buttonChanged(27,true)", "in: SysEx"}));
}

// On this model knobs are relative: the second argument of knobChanged is the raw value and the
// third its signed offset from 0x40, so 0x43 gives 3 and 0x3D gives -3. Only 12 pads exist, so
// note 0x2F (47) is pad 12 and 0x30 (48) is a key.
void InputTest::decodesKeyLab_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("relative knob up")
        << bytesOf({0xB0, 0x5B, 0x43}) << ev({"in: Knob 1 = 67", "knobChanged(0,67,3)"});
    QTest::newRow("relative knob down")
        << bytesOf({0xB0, 0x5B, 0x3D}) << ev({"in: Knob 1 = 61", "knobChanged(0,61,-3)"});
    QTest::newRow("relative knob at rest")
        << bytesOf({0xB0, 0x5B, 0x40}) << ev({"in: Control (no event of its own)"});
    QTest::newRow("encoder offset")
        << bytesOf({0xB0, 0x74, 0x43}) << ev({"in: Main encoder +3", "encoderTurned(3)"});
    QTest::newRow("rewind") << bytesOf({0xB0, 0x19, 0x7F})
                            << ev({"in: Rewind down", "buttonChanged(29,true)"});
    QTest::newRow("unnamed button")
        << bytesOf({0xB0, 0x28, 0x7F}) << ev({"in: Button 31 down", "buttonChanged(31,true)"});
    QTest::newRow("pad 12 pressure")
        << bytesOf({0xA9, 0x2F, 0x10}) << ev({"in: Pad 12 pressure 16", "padPressure(11,16)"});
    QTest::newRow("beyond its 12 pads")
        << bytesOf({0xA9, 0x30, 0x10}) << ev({"in: Key pressure 48 (C3) = 16"});
    QTest::newRow("MiniLab other-program controller is plain here")
        << bytesOf({0xB0, 0x4A, 0x10})
        << ev({"in: Control change 74 = 16, channel 1", "controlChanged(1,74,16)"});
    // Controller 9 on channel 1 marks wrong mode whatever the model, while 0x4A does only on the
    // default keyboard.
    QTest::newRow("user program controller with any model")
        << bytesOf({0xB0, 0x09, 0x00})
        << ev({"in: Control of another program (not DAW)", "wrongModeChanged(true)"});
}

void InputTest::decodesKeyLab()
{
    QFETCH(QByteArray, message);
    QFETCH(QStringList, expected);
    LinkFixture link(false);
    // The keyboard is added before start so start finds it; the modelName check makes sure the
    // rows run through this model's decoding.
    link.system->addKeyLab49Mk3(20);
    link.device->start();
    link.settle();
    QCOMPARE(link.device->modelName(), QStringLiteral("KeyLab 49 mk3"));
    link.takeEvents();
    link.device->handle(message);
    QCOMPARE(link.takeEvents(), expected);
}

// Plays every gesture of the virtual keyboard in turn and checks the signals arrive in the same
// order with the same 0-based indices, e.g. hitPad(9, 80) becomes padChanged(9,80).
void InputTest::virtualKeyboardPlaysThroughTheLink()
{
    LinkFixture link;
    link.device->start();
    link.settle();
    link.takeEvents();

    VirtualMiniLab3 &keys = *link.miniLab;
    keys.hitPad(9, 80);
    keys.releasePad(9);
    keys.padPressure(3, 20);
    keys.turnKnob(2, 30);
    keys.moveFader(1, 100);
    keys.turnEncoder(1);
    keys.clickEncoder(true);
    keys.pressButton(CS_BUTTON_LOOP, true);
    keys.pressKey(48, 70);
    keys.releaseKey(48);
    keys.pitchBend(100);
    keys.setPadBank(1);
    link.settle();
    QStringList signalsSeen;
    // Only signals are kept; each "in: " log line is dropped.
    for (const QString &event : link.takeEvents()) {
        if (!event.startsWith(QLatin1String("in: ")))
            signalsSeen << event;
    }
    QCOMPARE(signalsSeen,
             ev({"padChanged(9,80)", "padChanged(9,0)", "padPressure(3,20)", "knobChanged(2,30,0)",
                 "faderChanged(1,100)", "encoderTurned(1)", "encoderClicked(true)",
                 "buttonChanged(28,true)", "noteChanged(48,70,1)", "noteChanged(48,0,1)",
                 "pitchBendChanged(100)", "padBankChanged(1)"}));

    // In the Arturia program its knobs send other controllers: no events, wrong mode.
    keys.setProgram(VirtualMiniLab3::Arturia);
    // After the switch, turning a knob sends a controller of another program, so it gives a log
    // line but no knobChanged.
    keys.turnKnob(0, 10);
    link.settle();
    QCOMPARE(link.takeEvents(), ev({"in: Program Arturia", "wrongModeChanged(true)",
                                    "in: Control of another program (not DAW)"}));
}

// A bare MiniLabDevice with no fixture and no midiLogged listener must still emit its signals.
// waitDelivered lets the simulated system deliver both messages, and processEvents then runs any
// handling posted to this thread before seen is checked.
void InputTest::eventsWithoutAnyoneReadingTheLog()
{
    auto system = std::make_shared<SimMidiSystem>();
    VirtualMiniLab3 &keys = system->addMiniLab3(24);
    MiniLabDevice device(system);
    QStringList seen;
    connect(&device, &MiniLabDevice::padChanged, &device, [&](int pad, int velocity) {
        seen << QStringLiteral("pad %1 %2").arg(pad).arg(velocity);
    });
    connect(&device, &MiniLabDevice::wrongModeChanged, &device,
            [&](bool wrong) { seen << QStringLiteral("wrong %1").arg(wrong); });
    device.scan();
    keys.hitPad(4, 99);
    keys.setProgram(VirtualMiniLab3::User);
    system->waitDelivered();
    QCoreApplication::processEvents();
    QCOMPARE(seen, QStringList({QStringLiteral("pad 4 99"), QStringLiteral("wrong 1")}));
    // scan alone is enough to obtain a valid identity.
    QVERIFY(device.identity().valid);
}

void InputTest::messagesKeepTheirArrivalTime()
{
    // Two encoder steps 100 ms apart that the window thread, busy meanwhile, handles together:
    // the pacing, the log and the handlers go by when each reached the input thread.
    LinkFixture link;
    link.device->start();
    link.settle();
    link.takeEvents();
    QList<qint64> logged, handled;
    connect(link.device.get(), &MiniLabDevice::midiLogged, link.device.get(),
            [&](const MidiLogEntry &entry) {
                if (entry.incoming)
                    logged << entry.timeNs;
            });
    connect(link.device.get(), &MiniLabDevice::encoderTurned, link.device.get(),
            [&] { handled << link.device->arrivalTime(); });

    // Taken before the first step, so the first arrival time cannot be earlier.
    const qint64 before = steadyNs();
    link.miniLab->turnEncoder(1);
    link.system->waitDelivered();
    QThread::msleep(100);
    link.miniLab->turnEncoder(1);
    link.system->waitDelivered();
    // Taken after the second step is delivered but before settle, so the second arrival time
    // cannot be later even though handling comes 50 ms after.
    const qint64 sent = steadyNs();
    QThread::msleep(50);
    link.settle();

    QCOMPARE(link.takeEvents(), ev({"in: Main encoder +1", "encoderTurned(1)",
                                    "in: Main encoder +1", "encoderTurned(1)"}));
    QCOMPARE(logged.size(), 2);
    QVERIFY(logged[0] >= before);
    QVERIFY(logged[1] <= sent);
    // Times come from steadyNs in nanoseconds, so 100'000'000 is the 100 ms sleep between the two
    // steps.
    QVERIFY(logged[1] - logged[0] >= 100'000'000);
    // arrivalTime read inside each handler must equal the time logged for that message, which
    // proves handlers see arrival time and not handling time.
    QCOMPARE(handled, logged);
}

QTEST_GUILESS_MAIN(InputTest)
#include "tst_input.moc"
