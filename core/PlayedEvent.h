// One thing the player did, as kept for saving and looping.
#pragma once

#include <array>
#include <cstdint>

namespace kal::core {

struct PlayedEvent {
    enum Kind : uint8_t {
        Key,     // number: note, velocity: 0 releases, value: the part of the keys (0 or 1)
        Drum,    // number: drum note, velocity: 0 releases
        Control, // number: controller (modulation or sustain), velocity: value
        Bend,    // value: -8192 to 8191
        Sound,   // number: program, value: bank, velocity: the part of the keys it is for
        Kit,     // number: program, value: bank (128 and above)
    };

    int64_t timeNs = 0; // monotonic arrival time, or an offset where a class says so
    Kind kind = Key;
    uint8_t number = 0;
    uint8_t velocity = 0;
    int16_t value = 0;

    bool operator==(const PlayedEvent &) const = default;
    // Keys, pads and the pedal: a long enough silence of these ends a take.
    bool isPlaying() const
    {
        return kind == Key || kind == Drum || (kind == Control && number == 64);
    }
};

// Kept by the hundred thousand: its size is the capture's memory.
static_assert(sizeof(PlayedEvent) == 16);

// Two events that change the same setting: the sound, the kit, one controller, the bend.
inline bool sameSetting(const PlayedEvent &a, const PlayedEvent &b)
{
    return a.kind == b.kind && a.kind != PlayedEvent::Key && a.kind != PlayedEvent::Drum
           && (a.kind != PlayedEvent::Control || a.number == b.number)
           && (a.kind != PlayedEvent::Sound || a.velocity == b.velocity);
}

// The pedal up and both strips at rest: where the controls are once the keyboard went away.
inline std::array<PlayedEvent, 3> controlsAtRest(int64_t timeNs)
{
    return {PlayedEvent{timeNs, PlayedEvent::Control, 64, 0, 0},
            PlayedEvent{timeNs, PlayedEvent::Control, 1, 0, 0},
            PlayedEvent{timeNs, PlayedEvent::Bend, 0, 0, 0}};
}

// Division rounding down, for beats and passes counted from an origin later than a time.
inline int64_t floorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The clock events are stamped with.
int64_t monotonicNs();

} // namespace kal::core
