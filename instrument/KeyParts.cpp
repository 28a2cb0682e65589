/*
 * Turns a key into the part notes it sounds under a layout, and remembers for each key what its
 * press started so that its release returns those same notes.
 */
#include "instrument/KeyParts.h"

#include <algorithm>

namespace kal::instrument {

KeyNotes keyNotes(int key, const KeyLayout &layout)
{
    KeyNotes result;
    const int note = key + std::clamp(layout.transpose, g_minTranspose, g_maxTranspose);
    // Transpose 12 on key 120 gives note 132, so the key sounds nothing and count stays 0.
    if (key < 0 || key > 127 || note < 0 || note > 127)
        return result;
    // The split falls where the player's hand is: on the key, not on the note it plays.
    const bool lower = layout.split == KeySplit::Split && key < layout.splitKey;
    // Off and Layer give part 0; Split gives it only at or above splitKey.
    if (layout.split != KeySplit::Split || !lower)
        result.notes[result.count++] = {0, uint8_t(note)};
    if (layout.split == KeySplit::Layer || lower)
        result.notes[result.count++] = {1, uint8_t(note)};
    return result;
}

const KeyNotes &HeldKeys::press(int key, const KeyNotes &notes)
{
    KeyNotes &slot = m_down[size_t(key & 0x7F)];
    slot = notes;
    return slot;
}

KeyNotes HeldKeys::release(int key)
{
    KeyNotes &slot = m_down[size_t(key & 0x7F)];
    const KeyNotes started = slot;
    slot = {};
    return started;
}

} // namespace kal::instrument
