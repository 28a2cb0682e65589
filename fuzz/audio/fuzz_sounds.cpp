// Any preset list: sortSounds splits and orders it, nextCategoryStart always lands on the start
// of another family (or stays when there is none), and the drum tables stay in their ranges.
#include "audio/Sounds.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using kal::audio::Sound;

namespace {

// Reads up to four bytes in host byte order and advances past them; with fewer than four left it
// takes what remains and the other bytes of v stay zero, and with nothing left it returns 0 and
// consumes nothing.
int32_t take32(const uint8_t *&data, size_t &size)
{
    int32_t v = 0;
    const size_t n = size < 4 ? size : 4;
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Programs fall into families of eight, so programs 24 to 31 are family 3; the division truncates
// toward zero, so programs -7 to 7 all count as family 0.
int family(const Sound &s)
{
    return s.program / 8;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Small banks and programs most of the time, so that equal keys and families occur.
    std::vector<Sound> all;
    // Each sound needs a mode byte plus at least one more, and 512 sounds keep a run short.
    while (size >= 2 && all.size() < 512) {
        Sound s;
        const uint8_t mode = *data++;
        --size;
        // An odd mode takes raw 32-bit bank and program, which may be negative or huge, using up
        // to eight bytes.
        if (mode & 1) {
            s.bank = take32(data, size);
            s.program = take32(data, size);
        } else {
            // With bit 1 set the bank is a kit bank from 128 to 131; otherwise it is 0 to 129, so
            // banks on both sides of 128 appear. For example, mode 2 with byte 5 gives bank 129.
            // The program is the following byte mod 128, or 0 when only one byte is left.
            s.bank = (mode >> 1) & 1 ? 128 + (*data % 4) : *data % 130;
            s.program = size > 1 ? data[1] % 128 : 0;
            const size_t n = size < 2 ? size : 2;
            data += n;
            size -= n;
        }
        s.name = std::to_string(all.size()); // the enumeration position, to check stability
        all.push_back(s);
    }

    std::vector<Sound> sounds, kits;
    kal::audio::sortSounds(all, sounds, kits);
    check(sounds.size() + kits.size() == all.size());
    for (const std::vector<Sound> *list : {&sounds, &kits}) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Sound &s = (*list)[i];
            // Banks below 128 go to sounds and the rest to kits; within each list the order is by
            // program, then bank, and entries with equal keys keep their input order.
            check((list == &sounds) == (s.bank < 128));
            if (i == 0)
                continue;
            const Sound &p = (*list)[i - 1];
            check(p.program < s.program || (p.program == s.program && p.bank <= s.bank));
            if (p.program == s.program && p.bank == s.bank)
                check(std::stoul(p.name) < std::stoul(s.name));
        }
    }

    const int n = int(sounds.size());
    // A start outside the list (-1 or n) goes to the first entry, or to -1 when the list is empty.
    check(kal::audio::nextCategoryStart(sounds, -1) == (n ? 0 : -1));
    check(kal::audio::nextCategoryStart(sounds, n) == (n ? 0 : -1));
    for (int i = 0; i < n; ++i) {
        const int next = kal::audio::nextCategoryStart(sounds, i);
        check(next >= 0 && next < n);
        // Staying put is allowed only when every sound shares one family.
        if (next == i) {
            for (const Sound &s : sounds)
                check(family(s) == family(sounds[size_t(i)]));
            continue;
        }
        check(family(sounds[size_t(next)]) != family(sounds[size_t(i)]));
        // Walking forward with wrap-around from i + 1 up to next, every sound is still in i's
        // family, so next is the first start of another family.
        for (int j = (i + 1) % n; j != next; j = (j + 1) % n)
            check(family(sounds[size_t(j)]) == family(sounds[size_t(i)]));
    }

    // The leftover bytes give one value for the drum and category tables.
    const int value = int(take32(data, size));
    const char *name = kal::audio::drumNoteName(value);
    check((name != nullptr) == (value >= 35 && value <= 57));
    const char *category = kal::audio::categoryName(value);
    check(category && ((*category != '\0') == (value >= 0 && value <= 15)));
    // The bound keeps value + 36 from overflowing. Pad numbers 0 to 15 map to a note that has a
    // drum name; any other value shifts by 36.
    if (value > -1000 && value < 1000) {
        const int note = kal::audio::padDrumNote(value);
        check(value >= 0 && value < 16 ? kal::audio::drumNoteName(note) != nullptr
                                       : note == value + 36);
    }
    return 0;
}
