// Sound engine figures: render overhead against the bare library call, bank loading, the
// output's timing over a 10 s run on a private PulseAudio null sink, and the stream thread's
// gaps at normal and real-time priority under a full CPU load.
#include "audio/AudioOutput.h"
#include "audio/Synth.h"

#include "PulseHelpers.h"
#include "SoundFontWriter.h"

#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <QProcess>

#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using kal::audio::AudioOutput;
using kal::audio::Synth;

namespace {

constexpr unsigned g_frames = 256;
constexpr double g_rate = 48000;
const char *const g_timgm = "/usr/share/sounds/sf2/TimGM6mb.sf2";
const char *const g_fluidr3 = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// Returns null after printing the load error, so each caller must check it: main exits with 1, and
// the two PulseAudio runs print a notice and return.
std::unique_ptr<Synth> loadedSynth(const char *path)
{
    // Each synthesizer renders at this fixed rate, so one 256-frame buffer lasts 1000 × 256 /
    // 48000 ≈ 5.33 ms; every stereo buffer here holds g_frames × 2 interleaved floats.
    auto synth = std::make_unique<Synth>(g_rate);
    std::string error;
    if (!synth->load(path, error)) {
        std::fprintf(stderr, "cannot load %s: %s\n", path, error.c_str());
        return nullptr;
    }
    return synth;
}

// Holds organ notes (looped, never decaying) until at least voices voices sound.
int holdVoices(Synth &synth, int voices)
{
    synth.select(0, {0, 16, {}});
    fluid_synth_t *fs = synth.fluidSynth();
    // Keys climb from 36 until the active voice count reaches the target or key 127 is passed, so
    // the result can fall short of voices or overshoot it when one note starts several voices;
    // keys from 100 up go to channel 1.
    for (int key = 36; key < 128 && fluid_synth_get_active_voice_count(fs) < voices; ++key)
        synth.noteOn(key < 100 ? 0 : 1, key, 80);
    std::vector<float> warm(g_frames * 2);
    // Fifty buffers (12800 frames, about 0.27 s) are rendered before the count is read, so the
    // returned figure is what was sounding after warm-up; main stores it as Case::sounding.
    for (int i = 0; i < 50; ++i)
        synth.render(warm.data(), g_frames);
    return fluid_synth_get_active_voice_count(fs);
}

double aboveThreshold(Synth &synth)
{
    std::vector<float> buffer(g_frames * 2);
    size_t above = 0, total = 0;
    // Measures the bare library output over 200 buffers and returns the fraction of samples whose
    // magnitude, scaled by the synth's own gain, exceeds 0.8.
    for (int i = 0; i < 200; ++i) {
        // Left samples go to offset 0 and right to offset 1, both with stride 2, which makes one
        // interleaved stereo buffer like render produces.
        fluid_synth_write_float(synth.fluidSynth(), int(g_frames), buffer.data(), 0, 2,
                                buffer.data(), 1, 2);
        for (float x : buffer)
            above += std::fabs(x * synth.gain()) > 0.8f;
        total += buffer.size();
    }
    return double(above) / double(total);
}

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // VmRSS is given in kB; stol skips the spaces after the prefix and stops at " kB". Returns
        // -1 if the line is absent.
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

double threadCpuUs()
{
    timespec t{};
    // Thread CPU time, not wall time, so time this thread spends preempted on a loaded machine is
    // not counted in the per-buffer figures.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

double median(std::vector<double> v)
{
    // Takes a copy, so the caller's data is not reordered. The vector must be non-empty; with an
    // even size it returns the upper middle value, e.g. index 2000 of 4000.
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The bare library call and render on the same synthesizer, interleaved buffer by buffer so that
// both see the same load on a shared machine; medians of the per-buffer CPU times.
struct Paired {
    double bareUs = 0;
    double renderUs = 0;
};

Paired paired(Synth &synth, int rounds)
{
    std::vector<float> out(g_frames * 2);
    std::vector<double> bare, render;
    for (int i = 0; i < rounds; ++i) {
        for (int pass = 0; pass < 2; ++pass) {
            // Alternates which call goes first: i = 0 renders then calls the library, i = 1 does
            // the reverse, so neither call always runs right after the other.
            const bool renderNow = (pass == 0) == (i % 2 == 0);
            const double t0 = threadCpuUs();
            if (renderNow)
                synth.render(out.data(), g_frames);
            else
                fluid_synth_write_float(synth.fluidSynth(), int(g_frames), out.data(), 0, 2,
                                        out.data(), 1, 2);
            benchmark::DoNotOptimize(out.data());
            (renderNow ? render : bare).push_back(threadCpuUs() - t0);
        }
    }
    // Each vector holds exactly rounds samples, one per call kind per round.
    return {median(bare), median(render)};
}

struct Case {
    const char *label;
    int voices;
    // Owned here; main's registered benchmarks hold the raw pointer, so cases must outlive
    // RunSpecifiedBenchmarks and the paired runs, which they do by living to the end of main.
    std::unique_ptr<Synth> synth;
    int sounding = 0;
    double above = 0;
};

void softLimitAllAbove(benchmark::State &state)
{
    // Refilled from a copy each time (a 2 KB copy, small beside 512 hyperbolic tangents).
    const std::vector<float> loud(g_frames * 2, 0.9f);
    std::vector<float> samples(g_frames * 2);
    for (auto _ : state) {
        // softLimit works in place, so without the refill later iterations would limit
        // already-limited values.
        std::copy(loud.begin(), loud.end(), samples.begin());
        Synth::softLimit(samples.data(), samples.size());
        benchmark::DoNotOptimize(samples.data());
    }
}

void bankLoad(benchmark::State &state, const char *path)
{
    for (auto _ : state) {
        // A fresh synthesizer per iteration, destroyed at the end of the body, so each timing also
        // includes construction and teardown.
        Synth synth(g_rate);
        std::string error;
        if (!synth.load(path, error))
            state.SkipWithError(error.c_str());
    }
}

void printResidentMemory(const char *path)
{
    // Three readings: before construction, after construction, after loading; the bank's share is
    // loaded − created and the synthesizer's is created − before, converted from kB to MB. A
    // failed load prints nothing.
    const long before = residentKb();
    Synth synth(g_rate);
    const long created = residentKb();
    std::string error;
    if (!synth.load(path, error))
        return;
    const long loaded = residentKb();
    std::printf("resident memory of %s: %.1f MB for the bank (%zu sounds, %zu kits), %.1f MB for "
                "the synthesizer\n",
                path, double(loaded - created) / 1024.0, synth.sounds().size(),
                synth.drumKits().size(), double(created - before) / 1024.0);
}

// In a fresh process of its own, so that no earlier allocation hides or inflates the figure.
void residentMemory(const char *path)
{
    QProcess process;
    // Re-runs this binary with --resident-memory, which main handles before benchmark setup; on a
    // timeout after 60 s nothing is printed.
    process.start(QStringLiteral("/proc/self/exe"),
                  {QStringLiteral("--resident-memory"), QString::fromLocal8Bit(path)});
    if (process.waitForFinished(60000))
        std::printf("%s", process.readAllStandardOutput().constData());
}

// 10 s of a 16-voice chord through the output on a private null sink.
void nullSinkRun()
{
    kal::test::PulseServer server(QDir::tempPath());
    if (!server.start()) {
        std::printf("null sink run: the PulseAudio server did not start\n");
        return;
    }
    auto synth = loadedSynth(g_timgm);
    if (synth) {
        holdVoices(*synth, 16);
        // The callback keeps a raw pointer; output is declared after synth, so it is destroyed
        // first and never renders into a freed synthesizer.
        Synth *live = synth.get();
        AudioOutput output([live](float *out, unsigned frames) { live->render(out, frames); },
                           [](const std::string &) {});
        std::string error;
        if (output.open(error, g_frames)) {
            std::this_thread::sleep_for(std::chrono::seconds(10));
            const AudioOutput::Stats s = output.stats();
            std::printf(
                "null sink, 10 s, %s at %u Hz, %.2f ms latency, 16 voices: %llu buffers (%.0f "
                "expected), "
                "last %u frames, longest render %.3f ms, longest gap %.1f ms (period %.2f ms)\n",
                output.backendName().c_str(), output.sampleRate(), output.latencyMs(),
                static_cast<unsigned long long>(s.buffers), 10.0 * output.sampleRate() / g_frames,
                s.lastFrames, s.longestRenderMs, s.longestGapMs,
                1000.0 * g_frames / output.sampleRate());
            output.close();
        } else {
            std::printf("null sink run: %s\n", error.c_str());
        }
    }
}

// Longest gap between buffers and buffers delivered, with the stream thread at normal and at
// real-time priority, while busy threads of this benchmark keep every core loaded. The two
// kinds of run alternate, so both see the same machine.
void schedulingUnderLoad()
{
    kal::test::PulseServer server(QDir::tempPath());
    auto synth = loadedSynth(g_timgm);
    if (!server.start() || !synth) {
        std::printf("scheduling run: no server or bank\n");
        return;
    }
    holdVoices(*synth, 16);
    Synth *live = synth.get();

    std::atomic<bool> loading{true};
    std::vector<std::thread> load;
    // At least two busy threads even if hardware_concurrency reports 0; each spins on a volatile
    // value so the loop is kept, and a relaxed load suffices because the flag only stops it.
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i) {
        load.emplace_back([&loading] {
            volatile double x = 1;
            while (loading.load(std::memory_order_relaxed))
                x = std::sqrt(x + 1.0);
        });
    }

    constexpr int rounds = 3;
    constexpr int seconds = 5;
    std::map<bool, std::vector<double>> gaps;
    std::map<bool, std::vector<double>> shares;
    std::map<bool, int> priority;
    for (int round = 0; round < rounds; ++round) {
        // Each round opens a normal stream then a real-time one, giving three 5-second runs of
        // each kind.
        for (const bool realtime : {false, true}) {
            AudioOutput output([live](float *out, unsigned frames) { live->render(out, frames); },
                               [](const std::string &) {});
            output.setRealtime(realtime);
            std::string error;
            if (!output.open(error, g_frames)) {
                std::printf("scheduling run: %s\n", error.c_str());
                // The busy threads are stopped and joined before returning, since destroying a
                // joinable std::thread calls std::terminate.
                loading = false;
                for (std::thread &t : load)
                    t.join();
                return;
            }
            std::this_thread::sleep_for(std::chrono::seconds(seconds));
            const AudioOutput::Stats s = output.stats();
            gaps[realtime].push_back(s.longestGapMs);
            // Share of expected buffers, e.g. 900 delivered of 937.5 expected at 48000 Hz gives
            // 0.96.
            shares[realtime].push_back(double(s.buffers)
                                       / (seconds * double(output.sampleRate()) / g_frames));
            // Kept from the last run of each kind; a value above zero means real-time priority was
            // granted.
            priority[realtime] = output.realtimePriority();
            output.close();
        }
    }
    loading = false;
    for (std::thread &t : load)
        t.join();

    // Full sort, same middle index as median above; with three runs it is the second-smallest.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf(
        "\nstream thread priority, %zu busy threads on %u cores, %d alternating runs of %d s each, "
        "16 voices, period %.2f ms:\n",
        load.size(), std::thread::hardware_concurrency(), rounds, seconds,
        1000.0 * g_frames / g_rate);
    for (const bool realtime : {false, true}) {
        std::printf("  %-9s (got %s): longest gap per run", realtime ? "real-time" : "normal",
                    priority[realtime] > 0
                        ? ("real-time priority " + std::to_string(priority[realtime])).c_str()
                        : "normal scheduling");
        for (double g : gaps[realtime])
            std::printf(" %.1f", g);
        std::printf(" ms (median %.1f), buffers delivered %.1f %% of expected (median)\n",
                    median(gaps[realtime]), 100 * median(shares[realtime]));
    }
    if (priority[true] <= 0)
        std::printf(
            "  this machine refused real-time scheduling; both runs were at normal priority\n");
    // Below 1 means real-time runs had shorter longest gaps than normal ones.
    std::printf("  longest gap, real-time / normal: %.2f\n",
                median(gaps[true]) / median(gaps[false]));
}

} // namespace

int main(int argc, char **argv)
{
    // Both special modes are checked before benchmark::Initialize, so their flags never reach the
    // benchmark library; --resident-memory is the child started by residentMemory.
    if (argc == 3 && std::string(argv[1]) == "--resident-memory") {
        printResidentMemory(argv[2]);
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--scheduling") {
        schedulingUnderLoad();
        return 0;
    }
    benchmark::Initialize(&argc, argv);

    // Typical: organ notes (looped, steady) from the General MIDI bank at the default master
    // level. Worst: a full-scale square wave at the library's highest gain, so nearly every
    // sample goes through the limiter's hyperbolic tangent.
    QTemporaryDir squareDir;
    // The square bank lives in squareDir, which is removed only when main returns, after all
    // synthesizers have loaded it.
    const QString square = squareDir.filePath(QStringLiteral("square.sf2"));
    if (!kal::test::writeFile(square,
                              kal::test::soundFont({{"Square", 0, 16}}, kal::test::Wave::Square)))
        return 1;
    const std::string squarePath = square.toStdString();
    std::vector<Case> cases;
    // Three voice counts times two labels give six cases; any load failure ends the program with
    // 1.
    for (int voices : {1, 16, 64}) {
        for (const char *label : {"typical", "worst"}) {
            const bool worst = std::string(label) == "worst";
            Case c{label, voices, loadedSynth(worst ? squarePath.c_str() : g_timgm)};
            if (!c.synth)
                return 1;
            // Typical master gain is 90 × 0.9 / 127 ≈ 0.638; the worst case uses gain 1.0 plus a
            // library gain of 10.
            c.synth->setGain(worst ? 1.0f : 90 * 0.9f / 127);
            if (worst)
                fluid_synth_set_gain(c.synth->fluidSynth(), 10.0f);
            c.sounding = holdVoices(*c.synth, voices);
            c.above = aboveThreshold(*c.synth);
            cases.push_back(std::move(c));
        }
    }
    for (Case &c : cases) {
        Synth *synth = c.synth.get();
        const std::string name = std::string(c.label) + "/" + std::to_string(c.voices);
        // Names such as bare/typical/16 and render/worst/64; both benchmarks of a case share one
        // synthesizer and run later in RunSpecifiedBenchmarks.
        benchmark::RegisterBenchmark(("bare/" + name).c_str(), [synth](benchmark::State &state) {
            std::vector<float> out(g_frames * 2);
            for (auto _ : state) {
                fluid_synth_write_float(synth->fluidSynth(), int(g_frames), out.data(), 0, 2,
                                        out.data(), 1, 2);
                benchmark::DoNotOptimize(out.data());
            }
        });
        benchmark::RegisterBenchmark(("render/" + name).c_str(), [synth](benchmark::State &state) {
            std::vector<float> out(g_frames * 2);
            for (auto _ : state) {
                synth->render(out.data(), g_frames);
                benchmark::DoNotOptimize(out.data());
            }
        });
    }
    benchmark::RegisterBenchmark("softLimit/all-above/512", softLimitAllAbove)->Repetitions(7);
    // Bank loads run a fixed 5 or 3 iterations in milliseconds instead of the library's automatic
    // iteration count.
    benchmark::RegisterBenchmark("bankLoad/TimGM6mb", bankLoad, g_timgm)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("bankLoad/FluidR3_GM", bankLoad, g_fluidr3)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);

    benchmark::RunSpecifiedBenchmarks();

    std::printf("\nrender (gain ramp + soft limiter) against fluid_synth_write_float on the same "
                "synthesizer,\n"
                "%u frames at %.0f Hz, interleaved, medians of 4000 buffers each:\n",
                g_frames, g_rate);
    for (Case &c : cases) {
        // Runs after the registered benchmarks on the same held voices, 4000 paired rounds per
        // case.
        const Paired p = paired(*c.synth, 4000);
        std::printf("  %2d voices (%2d sounding), %-7s (%5.1f %% of samples above 0.8): bare %7.2f "
                    "us, render %7.2f us, "
                    "overhead %+6.2f %%\n",
                    c.voices, c.sounding, c.label, 100 * c.above, p.bareUs, p.renderUs,
                    100 * (p.renderUs - p.bareUs) / p.bareUs);
    }
    std::printf("\n");
    // Each bank is measured in its own child process, then the null sink and scheduling runs
    // follow.
    residentMemory(g_timgm);
    residentMemory(g_fluidr3);
    nullSinkRun();
    schedulingUnderLoad();
    benchmark::Shutdown();
    return 0;
}
