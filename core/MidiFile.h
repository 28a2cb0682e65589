// Standard MIDI File of what was played: format 1, 480 ticks a quarter note; a tempo track,
// the keys on channel 1 and the pads on channel 10, each with its sound at the start and at
// every change.
#pragma once

#include "core/PlayedEvent.h"

#include <QByteArray>

#include <vector>

namespace kal::core {

inline constexpr int g_ticksPerQuarter = 480;

// Events in time order; the first one is at tick 0. Notes and the pedal still held at the
// end are released at the last event's tick.
QByteArray midiFile(const std::vector<PlayedEvent> &events, double bpm);
// Microseconds per quarter note written for a tempo, and the tick of a time after the start.
int microsecondsPerQuarter(double bpm);
int64_t ticksAt(int64_t elapsedNs, int usPerQuarter);

} // namespace kal::core
