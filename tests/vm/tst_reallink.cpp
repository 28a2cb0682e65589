// The whole window on the test machine's real MIDI and sound stack: the keyboard
// link on RtMidi and the ALSA sequencer, with a fake MiniLab 3 in a process of its
// own, and the engine on PulseAudio on the loopback card, whose other side is
// recorded. The steps run in order on one window: the keyboard is found, played,
// replugged under the same number and under another, cut off by someone else,
// unplugged; a keyboard of another make is then played, and the MiniLab plugged in
// again beside it takes over.
#include "FakeKeyboard.h"
#include "LoopbackRecorder.h"
#include "VmTestSupport.h"

#include "app/MainWindow.h"
#include "audio/Engine.h"
#include "device/MiniLabDevice.h"
#include "device/RtMidiSystem.h"

#include "tests/support/TestSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>

using kal::audio::Engine;
using kal::sim::Rgb;
using namespace kal::vmtest;

namespace {

const QByteArray g_identityRequest = QByteArray::fromHex("F07E7F0601F7");
const QByteArray g_takeOver = QByteArray::fromHex("F000206B7F420202406A21F7");
const QByteArray g_giveBack = QByteArray::fromHex("F000206B7F420202406A20F7");
const QByteArray g_blankText = QByteArray::fromHex("F000206B7F4204026001000200F7");
// The home screen with the TimGM6mb bank: "Pianos 1" over "Piano 1".
const QByteArray g_home = QByteArray::fromHex("F000206B7F42040260015069616E6F7320310002"
                                              "5069616E6F203100F7");

// The pads' own colours, bank A orange to red, bank B blue to cyan.
const std::array<const char *, 16> g_padColours = {
    "#ffa01f", "#ff921f", "#ff831f", "#ff751f", "#ff6720", "#ff5920", "#ff4a20", "#ff3c20",
    "#2f6bff", "#2d79ff", "#2a88ff", "#2896ff", "#26a5ff", "#24b3ff", "#21c2ff", "#1fd0ff"};

QString hexList(const QList<QByteArray> &messages)
{
    QStringList lines;
    for (const QByteArray &message : messages)
        lines << QString::fromLatin1(message.toHex(' '));
    return lines.join(QLatin1String(" | "));
}

// The sequencer's outputs as RtMidi lists them.
QStringList outputPorts()
{
    kal::device::RtMidiSystem system;
    std::string error;
    QStringList names;
    if (auto lister = system.createOutput("Kalimbrosia (test)", &error)) {
        for (unsigned int i = 0; i < lister->portCount(); ++i)
            names << QString::fromStdString(lister->portName(i));
    }
    return names;
}

QString listed(int client)
{
    return QStringLiteral("Minilab3:Minilab3 MIDI %1:0").arg(client);
}

} // namespace

class RealLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void connectsByPortName();
    void keyIsHeard();
    void replugUnderSameNumberReconnects();
    void replugAfterOurPortsReconnects();
    void removedConnectionReconnects();
    void unplugSilencesAndGivesBack();
    void otherMakeIsHeard();
    void plugAgainReconnects();
    void closingGivesDisplayBack();

private:
    kal::device::MiniLabDevice *link() const { return window->keyboardLink(); }
    // What the link sent since it last connected: what the keyboard must have received.
    QList<QByteArray> sentSinceConnected() const;
    // `before`: what reached the keyboard from the connection that ended.
    void verifyHomeAndPads(const QList<QByteArray> &before = {});
    void verifyHeardThenSilent(int note, FakeKeyboard *from = nullptr);
    void verifySilence(LoopbackRecorder &recorder);

    QTemporaryDir home;
    QString serverDir;
    std::unique_ptr<FakeKeyboard> keyboard;
    // A keyboard of another make, its own client and port names.
    std::unique_ptr<FakeKeyboard> other;
    std::unique_ptr<MainWindow> window;
    QList<QByteArray> sent;
    QStringList meanings;
    QList<bool> connections;
    qsizetype connectedFrom = 0;
};

void RealLinkTest::initTestCase()
{
    QVERIFY(home.isValid());
    QVERIFY(QFile::exists(qEnvironmentVariable("KALIMBROSIA_SOUNDS")));
    qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    kal::test::useSettingsFolder(home.path());
    QSettings().clear();

    serverDir = home.filePath(QStringLiteral("pulse"));
    QVERIFY(loopPulse(QStringLiteral("start"), serverDir));
    qputenv("PULSE_SERVER", pulseServer(serverDir));

    keyboard = std::make_unique<FakeKeyboard>();
    QString error;
    QVERIFY2(keyboard->start(&error), qPrintable(error));

    window = std::make_unique<MainWindow>();
    connect(link(), &kal::device::MiniLabDevice::midiLogged, this,
            [this](const kal::device::MidiLogEntry &entry) {
                if (!entry.incoming) {
                    sent << entry.bytes;
                    meanings << entry.meaning;
                }
            });
    // The link gives the display back before it says it is disconnected; whatever it
    // sends after that belongs to the next connection.
    connect(link(), &kal::device::MiniLabDevice::connectedChanged, this, [this](bool connected) {
        connections << connected;
        if (!connected)
            connectedFrom = sent.size();
    });
    window->show();
    window->startDevice();
    QTRY_COMPARE_WITH_TIMEOUT(window->soundEngine()->state(), Engine::Ready, g_patienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(link()->isConnected(), g_patienceMs);
}

void RealLinkTest::cleanupTestCase()
{
    window.reset();
    keyboard.reset();
    loopPulse(QStringLiteral("stop"), serverDir);
}

QList<QByteArray> RealLinkTest::sentSinceConnected() const
{
    return sent.mid(connectedFrom);
}

void RealLinkTest::verifyHomeAndPads(const QList<QByteArray> &before)
{
    // Everything the link sent since it connected arrived, unchanged and in order.
    QList<QByteArray> received;
    QElapsedTimer clock;
    clock.start();
    while ((received = keyboard->received()) != before + sentSinceConnected()
           && clock.elapsed() < g_patienceMs)
        QTest::qWait(200);
    if (received != before + sentSinceConnected()) {
        qInfo("received: %s", qPrintable(hexList(received)));
        qInfo("sent since connected: %s", qPrintable(hexList(sentSinceConnected())));
        QStringList states;
        for (bool connected : connections)
            states << (connected ? QStringLiteral("connected") : QStringLiteral("disconnected"));
        qInfo("since the test began: %s", qPrintable(states.join(QLatin1String(", "))));
    }
    QCOMPARE(received, before + sentSinceConnected());
    received = sentSinceConnected();
    QCOMPARE(received.count(g_identityRequest), 1);
    QCOMPARE(received.count(g_takeOver), 1);
    // The take-over, after the identity request, brings the home screen back.
    const qsizetype takeOver = received.indexOf(g_takeOver);
    QVERIFY(received.indexOf(g_identityRequest) < takeOver);
    QVERIFY(received.indexOf(g_home, takeOver) > takeOver);
    const kal::sim::Panel panel = keyboard->panel();
    QVERIFY(panel.taken);
    QCOMPARE(panel.screen.line1, std::string("Pianos 1"));
    QCOMPARE(panel.screen.line2, std::string("Piano 1"));
    QCOMPARE(panel.pads.size(), size_t(16));
    for (size_t pad = 0; pad < 16; ++pad) {
        const QColor colour{QLatin1String(g_padColours[pad])};
        QCOMPARE(panel.pads[pad], (Rgb{colour.red() / 2, colour.green() / 2, colour.blue() / 2}));
    }
}

void RealLinkTest::verifyHeardThenSilent(int note, FakeKeyboard *from)
{
    FakeKeyboard &played = from ? *from : *keyboard;
    LoopbackRecorder recorder;
    QVERIFY2(recorder.isOpen(), qPrintable(recorder.error()));
    const float quiet = recorder.peak(300);
    QVERIFY2(quiet >= 0 && quiet < g_silence, qPrintable(QString::number(quiet)));
    QVERIFY(played.ok(QStringLiteral("key %1 100").arg(note)));
    const float loud = loudest(recorder);
    qInfo("key %d peaks at %.4f on the loopback", note, double(loud));
    QVERIFY2(loud > g_heard, qPrintable(QString::number(loud)));
    QVERIFY(played.ok(QStringLiteral("keyup %1").arg(note)));
    verifySilence(recorder);
}

void RealLinkTest::verifySilence(LoopbackRecorder &recorder)
{
    float peak = 1;
    for (int tries = 0; tries < 100 && peak >= g_silence; ++tries) {
        QCoreApplication::processEvents();
        peak = recorder.peak(100);
    }
    QVERIFY2(peak >= 0 && peak < g_silence, qPrintable(QString::number(peak)));
}

void RealLinkTest::connectsByPortName()
{
    QVERIFY(keyboard->client() >= 128);
    QCOMPARE(QString::fromStdString(link()->ports().inputName), listed(keyboard->client()));
    QCOMPARE(QString::fromStdString(link()->ports().outputName), listed(keyboard->client()));
    QTRY_VERIFY_WITH_TIMEOUT(link()->identity().valid, g_patienceMs);
    // The fake's firmware bytes 0 1 2 3, read as the keyboard's firmware is.
    QCOMPARE(QString::fromStdString(link()->identity().versionString()), QStringLiteral("3.2.1.0"));
    verifyHomeAndPads();
}

void RealLinkTest::keyIsHeard()
{
    verifyHeardThenSilent(60);
}

void RealLinkTest::replugUnderSameNumberReconnects()
{
    {
        // Held through the replug: it must not hang on.
        LoopbackRecorder recorder;
        QVERIFY2(recorder.isOpen(), qPrintable(recorder.error()));
        QVERIFY(keyboard->ok(QStringLiteral("key 64 100")));
        QVERIFY(loudest(recorder) > g_heard);
        const int before = keyboard->client();
        connections.clear();
        QVERIFY(keyboard->ok(QStringLiteral("clear")));
        QVERIFY(keyboard->replug(true));
        QCOMPARE(keyboard->client(), before);

        QTRY_COMPARE_WITH_TIMEOUT(connections, QList<bool>({false, true}), g_patienceMs);
        QCOMPARE(QString::fromStdString(link()->ports().inputName), listed(before));
        verifyHomeAndPads();
        verifySilence(recorder);
    }
    verifyHeardThenSilent(62);
}

void RealLinkTest::replugAfterOurPortsReconnects()
{
    const int before = keyboard->client();
    connections.clear();
    QVERIFY(keyboard->ok(QStringLiteral("clear")));
    QVERIFY(keyboard->replug(false));
    QVERIFY(keyboard->client() != before);

    QTRY_COMPARE_WITH_TIMEOUT(connections, QList<bool>({false, true}), g_patienceMs);
    QCOMPARE(QString::fromStdString(link()->ports().inputName), listed(keyboard->client()));
    verifyHomeAndPads();

    // The case meant: the sequencer lists our own ports before the keyboard's.
    const QStringList outputs = outputPorts();
    const qsizetype ours = outputs.indexOf(
        QRegularExpression(QStringLiteral("Kalimbrosia:Kalimbrosia in .*")));
    qInfo("outputs: %s", qPrintable(outputs.join(QLatin1String(", "))));
    QVERIFY(ours >= 0);
    QVERIFY(ours < outputs.indexOf(listed(keyboard->client())));

    verifyHeardThenSilent(67);
}

void RealLinkTest::removedConnectionReconnects()
{
    // Someone cuts our connection from the keyboard (aconnect -d, a patch bay): the
    // keyboard is still listed, but nothing it plays would arrive.
    const QStringList outputs = outputPorts();
    const qsizetype input = outputs.indexOf(
        QRegularExpression(QStringLiteral("Kalimbrosia:Kalimbrosia in .*")));
    QVERIFY(input >= 0);
    const QString ourInput = outputs[input].section(QLatin1Char(' '), -1);
    const QString keyboardPort = QStringLiteral("%1:0").arg(keyboard->client());
    connections.clear();
    QVERIFY(keyboard->ok(QStringLiteral("clear")));
    QCOMPARE(QProcess::execute(QStringLiteral("aconnect"),
                               {QStringLiteral("-d"), keyboardPort, ourInput}),
             0);

    QTRY_COMPARE_WITH_TIMEOUT(connections, QList<bool>({false, true}), g_patienceMs);
    // Our output was still connected: the display was given back before it was taken again.
    verifyHomeAndPads({g_blankText, g_giveBack});
    verifyHeardThenSilent(65);
}

void RealLinkTest::unplugSilencesAndGivesBack()
{
    LoopbackRecorder recorder;
    QVERIFY2(recorder.isOpen(), qPrintable(recorder.error()));
    for (int note : {48, 60, 64, 67})
        QVERIFY(keyboard->ok(QStringLiteral("key %1 110").arg(note)));
    QVERIFY(loudest(recorder) > g_heard);
    connections.clear();
    const qsizetype mark = sent.size();
    QElapsedTimer unplugged;
    unplugged.start();
    keyboard->leave();
    QTRY_COMPARE_WITH_TIMEOUT(connections, QList<bool>({false}), g_patienceMs);
    qInfo("disconnected %lld ms after the keyboard was told to leave (scans are %d ms apart)",
          unplugged.elapsed(), kal::device::MiniLabDevice::ScanIntervalMs);
    QVERIFY(keyboard->quit());
    QVERIFY(!link()->isConnected());
    // The display is given back, though nothing is there to receive it any more.
    QCOMPARE(sent.mid(mark), QList<QByteArray>({g_blankText, g_giveBack}));
    QCOMPARE(meanings.last(), QStringLiteral("Display given back to the device"));
    verifySilence(recorder);
}

void RealLinkTest::otherMakeIsHeard()
{
    other = std::make_unique<FakeKeyboard>();
    QString error;
    QVERIFY2(other->start(&error, {QStringLiteral("--name"), QStringLiteral("Keystation 49 MK3"),
                                   QStringLiteral("Keystation 49 MK3 MIDI 1")}),
             qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(link()->isConnected(), g_patienceMs);
    QVERIFY(link()->isPlayOnly());
    QCOMPARE(link()->modelName(), QStringLiteral("Keystation 49 MK3"));
    QCOMPARE(
        QString::fromStdString(link()->ports().inputName),
        QStringLiteral("Keystation 49 MK3:Keystation 49 MK3 MIDI 1 %1:0").arg(other->client()));
    QVERIFY(link()->ports().outputName.empty());
    verifyHeardThenSilent(60, other.get());
    // It has no display of ours: nothing is written to it.
    QVERIFY(other->received().isEmpty());
    connections.clear();
}

void RealLinkTest::plugAgainReconnects()
{
    keyboard = std::make_unique<FakeKeyboard>();
    QString error;
    QVERIFY2(keyboard->start(&error), qPrintable(error));
    QTRY_COMPARE_WITH_TIMEOUT(connections, QList<bool>({false, true}), g_patienceMs);
    QCOMPARE(QString::fromStdString(link()->ports().inputName), listed(keyboard->client()));
    verifyHomeAndPads();
    verifyHeardThenSilent(72);
    // The MiniLab took over from the keyboard of another make, plugged in beside it.
    QVERIFY(other->received().isEmpty());
    QVERIFY(other->quit());
}

void RealLinkTest::closingGivesDisplayBack()
{
    QVERIFY(keyboard->ok(QStringLiteral("clear")));
    window.reset();
    QTRY_COMPARE_WITH_TIMEOUT(keyboard->received(), QList<QByteArray>({g_blankText, g_giveBack}),
                              g_patienceMs);
    QVERIFY(!keyboard->panel().taken);
}

QTEST_MAIN(RealLinkTest)
#include "tst_reallink.moc"
