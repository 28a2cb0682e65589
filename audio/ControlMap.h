// What each control of the keyboard does, as data: the window, the sound panel and the engine
// read these tables, so a control is moved to another job in one place.
#pragma once

#include "audio/Engine.h"

#include <array>

namespace kal::audio::controls {

// Synthesizer channels (0-based): the keys' sound and the pads' drum kit.
inline constexpr int g_keysChannel = 0;
inline constexpr int g_drumChannel = 9;
// The keyboard's own channel (1-based) for its pads in some modes: those notes are the pads'.
inline constexpr int g_padInputChannel = 10;

// The looper's layers play on channels of their own, a pair each, so that they keep the
// sounds they were recorded with while the live keys and pads change theirs.
struct LoopChannels {
    int keys, drums;
};
inline constexpr std::array<LoopChannels, 7> g_loopChannels = {
    {{1, 10}, {2, 11}, {3, 12}, {4, 13}, {5, 14}, {6, 15}, {7, 8}}};

// The click and the count-in: a drum channel of their own, never kept in takes or loops.
inline constexpr int g_clickChannel = 16;

// Performance controllers that pass from the keyboard to the keys' sound.
inline constexpr int g_modulation = 1;
inline constexpr int g_sustain = 64;

// The level each fader sets, and each panel slider with it.
inline constexpr std::array<Engine::Level, 4> g_faderLevels = {Engine::Master, Engine::Reverb,
                                                               Engine::Chorus, Engine::Drums};
// The level each knob sets; the knobs after these are only shown.
inline constexpr std::array<Engine::Level, 2> g_knobLevels = {Engine::KeysVolume, Engine::KeysPan};

// How a level is stored and reaches the synthesizer, indexed by Engine::Level.
struct LevelControl {
    const char *key; // settings key in the "sound" group
    int initial;
    int controller; // -1: the master gain, not a controller
    int channel;
    int alsoChannel; // -1: none
};
inline constexpr std::array<LevelControl, 6> g_levels = {{
    {"master", 90, -1, -1, -1},
    {"reverb", 40, 91, g_keysChannel, g_drumChannel},
    {"chorus", 0, 93, g_keysChannel, -1},
    {"drums", 100, 7, g_drumChannel, -1},
    {"keysVolume", 100, 7, g_keysChannel, -1},
    {"keysPan", 64, 10, g_keysChannel, -1},
}};

} // namespace kal::audio::controls
