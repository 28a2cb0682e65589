/*
 * Measures whether an output period size keeps up while the synthesizer works. measureStream opens
 * an AudioOutput whose callback either renders a loaded Synth or writes silence, and counts the
 * callbacks that come later than all the buffering. findLowestLatency measures each period size
 * bare and then loaded, compares the two with probeHolds, and stops at the first size that holds.
 */
#include "audio/LatencyProbe.h"

#include "audio/AudioOutput.h"
#include "audio/Synth.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

namespace kal::audio {

namespace {

// What two bare streams in a row differ by on a shared machine: a few buffers in a thousand.
uint64_t allowance(uint64_t expected)
{
    // With 5000 expected buffers the slack is 25; with 300 it is the floor of 2.
    return std::max<uint64_t>(2, expected / 200);
}

// Sixteen voices across the keyboard, with the effects up: a busy moment of a performance.
void playLoad(Synth &synth)
{
    if (synth.sounds().empty())
        return;
    synth.select(0, synth.sounds().front());
    // Controllers 91 and 93 are the General MIDI reverb and chorus depths, set to full.
    synth.controlChange(0, 91, 127);
    synth.controlChange(0, 93, 127);
    // Notes 36, 39, … up to 81, at velocity 100.
    for (int i = 0; i < 16; ++i)
        synth.noteOn(0, 36 + i * 3, 100);
}

int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

bool probeHolds(const StreamMeasure &bare, const StreamMeasure &loaded)
{
    // A stream that did not open never holds.
    if (!loaded.opened || !bare.opened)
        return false;
    // One allowance is shared by both runs, taken from the larger expected count.
    const uint64_t slack = allowance(std::max(bare.expected, loaded.expected));
    // missing() stops at zero, so extra buffers in one run never make up for losses in the other.
    return loaded.missing() <= bare.missing() + slack && loaded.late <= bare.late + slack;
}

ProbeResult findLowestLatency(const OutputChoice &base, const MeasureFunction &measure,
                              const std::atomic<bool> *cancel)
{
    ProbeResult result;
    for (unsigned size : periodSizes()) {
        // Cancelling keeps the rows already measured, and `chosen` stays 0.
        if (cancel && cancel->load())
            break;
        OutputChoice choice = base;
        choice.periodFrames = size;
        ProbeRow row;
        row.periodFrames = size;
        row.bare = measure(choice, false);
        if (cancel && cancel->load())
            break;
        row.loaded = measure(choice, true);
        row.holds = probeHolds(row.bare, row.loaded);
        result.rows.push_back(row);
        // The first size that holds, in the order of periodSizes(), is chosen and no larger size
        // is tried.
        if (row.holds) {
            result.chosen = size;
            break;
        }
    }
    return result;
}

StreamMeasure measureStream(const OutputChoice &choice, bool loaded, const std::string &bankPath,
                            double seconds)
{
    StreamMeasure m;
    std::unique_ptr<Synth> synth;
    // Null until the synthesizer is loaded, so until then the callback writes silence. The release
    // store and acquire load make the loaded synthesizer visible to the audio thread.
    std::atomic<Synth *> live{nullptr};
    std::atomic<uint64_t> late{0};
    int64_t lastNs = 0;
    // INT64_MAX keeps every gap from counting as late until the real threshold is set.
    std::atomic<int64_t> lateNs{INT64_MAX};
    AudioOutput output(
        [&](float *out, unsigned frames) {
            const int64_t now = steadyNs();
            // The first callback has no earlier one to compare with, so it is never counted as
            // late.
            if (lastNs != 0 && now - lastNs > lateNs.load(std::memory_order_relaxed))
                late.fetch_add(1, std::memory_order_relaxed);
            lastNs = now;
            if (Synth *s = live.load(std::memory_order_acquire))
                s->render(out, frames);
            else
                std::fill(out, out + size_t(frames) * 2, 0.0f);
        },
        [](const std::string &) {});
    if (!output.open(m.error, choice))
        return m;
    m.opened = true;
    const unsigned rate = output.sampleRate();
    // A gap longer than everything buffered cannot have been bridged.
    lateNs = int64_t(double(output.periodFrames()) * output.periods() * 1e9 / rate);
    if (loaded) {
        synth = std::make_unique<Synth>(double(rate));
        std::string error;
        if (!synth->load(bankPath, error)) {
            // A bank that fails to load is reported as not opened, so probeHolds rejects the size.
            m.opened = false;
            m.error = error;
            return m;
        }
        playLoad(*synth);
        live.store(synth.get(), std::memory_order_release);
    }
    m.obtainedMs = output.obtainedLatencyMs();
    // Counted from a settled stream: the start fills the buffers at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const uint64_t before = output.stats().buffers;
    // The late count is reset here, so gaps while the stream settled are not counted.
    late.store(0);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.delivered = output.stats().buffers - before;
    m.late = late.load();
    // Taken from the time actually slept: 5.0 s × 48000 / 256 gives 937 buffers.
    m.expected = uint64_t(elapsed * rate / output.periodFrames());
    // Closed before `live` is cleared. `output` is declared after `synth`, so it is destroyed
    // first as well.
    output.close();
    live.store(nullptr);
    return m;
}

} // namespace kal::audio
