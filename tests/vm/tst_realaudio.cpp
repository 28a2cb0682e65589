// The sound engine on the real sound stack of the test machine, on both paths a
// user has: PulseAudio on the loopback card (a desktop), and ALSA with no sound
// server. What it plays is recorded from the loopback card's other side.
#include "LoopbackRecorder.h"
#include "VmTestSupport.h"

#include "audio/Engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using kal::audio::Engine;
using namespace kal::vmtest;

class RealAudioTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playsOnEachPath_data();
    void playsOnEachPath();
    void soundServerRestartRecovers();
    void playsThroughPipeWire();

private:
    bool useServer(bool running);

    QTemporaryDir home;
    QString serverDir;
};

void RealAudioTest::initTestCase()
{
    QVERIFY(home.isValid());
    QVERIFY(QFile::exists(qEnvironmentVariable("KALIMBROSIA_SOUNDS")));
    // Plain ALSA as a system without a sound server has it: the default device is the
    // first card. (Debian's own configuration sends "default" to PulseAudio.)
    QFile asoundrc(home.filePath(QStringLiteral(".asoundrc")));
    QVERIFY(asoundrc.open(QIODevice::WriteOnly));
    asoundrc.write("pcm.!default { type plug slave.pcm \"hw:Loopback,0,0\" }\n"
                   "ctl.!default { type hw card Loopback }\n");
    asoundrc.close();
    qputenv("HOME", QFile::encodeName(home.path()));
    serverDir = home.filePath(QStringLiteral("pulse"));

    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    QSettings().clear();
}

void RealAudioTest::cleanupTestCase()
{
    loopPulse(QStringLiteral("stop"), serverDir);
}

bool RealAudioTest::useServer(bool running)
{
    qputenv("PULSE_SERVER",
            pulseServer(running ? serverDir : home.filePath(QStringLiteral("none"))));
    return loopPulse(running ? QStringLiteral("start") : QStringLiteral("stop"), serverDir);
}

void RealAudioTest::playsOnEachPath_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("system");
    // Without a server first: Debian's ALSA configuration makes "default" PulseAudio's
    // when a server runs as a process first reads it, and keeps that for its life.
    QTest::newRow("ALSA") << false << QStringLiteral("ALSA");
    QTest::newRow("PulseAudio") << true << QStringLiteral("PulseAudio");
}

void RealAudioTest::playsOnEachPath()
{
    QFETCH(bool, server);
    QFETCH(QString, system);
    QVERIFY(useServer(server));
    Engine engine;
    engine.start();
    QTRY_VERIFY2_WITH_TIMEOUT(engine.state() == Engine::Ready, qPrintable(engine.message()),
                              g_patienceMs);
    QCOMPARE(engine.apiName(), system);

    LoopbackRecorder recorder;
    QVERIFY2(recorder.isOpen(), qPrintable(recorder.error()));
    const float quiet = recorder.peak(300);
    QVERIFY2(quiet >= 0 && quiet < g_silence, qPrintable(QString::number(quiet)));

    engine.keyNote(60, 100);
    const float loud = loudest(recorder);
    qInfo("%s: key 60 peaks at %.4f on the loopback, %s at %u Hz", qPrintable(system), double(loud),
          qPrintable(engine.deviceName()), engine.sampleRate());
    QVERIFY2(loud > g_heard, qPrintable(QString::number(loud)));

    engine.keyNote(60, 0);
    float peak = 1;
    for (int tries = 0; tries < 100 && peak >= g_silence; ++tries)
        peak = recorder.peak(100);
    QVERIFY2(peak >= 0 && peak < g_silence, qPrintable(QString::number(peak)));
}

void RealAudioTest::soundServerRestartRecovers()
{
    QVERIFY(useServer(true));
    Engine engine;
    engine.start();
    QTRY_VERIFY2_WITH_TIMEOUT(engine.state() == Engine::Ready, qPrintable(engine.message()),
                              g_patienceMs);
    QCOMPARE(engine.apiName(), QStringLiteral("PulseAudio"));

    // A note struck again and again, as a player goes on playing through the outage.
    QTimer notes;
    connect(&notes, &QTimer::timeout, &engine, [&engine] {
        engine.keyNote(60, 0);
        engine.keyNote(60, 100);
    });
    notes.start(200);
    {
        LoopbackRecorder recorder;
        QVERIFY2(recorder.isOpen(), qPrintable(recorder.error()));
        float peak = 0;
        for (int tries = 0; tries < 20 && peak <= g_heard; ++tries) {
            peak = recorder.peak(100);
            QCoreApplication::processEvents();
        }
        QVERIFY2(peak > g_heard, qPrintable(QString::number(peak)));
    }

    QVERIFY(loopPulse(QStringLiteral("kill"), serverDir));
    QTRY_VERIFY_WITH_TIMEOUT(engine.state() != Engine::Ready, g_patienceMs);
    qInfo("without its server the engine says: %s", qPrintable(engine.message()));
    QVERIFY(loopPulse(QStringLiteral("start"), serverDir));

    // Timed by the recording itself, which starts as the server answers: the test's own
    // thread may be held up for a while on the emulated machine's one processor.
    LoopbackRecorder recorder;
    QVERIFY2(recorder.isOpen(), qPrintable(recorder.error()));
    constexpr int windowMs = 20;
    int windows = 0;
    float peak = 0;
    while (peak <= g_heard && windows * windowMs < g_patienceMs) {
        peak = recorder.peak(windowMs);
        ++windows;
        QCoreApplication::processEvents();
    }
    const int recovered = windows * windowMs;
    QCOMPARE(engine.state(), Engine::Ready);
    QCOMPARE(engine.apiName(), QStringLiteral("PulseAudio"));
    // The engine tries again every 3 s; the first try after the server is back opens
    // the output, and the next period carries the note. The emulated machine gets a
    // second on top for the sound's way through the server and the loopback.
    const double periodMs = 256 * 1000.0 / engine.sampleRate();
    qInfo("heard again %d ms after the server answered (allowed: 3000 + %.1f + 1000)", recovered,
          periodMs);
    QVERIFY2(peak > g_heard, qPrintable(QString::number(peak)));
    QVERIFY(recovered <= 3000 + periodMs + 1000);
    notes.stop();
}

// PipeWire, WirePlumber and pipewire-pulse on the loopback card, as a Debian desktop runs
// them: the engine plays through them, reports what PipeWire grants, and after all three are
// killed and started again its sound comes back by itself. The recorder is closed over the
// restart: while a PCM of the card is open, PipeWire does not take the card again.
void RealAudioTest::playsThroughPipeWire()
{
    const QString dir = home.filePath(QStringLiteral("pipewire"));
    const auto pipewire = [&dir](const QString &command) {
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedChannels);
        script.start(QStringLiteral("sh"),
                     {qEnvironmentVariable("KAL_VM_PIPEWIRE_SCRIPT"), command, dir});
        return script.waitForFinished(4 * g_patienceMs)
               && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
    };
    loopPulse(QStringLiteral("stop"), serverDir);
    QVERIFY(pipewire(QStringLiteral("start")));
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(dir) + "/run/pulse/native");
    {
        Engine engine;
        engine.start();
        QTRY_VERIFY2_WITH_TIMEOUT(engine.state() == Engine::Ready, qPrintable(engine.message()),
                                  g_patienceMs);
        QCOMPARE(engine.apiName(), QStringLiteral("PulseAudio"));
        qInfo("PipeWire: %s, requested %.1f ms, obtained %.1f ms", qPrintable(engine.deviceName()),
              engine.latencyMs(), engine.obtainedLatencyMs());
        QVERIFY(engine.obtainedLatencyMs() > 0);
        {
            LoopbackRecorder recorder;
            QVERIFY2(recorder.isOpen(), qPrintable(recorder.error()));
            engine.keyNote(60, 100);
            const float loud = loudest(recorder);
            engine.keyNote(60, 0);
            qInfo("PipeWire: key 60 peaks at %.4f on the loopback", double(loud));
            QVERIFY2(loud > g_heard, qPrintable(QString::number(loud)));
        }

        QVERIFY(pipewire(QStringLiteral("restart")));
        QTRY_VERIFY2_WITH_TIMEOUT(engine.state() == Engine::Ready, qPrintable(engine.message()),
                                  2 * g_patienceMs);
        LoopbackRecorder recorder;
        QVERIFY2(recorder.isOpen(), qPrintable(recorder.error()));
        float loud = 0;
        for (int tries = 0; tries < 20 && loud <= g_heard; ++tries) {
            engine.keyNote(60, 100);
            loud = loudest(recorder, 1000);
            engine.keyNote(60, 0);
        }
        qInfo("PipeWire after a restart of all three: key 60 peaks at %.4f", double(loud));
        QVERIFY2(loud > g_heard, qPrintable(QString::number(loud)));
    }
    QVERIFY(pipewire(QStringLiteral("stop")));
}

QTEST_GUILESS_MAIN(RealAudioTest)
#include "tst_realaudio.moc"
