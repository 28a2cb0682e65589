// Latency figures, each against a baseline of the same run: key to sound through the program's
// engine against a bare synthesizer and stream of the same size (onsets found in the server's
// monitor), onset jitter with steady timing off and on, missing buffers per minute against a
// bare stream on PulseAudio and on PipeWire, and the lowest safe period the search finds here.
#include "audio/AudioOutput.h"
#include "audio/Engine.h"
#include "audio/LatencyProbe.h"
#include "audio/Synth.h"

#include "PulseHelpers.h"
#include "SoundFontWriter.h"

#include <fluidsynth.h>
#include <pulse/simple.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

using kal::audio::AudioOutput;
using kal::audio::Engine;
using kal::audio::OutputChoice;
using kal::audio::Synth;

namespace {

constexpr unsigned g_rate = 48000;
constexpr unsigned g_chunk = 32;
constexpr int g_presses = 40;
// Absolute level a left-channel sample must exceed before onsetAfter counts it as sound.
constexpr float g_threshold = 0.02f;

// Key stamps and chunk arrival stamps both come from this monotonic clock, so subtracting one from
// the other gives a real interval.
int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The sink's monitor, read in small chunks on a thread of its own: every left sample, and for
// each chunk the time it was handed over.
class Monitor
{
public:
    // The record stream runs at g_rate in stereo float. The reader thread starts only when the
    // stream opened, so with no stream there is no thread to join, and ok() reports false.
    Monitor()
    {
        const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, g_rate, 2};
        pa_buffer_attr attr{};
        // A maxlength of -1 leaves the maximum to the server. fragsize of g_chunk * 8 bytes is one
        // chunk: 32 frames × 2 channels × 4 bytes = 256 bytes, about 0.67 ms at 48000.
        attr.maxlength = uint32_t(-1);
        attr.fragsize = g_chunk * 8;
        int error = 0;
        m_stream = pa_simple_new(nullptr, "kalimbrosia-bench", PA_STREAM_RECORD, "kal.monitor",
                                 "monitor", &spec, nullptr, &attr, &error);
        if (m_stream)
            m_thread = std::thread([this] { read(); });
    }
    // m_running is cleared before the join so read leaves its loop once its current read returns.
    // The stream is freed only after the thread is gone, because that thread reads from it.
    ~Monitor()
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
        if (m_stream)
            pa_simple_free(m_stream);
    }
    bool ok() const { return m_stream != nullptr; }

    // Wall time of a frame: the earliest any chunk could have been handed over, which takes
    // the reader's own delays out (the lower envelope of arrival minus position).
    int64_t frameNs(size_t frame) const
    {
        // Each record pairs the sample count at the end of a chunk with that chunk's arrival time.
        // Arrival minus the duration of those frames estimates when frame 0 was handed over, and
        // the minimum over all records becomes base. For example, a record (480, t) gives t − 10
        // ms.
        int64_t base = INT64_MAX;
        for (const auto &[end, ns] : m_reads)
            base = std::min(base, ns - int64_t(double(end) * 1e9 / g_rate));
        return base + int64_t(double(frame) * 1e9 / g_rate);
    }
    // First frame at or after `from` louder than the threshold; -1 when none.
    long onsetAfter(size_t from) const
    {
        // m_samples holds one left sample per frame, so the index found here is also the frame
        // number.
        for (size_t i = from; i < m_samples.size(); ++i) {
            if (std::fabs(m_samples[i]) > g_threshold)
                return long(i);
        }
        return -1;
    }
    // This inverts frameNs using the same base. Times at or before base clamp to frame 0. For
    // example, 10 ms after base gives 0.01 × 48000 = frame 480.
    size_t frameAt(int64_t ns) const
    {
        int64_t base = INT64_MAX;
        for (const auto &[end, t] : m_reads)
            base = std::min(base, t - int64_t(double(end) * 1e9 / g_rate));
        return ns <= base ? 0 : size_t(double(ns - base) * g_rate / 1e9);
    }
    // The reader appends to m_samples and m_reads without a lock. pressKeys therefore calls this
    // before any lookup, so the lookups run only after the join. The destructor's repeat of these
    // steps then finds nothing to join.
    void stop()
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    // Each pass blocks until one chunk arrives and stamps it as soon as it is handed over. It
    // keeps only the even indices of the interleaved stereo data, which are the left channel. A
    // failed read ends the thread.
    void read()
    {
        std::vector<float> chunk(g_chunk * 2);
        int error = 0;
        while (m_running) {
            if (pa_simple_read(m_stream, chunk.data(), chunk.size() * sizeof(float), &error) < 0)
                return;
            const int64_t t = nowNs();
            for (unsigned i = 0; i < g_chunk; ++i)
                m_samples.push_back(chunk[2 * i]);
            m_reads.emplace_back(m_samples.size(), t);
        }
    }

    pa_simple *m_stream = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_running{true};
    std::vector<float> m_samples;
    std::vector<std::pair<size_t, int64_t>> m_reads;
};

// Latencies are in milliseconds, one for each press whose onset was found. lost counts the presses
// that had no sample above the threshold after them.
struct Onsets {
    std::vector<double> ms; // key to onset, per press found
    int lost = 0;
};

// Presses a key g_presses times at uneven moments through `press` / `release` while the
// monitor records, then finds each onset.
template <typename Press, typename Release>
Onsets pressKeys(Press press, Release release)
{
    // The monitor starts before the first press so that the recording covers every press. If it
    // cannot open, an empty Onsets is returned, with no latencies and zero lost.
    Monitor monitor;
    if (!monitor.ok())
        return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The fixed seed gives every path the same sequence of gaps between 60 and 110 ms, so the
    // paths are compared on identical timing.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> gapUs(60000, 110000);
    std::vector<int64_t> keys;
    for (int i = 0; i < g_presses; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(gapUs(random)));
        // The stamp is taken before press() runs, so the latency includes the time of the press
        // call itself.
        keys.push_back(nowNs());
        press();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        release();
    }
    // The tail after the last press lets its onset reach the monitor before recording stops.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    monitor.stop();
    Onsets result;
    for (int64_t key : keys) {
        // The search starts at the frame that matches the key's time, so each press takes the
        // first loud sample at or after that frame.
        const long onset = monitor.onsetAfter(monitor.frameAt(key));
        if (onset < 0) {
            ++result.lost;
            continue;
        }
        // The onset frame is turned back into wall time, and the key time is subtracted from it.
        // Dividing nanoseconds by 1e6 gives milliseconds.
        result.ms.push_back(double(monitor.frameNs(size_t(onset)) - key) / 1e6);
    }
    return result;
}

// Nearest rank on a sorted copy, at index round(p × (n − 1)). With n = 40, p = 0.5 gives 19.5 +
// 0.5, which is index 20, and p = 0.99 gives 38.61 + 0.5, which is index 39, the last. Empty input
// gives NaN, which prints as nan.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// A bare synthesizer and stream: the library's own render in the callback, the key straight
// to the library.
Onsets bareOnsets(const std::string &bank, unsigned period)
{
    // The synthesizer runs at the monitor's rate. A sound font that fails to load gives an empty
    // result.
    Synth synth(g_rate);
    std::string error;
    if (!synth.load(bank, error))
        return {};
    fluid_synth_t *fs = synth.fluidSynth();
    AudioOutput output(
        [fs](float *out, unsigned frames) {
            // Left and right are written into the same buffer, at offsets 0 and 1 with a stride of
            // 2, which fills the interleaved stereo frames.
            fluid_synth_write_float(fs, int(frames), out, 0, 2, out, 1, 2);
        },
        [](const std::string &) {});
    OutputChoice choice;
    choice.periodFrames = period;
    if (!output.open(error, choice))
        return {};
    // Note 69 at velocity 127 on channel 0 goes straight to the library, with no engine thread in
    // between.
    return pressKeys([fs] { fluid_synth_noteon(fs, 0, 69, 127); },
                     [fs] { fluid_synth_noteoff(fs, 0, 69); });
}

// The program's engine, the key through its input-thread path.
Onsets engineOnsets(unsigned period, bool steady)
{
    Engine engine;
    OutputChoice choice;
    choice.periodFrames = period;
    choice.steadyTiming = steady;
    engine.setOutputChoice(choice);
    engine.start();
    if (engine.state() != Engine::Ready)
        return {};
    // Reverb is at 0 and master is at full, the same for both engine runs.
    engine.setLevel(Engine::Reverb, 0);
    engine.setLevel(Engine::Master, 127);
    // The release is liveKey with velocity 0.
    return pressKeys([&engine] { engine.liveKey(69, 127); }, [&engine] { engine.liveKey(69, 0); });
}

void keyToSound(const std::string &bank)
{
    std::printf("\nkey to sound on the PulseAudio null sink (monitor onsets, %d presses each), "
                "ms: median, p1, p99; ratio of medians against the bare synthesizer + stream\n",
                g_presses);
    std::printf("  %-6s %-28s %8s %8s %8s %10s %6s %8s\n", "period", "path", "median", "p1", "p99",
                "p99-p1", "lost", "ratio");
    // For each period, the three paths run one after another on the same server, so every ratio
    // compares runs with one setting.
    for (unsigned period : {64u, 128u, 256u}) {
        const Onsets bare = bareOnsets(bank, period);
        const Onsets off = engineOnsets(period, false);
        const Onsets on = engineOnsets(period, true);
        // base is the bare path's median. The ratio column divides each path's median by it, so
        // the bare row prints 1.00 when it found any onsets.
        const double base = percentile(bare.ms, 0.5);
        const struct {
            const char *name;
            const Onsets *o;
        } rows[] = {{"bare synthesizer + stream", &bare},
                    {"program, steady timing off", &off},
                    {"program, steady timing on", &on}};
        for (const auto &row : rows) {
            const double p1 = percentile(row.o->ms, 0.01);
            const double p99 = percentile(row.o->ms, 0.99);
            std::printf("  %-6u %-28s %8.2f %8.2f %8.2f %10.2f %6d %8.2f\n", period, row.name,
                        percentile(row.o->ms, 0.5), p1, p99, p99 - p1, row.o->lost,
                        percentile(row.o->ms, 0.5) / base);
        }
        // Jitter is the p1 to p99 spread. A printed ratio below 1 means the spread with steady
        // timing on was narrower than with it off.
        const double jitterOff = percentile(off.ms, 0.99) - percentile(off.ms, 0.01);
        const double jitterOn = percentile(on.ms, 0.99) - percentile(on.ms, 0.01);
        std::printf("  %-6u onset jitter p99-p1, steady on / off: %.2f\n", period,
                    jitterOn / jitterOff);
    }
}

// Alternating runs of a bare stream and 16 voices with the effects, of the same size.
void missingBuffers(const char *server, const std::string &bank)
{
    // Each round runs a bare stream and then a loaded one of the same period, so both kinds share
    // each stretch of time.
    constexpr int rounds = 3;
    constexpr double seconds = 8;
    OutputChoice choice;
    choice.periodFrames = 256;
    double bareMissing = 0, loadedMissing = 0, minutes = 0;
    for (int round = 0; round < rounds; ++round) {
        const kal::audio::StreamMeasure bare = kal::audio::measureStream(choice, false, bank,
                                                                         seconds);
        const kal::audio::StreamMeasure loaded = kal::audio::measureStream(choice, true, bank,
                                                                           seconds);
        // A failure to open in any round prints both error strings and returns. Counts from
        // earlier rounds are dropped.
        if (!bare.opened || !loaded.opened) {
            std::printf("  %s: cannot open (%s%s)\n", server, bare.error.c_str(),
                        loaded.error.c_str());
            return;
        }
        bareMissing += double(bare.missing());
        loadedMissing += double(loaded.missing());
        // Three rounds of 8 s give 0.4 minutes. For example, 2 missing buffers in total prints 5.0
        // per minute.
        minutes += seconds / 60.0;
    }
    // The ratio is loaded over bare. When bare had none, it is infinity if loaded had any, and 1
    // otherwise.
    std::printf("  %-10s 256 x 2: bare %.1f, 16 voices %.1f missing buffers per minute; "
                "ratio %.2f\n",
                server, bareMissing / minutes, loadedMissing / minutes,
                bareMissing > 0 ? loadedMissing / bareMissing
                                : (loadedMissing > 0 ? INFINITY : 1.0));
}

void probe(const char *server, const std::string &bank)
{
    // The search starts from a default choice. Its callback measures one 3 s stream, loaded or
    // bare as the search asks. Each returned row holds both measures and whether that period
    // holds, and result.chosen is the period the search picked.
    const kal::audio::ProbeResult result = kal::audio::findLowestLatency(
        OutputChoice{}, [&bank](const OutputChoice &c, bool loaded) {
            return kal::audio::measureStream(c, loaded, bank, 3.0);
        });
    std::printf("  %s:\n", server);
    for (const kal::audio::ProbeRow &row : result.rows)
        std::printf("    %4u frames: 16 voices %llu of %llu missing, %llu late; bare %llu "
                    "missing, %llu late; obtained %.1f ms; %s\n",
                    row.periodFrames, (unsigned long long)row.loaded.missing(),
                    (unsigned long long)row.loaded.expected, (unsigned long long)row.loaded.late,
                    (unsigned long long)row.bare.missing(), (unsigned long long)row.bare.late,
                    row.loaded.obtainedMs, row.holds ? "holds" : "does not hold");
    std::printf("    chosen: %u frames\n", result.chosen);
}

// The private PipeWire of the tests, in a folder of its own, for the time of one call.
template <typename Run>
void onPipeWire(const QString &script, Run run)
{
    // The folder is new for each call and is removed when dir leaves scope, after the server has
    // been stopped.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/pipewire-XXXXXX"));
    const QString d = dir.path();
    // The two variables are saved so that code after run talks to the same server as it did
    // before.
    const QByteArray saved = qgetenv("PULSE_SERVER");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    // When the script's start step exits non-zero, run is skipped and the environment is left
    // unchanged.
    if (QProcess::execute(QStringLiteral("sh"), {script, QStringLiteral("start"), d}) != 0) {
        std::printf("  PipeWire: the server did not start\n");
        return;
    }
    // Client streams opened inside run connect to the socket under this folder.
    qputenv("PULSE_SERVER", QFile::encodeName("unix:" + d + "/run/pulse/native"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(d + "/run"));
    run();
    QProcess::execute(QStringLiteral("sh"), {script, QStringLiteral("stop"), d});
    qputenv("PULSE_SERVER", saved);
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // User-scope QSettings now read and write under the temporary folder instead of the user's own
    // location.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Kalimbrosia"));
    QCoreApplication::setApplicationName(QStringLiteral("KalimbrosiaBench"));
    // The one-preset sine sound font is written into the same folder. Its path is exported and
    // also passed directly to the bare path.
    const QString bankFile = dir.filePath(QStringLiteral("sine.sf2"));
    if (!kal::test::writeFile(bankFile, kal::test::soundFont({{"Sine", 0, 0}})))
        return 1;
    qputenv("KALIMBROSIA_SOUNDS", QFile::encodeName(bankFile));
    const std::string sine = bankFile.toStdString();
    // The missing-buffer and probe sections use this system sound font rather than the sine one.
    const std::string gm = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    const QString pipewireScript = QStringLiteral(KAL_PIPEWIRE_SCRIPT_PATH);

    kal::test::PulseServer pulse(QDir::tempPath());
    if (!pulse.start()) {
        std::printf("the PulseAudio server did not start\n");
        return 1;
    }
    keyToSound(sine);
    // --key-to-sound ends the run after the first table.
    if (argc > 1 && std::string(argv[1]) == "--key-to-sound")
        return 0;

    std::printf("\nmissing buffers per minute, %d alternating runs of 8 s, against a bare stream "
                "of the same size:\n",
                3);
    missingBuffers("PulseAudio", gm);
    onPipeWire(pipewireScript, [&] { missingBuffers("PipeWire", gm); });

    std::printf("\nthe search for the lowest safe period (3 s per stream, 16 voices with reverb "
                "and chorus against a bare stream):\n");
    probe("PulseAudio", gm);
    onPipeWire(pipewireScript, [&] { probe("PipeWire (pipewire-pulse)", gm); });
    pulse.stop();
    return 0;
}
