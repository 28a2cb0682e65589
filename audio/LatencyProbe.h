// Finding the smallest period that holds: each size from the smallest up plays a real load and
// a bare stream of the same size, and holds when the load loses no more buffers than the bare
// stream does on this machine at that moment.
#pragma once

#include "audio/OutputChoice.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kal::audio {

// One stream played for a while.
struct StreamMeasure {
    bool opened = false;
    std::string error;
    uint64_t expected = 0;  // buffers the time asked for
    uint64_t delivered = 0; // buffers the stream asked for
    uint64_t late = 0;      // gaps between buffers longer than the whole buffering
    double obtainedMs = 0;  // latency the device or server reported

    uint64_t missing() const { return expected > delivered ? expected - delivered : 0; }
};

struct ProbeRow {
    unsigned periodFrames = 0;
    StreamMeasure bare;
    StreamMeasure loaded;
    bool holds = false;
};

struct ProbeResult {
    std::vector<ProbeRow> rows;
    // The smallest period that held; 0 when none did.
    unsigned chosen = 0;
};

// Holds when the loaded stream opened and lost no more buffers, and came late no more often,
// than the bare one, give or take what one stream differs from the next on a shared machine.
bool probeHolds(const StreamMeasure &bare, const StreamMeasure &loaded);

// Plays a stream for the given choice: bare (zeros), or loaded (a synthesizer on the bank).
using MeasureFunction = std::function<StreamMeasure(const OutputChoice &choice, bool loaded)>;

// Tries each size of periodSizes() from the smallest up with the rest of `base`, and stops at
// the first that holds. `cancel` is looked at between measurements.
ProbeResult findLowestLatency(const OutputChoice &base, const MeasureFunction &measure,
                              const std::atomic<bool> *cancel = nullptr);

// The real measurement: opens an output with the choice and plays for `seconds`, either zeros
// or sixteen voices of the bank with reverb and chorus.
StreamMeasure measureStream(const OutputChoice &choice, bool loaded, const std::string &bankPath,
                            double seconds);

} // namespace kal::audio
