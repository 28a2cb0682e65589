/*
 * Holds the tables and list arithmetic behind the sound chooser. sortSounds splits a bank's
 * presets into melodic sounds and kits, each ordered by program then bank. stepTarget and
 * nextCategoryStart move through such a list, wrapping round, and the rest map family numbers,
 * pads and drum notes through their tables.
 */
#include "audio/Sounds.h"

#include <QtGlobal>

#include <algorithm>
#include <array>

namespace kal::audio {

namespace {

// Presets in bank 128 or above count as kits.
constexpr int g_firstKitBank = 128;
constexpr int g_firstDrumNote = 35;

// The names are translated where they are shown, in the sound panel's context.
constexpr std::array<const char *, 16> g_families = {
    QT_TRANSLATE_NOOP("SoundPanel", "Pianos"),
    QT_TRANSLATE_NOOP("SoundPanel", "Chromatic percussion"),
    QT_TRANSLATE_NOOP("SoundPanel", "Organs"),
    QT_TRANSLATE_NOOP("SoundPanel", "Guitars"),
    QT_TRANSLATE_NOOP("SoundPanel", "Basses"),
    QT_TRANSLATE_NOOP("SoundPanel", "Strings"),
    QT_TRANSLATE_NOOP("SoundPanel", "Ensembles"),
    QT_TRANSLATE_NOOP("SoundPanel", "Brass"),
    QT_TRANSLATE_NOOP("SoundPanel", "Reeds"),
    QT_TRANSLATE_NOOP("SoundPanel", "Pipes and flutes"),
    QT_TRANSLATE_NOOP("SoundPanel", "Synth leads"),
    QT_TRANSLATE_NOOP("SoundPanel", "Synth pads"),
    QT_TRANSLATE_NOOP("SoundPanel", "Synth effects"),
    QT_TRANSLATE_NOOP("SoundPanel", "World"),
    QT_TRANSLATE_NOOP("SoundPanel", "Percussion"),
    QT_TRANSLATE_NOOP("SoundPanel", "Sound effects"),
};

// One note for each of the 16 pads, pad 0 first.
constexpr std::array<int, 16> g_padNotes = {
    36, 38, 42, 46, 39, 45, 50, 49, 37, 40, 44, 51, 53, 54, 56, 57,
};

// Indexed from note 35, so the 23 names cover notes 35 to 57.
constexpr std::array<const char *, 23> g_drumNames = {
    QT_TRANSLATE_NOOP("SoundPanel", "Kick 2"),
    QT_TRANSLATE_NOOP("SoundPanel", "Kick"),
    QT_TRANSLATE_NOOP("SoundPanel", "Side stick"),
    QT_TRANSLATE_NOOP("SoundPanel", "Snare"),
    QT_TRANSLATE_NOOP("SoundPanel", "Hand clap"),
    QT_TRANSLATE_NOOP("SoundPanel", "Snare 2"),
    QT_TRANSLATE_NOOP("SoundPanel", "Low floor tom"),
    QT_TRANSLATE_NOOP("SoundPanel", "Closed hi-hat"),
    QT_TRANSLATE_NOOP("SoundPanel", "High floor tom"),
    QT_TRANSLATE_NOOP("SoundPanel", "Pedal hi-hat"),
    QT_TRANSLATE_NOOP("SoundPanel", "Low tom"),
    QT_TRANSLATE_NOOP("SoundPanel", "Open hi-hat"),
    QT_TRANSLATE_NOOP("SoundPanel", "Low-mid tom"),
    QT_TRANSLATE_NOOP("SoundPanel", "High-mid tom"),
    QT_TRANSLATE_NOOP("SoundPanel", "Crash cymbal"),
    QT_TRANSLATE_NOOP("SoundPanel", "High tom"),
    QT_TRANSLATE_NOOP("SoundPanel", "Ride cymbal"),
    QT_TRANSLATE_NOOP("SoundPanel", "Chinese cymbal"),
    QT_TRANSLATE_NOOP("SoundPanel", "Ride bell"),
    QT_TRANSLATE_NOOP("SoundPanel", "Tambourine"),
    QT_TRANSLATE_NOOP("SoundPanel", "Splash cymbal"),
    QT_TRANSLATE_NOOP("SoundPanel", "Cowbell"),
    QT_TRANSLATE_NOOP("SoundPanel", "Crash cymbal 2"),
};

bool programThenBank(const Sound &a, const Sound &b)
{
    if (a.program != b.program)
        return a.program < b.program;
    // Equal programs fall back to the bank, so a program's variants sit together.
    return a.bank < b.bank;
}

} // namespace

void sortSounds(const std::vector<Sound> &all, std::vector<Sound> &sounds, std::vector<Sound> &kits)
{
    sounds.clear();
    kits.clear();
    for (const Sound &s : all)
        (s.bank < g_firstKitBank ? sounds : kits).push_back(s);
    // Stable, so sounds with equal program and bank keep their order from all.
    std::stable_sort(sounds.begin(), sounds.end(), programThenBank);
    std::stable_sort(kits.begin(), kits.end(), programThenBank);
}

const char *categoryName(int family)
{
    // An out-of-range family gives an empty name rather than null.
    if (family < 0 || family >= int(g_families.size()))
        return "";
    return g_families[size_t(family)];
}

int stepTarget(const std::vector<Sound> &list, int from, int delta)
{
    const long long n = (long long)list.size();
    // -1 means there is nothing to step to: an empty list or a zero step.
    if (n == 0 || delta == 0)
        return -1;
    // A negative from counts as 0, and the double modulo keeps negative deltas in range: with 10
    // sounds, from 8 by 3 gives 1, and from 0 by -1 gives 9.
    return int(((std::max(from, 0) + (long long)delta) % n + n) % n);
}

int nextCategoryStart(const std::vector<Sound> &list, int index)
{
    const int n = int(list.size());
    if (n == 0)
        return -1;
    // An index outside the list starts from the first sound.
    if (index < 0 || index >= n)
        return 0;
    const int family = familyOf(list[size_t(index)]);
    // Visits each other sound once, wrapping past the end.
    for (int i = index + 1; i <= index + n - 1; ++i) {
        const int at = i % n;
        if (familyOf(list[size_t(at)]) != family)
            return at;
    }
    // All sounds share one family, so there is no other start to go to.
    return index;
}

int padDrumNote(int pad)
{
    if (pad >= 0 && pad < int(g_padNotes.size()))
        return g_padNotes[size_t(pad)];
    // Pads past the table carry on from note 36: pad 16 gives 52.
    return pad + 36;
}

const char *drumNoteName(int note)
{
    const int at = note - g_firstDrumNote;
    // nullptr for notes the table has no name for.
    if (at < 0 || at >= int(g_drumNames.size()))
        return nullptr;
    return g_drumNames[size_t(at)];
}

} // namespace kal::audio
