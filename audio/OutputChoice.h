// What the person chose for the sound output: back end, device, rate and buffering.
#pragma once

#include <string>
#include <vector>

class QSettings;

namespace kal::audio {

struct OutputChoice {
    // A name from AudioOutput::compiledApis(); empty: PulseAudio, then ALSA.
    std::string backend;
    // A device name as the back end lists it; empty: the back end's default output.
    std::string device;
    // 0: the device's own rate.
    unsigned sampleRate = 0;
    unsigned periodFrames = 256;
    unsigned periods = 2;
    // Notes sound one period after they arrive, on the synthesizer's sample clock, instead of at
    // the next buffer: steadier, for the price of up to one period. Off unless chosen: it
    // steadied 256-frame periods on the test server, not 64-frame ones.
    bool steadyTiming = false;

    bool operator==(const OutputChoice &) const = default;
};

// The sizes offered, smallest first: powers of two, so they are whole synthesizer blocks.
const std::vector<unsigned> &periodSizes();
const std::vector<unsigned> &sampleRates();
constexpr unsigned g_minPeriods = 2;
constexpr unsigned g_maxPeriods = 4;

// The nearest choice the program can open: a period size from the list (the next larger one),
// periods within bounds, a known rate or 0.
OutputChoice normalised(OutputChoice choice);
// Buffering the choice asks for at a rate, in milliseconds.
double requestedLatencyMs(const OutputChoice &choice, unsigned rate);

// Group "output" of the settings; what is stored is normalised on reading.
OutputChoice readOutputChoice(const QSettings &settings);
void writeOutputChoice(QSettings &settings, const OutputChoice &choice);

} // namespace kal::audio
