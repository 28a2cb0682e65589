// The output on PipeWire's PulseAudio service (the private server of pipewire-server.sh): the
// latency it grants for each period, recovery after the whole stack is restarted, and the
// default output followed.
#include "audio/AudioOutput.h"
#include "audio/Engine.h"
#include "StartedEngine.h"
#include "audio/ServerLatency.h"

#include "PulseHelpers.h"

#include "tests/support/TestSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using kal::audio::AudioOutput;
using kal::audio::Engine;
using kal::audio::OutputChoice;

namespace {

using kal::test::g_timgm;

QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

bool pipewire(const QString &command)
{
    return QProcess::execute(QStringLiteral("sh"),
                             {qEnvironmentVariable("KAL_PIPEWIRE_SCRIPT"), command,
                              qEnvironmentVariable("KAL_PIPEWIRE_DIR")})
           == 0;
}

// node.latency of this process's playback node as PipeWire itself lists it (pw-dump): what
// the stream runs with, read independently of the program.
QString nodeLatency()
{
    const QJsonArray objects = QJsonDocument::fromJson(run(QStringLiteral("pw-dump"), {})).array();
    const QString pid = QString::number(QCoreApplication::applicationPid());
    for (const QJsonValue &value : objects) {
        const QJsonObject props =
            value.toObject()[QStringLiteral("info")].toObject()[QStringLiteral("props")].toObject();
        if (props[QStringLiteral("media.class")].toString() == QLatin1String("Stream/Output/Audio")
            && props[QStringLiteral("application.process.id")].toVariant().toString() == pid)
            return props[QStringLiteral("node.latency")].toString();
    }
    return {};
}

} // namespace

class TestPipeWire : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        kal::test::useSettingsFolder(m_dir.filePath("settings"));
        QVERIFY(run(QStringLiteral("pactl"), {QStringLiteral("info")}).contains("PipeWire"));
    }

    void init() { QSettings().clear(); }

    // Each period asks PipeWire for that latency; what the program shows as obtained is what
    // PipeWire lists for the stream, never more than the request and one quantum. The
    // PulseAudio service grants nothing below its minimum request (256 frames at 48 kHz in
    // Debian's configuration), which the obtained figure then shows.
    void obtainedIsWhatPipeWireGrants_data()
    {
        QTest::addColumn<unsigned>("period");
        QTest::newRow("64") << 64u;
        QTest::newRow("128") << 128u;
        QTest::newRow("256") << 256u;
        QTest::newRow("1024") << 1024u;
    }

    void obtainedIsWhatPipeWireGrants()
    {
        QFETCH(unsigned, period);
        AudioOutput output(
            [](float *out, unsigned frames) { std::fill(out, out + frames * 2, 0.0f); },
            [](const std::string &) {});
        OutputChoice choice;
        choice.periodFrames = period;
        std::string error;
        QVERIFY2(output.open(error, choice), error.c_str());
        QCOMPARE(output.backendName(), std::string("PulseAudio"));
        QTRY_VERIFY(!nodeLatency().isEmpty());
        const QString listed = nodeLatency();
        const double obtained = output.obtainedLatencyMs();
        qInfo("period %u: PipeWire lists node.latency %s; obtained %.2f ms, requested %.2f ms",
              period, qPrintable(listed), obtained, output.latencyMs());
        unsigned quantum = 0;
        unsigned rate = 0;
        QVERIFY(kal::audio::parseNodeLatency(listed.toStdString(), quantum, rate));
        QCOMPARE(obtained, double(quantum) * 2 * 1000.0 / rate);
        const unsigned floor = 256;
        QVERIFY(quantum <= std::max(period, floor));
        QVERIFY(obtained
                <= double(std::max(period, floor)) * 2 * 1000.0 / rate + 1000.0 * quantum / rate);
    }

    // PipeWire, its PulseAudio service and WirePlumber killed and started again: the sound
    // comes back by itself, on the engine's usual retry.
    void comesBackAfterARestart()
    {
        auto engine = kal::test::startedEngine(QString::fromLatin1(g_timgm));
        QCOMPARE(engine->state(), Engine::Ready);
        QVERIFY(pipewire(QStringLiteral("restart")));
        QTRY_COMPARE_WITH_TIMEOUT(engine->state(), Engine::DeviceError, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(engine->state(), Engine::Ready, 20000);
        kal::test::MonitorRecorder monitor;
        QVERIFY(monitor.isOpen());
        engine->keyNote(60, 127);
        const float loud = monitor.peak(500);
        engine->keyNote(60, 0);
        QVERIFY2(loud > 0.05f, qPrintable(QString::number(double(loud))));
    }

    // Unless a device was chosen, the stream moves to the output the desktop makes default.
    void followsTheDefaultOutput()
    {
        QVERIFY(QProcess::execute(QStringLiteral("pactl"),
                                  {"load-module", "module-null-sink", "sink_name=other",
                                   "sink_properties=device.description=Other"})
                == 0);
        QTRY_VERIFY(run(QStringLiteral("pactl"), {"list", "short", "sinks"}).contains("other"));
        auto engine = kal::test::startedEngine(QString::fromLatin1(g_timgm));
        QCOMPARE(engine->state(), Engine::Ready);
        const QString first = engine->deviceName();
        QCOMPARE(QProcess::execute(QStringLiteral("pactl"), {"set-default-sink", "other"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(engine->deviceName(), QStringLiteral("Other"), 10000);
        QVERIFY(first != engine->deviceName());
        QCOMPARE(engine->state(), Engine::Ready);
        run(QStringLiteral("pactl"), {"set-default-sink", "kal"});
    }
};

QTEST_GUILESS_MAIN(TestPipeWire)
#include "tst_pipewire.moc"
