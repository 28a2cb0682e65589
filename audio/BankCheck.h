// Whether a SoundFont bank keeps the zero padding its format requires after every sample. The
// synthesizer library loads a sound's samples alone only when they have it; without it, what
// lies past a sample's end plays as noise, so such a bank is loaded whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace kal::audio {

// Zero sample points the format requires after each sample.
inline constexpr int SamplePadding = 46;

struct BankTails {
    bool readable = false;   // a SoundFont whose sample headers were read to their end
    bool compressed = false; // SoundFont 3, or a compressed sample: its points are not at hand
    int samples = 0;         // sample headers, the closing one aside
    int unpadded = 0;        // samples without SamplePadding zero points after their end
    uint64_t pointsAt = 0;   // where the sample points begin in the file
    uint64_t points = 0;     // how many there are (16 bits each)
};

// Reads `length` bytes at `offset`; false past the end or on a failure.
using ReadAt = std::function<bool(uint64_t offset, void *buffer, size_t length)>;

// Reads the RIFF chunks and the sample headers of a bank `size` bytes long. Reads a bounded
// amount per sample header, never the sample points as a whole.
BankTails bankTails(uint64_t size, const ReadAt &read);
// The same for a file (path in the local 8-bit encoding).
BankTails bankTails(const std::string &path);
// The bank's sounds may be loaded one by one, as they are chosen.
inline bool loadsSoundBySound(const BankTails &tails)
{
    return tails.readable && !tails.compressed && tails.samples > 0 && tails.unpadded == 0;
}

} // namespace kal::audio
