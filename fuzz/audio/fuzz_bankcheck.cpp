// Any bytes as a SoundFont bank: the check of its sample padding reads only inside the file, a
// bounded amount (never the sample points as a whole), and reports counts a reader can trust:
// no more unpadded samples than samples, sample points inside the file, the same answer twice.
#include "audio/BankCheck.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using kal::audio::BankTails;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

BankTails run(const uint8_t *data, size_t size, uint64_t *bytesRead)
{
    return kal::audio::bankTails(size, [&](uint64_t offset, void *buffer, size_t length) {
        check(offset <= size && length <= size - offset);
        *bytesRead += length;
        std::memcpy(buffer, data + offset, length);
        return true;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    uint64_t bytesRead = 0;
    const BankTails tails = run(data, size, &bytesRead);
    check(bytesRead <= 3 * uint64_t(size) + 64);
    check(tails.samples >= 0 && tails.unpadded >= 0 && tails.unpadded <= tails.samples);
    if (tails.readable)
        check(tails.pointsAt + 2 * tails.points <= size);
    if (kal::audio::loadsSoundBySound(tails))
        check(tails.readable && !tails.compressed && tails.samples > 0);
    uint64_t again = 0;
    const BankTails second = run(data, size, &again);
    check(second.readable == tails.readable && second.compressed == tails.compressed
          && second.samples == tails.samples && second.unpadded == tails.unpadded);
    return 0;
}
