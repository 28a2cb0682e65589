// The tempo and the first downbeat of a take played without a tapped tempo, found from its
// note onsets: the intervals between onsets are clustered into candidate beat lengths, each is
// laid over the onsets at its best phase, and the one whose beats are both filled and heavy
// (chords and accents fall on beats) wins; its downbeat is the beat of the bar with the most
// weight. Weak evidence gives no guess.
#pragma once

#include "core/PlayedEvent.h"

#include <optional>
#include <vector>

namespace kal::core {

struct TempoGuess {
    double bpm = 0;
    int64_t downbeatNs = 0; // a first beat of a bar, on the events' clock
    double strength = 0;    // 0 to 1: how well the beats fit the playing
};

inline constexpr int g_guessBeatsPerBar = 4;
inline constexpr double g_guessMinBpm = 50;
inline constexpr double g_guessMaxBpm = 200;
// Fewer onsets than this are no evidence.
inline constexpr size_t g_guessMinOnsets = 8;
inline constexpr double g_guessMinStrength = 0.35;

// From the key and pad presses among `events`; nothing when the evidence is weak.
std::optional<TempoGuess> guessTempo(const std::vector<PlayedEvent> &events);

} // namespace kal::core
