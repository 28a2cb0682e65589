// What each control of the keyboard does, as data: the window, the sound panel and the engine
// read these tables, so a control is moved to another job in one place.
#pragma once

#include "audio/Engine.h"

#include <array>
#include <optional>

namespace kal::audio::controls {

// Synthesizer channels (0-based): the keys' sound and the pads' drum kit.
inline constexpr int g_keysChannel = 0;
inline constexpr int g_drumChannel = 9;
// The keyboard's own channel (1-based) for its pads in some modes: those notes are the pads'.
inline constexpr int g_padInputChannel = 10;

// The second sound of the keys (below the split key, or layered over them all).
inline constexpr int g_secondChannel = 17;
// The channel of each part of the keys: the keys' sound, the second sound.
inline constexpr std::array<int, 2> g_partChannels = {g_keysChannel, g_secondChannel};

// The looper's layers play on channels of their own, three each (the keys' two sounds and the
// pads), so that they keep the sounds they were recorded with while the live ones change.
struct LoopChannels {
    int keys, drums, second;
};
inline constexpr std::array<LoopChannels, 7> g_loopChannels = {
    {{1, 10, 18}, {2, 11, 19}, {3, 12, 20}, {4, 13, 21}, {5, 14, 22}, {6, 15, 23}, {7, 8, 24}}};

// The click and the count-in: a drum channel of their own, never kept in takes or loops.
inline constexpr int g_clickChannel = 16;
// Channels 25 to 31 are free.

// Performance controllers that pass from the keyboard to the keys' sound.
inline constexpr int g_modulation = 1;
inline constexpr int g_sustain = 64;

// The level each fader sets, and each panel slider with it.
inline constexpr std::array<Engine::Level, 4> g_faderLevels = {Engine::Master, Engine::Reverb,
                                                               Engine::Chorus, Engine::Drums};
// The level each knob sets: volume and pan of the keys, then their sound's shape and sends.
inline constexpr std::array<Engine::Level, 8> g_knobLevels = {
    Engine::KeysVolume, Engine::KeysPan, Engine::Cutoff,     Engine::Resonance,
    Engine::Attack,     Engine::Release, Engine::KeysReverb, Engine::KeysChorus};

// The level a fader or knob sets, if any.
inline std::optional<Engine::Level> faderLevel(int fader)
{
    if (fader < 0 || fader >= int(g_faderLevels.size()))
        return std::nullopt;
    return g_faderLevels[size_t(fader)];
}

inline std::optional<Engine::Level> knobLevel(int knob)
{
    if (knob < 0 || knob >= int(g_knobLevels.size()))
        return std::nullopt;
    return g_knobLevels[size_t(knob)];
}

// How a level is stored and reaches the synthesizer, indexed by Engine::Level.
struct LevelControl {
    const char *key; // settings key in the "sound" group
    int initial;
    int controller; // -1: the master gain, not a controller
    int channel;
    int alsoChannel; // -1: none
};
// The sound's shape (GM's cutoff, resonance, attack and release) rests at 64, no change.
inline constexpr std::array<LevelControl, Engine::LevelCount> g_levels = {{
    {"master", 90, -1, -1, -1},
    {"reverb", 40, 91, g_keysChannel, g_drumChannel},
    {"chorus", 0, 93, g_keysChannel, -1},
    {"drums", 100, 7, g_drumChannel, -1},
    {"keysVolume", 100, 7, g_keysChannel, -1},
    {"keysPan", 64, 10, g_keysChannel, -1},
    {"cutoff", 64, 74, g_keysChannel, -1},
    {"resonance", 64, 71, g_keysChannel, -1},
    {"attack", 64, 73, g_keysChannel, -1},
    {"release", 64, 72, g_keysChannel, -1},
    {"keysReverb", 127, 91, g_keysChannel, -1},
    {"keysChorus", 127, 93, g_keysChannel, -1},
    {"secondVolume", 100, 7, g_secondChannel, -1},
}};

// The keys' reverb and chorus sends: the fader's level for the whole mix, trimmed by the keys'
// own knob (127 leaves it whole), so the two never fight over one controller.
struct SendTrim {
    Engine::Level fader, knob;
};
inline constexpr std::array<SendTrim, 2> g_sendTrims = {
    {{Engine::Reverb, Engine::KeysReverb}, {Engine::Chorus, Engine::KeysChorus}}};

// The controller value a level sends on one of its channels, from all the levels as they are.
inline int sentValue(const std::array<int, Engine::LevelCount> &levels, Engine::Level level,
                     int channel)
{
    const int value = levels[size_t(level)];
    for (const SendTrim &trim : g_sendTrims) {
        if (level == trim.knob)
            return levels[size_t(trim.fader)] * value / 127;
        if (level == trim.fader && channel == g_keysChannel)
            return value * levels[size_t(trim.knob)] / 127;
    }
    return value;
}

} // namespace kal::audio::controls
