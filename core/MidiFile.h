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
    // How many beats beatNs counts in whole: 1 for a tapped beat, a bar's for a downbeat, so
    // that tick 0 is a bar line.
    int anchorBeats = 1;
    // When the file is saved: notes and the pedal still held then end here. Without it they
    // end at the last event.
    std::optional<int64_t> endNs;
    // How long the file lasts, from its first event: its tracks end there (a loop's length).
    std::optional<int64_t> lengthNs;
};

// One track of a file: its name, the channels (0-based) its keys and its pads play on, and
// the channel of the keys' second sound (-1: its notes go on the keys' channel). With a
// channel of its own the second sound also gets the strips and the pedal, as it did live.
struct FileTrack {
    QByteArray name;
    int keysChannel = 0;
    int drumChannel = 9;
    std::vector<PlayedEvent> events;
    int secondChannel = -1;
};

// A tempo track, then the tracks: each event at the tick of its own time, those of one instant
// in the order given, the first event of all at tick 0 unless beats were tapped. A note-off for
// a note that is not on is left out.
QByteArray midiFile(std::vector<FileTrack> tracks, const FileTiming &timing);
// What was played: the keys on channel 1 and the pads on channel 10, a track each, and the keys'
// second sound on channel 2 when it played.
QByteArray midiFile(const std::vector<PlayedEvent> &events, const FileTiming &timing);
inline QByteArray midiFile(const std::vector<PlayedEvent> &events, double bpm)
{
    FileTiming timing;
    timing.bpm = bpm;
    return midiFile(events, timing);
}
// Microseconds per quarter note written for a tempo, and the tick of a time after the start.
int microsecondsPerQuarter(double bpm);
int64_t ticksAt(int64_t elapsedNs, int usPerQuarter);

} // namespace kal::core
