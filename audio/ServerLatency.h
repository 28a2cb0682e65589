// What a PulseAudio server (or PipeWire's PulseAudio service) says about this process's
// playback stream: its buffering and, on PipeWire, the quantum its node asked for.
#pragma once

#include <cstdint>
#include <string>

namespace kal::audio {

struct ServerLatency {
    bool found = false;
    // Buffer and sink latency as reported; PipeWire's service reports 0 for both.
    uint64_t bufferUsec = 0;
    uint64_t sinkUsec = 0;
    // "node.latency" = quantum/rate, only on PipeWire.
    unsigned quantum = 0;
    unsigned quantumRate = 0;
    std::string sinkName;
};

// Reads "N/R" as PipeWire writes node.latency; false for anything else.
bool parseNodeLatency(const std::string &text, unsigned &quantum, unsigned &rate);
// Asks the server the client library finds for this process's stream named applicationName;
// gives up after timeoutMs.
ServerLatency queryServerLatency(const std::string &applicationName, int timeoutMs);

} // namespace kal::audio
