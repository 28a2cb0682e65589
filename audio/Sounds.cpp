#include "audio/Sounds.h"

#include <algorithm>
#include <array>

namespace kal::audio {

namespace {

constexpr int g_firstKitBank = 128;
constexpr int g_firstDrumNote = 35;

constexpr std::array<const char *, 16> g_families = {
    "Pianos", "Chromatic percussion", "Organs", "Guitars",
    "Basses", "Strings", "Ensembles", "Brass",
    "Reeds", "Pipes and flutes", "Synth leads", "Synth pads",
    "Synth effects", "World", "Percussion", "Sound effects",
};

constexpr std::array<int, 16> g_padNotes = {
    36, 38, 42, 46, 39, 45, 50, 49,
    37, 40, 44, 51, 53, 54, 56, 57,
};

constexpr std::array<const char *, 23> g_drumNames = {
    "Kick 2", "Kick", "Side stick", "Snare", "Hand clap", "Snare 2",
    "Low floor tom", "Closed hi-hat", "High floor tom", "Pedal hi-hat", "Low tom",
    "Open hi-hat", "Low-mid tom", "High-mid tom", "Crash cymbal", "High tom",
    "Ride cymbal", "Chinese cymbal", "Ride bell", "Tambourine", "Splash cymbal",
    "Cowbell", "Crash cymbal 2",
};

bool programThenBank(const Sound &a, const Sound &b)
{
    if (a.program != b.program)
        return a.program < b.program;
    return a.bank < b.bank;
}

} // namespace

void sortSounds(const std::vector<Sound> &all, std::vector<Sound> &sounds, std::vector<Sound> &kits)
{
    sounds.clear();
    kits.clear();
    for (const Sound &s : all)
        (s.bank < g_firstKitBank ? sounds : kits).push_back(s);
    std::stable_sort(sounds.begin(), sounds.end(), programThenBank);
    std::stable_sort(kits.begin(), kits.end(), programThenBank);
}

const char *categoryName(int family)
{
    if (family < 0 || family >= int(g_families.size()))
        return "";
    return g_families[size_t(family)];
}

int nextCategoryStart(const std::vector<Sound> &list, int index)
{
    const int n = int(list.size());
    if (n == 0)
        return -1;
    if (index < 0 || index >= n)
        return 0;
    const int family = familyOf(list[size_t(index)]);
    for (int i = index + 1; i <= index + n - 1; ++i) {
        const int at = i % n;
        if (familyOf(list[size_t(at)]) != family)
            return at;
    }
    return index;
}

int padDrumNote(int pad)
{
    if (pad >= 0 && pad < int(g_padNotes.size()))
        return g_padNotes[size_t(pad)];
    return pad + 36;
}

const char *drumNoteName(int note)
{
    const int at = note - g_firstDrumNote;
    if (at < 0 || at >= int(g_drumNames.size()))
        return nullptr;
    return g_drumNames[size_t(at)];
}

} // namespace kal::audio
