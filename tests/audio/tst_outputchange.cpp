// The engine's output as the person chooses it, on the private PulseAudio server: applied
// while playing, nothing left hanging, a missing device, the default output followed.
#include "audio/Engine.h"
#include "StartedEngine.h"
#include "audio/Synth.h"

#include "PulseHelpers.h"
#include "SoundFontWriter.h"

#include "tests/support/TestSettings.h"

#include <fluidsynth.h>

#include <QProcess>
#include <QtTest>

using kal::audio::Engine;
using kal::audio::OutputChoice;

namespace {

using kal::test::g_timgm;

int activeVoices(const Engine &engine)
{
    return fluid_synth_get_active_voice_count(engine.synthesizer()->fluidSynth());
}

bool pactl(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("pactl"), arguments) == 0;
}

} // namespace

class TestOutputChange : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        kal::test::useSettingsFolder(m_dir.filePath("settings"));
        QVERIFY(QFile::exists(g_timgm));
    }

    void init() { QSettings().clear(); }

    // A smaller period takes effect at once, is what the stream runs, is kept for the next
    // start, and the sound still reaches the sink.
    void choiceAppliesWithoutRestart()
    {
        auto engine = kal::test::startedEngine(QString::fromLatin1(g_timgm));
        QCOMPARE(engine->state(), Engine::Ready);
        QCOMPARE(engine->periodFrames(), 256u);
        QSignalSpy changed(engine.get(), &Engine::outputChanged);
        OutputChoice choice;
        choice.periodFrames = 64;
        choice.periods = 3;
        engine->setOutputChoice(choice);
        QCOMPARE(engine->state(), Engine::Ready);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(engine->periodFrames(), 64u);
        QCOMPARE(engine->latencyMs(), 64.0 * 3 * 1000.0 / 48000.0);
        // PulseAudio reports what it buffers for the stream.
        QVERIFY2(engine->obtainedLatencyMs() > 0,
                 qPrintable(QString::number(engine->obtainedLatencyMs())));

        kal::test::MonitorRecorder monitor;
        QVERIFY(monitor.isOpen());
        engine->liveKey(60, 127);
        const float loud = monitor.peak(400);
        engine->liveKey(60, 0);
        QVERIFY2(loud > 0.05f, qPrintable(QString::number(double(loud))));

        // The same choice again reopens nothing.
        engine->setOutputChoice(choice);
        QCOMPARE(changed.count(), 1);
        Engine next;
        QCOMPARE(next.outputChoice(), choice);
    }

    // A note held while the output changes is gone afterwards, by either road it came.
    void noNoteHangsAcrossTheChange_data()
    {
        QTest::addColumn<bool>("steady");
        QTest::newRow("steady timing") << true;
        QTest::newRow("at the next buffer") << false;
    }

    void noNoteHangsAcrossTheChange()
    {
        QFETCH(bool, steady);
        auto engine = kal::test::startedEngine(QString::fromLatin1(g_timgm));
        QCOMPARE(engine->state(), Engine::Ready);
        // An organ holds its notes for ever: one left on would be heard until the end.
        const auto &sounds = engine->sounds();
        const auto organ = std::find_if(sounds.begin(), sounds.end(),
                                        [](const kal::audio::Sound &s) { return s.program == 16; });
        QVERIFY(organ != sounds.end());
        engine->selectSound(int(organ - sounds.begin()));
        OutputChoice choice;
        choice.steadyTiming = steady;
        engine->setOutputChoice(choice);
        engine->liveKey(60, 127);
        engine->liveKey(64, 127);
        QTRY_VERIFY(activeVoices(*engine) > 0);
        QTest::qWait(200);
        choice.periodFrames = 128;
        engine->setOutputChoice(choice);
        QCOMPARE(engine->state(), Engine::Ready);
        QCOMPARE(activeVoices(*engine), 0);
        // What the reverb still carries of them fades; a held note would not.
        kal::test::MonitorRecorder monitor;
        QVERIFY(monitor.isOpen());
        float peak = 1;
        for (int window = 0; window < 20 && peak >= 1e-4f; ++window)
            peak = monitor.peak(250);
        QVERIFY2(peak >= 0 && peak < 1e-4f, qPrintable(QString::number(double(peak))));
    }

    void missingDeviceFallsBackToTheDefault()
    {
        OutputChoice choice;
        choice.device = "A sound card that was unplugged";
        {
            QSettings settings;
            kal::audio::writeOutputChoice(settings, choice);
        }
        auto engine = kal::test::startedEngine(QString::fromLatin1(g_timgm));
        QCOMPARE(engine->state(), Engine::Ready);
        QVERIFY(engine->deviceMissing());
        QCOMPARE(engine->deviceName(), QStringLiteral("Null Output"));
        // The choice stays, so the device plays again when it comes back.
        QCOMPARE(engine->outputChoice().device, choice.device);
        choice.device.clear();
        engine->setOutputChoice(choice);
        QVERIFY(!engine->deviceMissing());
    }

    // Unless a device was chosen, the stream moves when the default output does.
    void followsTheDefaultOutput()
    {
        QVERIFY(pactl({"load-module", "module-null-sink", "sink_name=other",
                       "sink_properties=device.description=Other"}));
        auto engine = kal::test::startedEngine(QString::fromLatin1(g_timgm));
        QCOMPARE(engine->state(), Engine::Ready);
        QCOMPARE(engine->deviceName(), QStringLiteral("Null Output"));
        QVERIFY(pactl({"set-default-sink", "other"}));
        QTRY_COMPARE_WITH_TIMEOUT(engine->deviceName(), QStringLiteral("Other"), 10000);
        QCOMPARE(engine->state(), Engine::Ready);

        OutputChoice chosen;
        chosen.device = "Other";
        engine->setOutputChoice(chosen);
        QVERIFY(pactl({"set-default-sink", "kal"}));
        QTest::qWait(4500);
        QCOMPARE(engine->deviceName(), QStringLiteral("Other"));
    }

    void cleanupTestCase()
    {
        // Leaves the shared server with its one sink, the default again.
        QProcess::execute(QStringLiteral("sh"),
                          {QStringLiteral("-c"),
                           QStringLiteral("pactl set-default-sink kal; for m in $(pactl list "
                                          "short modules | awk '/sink_name=other/{print $1}'); "
                                          "do pactl unload-module $m; done")});
    }
};

QTEST_GUILESS_MAIN(TestOutputChange)
#include "tst_outputchange.moc"
