/*
 * Tests AudioOutput over PulseAudio and ALSA. A Probe owns an output whose render callback writes
 * a 440 Hz sine at an adjustable amplitude. It records call counts, buffer size and gaps, and
 * keeps every error report. Tests open the probe, poll until enough callbacks have run, then check
 * the output's state, stats, latency and what the null sink's monitor hears. PulseServer provides
 * a private server for tests that kill it, need a set sink rate, or need none. The snd_pcm_state
 * and snd_pcm_prepare defined in this binary fake an ALSA start failure on request.
 */
#include "audio/AudioOutput.h"

#include "PulseHelpers.h"

#include <QtTest>

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

using kal::audio::AudioOutput;
using kal::test::PulseServer;

namespace {

// The exact text the error callback must deliver once the server dies; serverKilled compares it
// verbatim.
const char *const g_stopText =
    "The sound output stopped (device unplugged or taken by another program)";

// An output whose data function plays a sine at a chosen amplitude and records what it sees.
struct Probe {
    // Written on the stream thread and polled by the test thread, hence atomic.
    std::atomic<int> calls{0};
    std::atomic<unsigned> frames{0};
    std::atomic<float> amplitude{0};
    // The output's longest gap as seen inside the first and the second callback; −1 means that
    // callback never ran.
    std::atomic<double> gapAtFirst{-1};
    std::atomic<double> gapAtSecond{-1};
    std::atomic<int> reports{0};
    std::atomic<int> stallAt{-1}; // this call sleeps long enough to starve the device
    std::mutex mutex;
    std::string report;
    // Touched only by the render callback. It carries over between buffers, and across reopens of
    // the same probe, so consecutive buffers join without a jump.
    double phase = 0;
    std::unique_ptr<AudioOutput> output;

    Probe()
    {
        output = std::make_unique<AudioOutput>(
            [this](float *out, unsigned n) {
                const int call = ++calls;
                if (call == 1)
                    gapAtFirst = output->stats().longestGapMs;
                if (call == 2)
                    gapAtSecond = output->stats().longestGapMs;
                frames = n;
                // 300 ms is far longer than one buffer (256 frames at 48000 is about 5.3 ms), so
                // the device runs dry; underrunIsNotAStop expects a gap of at least 250 ms.
                if (call == stallAt)
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                const float a = amplitude;
                for (unsigned i = 0; i < n; ++i) {
                    out[2 * i] = out[2 * i + 1] = a * float(std::sin(phase));
                    // The step assumes 48000 whatever rate was opened, so the pitch shifts at
                    // other rates; the tests check only level and call counts.
                    phase += 2 * M_PI * 440.0 / 48000.0;
                }
            },
            [this](const std::string &text) {
                // The text is a std::string shared with the test thread, so it is guarded; reports
                // counts every call, not just the last.
                std::lock_guard lock(mutex);
                report = text;
                ++reports;
            });
    }

    // Requests 256-frame buffers, which the tests then expect as frames and lastFrames, and as 2 ×
    // 256 frames of latency.
    bool open(std::string &error) { return output->open(error, 256); }
    bool open()
    {
        std::string error;
        const bool ok = open(error);
        if (!ok)
            qWarning("open failed: %s", error.c_str());
        return ok;
    }
    std::string lastReport()
    {
        std::lock_guard lock(mutex);
        return report;
    }
};

// Polls every 5 ms for up to 5 s; true only when the count was reached.
bool waitForCalls(Probe &probe, int count)
{
    QElapsedTimer timer;
    timer.start();
    while (probe.calls < count && timer.elapsed() < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return probe.calls >= count;
}

// g_failAlsaStart is atomic because ALSA may be called from other threads. t_stateFaked is
// thread-local so a faked state is paired only with a prepare on the same thread.
std::atomic<bool> g_failAlsaStart{false};
thread_local bool t_stateFaked = false;

template <typename Function>
Function realAlsa(const char *name)
{
    // RTLD_NEXT skips this binary's definition and finds the next one, libasound's.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

// This binary's own snd_pcm_state and snd_pcm_prepare come before libasound's. While
// g_failAlsaStart is set, a freshly configured stream looks unprepared and preparing it fails:
// the way ALSA refuses to start a stream that opened fine.
extern "C" snd_pcm_state_t snd_pcm_state(snd_pcm_t *pcm)
{
    static const auto real = realAlsa<snd_pcm_state_t (*)(snd_pcm_t *)>("snd_pcm_state");
    const snd_pcm_state_t state = real(pcm);
    // Only a prepared stream is disguised, as SETUP. Every other state clears the flag, so a later
    // prepare is not failed by mistake.
    t_stateFaked = g_failAlsaStart && state == SND_PCM_STATE_PREPARED;
    return t_stateFaked ? SND_PCM_STATE_SETUP : state;
}

extern "C" int snd_pcm_prepare(snd_pcm_t *pcm)
{
    static const auto real = realAlsa<int (*)(snd_pcm_t *)>("snd_pcm_prepare");
    // std::exchange clears the flag, so only the one prepare right after a faked state fails, with
    // −EIO.
    if (std::exchange(t_stateFaked, false))
        return -EIO;
    return real(pcm);
}

class TestAudioOutput : public QObject
{
    Q_OBJECT

private slots:
    void compiledApis()
    {
        // Order matters: PulseAudio is expected before ALSA.
        QCOMPARE(AudioOutput::compiledApis(), (std::vector<std::string>{"PulseAudio", "ALSA"}));
    }

    void usableRate_data()
    {
        QTest::addColumn<unsigned>("rate");
        QTest::addColumn<bool>("usable");
        // The bounds 22050 and 96000 are themselves usable; one past either side and zero are not.
        QTest::newRow("22049") << 22049u << false;
        QTest::newRow("22050") << 22050u << true;
        QTest::newRow("44100") << 44100u << true;
        QTest::newRow("96000") << 96000u << true;
        QTest::newRow("96001") << 96001u << false;
        QTest::newRow("192000") << 192000u << false;
        QTest::newRow("0") << 0u << false;
    }

    void usableRate()
    {
        QFETCH(unsigned, rate);
        QFETCH(bool, usable);
        QCOMPARE(AudioOutput::usableRate(rate), usable);
    }

    void closedOutputIsHarmless()
    {
        Probe probe;
        QVERIFY(!probe.output->isOpen());
        // A never-opened output reports zero latency, rate and buffers, and closing it twice is
        // allowed.
        QCOMPARE(probe.output->latencyMs(), 0.0);
        QCOMPARE(probe.output->sampleRate(), 0u);
        probe.output->close();
        probe.output->close();
        QCOMPARE(probe.output->stats().buffers, uint64_t(0));
    }

    void opensAndPlays_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("device");
        QTest::newRow("PulseAudio") << "PulseAudio"
                                    << "Null Output";
        QTest::newRow("ALSA") << "ALSA"
                              << "default";
    }

    void opensAndPlays()
    {
        QFETCH(QString, backend);
        QFETCH(QString, device);
        Probe probe;
        probe.output->setBackends({backend.toStdString()});
        QVERIFY(probe.open());
        QVERIFY(probe.output->isOpen());
        QVERIFY(!probe.output->noDevice());
        QCOMPARE(QString::fromStdString(probe.output->backendName()), backend);
        QCOMPARE(QString::fromStdString(probe.output->deviceName()), device);
        QCOMPARE(probe.output->sampleRate(), 48000u);
        QVERIFY(waitForCalls(probe, 20));
        QCOMPARE(probe.frames.load(), 256u);
        QCOMPARE(probe.output->stats().lastFrames, 256u);
        // At least two buffers: 2 × 256 × 1000 / 48000 ≈ 10.67 ms, with a small margin for
        // rounding.
        QVERIFY(probe.output->latencyMs() >= 256 * 2 * 1000.0 / 48000 - 1e-9);

        // Amplitude starts at 0, so the monitor must read exact silence before the level is raised
        // to 0.5.
        QCOMPARE(kal::test::monitorPeak(200), 0.0f);
        probe.amplitude = 0.5f;
        const float peak = kal::test::monitorPeak(300);
        QVERIFY2(peak > 0.3f && peak < 0.6f, qPrintable(QString::number(double(peak))));
        probe.output->close();
        QCOMPARE(probe.reports.load(), 0);
    }

    void pulseLatency()
    {
        Probe probe;
        QVERIFY(probe.open());
        QCOMPARE(probe.output->backendName(), std::string("PulseAudio"));
        // PulseAudio reports exactly two buffers of latency, not just a lower bound.
        QCOMPARE(probe.output->latencyMs(), 256.0 * 1000.0 * 2 / 48000.0);
    }

    void statistics()
    {
        Probe probe;
        QVERIFY(probe.open());
        QVERIFY(waitForCalls(probe, 40));
        QCOMPARE(probe.gapAtFirst.load(), 0.0);
        QVERIFY(probe.gapAtSecond.load() > 0.0);
        AudioOutput::Stats s = probe.output->stats();
        QVERIFY(s.buffers >= 40);
        QVERIFY(s.longestRenderMs > 0);
        QVERIFY(s.longestGapMs >= probe.gapAtSecond.load());

        probe.output->close();
        s = probe.output->stats();
        // resetStats clears only the two maxima; the buffer count and last frame count stay as
        // they were.
        probe.output->resetStats();
        const AudioOutput::Stats reset = probe.output->stats();
        QCOMPARE(reset.buffers, s.buffers);
        QCOMPARE(reset.lastFrames, s.lastFrames);
        QCOMPARE(reset.longestRenderMs, 0.0);
        QCOMPARE(reset.longestGapMs, 0.0);

        // Names and rate survive the close; a new open counts from zero.
        QCOMPARE(probe.output->sampleRate(), 48000u);
        QCOMPARE(probe.output->backendName(), std::string("PulseAudio"));
        // Latency drops to 0 on close, while rate and backend name remain.
        QCOMPARE(probe.output->latencyMs(), 0.0);
        QVERIFY(probe.open());
        // A new open counts buffers from zero, so the total is lower than before the close.
        QVERIFY(probe.output->stats().buffers < s.buffers);
        QCOMPARE(probe.reports.load(), 0);
    }

    void reopenWhileOpen()
    {
        Probe probe;
        QVERIFY(probe.open());
        QVERIFY(waitForCalls(probe, 5));
        // Opening an output that is already open succeeds, and callbacks keep coming without any
        // report.
        QVERIFY(probe.open());
        const int before = probe.calls;
        QVERIFY(waitForCalls(probe, before + 5));
        QCOMPARE(probe.reports.load(), 0);
    }

    // ALSA reports the underrun through the error callback; the stream recovers by itself.
    void underrunIsNotAStop_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("PulseAudio") << "PulseAudio";
        QTest::newRow("ALSA") << "ALSA";
    }

    void underrunIsNotAStop()
    {
        QFETCH(QString, backend);
        Probe probe;
        probe.stallAt = 10;
        probe.output->setBackends({backend.toStdString()});
        QVERIFY(probe.open());
        QVERIFY(waitForCalls(probe, 60));
        QCOMPARE(probe.reports.load(), 0);
        QVERIFY(probe.output->stats().longestGapMs >= 250);
    }

    void noServer_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("any") << QString();
        QTest::newRow("PulseAudio") << "PulseAudio";
        QTest::newRow("ALSA") << "ALSA";
    }

    void noServer()
    {
        QFETCH(QString, backend);
        PulseServer none; // variables point at a folder where no server runs
        Probe probe;
        if (!backend.isEmpty())
            probe.output->setBackends({backend.toStdString()});
        std::string error;
        QVERIFY(!probe.open(error));
        // Every row, including the default backend choice, gives this same text, and noDevice is
        // set.
        QCOMPARE(QString::fromStdString(error), QStringLiteral("No audio output device"));
        QVERIFY(probe.output->noDevice());
        QVERIFY(!probe.output->isOpen());
        QCOMPARE(probe.output->latencyMs(), 0.0);
    }

    // ALSA's start failure arrives through the library's error callback on this thread, not as
    // an exception: it is still the open's failure, with its text, and nothing keeps running.
    void startFailure()
    {
        PulseServer server;
        QVERIFY(server.start());
        Probe probe;
        probe.output->setBackends({"ALSA"});
        std::string error;
        // Set only around this open, and both flags are cleared at once so later opens on this
        // thread see real states.
        g_failAlsaStart = true;
        const bool opened = probe.open(error);
        g_failAlsaStart = false;
        t_stateFaked = false;
        QVERIFY(!opened);
        QVERIFY2(error.find("startStream") != std::string::npos, error.c_str());
        // noDevice stays false, which tells a refused start apart from having no device.
        QVERIFY(!probe.output->noDevice());
        QVERIFY(!probe.output->isOpen());
        // Gives any stray stream thread time to call back; none may.
        QTest::qWait(100);
        QCOMPARE(probe.calls.load(), 0);
        QCOMPARE(probe.reports.load(), 0);

        // Nothing of the failed attempt is left behind.
        QVERIFY(probe.open());
        QVERIFY(waitForCalls(probe, 5));
    }

    // The stream thread asks for real-time scheduling unless told not to, and says what it got.
    void scheduling()
    {
        PulseServer server;
        QVERIFY(server.start());
        for (const bool realtime : {false, true}) {
            Probe probe;
            probe.output->setRealtime(realtime);
            QVERIFY(probe.open());
            QVERIFY(waitForCalls(probe, 3));
            const int priority = probe.output->realtimePriority();
            if (!realtime)
                QCOMPARE(priority, 0);
            else
                QVERIFY2(priority >= 0 && priority <= 40, qPrintable(QString::number(priority)));
        }
    }

    void serverKilled_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("PulseAudio") << "PulseAudio";
        QTest::newRow("ALSA") << "ALSA";
    }

    // One report, a quiet audio thread, and a clean close after the server dies.
    void serverKilled()
    {
        QFETCH(QString, backend);
        PulseServer server;
        QVERIFY(server.start());
        Probe probe;
        probe.output->setBackends({backend.toStdString()});
        QVERIFY(probe.open());
        QVERIFY(waitForCalls(probe, 10));
        // Kills the server under a running stream; the report must then arrive within 5 s.
        QVERIFY(server.stop());
        QTRY_COMPARE_WITH_TIMEOUT(probe.reports.load(), 1, 5000);
        QCOMPARE(probe.lastReport(), std::string(g_stopText));
        // The output stays open after the report until close is called.
        QVERIFY(probe.output->isOpen());
        const int calls = probe.calls;
        QTest::qWait(300);
        // At most one callback, one already under way, may run after the report.
        QVERIFY2(probe.calls - calls <= 1, qPrintable(QString::number(probe.calls - calls)));
        QCOMPARE(probe.reports.load(), 1);
        probe.output->close();
        QVERIFY(!probe.output->isOpen());
        QCOMPARE(probe.reports.load(), 1);

        // The same object opens again once a server is back.
        QVERIFY(server.start());
        QVERIFY(probe.open());
        QVERIFY(waitForCalls(probe, probe.calls + 5));
    }

    void otherRates_data()
    {
        QTest::addColumn<unsigned>("sinkRate");
        QTest::addColumn<unsigned>("openedRate");
        QTest::newRow("44100") << 44100u << 44100u;
        QTest::newRow("96000") << 96000u << 96000u;
        // 192000 is not a usable rate, so the output opens at 48000 instead.
        QTest::newRow("192000 falls back") << 192000u << 48000u;
    }

    void otherRates()
    {
        QFETCH(unsigned, sinkRate);
        QFETCH(unsigned, openedRate);
        PulseServer server;
        QVERIFY(server.start(sinkRate));
        Probe probe;
        QVERIFY(probe.open());
        QCOMPARE(probe.output->sampleRate(), openedRate);
        // At 44100 this is 2 × 256 × 1000 / 44100 ≈ 11.61 ms.
        QCOMPARE(probe.output->latencyMs(), 256.0 * 1000.0 * 2 / double(openedRate));
        QVERIFY(waitForCalls(probe, 5));
    }
};

// No widgets are needed; QTRY_COMPARE and qWait still spin an event loop.
QTEST_GUILESS_MAIN(TestAudioOutput)
#include "tst_audio_output.moc"
