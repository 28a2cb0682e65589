// Recording figures.
//
// Loop timing: the looper plays a take of short notes through the synthesizer's sequencer
// while the engine renders into a private PulseAudio null sink. Each note's scheduled time
// on the sequencer's clock (milliseconds of rendered samples) is set against the sample at
// which the synthesizer's output first leaves silence, found by interposing
// fluid_synth_write_float in this executable. The baseline is the audio period of the same
// run: a note can only start at a buffer the synthesizer renders.
//
// Capture: 30 minutes of dense playing appended to the capture buffer, its memory then and
// at its fullest; the time an append takes beside a plain vector's push_back.
#include "audio/ControlMap.h"
#include "audio/Engine.h"
#include "audio/Looper.h"
#include "audio/Synth.h"
#include "core/CaptureBuffer.h"

#include "PulseHelpers.h"
#include "SoundFontWriter.h"

#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

using kal::core::PlayedEvent;

namespace {

constexpr int64_t g_ms = 1'000'000;
constexpr int g_notes = 32;
constexpr int64_t g_loopMs = 4000;
constexpr int g_passes = 4;

// The synthesizer whose rendering is watched, its frames so far and the onsets found.
std::atomic<fluid_synth_t *> g_watched{nullptr};
std::mutex g_onsetsMutex;
std::vector<int64_t> g_onsets; // frames
int64_t g_frames = 0;
int64_t g_silentFor = 1 << 20;

} // namespace

// Renders as the library does, then notes every frame where silence ends.
extern "C" int fluid_synth_write_float(fluid_synth_t *synth, int len, void *lout, int loff,
                                       int lincr, void *rout, int roff, int rincr)
{
    using Write = int (*)(fluid_synth_t *, int, void *, int, int, void *, int, int);
    static const auto real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "fluid_synth_write_float"));
    const int result = real ? real(synth, len, lout, loff, lincr, rout, roff, rincr) : -1;
    if (synth != g_watched.load(std::memory_order_acquire))
        return result;
    const auto *left = static_cast<const float *>(lout);
    std::lock_guard<std::mutex> lock(g_onsetsMutex);
    for (int i = 0; i < len; ++i) {
        const bool sounding = std::fabs(left[loff + i * lincr]) > 1e-5f;
        // A note follows at least 20 ms of silence; anything nearer is the same note.
        if (sounding && g_silentFor > 48 * 20)
            g_onsets.push_back(g_frames + i);
        g_silentFor = sounding ? 0 : g_silentFor + 1;
    }
    g_frames += len;
    return result;
}

namespace {

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(std::max(ms, 0), &loop, &QEventLoop::quit);
    loop.exec();
}

double at(std::vector<double> values, double fraction)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size() - 1) + 0.5))];
}

void BM_LoopTiming(benchmark::State &state)
{
    kal::test::PulseServer server(QDir::tempPath());
    if (!server.start(48000)) {
        state.SkipWithError("no PulseAudio test server");
        return;
    }
    QTemporaryDir dir;
    const QString bank = dir.filePath(QStringLiteral("sine.sf2"));
    kal::test::writeFile(bank, kal::test::soundFont({{"Sine", 0, 0}, {"Kit", 128, 0}}));
    qputenv("KALIMBROSIA_SOUNDS", QFile::encodeName(bank));
    kal::audio::Engine engine;
    engine.start();
    if (engine.state() != kal::audio::Engine::Ready) {
        state.SkipWithError("the engine is not ready");
        return;
    }
    // No reverb or chorus tail between the notes, so that each note starts from silence.
    engine.setLevel(kal::audio::Engine::Reverb, 0);
    engine.setLevel(kal::audio::Engine::Chorus, 0);
    kal::audio::Looper looper(&engine);
    kal::audio::Synth *synth = engine.synthesizer();
    // Nor an envelope's delay and attack (a millisecond each at the format's shortest): the
    // note's first rendered sample is where the synthesizer started it.
    const int channel = kal::audio::controls::g_loopChannels[0].keys;
    fluid_synth_set_gen(synth->fluidSynth(), channel, GEN_VOLENVDELAY, -32768.0f + 12000.0f);
    fluid_synth_set_gen(synth->fluidSynth(), channel, GEN_VOLENVATTACK, -32768.0f + 12000.0f);
    const double rate = synth->sampleRate();
    const double periodMs = 256 * 1000.0 / rate;

    std::vector<double> lateMs;
    for (auto _ : state) {
        // A take recorded just now: a note every 125 ms, 60 ms long.
        const int64_t now = kal::core::monotonicNs();
        const int64_t start = now - g_loopMs * g_ms;
        looper.record(start);
        for (int n = 0; n < g_notes; ++n) {
            const int64_t on = start + (10 + n * g_loopMs / g_notes) * g_ms;
            looper.played({on, PlayedEvent::Key, uint8_t(60 + n % 12), 100, 0});
            looper.played({on + 60 * g_ms, PlayedEvent::Key, uint8_t(60 + n % 12), 0, 0});
        }
        {
            std::lock_guard<std::mutex> lock(g_onsetsMutex);
            g_onsets.clear();
        }
        g_watched.store(synth->fluidSynth(), std::memory_order_release);
        // The loop starts at the sequencer's time of the press; read on both sides of it, the
        // same value is that time exactly.
        const int64_t before = int64_t(fluid_sequencer_get_tick(synth->sequencer()));
        looper.play(kal::core::monotonicNs());
        const int64_t after = int64_t(fluid_sequencer_get_tick(synth->sequencer()));
        runFor(int(g_passes * g_loopMs + 500));
        looper.stop(kal::core::monotonicNs());
        looper.stop(kal::core::monotonicNs());
        g_watched.store(nullptr);

        std::vector<int64_t> onsets;
        {
            std::lock_guard<std::mutex> lock(g_onsetsMutex);
            onsets = g_onsets;
        }
        if (before != after)
            continue; // a buffer was rendered during the press: its time is not known exactly
        const int64_t passStart = before;
        // Each scheduled note against the onset nearest to it (the notes are 125 ms apart).
        for (int pass = 0; pass < g_passes; ++pass) {
            for (int n = 0; n < g_notes; ++n) {
                const int64_t tick = passStart + pass * g_loopMs + 10 + n * g_loopMs / g_notes;
                const double frame = double(tick) * rate / 1000.0;
                const auto it = std::lower_bound(onsets.begin(), onsets.end(),
                                                 int64_t(std::floor(frame - 50 * rate / 1000.0)));
                if (it != onsets.end() && std::fabs(double(*it) - frame) < 50 * rate / 1000.0)
                    lateMs.push_back((double(*it) - frame) * 1000.0 / rate);
            }
        }
    }
    // Early or late alike count: the distance between schedule and sound.
    std::vector<double> offMs;
    for (double late : lateMs)
        offMs.push_back(std::fabs(late));
    const double median = at(offMs, 0.5);
    const double p99 = at(offMs, 0.99);
    state.counters["notes"] = double(lateMs.size());
    state.counters["notes_expected"] = double(g_notes * g_passes) * double(state.iterations());
    state.counters["signed_min_ms"] = at(lateMs, 0.0);
    state.counters["signed_max_ms"] = at(lateMs, 1.0);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["period_ms"] = periodMs;
    state.counters["p99_per_period"] = p99 / periodMs;
    state.counters["median_per_1ms"] = median;
}
BENCHMARK(BM_LoopTiming)->Iterations(2)->Unit(benchmark::kMillisecond);

// Dense playing: 16 notes a second (press and release), 4 pad hits a second, the pedal every
// two seconds, and both strips moving all the time (100 messages a second each).
constexpr int g_eventsPerSecond = 32 + 8 + 1 + 200;

void BM_CaptureThirtyMinutes(benchmark::State &state)
{
    const int64_t events = int64_t(g_eventsPerSecond) * 30 * 60;
    size_t used = 0;
    size_t kept = 0;
    for (auto _ : state) {
        kal::core::CaptureBuffer buffer;
        for (int64_t i = 0; i < events; ++i) {
            const int64_t t = i * 1'000'000'000 / g_eventsPerSecond;
            const auto kind = i % 6 == 0   ? PlayedEvent::Key
                              : i % 6 == 1 ? PlayedEvent::Bend
                                           : PlayedEvent::Control;
            buffer.append({t, kind, uint8_t(i % 128), uint8_t(i % 2 ? 90 : 0), int16_t(i % 8000)});
        }
        used = buffer.bytesUsed();
        kept = buffer.size();
        benchmark::DoNotOptimize(buffer.at(kept - 1));
    }
    const double mib = 1024.0 * 1024.0;
    const double full = double(kal::core::CaptureBuffer::DefaultCapacity * sizeof(PlayedEvent))
                        / mib;
    state.counters["events"] = double(events);
    state.counters["kept"] = double(kept);
    state.counters["used_MiB"] = double(used) / mib;
    state.counters["fullest_MiB"] = full;
    state.counters["used_per_fullest"] = double(used) / mib / full;
    state.counters["minutes_at_fullest"] = double(kal::core::CaptureBuffer::DefaultCapacity)
                                           / g_eventsPerSecond / 60.0;
}
BENCHMARK(BM_CaptureThirtyMinutes)->Iterations(3)->Unit(benchmark::kMillisecond);

// One append against a plain vector's push_back (which reallocates and copies as it grows):
// the baseline of the same run.
void BM_CaptureAppend(benchmark::State &state)
{
    const bool vector = state.range(0) == 0;
    kal::core::CaptureBuffer buffer;
    std::vector<PlayedEvent> plain;
    int64_t i = 0;
    for (auto _ : state) {
        const PlayedEvent e{i, PlayedEvent::Key, uint8_t(i & 0x7F), 100, 0};
        if (vector)
            plain.push_back(e);
        else
            buffer.append(e);
        ++i;
        if (plain.size() > kal::core::CaptureBuffer::DefaultCapacity)
            plain.clear();
    }
    benchmark::DoNotOptimize(plain.data());
    benchmark::DoNotOptimize(&buffer);
}
BENCHMARK(BM_CaptureAppend)->ArgName("capture")->Arg(0)->Arg(1);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QCoreApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settings;
    QCoreApplication::setOrganizationName(QStringLiteral("Kalimbrosia"));
    QCoreApplication::setApplicationName(QStringLiteral("Kalimbrosia"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
