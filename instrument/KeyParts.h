// What one key of the keyboard sounds: transposed, and on the part it belongs to when the
// keyboard is split or layered. Decided on the MIDI input thread, so nothing here allocates.
#pragma once

#include <array>
#include <cstdint>

namespace kal::instrument {

enum class KeySplit : uint8_t { Off, Split, Layer };
inline constexpr int g_minTranspose = -24, g_maxTranspose = 24;

struct KeyLayout {
    int transpose = 0; // semitones
    KeySplit split = KeySplit::Off;
    // With Split, the keys below this one play the second part.
    int splitKey = 60;
};

// One note that sounds: its part (0 the keys' sound, 1 the second) and its note.
struct PartNote {
    uint8_t part = 0;
    uint8_t note = 0;
    bool operator==(const PartNote &) const = default;
};

// The notes one key sounds, none when transposed off the MIDI range.
struct KeyNotes {
    std::array<PartNote, 2> notes{};
    uint8_t count = 0;
    bool operator==(const KeyNotes &) const = default;
};

KeyNotes keyNotes(int key, const KeyLayout &layout);

// The notes each key down started, so that its release ends them even when the layout
// changed while it was held.
class HeldKeys
{
public:
    // A key goes down with what it sounds now.
    const KeyNotes &press(int key, const KeyNotes &notes);
    // A key goes up: what it started, then nothing.
    KeyNotes release(int key);

private:
    std::array<KeyNotes, 128> m_down{};
};

} // namespace kal::instrument
