// Banks loaded sound by sound, with FluidR3_GM, each figure against a baseline of the same run:
//  - resident memory of the program (headless, sound output on a private null sink) against the
//    bare fluidsynth program holding the same bank, both running side by side;
//  - how long a note on another channel takes while sounds are chosen for the first time, as the
//    program chooses them (read ahead by the warmer) and as the library alone would (the samples
//    read under the synthesizer's lock), against notes with no sound change under way;
//  - an encoder walk of 20 sounds at 10 steps a second, as the input thread steps, with the
//    buffers the stream delivered against a bare stream opened the same way in the same run.
#include "audio/AudioOutput.h"
#include "audio/BankFiles.h"
#include "audio/SampleWarmer.h"
#include "audio/Synth.h"

#include "PulseHelpers.h"

#include <fluidsynth.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using kal::audio::AudioOutput;
using kal::audio::Synth;
using Clock = std::chrono::steady_clock;

namespace {

const char *const g_fluidr3 = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr unsigned g_frames = 256;

long residentKb(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Both programs running at once on the same null sink; the figures once both have settled.
void residentMemory(const QString &program)
{
    if (!QFileInfo(program).isExecutable()) {
        std::printf("memory: %s not built\n", qPrintable(program));
        return;
    }
    kal::test::PulseServer server(QDir::tempPath());
    if (!server.start(48000)) {
        std::printf("memory: no PulseAudio server\n");
        return;
    }
    QProcess ours, bare;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KALIMBROSIA_SOUNDS"), QString::fromLatin1(g_fluidr3));
    ours.setProcessEnvironment(environment);
    ours.start(program, {QStringLiteral("--headless")});
    bare.start(QStringLiteral("fluidsynth"),
               {QStringLiteral("-a"), QStringLiteral("pulseaudio"), QStringLiteral("-n"),
                QStringLiteral("-r"), QStringLiteral("48000"), QString::fromLatin1(g_fluidr3)});
    if (!ours.waitForStarted() || !bare.waitForStarted()) {
        std::printf("memory: a program did not start\n");
        return;
    }
    std::vector<double> ratios;
    long oursKb = 0, bareKb = 0;
    // Loaded, the current sounds chosen and their neighbours read ahead; then three readings.
    QThread::sleep(8);
    for (int i = 0; i < 3; ++i) {
        oursKb = residentKb(ours.processId());
        bareKb = residentKb(bare.processId());
        ratios.push_back(double(oursKb) / double(bareKb));
        QThread::sleep(1);
    }
    std::printf("resident memory with FluidR3_GM, side by side: program %.1f MB, bare fluidsynth "
                "%.1f MB; program / fluidsynth %.2f (median of 3)\n",
                double(oursKb) / 1024, double(bareKb) / 1024, percentile(ratios, 0.5));
    ours.terminate();
    bare.closeWriteChannel();
    bare.terminate();
    ours.waitForFinished(10000);
    bare.waitForFinished(10000);
}

// Notes on channel 1 from a thread of their own (the input thread's part), and a render thread
// (the audio thread's), while the calling thread chooses first-time sounds on channel 0. A change
// holds a note back when the note-on waits for the synthesizer's lock: the figure is the longest
// note-on of each 30 ms window, with a change made at its start or none. Beside it, how long the
// program selection itself held the lock, timed around the library's call.
struct DelayRound {
    std::vector<double> windows[3]; // longest note-on per window, ms, by kind
    std::vector<double> locked[3];  // the program selection's own time, ms, by kind
    std::string error;
};

// One round on a synthesizer of its own: the samples the last one read are out of the cache.
// Each sound is chosen once: the program's way the even ones of one half, the library's the odd
// ones of the other, far from what the warmer reads ahead; `swap` trades the halves.
DelayRound delayRound(bool swap)
{
    DelayRound round;
    const auto synth = kal::audio::makeSynth(QString::fromLatin1(g_fluidr3), 48000, round.error);
    if (!synth || !synth->loadsSoundBySound()) {
        if (synth)
            round.error = "the bank is not loaded sound by sound";
        return round;
    }
    fluid_synth_t *fs = synth->fluidSynth();
    kal::audio::SampleWarmer *warmer = synth->warmer();
    std::atomic<bool> running{true};
    // Window number; its kind is the number modulo 3: 0 none, 1 the program's, 2 the library's.
    std::atomic<int> window{-1};
    std::vector<std::pair<int, double>> notes; // window, microseconds
    notes.reserve(200000);
    std::thread render([&] {
        std::vector<float> out(g_frames * 2);
        while (running.load()) {
            synth->render(out.data(), g_frames);
            std::this_thread::sleep_for(std::chrono::microseconds(5333));
        }
    });
    std::thread player([&] {
        int key = 48;
        while (running.load()) {
            const int now = window.load();
            const auto t0 = Clock::now();
            fluid_synth_noteon(fs, 1, key, 90);
            const auto t1 = Clock::now();
            fluid_synth_noteoff(fs, 1, key);
            if (now >= 0)
                notes.emplace_back(now, std::chrono::duration<double, std::micro>(t1 - t0).count());
            key = key == 72 ? 48 : key + 1;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    const auto &sounds = synth->sounds();
    const size_t half = sounds.size() / 2;
    const auto selectTimed = [&](const kal::audio::Sound &sound, int kind) {
        const auto t0 = Clock::now();
        fluid_synth_program_select(fs, 0, synth->soundFontId(), sound.bank, sound.program);
        round.locked[kind].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int changes = 0;
    for (size_t i = 0; i + 1 < half; i += 2, ++changes) {
        const size_t ours = swap ? half + i : i;
        const size_t theirs = swap ? i + 1 : half + i + 1;
        window.store(3 * changes + 1);
        {
            // The program's change as Synth::select makes it, its library call timed.
            const auto paused = warmer->pause();
            warmer->warmNow(sounds[ours]);
            selectTimed(sounds[ours], 1);
        }
        warmer->around(int(ours));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        window.store(3 * changes + 2);
        selectTimed(sounds[theirs], 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        window.store(3 * changes + 3);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    running.store(false);
    player.join();
    render.join();
    std::vector<double> longest(size_t(3 * changes + 4), 0.0);
    for (const auto &[at, us] : notes)
        longest[size_t(at)] = std::max(longest[size_t(at)], us);
    for (size_t w = 1; w < longest.size(); ++w)
        round.windows[w % 3].push_back(longest[w] / 1000);
    return round;
}

void noteDelay()
{
    constexpr int rounds = 6;
    DelayRound all;
    for (int r = 0; r < rounds; ++r) {
        DelayRound round = delayRound(r % 2 == 1);
        if (!round.error.empty()) {
            std::printf("note delay: %s\n", round.error.c_str());
            return;
        }
        for (int kind : {0, 1, 2}) {
            all.windows[kind].insert(all.windows[kind].end(), round.windows[kind].begin(),
                                     round.windows[kind].end());
            all.locked[kind].insert(all.locked[kind].end(), round.locked[kind].begin(),
                                    round.locked[kind].end());
        }
    }
    const auto &library = all.windows[2];
    std::printf("longest note-on on another channel per 30 ms window, %zu first-time sound "
                "changes each way in %d rounds (FluidR3_GM), median / p99 over windows:\n",
                library.size(), rounds);
    const char *labels[3] = {"no change", "the program's change (warmer)",
                             "the library's own loading"};
    for (int kind : {0, 1, 2})
        std::printf("  %-32s %7.3f ms / %7.3f ms; against the library's own: %.2f / %.2f\n",
                    labels[kind], percentile(all.windows[kind], 0.5),
                    percentile(all.windows[kind], 0.99),
                    percentile(all.windows[kind], 0.5) / percentile(library, 0.5),
                    percentile(all.windows[kind], 0.99) / percentile(library, 0.99));
    std::printf("the program selection's own call (the synthesizer's lock held), median / p99:\n");
    for (int kind : {1, 2})
        std::printf("  %-32s %7.3f ms / %7.3f ms; against the library's own: %.2f / %.2f\n",
                    labels[kind], percentile(all.locked[kind], 0.5),
                    percentile(all.locked[kind], 0.99),
                    percentile(all.locked[kind], 0.5) / percentile(all.locked[2], 0.5),
                    percentile(all.locked[kind], 0.99) / percentile(all.locked[2], 0.99));
}

struct Stream {
    unsigned long long buffers = 0;
    double expected = 0;
    double longestGapMs = 0;
};

// 20 steps at 10 a second, as the input thread takes them, while the stream renders.
Stream walk(Synth *synth, double *longestStepMs, int *coldSteps)
{
    AudioOutput output(
        [synth](float *out, unsigned frames) {
            if (synth)
                synth->render(out, frames);
            else
                std::fill(out, out + size_t(frames) * 2, 0.0f);
        },
        [](const std::string &) {});
    std::string error;
    if (!output.open(error, g_frames))
        return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    output.resetStats();
    const auto start = Clock::now();
    if (synth) {
        // From the last sound of the walk before, so that each walk meets sounds not yet read.
        static size_t index = 40;
        synth->select(0, synth->sounds()[index]);
        for (int step = 0; step < 20; ++step) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            index = (index + 1) % synth->sounds().size();
            const kal::audio::Sound &sound = synth->sounds()[index];
            *coldSteps += synth->warmer()->isWarm(sound) ? 0 : 1;
            const auto t0 = Clock::now();
            synth->selectPrepared(0, sound);
            fluid_synth_noteon(synth->fluidSynth(), 0, 60, 90);
            *longestStepMs = std::max(
                *longestStepMs,
                std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            fluid_synth_noteoff(synth->fluidSynth(), 0, 60);
        }
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const AudioOutput::Stats s = output.stats();
    output.close();
    return {s.buffers, seconds * output.sampleRate() / g_frames, s.longestGapMs};
}

void encoderWalk()
{
    kal::test::PulseServer server(QDir::tempPath());
    std::string error;
    const auto synth = kal::audio::makeSynth(QString::fromLatin1(g_fluidr3), 48000, error);
    if (!server.start(48000) || !synth || !synth->warmer()) {
        std::printf("encoder walk: no server or bank\n");
        return;
    }
    double longestStepMs = 0;
    int cold = 0;
    double missingWalk = 0, missingBare = 0, gapWalk = 0, gapBare = 0;
    constexpr int rounds = 3;
    for (int round = 0; round < rounds; ++round) {
        const Stream bare = walk(nullptr, nullptr, nullptr);
        const Stream walked = walk(synth.get(), &longestStepMs, &cold);
        missingBare += std::max(0.0, bare.expected - double(bare.buffers));
        missingWalk += std::max(0.0, walked.expected - double(walked.buffers));
        gapBare = std::max(gapBare, bare.longestGapMs);
        gapWalk = std::max(gapWalk, walked.longestGapMs);
    }
    std::printf("encoder walk, 20 sounds at 10 steps a second, %d alternating runs against a bare "
                "stream:\n"
                "  buffers missing: walk %.0f, bare stream %.0f (walk - bare %+.0f); longest gap "
                "walk %.1f ms, bare %.1f ms\n"
                "  steps that found their sound not yet read %d of %d; longest step on the input "
                "thread %.3f ms\n",
                rounds, missingWalk, missingBare, missingWalk - missingBare, gapWalk, gapBare, cold,
                20 * rounds, longestStepMs);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (!QFile::exists(QString::fromLatin1(g_fluidr3))) {
        std::printf("FluidR3_GM is not installed\n");
        return 0;
    }
    const QString program = QCoreApplication::applicationDirPath() + "/../../app/kalimbrosia";
    // One part alone when named: memory, delay or walk.
    const QStringList only = application.arguments().mid(1);
    const auto wanted = [&only](const char *part) {
        return only.isEmpty() || only.contains(QLatin1String(part));
    };
    if (wanted("memory"))
        residentMemory(QDir::cleanPath(program));
    if (wanted("delay"))
        noteDelay();
    if (wanted("walk"))
        encoderWalk();
    return 0;
}
