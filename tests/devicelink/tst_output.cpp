// Writing the display and lights: memory, order, wrong mode, errors, keep-alive.
#include "LinkFixture.h"

#include <QTest>

using namespace kal::sim;
using kal::device::MiniLabDevice;

namespace {

// Builds the QStringList form that takeEvents returns, so expected events can be written inline.
QStringList ev(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}

// A link already started and settled, with its start-up events and sent bytes cleared, so each
// test sees only its own output.
struct Connected : LinkFixture {
    Connected()
    {
        device->start();
        settle();
        takeEvents();
        outBytes.clear();
    }
};

} // namespace

class OutputTest : public QObject
{
    Q_OBJECT

private slots:
    void outOfRangeRequestsChangeNothing();
    void lightTheModelLacksIsNotSent();
    void wrongModeHoldsOutputUntilItEnds();
    void textIsTransliterated();
    void valueScreenIsNotRemembered();
    void knobValueScreen();
    void bufferIsCutIntoMessages_data();
    void bufferIsCutIntoMessages();
    void sendErrorStopsTheBuffer();
    void keepAliveResendsTextAfterTenQuietSeconds();
    void keepAlivePausesInWrongModeAndWithoutOutput();
    void keepAliveRunsOnItsTimer();
};

// Pad 16 and -1 and button 64 and -1 are out of range: nothing is sent now, and nothing is
// remembered, so a rescan replays no light.
void OutputTest::outOfRangeRequestsChangeNothing()
{
    Connected link;
    link.device->setPadColor(16, Qt::red);
    link.device->setPadColor(-1, Qt::red);
    link.device->setButtonLight(64, Qt::red);
    link.device->setButtonLight(-1, Qt::red);
    QVERIFY(link.events.isEmpty());
    link.device->rescan();
    QCOMPARE(link.outgoing().filter(QStringLiteral("light")), QStringList());
}

// This model has no Rewind light, so that request is dropped without a log line. Colours are sent
// as 7-bit components by halving: 255, 128, 1 become 127, 64, 0, while the log keeps the original
// #ff8001.
void OutputTest::lightTheModelLacksIsNotSent()
{
    Connected link;
    link.device->setButtonLight(CS_BUTTON_REWIND, Qt::red);
    link.device->setPadColor(5, QColor(255, 128, 1));
    QCOMPARE(link.takeEvents(), ev({"out: Pad 6 light #ff8001"}));
    QCOMPARE(hex(link.outBytes.last()),
             QStringLiteral("F0 00 20 6B 7F 42 02 02 16 39 7F 40 00 F7"));
    QCOMPARE(link.miniLab->padLight(5), (Rgb{127, 64, 0}));
}

// In wrong mode display and light requests neither log nor send but are remembered; when DAW
// returns, the display is retaken and the text, pad and Stop light are replayed in call order, and
// the value screen is not.
void OutputTest::wrongModeHoldsOutputUntilItEnds()
{
    Connected link;
    link.miniLab->setProgram(VirtualMiniLab3::Arturia);
    link.settle();
    QVERIFY(link.device->isWrongMode());
    link.takeEvents();
    link.system->clearSent();

    link.device->showText(QStringLiteral("Organs 2"), QStringLiteral("Jazz Organ"));
    link.device->showValue(false, 3, QStringLiteral("Knob 1"), QStringLiteral("3"));
    link.device->setPadColor(2, Qt::green);
    link.device->setButtonLight(CS_BUTTON_STOP, Qt::yellow);
    QVERIFY(link.events.isEmpty());
    QVERIFY(link.system->sent().empty());

    // The identity request goes out in any mode.
    link.device->requestIdentity();
    QCOMPARE(link.takeEvents(), ev({"out: Identity request"}));

    link.miniLab->setProgram(VirtualMiniLab3::Daw);
    link.settle();
    QStringList events = link.takeEvents();
    // An identity reply may come in during settle; it is removed so the comparison does not depend
    // on its timing.
    events.removeAll(QStringLiteral("in: Identity: maker 00 20 6B, family 2, model 516, "
                                    "version 3.2.1.0"));
    events.removeAll(QStringLiteral("identityReceived()"));
    QCOMPARE(events,
             ev({"in: Program DAW", "wrongModeChanged(false)", "out: Display taken by Kalimbrosia",
                 "out: Display: \"Organs 2\" / \"Jazz Organ\"", "out: Pad 3 light #00ff00",
                 "out: Stop light #ffff00"}));
    QCOMPARE(link.miniLab->screen().line2, std::string("Jazz Organ"));
    QVERIFY(!link.miniLab->screen().valueScreen);
    QCOMPARE(link.miniLab->buttonLight(CS_BUTTON_STOP), (Rgb{127, 127, 0}));
}

// Accented letters are reduced to plain ASCII before sending: "Élan" becomes "Elan" in the log,
// the bytes and the screen.
void OutputTest::textIsTransliterated()
{
    Connected link;
    link.device->showText(QStringLiteral("Élan"), QStringLiteral("Été"));
    QCOMPARE(link.takeEvents(), ev({"out: Display: \"Elan\" / \"Ete\""}));
    QCOMPARE(hex(link.outBytes.last()),
             QStringLiteral("F0 00 20 6B 7F 42 04 02 60 01 45 6C 61 6E 00 02 45 74 65 00 F7"));
    QCOMPARE(link.miniLab->screen().line1, std::string("Elan"));
    QCOMPARE(link.miniLab->screen().line2, std::string("Ete"));
}

// A value screen is shown at once but not stored. Fader (true) gives kind 2 and 200 is clamped to
// 127; after the idle period, keepAlive restores the remembered text rather than the value screen.
void OutputTest::valueScreenIsNotRemembered()
{
    Connected link;
    link.device->showText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    link.device->showValue(true, 200, QStringLiteral("Fader 1"), QStringLiteral("200"));
    QCOMPARE(link.events.last(), QStringLiteral("out: Display: value 200 \"Fader 1\" / \"200\""));
    QCOMPARE(hex(link.outBytes.last()),
             QStringLiteral("F0 00 20 6B 7F 42 04 02 60 1F 04 01 7F 00 00 01 46 61 64 65 72 20 31 "
                            "00 02 32 30 30 00 F7"));
    auto screen = link.miniLab->screen();
    QVERIFY(screen.valueScreen);
    QCOMPARE(screen.valueKind, 2);
    QCOMPARE(screen.value, 127);

    link.nowMs += MiniLabDevice::KeepAliveIdleMs;
    link.device->keepAlive();
    screen = link.miniLab->screen();
    QVERIFY(!screen.valueScreen);
    QCOMPARE(screen.line1, std::string("Pianos 1"));
}

// A knob (false) gives kind 1 and -5 is clamped to 0 on the device, while the log keeps -5.
void OutputTest::knobValueScreen()
{
    Connected link;
    link.device->showValue(false, -5, QStringLiteral("Pan"), QStringLiteral("L64"));
    QCOMPARE(link.takeEvents(), ev({"out: Display: value -5 \"Pan\" / \"L64\""}));
    const auto screen = link.miniLab->screen();
    QCOMPARE(screen.valueKind, 1);
    QCOMPARE(screen.value, 0);
    QCOMPARE(screen.line2, std::string("L64"));
}

// F0 opens a message that ends with F7 or at the buffer end; a buffer starting with a channel
// status goes out whole, F0 F7 included; channel bytes after a SysEx form their own message.
void OutputTest::bufferIsCutIntoMessages_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("two system-exclusive messages")
        << bytesOf({0xF0, 0x01, 0xF7, 0xF0, 0x02, 0x03, 0xF7})
        << QStringList({QStringLiteral("F0 01 F7"), QStringLiteral("F0 02 03 F7")});
    QTest::newRow("unterminated last message")
        << bytesOf({0xF0, 0x01, 0xF7, 0xF0, 0x02})
        << QStringList({QStringLiteral("F0 01 F7"), QStringLiteral("F0 02")});
    QTest::newRow("channel message runs to the end")
        << bytesOf({0x90, 0x3C, 0x40, 0xF0, 0xF7})
        << QStringList({QStringLiteral("90 3C 40 F0 F7")});
    QTest::newRow("sysex then channel bytes")
        << bytesOf({0xF0, 0xF7, 0xB0, 0x01, 0x02})
        << QStringList({QStringLiteral("F0 F7"), QStringLiteral("B0 01 02")});
}

void OutputTest::bufferIsCutIntoMessages()
{
    QFETCH(QByteArray, buffer);
    QFETCH(QStringList, messages);
    Connected link;
    link.system->clearSent();
    link.device->send(reinterpret_cast<const unsigned char *>(buffer.constData()),
                      size_t(buffer.size()), QStringLiteral("Test"));
    QStringList logged;
    for (const QByteArray &bytes : link.outBytes)
        logged << hex(bytes);
    QCOMPARE(logged, messages);
    // Every piece gets its own log line with the caller's label.
    QCOMPARE(link.takeEvents(), QStringList(messages.size(), QStringLiteral("out: Test")));
    QCOMPARE(int(link.system->sent().size()), messages.size());

    // A null pointer or zero length sends and logs nothing.
    link.device->send(nullptr, 3, QStringLiteral("Test"));
    link.device->send(reinterpret_cast<const unsigned char *>(buffer.constData()), 0,
                      QStringLiteral("Test"));
    QVERIFY(link.events.isEmpty());
}

// failSendAfter(1) lets the first message through and fails the second: the link reports the error
// text as a problem and drops the rest of the buffer, so one message is sent. The next send works
// again.
void OutputTest::sendErrorStopsTheBuffer()
{
    Connected link;
    link.system->clearSent();
    const std::string text = "MidiOutAlsa::sendMessage: ALSA error resizing MIDI event buffer.";
    link.system->failSendAfter(1, text);
    const unsigned char buffer[] = {0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF7, 0xF0, 0x03, 0xF7};
    link.device->send(buffer, sizeof buffer, QStringLiteral("Test"));
    QCOMPARE(link.takeEvents(),
             QStringList({QStringLiteral("out: Test"),
                          QStringLiteral("problem(%1)").arg(QString::fromStdString(text))}));
    QCOMPARE(link.system->sent().size(), size_t(1));

    // The next buffer goes out again.
    link.device->send(buffer, 3, QStringLiteral("Test"));
    QCOMPARE(link.takeEvents(), ev({"out: Test"}));
}

// The text is resent after exactly 10000 ms of quiet, not 9999, and the resend restarts the wait,
// so nothing goes out at 15000.
void OutputTest::keepAliveResendsTextAfterTenQuietSeconds()
{
    Connected link;
    // With no text shown yet, keepAlive has nothing to send.
    link.device->keepAlive(); // nothing to show yet, nor time
    link.device->showText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    link.takeEvents();
    const qint64 start = link.nowMs;

    link.nowMs = start + 9999;
    link.device->keepAlive();
    QVERIFY(link.events.isEmpty());
    link.nowMs = start + 10000;
    link.device->keepAlive();
    QCOMPARE(link.takeEvents(), ev({"out: Display: \"Pianos 1\" / \"Grand Piano\""}));
    link.nowMs = start + 15000;
    link.device->keepAlive();
    QVERIFY(link.events.isEmpty());

    // A channel message restarts the wait; system messages and SysEx do not.
    link.nowMs = start + 19000;
    link.device->handle(bytesOf({0x90, 0x3C, 0x40}));
    link.nowMs = start + 19500;
    link.device->handle(bytesOf({0xFA}));
    link.device->handle(bytesOf({0xF0, 0x01, 0xF7}));
    link.takeEvents();
    link.nowMs = start + 28999;
    link.device->keepAlive();
    QVERIFY(link.events.isEmpty());
    link.nowMs = start + 29000;
    link.device->keepAlive();
    QCOMPARE(link.takeEvents(), ev({"out: Display: \"Pianos 1\" / \"Grand Piano\""}));
}

// An other-program control sets wrong mode, so keepAlive stays silent even after 60 s. The second
// fixture fails to open its output, and a link without output sends nothing either.
void OutputTest::keepAlivePausesInWrongModeAndWithoutOutput()
{
    Connected link;
    link.device->showText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    link.device->handle(bytesOf({0xB0, 0x4A, 0x40}));
    link.takeEvents();
    link.nowMs += 60000;
    link.device->keepAlive();
    QVERIFY(link.events.isEmpty());

    LinkFixture noOutput;
    noOutput.system->failNextOutputOpen(
        "MidiOutAlsa::openPort: ALSA error making port connection.");
    noOutput.device->showText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    noOutput.device->start();
    noOutput.takeEvents();
    noOutput.nowMs += 60000;
    noOutput.device->keepAlive();
    QVERIFY(noOutput.events.isEmpty());
    QVERIFY(noOutput.system->sent().empty());
}

// keepAlive is never called here: after the clock moves past the idle period the device's own
// timer has to fire, and QTRY keeps running the event loop for up to 3 s while waiting for it.
void OutputTest::keepAliveRunsOnItsTimer()
{
    Connected link;
    link.device->showText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    link.takeEvents();
    link.nowMs += MiniLabDevice::KeepAliveIdleMs;
    QTRY_COMPARE_WITH_TIMEOUT(link.outgoing(), ev({"Display: \"Pianos 1\" / \"Grand Piano\""}),
                              3000);
}

QTEST_GUILESS_MAIN(OutputTest)
#include "tst_output.moc"
