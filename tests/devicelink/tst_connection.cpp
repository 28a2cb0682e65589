// Finding, opening, closing and losing the keyboard.
#include "LinkFixture.h"

#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>

#include <chrono>
#include <thread>

#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

using namespace kal::sim;
using kal::device::MiniLabDevice;

namespace {

// Exercises the keyboard link against a simulated MIDI system. It covers when start and scan open
// a keyboard, and what is sent on take-over and in what order. It checks how closing, unplugging,
// replugging under the same or a new client number, and cut connections are noticed, and that
// remembered text and lights are restored afterwards. Several tests require that messages queued
// for an input that was closed or failed to open never surface on a later connection; one does
// this with a threaded burst across many reopenings. Others check failure reports and an output
// that cannot open; most tests use LinkFixture, whose events list records signals and traffic in
// order.
const QString g_noSequencer = QStringLiteral(
    "MidiInAlsa::initialize: error creating ALSA sequencer client object.");

// Expected raw messages in the spacing produced by hex(). They are compared with the sent bytes as
// written, not built from the code under test.
const QString g_identityRequest = QStringLiteral("F0 7E 7F 06 01 F7");
const QString g_takeOver = QStringLiteral("F0 00 20 6B 7F 42 02 02 40 6A 21 F7");
const QString g_giveBack = QStringLiteral("F0 00 20 6B 7F 42 02 02 40 6A 20 F7");
const QString g_blankText = QStringLiteral("F0 00 20 6B 7F 42 04 02 60 01 00 02 00 F7");

// Turns each message the simulated system recorded as sent, oldest first, into hex text so lists
// can be compared.
QStringList sentHex(const SimMidiSystem &system)
{
    QStringList out;
    for (const Bytes &message : system.sent())
        out << hex(bytesOf(message));
    return out;
}

} // namespace

class ConnectionTest : public QObject
{
    Q_OBJECT

private slots:
    void startConnectsBeforeReturning();
    void storedStateFollowsTakeOverInOrder();
    void identityReplyIsStored();
    void noKeyboardStaysQuiet();
    void missingSequencerIsReportedOncePerText();
    void inputThatFailsToOpenIsRetried();
    void outputThatFailsToOpenLeavesInputOnly();
    void missingOutputEntryConnectsWithoutOutput();
    void closeGivesDisplayBack();
    void closeWhenClosedEmitsNothing();
    void rescanReopens();
    void unplugInWrongModeClearsModeFirst();
    void replugUnderNewNumberReopensAndRestores_data();
    void replugUnderNewNumberReopensAndRestores();
    void replugUnderSameNumberReopensAndRestores();
    void otherClientsLeavingChangeNothing();
    void cutConnectionIsAnUnplug();
    void messageQueuedBeforeCloseIsDropped();
    void staleMessageIsNotTakenForNewConnection();
    void playedWhileOutputOpensIsKept();
    void failedOpenLeavesNothingForTheNextConnection();
    void keyLabUsesItsDawPortBothWays();
    void firstListedKeyboardWins();
    void scanTimerFindsKeyboardPluggedLater();
    void burstWhileClosingAndReopening();
    void rtMidiWithoutSequencerReportsQuietly();
};

void ConnectionTest::startConnectsBeforeReturning()
{
    LinkFixture link;
    // start opens synchronously. When it returns the link is connected and exactly two messages
    // are out: the identity request, then the take-over.
    link.device->start();
    QVERIFY(link.device->isConnected());
    QVERIFY(link.device->hasOutput());
    QCOMPARE(link.events.count(QStringLiteral("connectedChanged(true)")), 1);
    QCOMPARE(link.events.first(), QStringLiteral("connectedChanged(true)"));
    QCOMPARE(sentHex(*link.system), QStringList({g_identityRequest, g_takeOver}));
    QCOMPARE(link.device->modelName(), QStringLiteral("MiniLab 3"));
    QVERIFY(link.device->modeHint().startsWith(QLatin1String("Press Shift + Pad 3")));
    QCOMPARE(QString::fromStdString(link.device->ports().inputName),
             QStringLiteral("Minilab3:Minilab3 MIDI 24:0"));
    QCOMPARE(QString::fromStdString(link.device->ports().outputName),
             QStringLiteral("Minilab3:Minilab3 MIDI 24:0"));
    QVERIFY(link.miniLab->displayTaken());

    // Two listing clients and the two clients of the connection, named as the program names them.
    const auto clients = link.system->clients();
    // Order of creation: the scan client's input (queue limit 100) and output, made once and kept,
    // then the connection's input (queue limit 1000) and output, each with its own port name.
    QCOMPARE(clients.size(), size_t(4));
    QVERIFY(clients[0].input);
    QCOMPARE(clients[0].clientName, std::string("Kalimbrosia (scan)"));
    QCOMPARE(clients[0].queueLimit, 100u);
    QVERIFY(!clients[1].input);
    QCOMPARE(clients[1].clientName, std::string("Kalimbrosia (scan)"));
    QVERIFY(clients[2].input);
    QCOMPARE(clients[2].clientName, std::string("Kalimbrosia"));
    QCOMPARE(clients[2].queueLimit, 1000u);
    QCOMPARE(clients[2].portName, std::string("Kalimbrosia in"));
    QCOMPARE(clients[3].clientName, std::string("Kalimbrosia"));
    QCOMPARE(clients[3].portName, std::string("Kalimbrosia out"));

    // Every timer the device owns must already be running and repeating after start. Sorting the
    // intervals makes the check independent of findChildren's order.
    QList<int> intervals;
    for (QTimer *timer : link.device->findChildren<QTimer *>()) {
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        intervals << timer->interval();
    }
    std::sort(intervals.begin(), intervals.end());
    QCOMPARE(intervals, QList<int>({1000, 1500}));

    // Later ticks with the same ports change nothing.
    link.takeEvents();
    link.device->scan();
    link.device->scan();
    QVERIFY(link.events.isEmpty());
}

void ConnectionTest::storedStateFollowsTakeOverInOrder()
{
    LinkFixture link;
    // Everything set before start is only remembered: no signal is emitted and no message leaves.
    link.device->showText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    link.device->setPadColor(9, Qt::red);
    link.device->setPadColor(0, QColor(0, 255, 0));
    link.device->setButtonLight(CS_BUTTON_PLAY, QColor(0, 0, 255));
    link.device->setButtonLight(CS_BUTTON_REWIND, Qt::white); // no such light on a MiniLab 3
    QVERIFY(link.events.isEmpty());
    QVERIFY(link.system->sent().empty());

    link.device->start();
    // After the identity request and take-over, the remembered state follows: text first, then
    // pads in index order (pad 0 shown as Pad 1, pad 9 as Pad 10), then the play light. The rewind
    // light produces nothing.
    QCOMPARE(
        link.outgoing(),
        QStringList({QStringLiteral("Identity request"),
                     QStringLiteral("Display taken by Kalimbrosia"),
                     QStringLiteral("Display: \"Pianos 1\" / \"Grand Piano\""),
                     QStringLiteral("Pad 1 light #00ff00"), QStringLiteral("Pad 10 light #ff0000"),
                     QStringLiteral("Play light #0000ff")}));
    // Index 4 is the Pad 10 message, the fifth sent; its exact bytes are pinned.
    QCOMPARE(hex(link.outBytes[4]), QStringLiteral("F0 00 20 6B 7F 42 02 02 16 45 7F 00 00 F7"));

    const auto screen = link.miniLab->screen();
    QCOMPARE(screen.line1, std::string("Pianos 1"));
    QCOMPARE(screen.line2, std::string("Grand Piano"));
    // A full 255 colour component arrives on the keyboard as 127, so Qt::red becomes {127, 0, 0}.
    QCOMPARE(link.miniLab->padLight(9), (Rgb{127, 0, 0}));
    QCOMPARE(link.miniLab->padLight(0), (Rgb{0, 127, 0}));
    QCOMPARE(link.miniLab->padLight(1), Rgb{});
    QCOMPARE(link.miniLab->buttonLight(CS_BUTTON_PLAY), (Rgb{0, 0, 127}));
    // The simulated keyboard recognised every message it was sent.
    QCOMPARE(link.miniLab->unknownMessages(), 0);
}

void ConnectionTest::identityReplyIsStored()
{
    LinkFixture link;
    // Firmware bytes listed from lowest to highest; the expected text prints them reversed, as
    // version 0.1.2.3.
    link.miniLab->setFirmware({0x03, 0x02, 0x01, 0x00});
    link.device->start();
    // The reply is not handled while start runs. It arrives through the event loop, so identity
    // only becomes valid after settle.
    QVERIFY(!link.device->identity().valid);
    link.takeEvents();
    link.settle();
    QCOMPARE(link.takeEvents(),
             QStringList({QStringLiteral("in: Identity: maker 00 20 6B, family 2, model 516, "
                                         "version 0.1.2.3"),
                          QStringLiteral("identityReceived()")}));
    QVERIFY(link.device->identity().valid);
    QVERIFY(link.device->identity().isArturia());
    QCOMPARE(link.miniLab->identityRequests(), 1);
}

void ConnectionTest::noKeyboardStaysQuiet()
{
    LinkFixture link(false);
    link.device->start();
    link.device->scan();
    link.device->scan();
    link.settle();
    QVERIFY(link.events.isEmpty());
    QVERIFY(!link.device->isConnected());
    QCOMPARE(link.system->clients().size(), size_t(2)); // listing clients made once
}

void ConnectionTest::missingSequencerIsReportedOncePerText()
{
    LinkFixture link;
    // Every scan retries and fails. problem() fires only when the failure text differs from the
    // last one reported: two scans with the same text give one report.
    link.system->setUnavailable(g_noSequencer.toStdString());
    link.device->start();
    link.device->scan();
    link.device->scan();
    QCOMPARE(link.takeEvents(), QStringList({QStringLiteral("problem(%1)").arg(g_noSequencer)}));

    // A new text is reported once more, however many scans repeat it.
    link.system->setUnavailable("another text");
    link.device->scan();
    link.device->scan();
    QCOMPARE(link.takeEvents(), QStringList({QStringLiteral("problem(another text)")}));

    // After setUnavailable({}) the next scan connects, and connectedChanged(true) is the first
    // event since the last take.
    link.system->setUnavailable({});
    link.device->scan();
    QVERIFY(link.device->isConnected());
    QCOMPARE(link.events.first(), QStringLiteral("connectedChanged(true)"));
}

void ConnectionTest::inputThatFailsToOpenIsRetried()
{
    LinkFixture link;
    const QString text = QStringLiteral("MidiInAlsa::openPort: ALSA error making port connection.");
    // Only the next input open fails; later opens succeed.
    link.system->failNextInputOpen(text.toStdString());
    link.device->scan();
    QVERIFY(!link.device->isConnected());
    QVERIFY(link.events.isEmpty()); // the report is queued, not emitted by open itself
    // The queued problem report is delivered only once the event loop runs.
    QCoreApplication::processEvents();
    QCOMPARE(link.takeEvents(), QStringList({QStringLiteral("problem(%1)").arg(text)}));

    // The retry on the following scan succeeds, because the failure was a one-off.
    link.device->scan();
    QVERIFY(link.device->isConnected());
}

void ConnectionTest::outputThatFailsToOpenLeavesInputOnly()
{
    LinkFixture link;
    const QString text = QStringLiteral(
        "MidiOutAlsa::openPort: ALSA error making port connection.");
    // Only the output open fails, so the input stays open and the link is connected without
    // output.
    link.system->failNextOutputOpen(text.toStdString());
    link.device->showText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    link.device->start();
    QVERIFY(link.device->isConnected());
    QVERIFY(!link.device->hasOutput());
    QVERIFY(link.system->sent().empty());
    link.device->showText(QStringLiteral("Organs 1"), QStringLiteral("Drawbar"));
    link.device->setPadColor(3, Qt::blue);
    // Neither the take-over nor any text was sent; later changes are remembered instead.
    QVERIFY(link.system->sent().empty());
    link.settle();
    // connectedChanged comes first and the problem after it, because the report is queued.
    QCOMPARE(link.takeEvents(), QStringList({QStringLiteral("connectedChanged(true)"),
                                             QStringLiteral("problem(%1)").arg(text)}));
    // Still read: the keys arrive.
    link.miniLab->pressKey(60, 90);
    link.settle();
    QCOMPARE(link.takeEvents(),
             QStringList({QStringLiteral("in: Note 60 (C4) on, velocity 90, channel 1"),
                          QStringLiteral("noteChanged(60,90,1)")}));
    // Remembered, and shown once the output opens after a rescan.
    link.device->rescan();
    // rescan closes and reopens, this time with an output, and the latest remembered text and pad
    // colour are sent.
    QVERIFY(link.device->hasOutput());
    QCOMPARE(link.miniLab->screen().line1, std::string("Organs 1"));
    QCOMPARE(link.miniLab->padLight(3), (Rgb{0, 0, 127}));
}

void ConnectionTest::missingOutputEntryConnectsWithoutOutput()
{
    LinkFixture link;
    // With the output port missing from the listing, only the input opens; the output number stays
    // -1 and its name empty.
    link.miniLab->setOutputsListed(false);
    link.device->start();
    QVERIFY(link.device->isConnected());
    QVERIFY(!link.device->hasOutput());
    QCOMPARE(link.device->ports().output, -1);
    QVERIFY(link.device->ports().outputName.empty());
    QVERIFY(link.system->sent().empty());

    // Listed later: nothing changes until a rescan.
    link.miniLab->setOutputsListed(true);
    link.takeEvents();
    // A plain scan sees the same input still open and leaves the connection alone. Only rescan
    // rebuilds it and picks up the output.
    link.device->scan();
    QVERIFY(link.events.isEmpty());
    QVERIFY(!link.device->hasOutput());
    link.device->rescan();
    QVERIFY(link.device->hasOutput());
    QVERIFY(link.miniLab->displayTaken());
}

void ConnectionTest::closeGivesDisplayBack()
{
    LinkFixture link;
    link.device->start();
    link.device->showText(QStringLiteral("A"), QStringLiteral("B"));
    link.takeEvents();
    link.system->clearSent();
    // close(true) blanks the text and then gives the display back. Both messages appear on the
    // wire, and each is logged as a give-back event before connectedChanged(false).
    link.device->close(true);
    QCOMPARE(sentHex(*link.system), QStringList({g_blankText, g_giveBack}));
    QCOMPARE(link.takeEvents(),
             QStringList({QStringLiteral("out: Display given back to the device"),
                          QStringLiteral("out: Display given back to the device"),
                          QStringLiteral("connectedChanged(false)")}));
    QVERIFY(!link.miniLab->displayTaken());
    QCOMPARE(link.miniLab->screen().line1, std::string());
    QVERIFY(!link.device->isConnected());
    QVERIFY(!link.device->hasOutput());
    // Closing clears the model name and the port numbers, and closes the input.
    QCOMPARE(link.device->modelName(), QString());
    QCOMPARE(link.device->ports().input, -1);
    QCOMPARE(link.system->openInputCount(), 0);
}

void ConnectionTest::closeWhenClosedEmitsNothing()
{
    LinkFixture link;
    // Closing a link that never opened emits nothing.
    link.device->close(true);
    QVERIFY(link.events.isEmpty());

    // Destroying a connected link gives the display back without signals of state.
    link.device->scan();
    link.takeEvents();
    // Destroying the device still hands the display back, but without emitting
    // connectedChanged(false).
    link.device.reset();
    QVERIFY(!link.events.contains(QStringLiteral("connectedChanged(false)")));
    QVERIFY(!link.miniLab->displayTaken());
}

void ConnectionTest::rescanReopens()
{
    LinkFixture link(false);
    link.device->rescan(); // closed: only scans
    QVERIFY(link.events.isEmpty());

    link.system->addMiniLab3(24);
    link.device->scan();
    link.takeEvents();
    // rescan on an open link: two give-back logs come first, so connectedChanged(false) sits at
    // index 2, and the reopen's connectedChanged(true) is the last event, at index 3.
    link.device->rescan();
    const QStringList events = link.takeEvents();
    QCOMPARE(events.indexOf(QStringLiteral("connectedChanged(false)")), 2);
    QCOMPARE(events.lastIndexOf(QStringLiteral("connectedChanged(true)")), 3);
    QVERIFY(link.device->isConnected());
}

void ConnectionTest::unplugInWrongModeClearsModeFirst()
{
    LinkFixture link;
    link.device->start();
    // The simulated keyboard switches to another program, which the link reads as wrong mode once
    // settled.
    link.miniLab->setProgram(VirtualMiniLab3::Arturia);
    link.settle();
    QVERIFY(link.device->isWrongMode());
    link.takeEvents();

    link.miniLab->unplug();
    // The unplug is noticed on this scan.
    link.device->scan();
    // The give-back is still attempted (and lost), then the state signals follow.
    QCOMPARE(link.takeEvents(),
             QStringList({QStringLiteral("out: Display given back to the device"),
                          QStringLiteral("out: Display given back to the device"),
                          QStringLiteral("wrongModeChanged(false)"),
                          QStringLiteral("connectedChanged(false)")}));
    // The wrong-mode flag is cleared with its own signal before connectedChanged(false), and a
    // further scan finds nothing new.
    QVERIFY(!link.device->isWrongMode());
    link.device->scan();
    QVERIFY(link.events.isEmpty());
}

void ConnectionTest::replugUnderNewNumberReopensAndRestores_data()
{
    QTest::addColumn<int>("client");
    // A kernel client such as a USB keyboard's sorts before the link's own ports; a client
    // made later (numbered from 128 like the link's) after them, and our own output is then
    // listed among the inputs and our input among the outputs before the keyboard's ports.
    QTest::newRow("keyboard before our ports") << 24;
    QTest::newRow("our ports before keyboard") << 140;
}

void ConnectionTest::replugUnderNewNumberReopensAndRestores()
{
    QFETCH(int, client);
    LinkFixture link(false);
    // The keyboard is added under the row's client number and kept as link.miniLab, so the
    // fixture's helpers act on it.
    link.miniLab = &link.system->addMiniLab3(client);
    // A listed port name ends in the client number and port 0, for example 24:0.
    const auto listed = [](int number) {
        return QStringLiteral("Minilab3:Minilab3 MIDI %1:0").arg(number);
    };
    link.device->start();
    QCOMPARE(QString::fromStdString(link.device->ports().inputName), listed(client));
    QCOMPARE(QString::fromStdString(link.device->ports().outputName), listed(client));
    QVERIFY(link.miniLab->displayTaken());
    link.device->showText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    link.device->setPadColor(9, Qt::red);
    // Finds the program's own output among the listed inputs, where it appears by the program's
    // client name.
    const auto inputs = link.system->inputPorts();
    const auto ours = std::find_if(inputs.begin(), inputs.end(), [](const std::string &name) {
        return name.rfind("Kalimbrosia:Kalimbrosia out ", 0) == 0;
    });
    QVERIFY(ours != inputs.end());
    // The two compared values are whether our port comes before the keyboard's, and whether client
    // > 128. Both are false for 24 and both true for 140.
    QCOMPARE(
        ours<std::find(inputs.begin(), inputs.end(), listed(client).toStdString()), client> 128);
    link.takeEvents();

    // replug brings the keyboard back under the next number, client + 1, with a fresh state of its
    // own.
    link.miniLab->replug();
    QCOMPARE(link.miniLab->screen().line1, std::string()); // a fresh keyboard shows its own screen
    link.settle();
    link.device->scan();
    const QStringList events = link.takeEvents();
    QVERIFY(events.contains(QStringLiteral("connectedChanged(false)")));
    // Close and reopen happen in one scan: connectedChanged(true) comes directly after false.
    QCOMPARE(events.indexOf(QStringLiteral("connectedChanged(true)")),
             events.indexOf(QStringLiteral("connectedChanged(false)")) + 1);
    QCOMPARE(QString::fromStdString(link.device->ports().inputName), listed(client + 1));
    QCOMPARE(QString::fromStdString(link.device->ports().outputName), listed(client + 1));
    QCOMPARE(link.miniLab->screen().line2, std::string("Grand Piano"));
    QCOMPARE(link.miniLab->padLight(9), (Rgb{127, 0, 0}));
    QVERIFY(link.miniLab->displayTaken());
    // A second identity request went to the new connection.
    QCOMPARE(link.miniLab->identityRequests(), 2);

    link.miniLab->hitPad(2, 64);
    link.settle();
    QVERIFY(link.takeEvents().contains(QStringLiteral("padChanged(2,64)")));
}

void ConnectionTest::replugUnderSameNumberReopensAndRestores()
{
    LinkFixture link;
    link.device->start();
    link.device->showText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    link.miniLab->pressKey(60);
    link.settle();
    link.takeEvents();

    // Out and back in between two scans: the sequencer gives the lowest free number
    // again, so the port names are the same, but the connections to it are gone.
    link.miniLab->unplug();
    link.miniLab->plug(24);
    link.settle();
    // The loss is noticed with no scan, only from the event processing in settle; the give-back is
    // still attempted before the state signal.
    QVERIFY(!link.device->isConnected());
    QCOMPARE(link.takeEvents(),
             QStringList({QStringLiteral("out: Display given back to the device"),
                          QStringLiteral("out: Display given back to the device"),
                          QStringLiteral("connectedChanged(false)")}));

    // The next scan reopens even though the names match the old ones, and restores the remembered
    // text.
    link.device->scan();
    QVERIFY(link.device->isConnected());
    QCOMPARE(link.takeEvents().first(), QStringLiteral("connectedChanged(true)"));
    QVERIFY(link.miniLab->displayTaken());
    QCOMPARE(link.miniLab->screen().line1, std::string("Pianos 1"));
    QCOMPARE(link.miniLab->identityRequests(), 2);
    // Key 60 was held across the unplug. Releasing it and pressing 62 checks that input flows on
    // the new connection.
    link.miniLab->releaseKey(60);
    link.miniLab->pressKey(62);
    link.settle();
    QVERIFY(link.takeEvents().contains(QStringLiteral("noteChanged(62,100,1)")));
}

void ConnectionTest::otherClientsLeavingChangeNothing()
{
    LinkFixture link;
    // A second supported model on client 28, listed after the connected one on 24, so it is not
    // chosen.
    VirtualKeyLab &keyLab = link.system->addKeyLab49Mk3(28);
    link.device->start();
    QCOMPARE(link.device->modelName(), QStringLiteral("MiniLab 3"));
    link.settle();
    link.takeEvents();

    // Its leaving and returning must not disturb the open connection: no event, still connected.
    keyLab.unplug();
    keyLab.plug(28);
    link.settle();
    link.device->scan();
    QVERIFY(link.events.isEmpty());
    QVERIFY(link.device->isConnected());
}

void ConnectionTest::cutConnectionIsAnUnplug()
{
    LinkFixture link;
    link.device->start();
    link.device->showText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    link.settle();
    link.takeEvents();

    // Nothing the keyboard plays would arrive; its display still can be given back.
    link.system->cutConnectionsFrom(*link.miniLab);
    link.settle();
    // The cut is noticed without a scan and handled as an unplug, including giving the display
    // back.
    QVERIFY(!link.device->isConnected());
    QVERIFY(link.takeEvents().contains(QStringLiteral("connectedChanged(false)")));
    QVERIFY(!link.miniLab->displayTaken());

    // The keyboard is still listed, so a scan reconnects it, retakes the display and restores the
    // text.
    link.device->scan();
    QVERIFY(link.device->isConnected());
    QVERIFY(link.miniLab->displayTaken());
    QCOMPARE(link.miniLab->screen().line1, std::string("Pianos 1"));
    link.miniLab->pressKey(62);
    link.settle();
    QVERIFY(link.takeEvents().contains(QStringLiteral("noteChanged(62,100,1)")));
}

void ConnectionTest::messageQueuedBeforeCloseIsDropped()
{
    LinkFixture link;
    link.device->start();
    link.settle();
    link.takeEvents();
    // Ten notes, 60 to 69, are played while connected.
    for (int note = 60; note < 70; ++note)
        link.miniLab->pressKey(note);
    link.system->waitDelivered(); // handed over to the event queue, not yet handled
    // close must discard what is already queued: no in: traffic and no noteChanged may follow.
    link.device->close(true);
    link.settle();
    const QStringList events = link.takeEvents();
    QVERIFY(events.contains(QStringLiteral("connectedChanged(false)")));
    for (const QString &event : events)
        QVERIFY2(!event.startsWith(QLatin1String("in: ")) && !event.startsWith("noteChanged"),
                 qPrintable(event));
}

void ConnectionTest::staleMessageIsNotTakenForNewConnection()
{
    LinkFixture link;
    link.device->start();
    link.settle();
    link.takeEvents();
    link.miniLab->pressKey(61);
    link.system->waitDelivered();
    link.device->close(true);
    // Being connected again does not make the queued note count. Note 61 came from the closed
    // input and must never show up.
    link.device->scan(); // reopened before the queued message is handled
    QVERIFY(link.device->isConnected());
    link.settle();
    QVERIFY(!link.events.contains(QStringLiteral("noteChanged(61,100,1)")));

    // A note played on the new connection does arrive.
    link.miniLab->pressKey(62);
    link.settle();
    QVERIFY(link.events.contains(QStringLiteral("noteChanged(62,100,1)")));
}

void ConnectionTest::playedWhileOutputOpensIsKept()
{
    LinkFixture link;
    // The hook runs while a client creates its output. For the connection's client the input is
    // already open by then, so note 60 is queued during the open.
    link.system->setOutputCreationHook([&](const std::string &client) {
        if (client != "Kalimbrosia")
            return;
        link.miniLab->pressKey(60);
        link.system->waitDelivered();
    });
    link.device->scan();
    link.system->setOutputCreationHook({});
    QVERIFY(link.device->isConnected());
    link.settle();
    // The note played mid-open reaches noteChanged, so input received before the output exists is
    // kept.
    QVERIFY(link.events.contains(QStringLiteral("noteChanged(60,100,1)")));
}

void ConnectionTest::failedOpenLeavesNothingForTheNextConnection()
{
    LinkFixture link;
    int attempts = 0;
    link.system->setOutputCreationHook([&](const std::string &client) {
        // Acts only on the first attempt of the connection's client. It plays note 61, then makes
        // the system unavailable so that attempt fails with its input already open.
        if (client != "Kalimbrosia" || attempts++ > 0)
            return;
        // Played while the first attempt has its input open, which then fails.
        link.miniLab->pressKey(61);
        link.system->waitDelivered();
        link.system->setUnavailable("no more clients");
    });
    link.device->scan();
    QVERIFY(!link.device->isConnected());
    link.system->setUnavailable({});
    link.device->scan(); // the queued message of the failed attempt is still waiting
    link.system->setOutputCreationHook({});
    QVERIFY(link.device->isConnected());
    link.settle();
    QVERIFY(link.events.contains(QStringLiteral("problem(no more clients)")));
    // The failed attempt is reported, and its queued note 61 is dropped; a fresh note 62 still
    // arrives.
    QVERIFY(!link.events.contains(QStringLiteral("noteChanged(61,100,1)")));

    link.miniLab->pressKey(62);
    link.settle();
    QVERIFY(link.events.contains(QStringLiteral("noteChanged(62,100,1)")));
}

void ConnectionTest::keyLabUsesItsDawPortBothWays()
{
    // Built without LinkFixture: the device shares the simulated system, and the test connects its
    // own signal handlers.
    auto system = std::make_shared<SimMidiSystem>();
    VirtualKeyLab &keyLab = system->addKeyLab49Mk3(20);
    MiniLabDevice device(system);
    QStringList pads;
    connect(&device, &MiniLabDevice::padChanged, &device,
            [&](int pad, int velocity) { pads << QStringLiteral("%1,%2").arg(pad).arg(velocity); });
    int notes = 0;
    connect(&device, &MiniLabDevice::noteChanged, &device, [&] { ++notes; });

    device.showText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    device.setPadColor(11, Qt::red);
    device.start();
    QCOMPARE(device.modelName(), QStringLiteral("KeyLab 49 mk3"));
    // Both directions use port 1 of client 20, the DAW port.
    QCOMPARE(QString::fromStdString(device.ports().inputName),
             QStringLiteral("KeyLab 49 mk3:KeyLab 49 mk3 DAW 20:1"));
    QCOMPARE(QString::fromStdString(device.ports().outputName),
             QStringLiteral("KeyLab 49 mk3:KeyLab 49 mk3 DAW 20:1"));
    QCOMPARE(keyLab.takeOvers(), 1);
    QCOMPARE(keyLab.screen().line1, std::string("Pianos 1"));
    QCOMPARE(keyLab.padLight(11), (Rgb{127, 0, 0}));
    QCOMPARE(keyLab.unknownMessages(), 0);

    keyLab.hitPad(3, 77);
    keyLab.pressKey(60); // on its MIDI port, which the link does not read
    // waitDelivered then processEvents handles everything the keyboard sent before the checks.
    system->waitDelivered();
    QCoreApplication::processEvents();
    // Only the pad read from the DAW port is seen; the key played on the other port never counts.
    QCOMPARE(pads, QStringList({QStringLiteral("3,77")}));
    QCOMPARE(notes, 0);

    // showValue with true switches the keyboard to its value screen, showing 90 and both lines.
    device.showValue(true, 90, QStringLiteral("Fader 1"), QStringLiteral("90"));
    const auto screen = keyLab.screen();
    QVERIFY(screen.valueScreen);
    QCOMPARE(screen.value, 90);
    QCOMPARE(screen.line1, std::string("Fader 1"));
    QCOMPARE(screen.line2, std::string("90"));
}

void ConnectionTest::firstListedKeyboardWins()
{
    auto system = std::make_shared<SimMidiSystem>();
    system->addMiniLab3(24);
    system->addKeyLab49Mk3(20);
    MiniLabDevice device(system);
    // Both models are supported. Client 20 is listed before client 24, so that keyboard wins even
    // though it was added second.
    device.scan();
    QCOMPARE(device.modelName(), QStringLiteral("KeyLab 49 mk3"));
}

void ConnectionTest::scanTimerFindsKeyboardPluggedLater()
{
    LinkFixture link(false);
    link.device->start();
    QVERIFY(!link.device->isConnected());
    VirtualMiniLab3 &miniLab = link.system->addMiniLab3(24);
    // No manual scan here: the scan timer must find the keyboard within 5 s, and later notice its
    // unplug.
    QTRY_VERIFY_WITH_TIMEOUT(link.device->isConnected(), 5000);
    miniLab.unplug();
    QTRY_VERIFY_WITH_TIMEOUT(!link.device->isConnected(), 5000);
}

void ConnectionTest::burstWhileClosingAndReopening()
{
    LinkFixture link;
    link.device->start();
    link.settle();

    // Each message carries its sequence number, 0 to 9999, so the test can tell which input
    // delivered it.
    constexpr int total = 10000;
    std::mutex mutex;
    std::vector<int> serialOf(total, -1);
    // The tap records, for each sequence number, the serial of the input it was delivered to. The
    // number is rebuilt from the two data bytes as high * 128 + low.
    link.system->setDeliveryTap([&](int serial, const Bytes &message) {
        // Status 0xB1 is a MIDI control change on channel 2, the only kind the burst sends.
        if (message.size() == 3 && message[0] == 0xB1) {
            std::lock_guard lock(mutex);
            serialOf[size_t(message[1] * 128 + message[2])] = serial;
        }
    });

    int received = 0;
    QStringList faults;
    connect(link.device.get(), &MiniLabDevice::controlChanged, link.device.get(),
            [&](int channel, int controller, int value) {
                // Same rebuild as the tap: controller 3 and value 5 give 3 * 128 + 5 = 389.
                const int sequence = controller * 128 + value;
                int serial = -1;
                {
                    std::lock_guard lock(mutex);
                    serial = serialOf[size_t(sequence)];
                }
                // A fault is any message handled off channel 2, while closed, or delivered by an
                // input other than the one open now.
                if (channel != 2 || !link.device->isConnected()
                    || serial != link.system->openInputSerial())
                    faults << QStringLiteral("message %1 of input %2").arg(sequence).arg(serial);
                ++received;
            });

    std::atomic<bool> done{false};
    // run sends from another thread. After every 16th message it sleeps 20 microseconds, so
    // reconnections interleave with traffic.
    link.miniLab->run([&](VirtualKeyboard &keyboard) {
        for (int sequence = 0; sequence < total; ++sequence) {
            // Splits the sequence into two 7-bit data bytes: 389 becomes 3 and 5, and 9999 gives
            // at most 78 in the high byte.
            keyboard.send(0, {0xB1, uint8_t(sequence >> 7), uint8_t(sequence & 0x7F)});
            if (sequence % 16 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        done = true;
    });

    int reopened = 0;
    // Keeps reconnecting until the sender is finished and at least 20 reconnections have happened.
    while (!done || reopened < 20) {
        QElapsedTimer connected;
        connected.start();
        // About 2 ms (2,000,000 ns) of event handling on each connection before it is torn down.
        while (connected.nsecsElapsed() < 2000000)
            QCoreApplication::processEvents();
        // Rounds 4, 9, 14 and so on replug; the others close and scan.
        if (reopened % 5 == 4) {
            // Unplugged and back under a new number while messages are in flight.
            link.miniLab->replug();
        } else {
            link.device->close(true);
            // Every other time reopen at once, with hand-overs of the old input still queued.
            if (reopened % 2)
                QCoreApplication::processEvents();
        }
        link.device->scan();
        ++reopened;
    }
    // Waits for the sender to finish and the queue to drain, then removes the tap, which holds
    // references to locals.
    link.miniLab->waitIdle();
    link.settle();
    link.system->setDeliveryTap({});

    // On failure the message shows up to five faults.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join(QLatin1String("; "))));
    QVERIFY(received > 0);
    // Messages may be lost around reconnections, but no more than total may ever be handled.
    QVERIFY(received <= total);
    QVERIFY(link.device->isConnected());
    link.takeEvents();
    link.miniLab->pressKey(64);
    link.settle();
    QVERIFY(link.events.contains(QStringLiteral("noteChanged(64,100,1)")));
    qInfo("%d of %d messages handled across %d reconnections", received, total, reopened);
}

void ConnectionTest::rtMidiWithoutSequencerReportsQuietly()
{
    // Runs against the real backend, with no simulated system.
    const QStringList backends = MiniLabDevice::compiledBackends();
    QVERIFY(!backends.isEmpty());
    QCOMPARE(backends.first(), QStringLiteral("ALSA"));
    // Only meaningful where no ALSA sequencer device exists; elsewhere the test is skipped.
    if (QFile::exists(QStringLiteral("/dev/snd/seq")))
        QSKIP("this machine has an ALSA sequencer");

    // Whatever RtMidi and libasound would print goes to a file we read back.
    QTemporaryFile capture;
    QVERIFY(capture.open());
    // stderr is flushed and pointed at the temporary file with dup2, so anything RtMidi or
    // libasound prints is captured. The saved descriptor restores it afterwards.
    fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(capture.handle(), STDERR_FILENO);
    QStringList problems;
    {
        MiniLabDevice device;
        connect(&device, &MiniLabDevice::problem, &device,
                [&](const QString &text) { problems << text; });
        // Three scans, one report: the same failure text is passed on only once.
        device.scan();
        device.scan();
        device.scan();
        QCoreApplication::processEvents();
        QVERIFY(!device.isConnected());
    }
    fflush(stderr);
    dup2(saved, STDERR_FILENO);
    ::close(saved);
    QCOMPARE(problems, QStringList({g_noSequencer}));
    // Nothing may have been printed to stderr while the device scanned and was destroyed.
    QCOMPARE(capture.readAll(), QByteArray());
}

QTEST_GUILESS_MAIN(ConnectionTest)
#include "tst_connection.moc"
