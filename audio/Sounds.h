// The catalogue of a loaded SoundFont bank: melodic sounds, drum kits, families and pad notes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kal::audio {

// One preset of the loaded bank; bank 128 and above marks a drum kit.
struct Sound {
    int32_t bank = 0;
    int32_t program = 0;
    std::string name;
};

// Splits the presets into melodic sounds and drum kits, each ordered by program, then bank.
void sortSounds(const std::vector<Sound> &all, std::vector<Sound> &sounds,
                std::vector<Sound> &kits);
// General MIDI family of a sound: program / 8.
inline int familyOf(const Sound &sound)
{
    return sound.program / 8;
}
// English name of a General MIDI family; empty outside 0 to 15.
const char *categoryName(int family);
// The sound `delta` places on from `from` (the first when none), round the list; -1 when the
// list is empty or `delta` is 0.
int stepTarget(const std::vector<Sound> &list, int from, int delta);
// Index of the first sound of the family after the one at index, wrapping; -1 for an empty list.
int nextCategoryStart(const std::vector<Sound> &list, int index);
// General MIDI drum note a pad plays.
int padDrumNote(int pad);
// English name of a drum note 35 to 57, null otherwise.
const char *drumNoteName(int note);

} // namespace kal::audio
