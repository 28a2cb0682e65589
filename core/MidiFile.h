// Standard MIDI File of what was played: format 1, 480 ticks a quarter note; a tempo track,
// the keys on channel 1 and the pads on channel 10, each with its sound at the start and at
// every change.
#pragma once

#include "core/PlayedEvent.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace kal::core {

inline constexpr int g_ticksPerQuarter = 480;

// The longest gap one delta can hold: a variable-length number of four bytes at most.
inline constexpr int64_t g_maxDeltaTicks = 0x0FFF'FFFF;

struct FileTiming {
    double bpm = 120.0;
    // A moment a beat fell on (the last tap): the file's beats are laid through it. Without
    // it the first event is on tick 0.
    std::optional<int64_t> beatNs;
    // When the file is saved: notes and the pedal still held then end here. Without it they
    // end at the last event.
    std::optional<int64_t> endNs;
};

// Each event at the tick of its own time, those of one instant in the order given. A note-off
// for a note that is not on is left out.
QByteArray midiFile(const std::vector<PlayedEvent> &events, const FileTiming &timing);
inline QByteArray midiFile(const std::vector<PlayedEvent> &events, double bpm)
{
    return midiFile(events, FileTiming{bpm, {}, {}});
}
// Microseconds per quarter note written for a tempo, and the tick of a time after the start.
int microsecondsPerQuarter(double bpm);
int64_t ticksAt(int64_t elapsedNs, int usPerQuarter);

} // namespace kal::core
