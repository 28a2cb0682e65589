// Arbitrary bytes through the display transliteration.
#include "device/OledText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    int unknown = -1;
    const std::string out = kal::device::toOledAscii(text, &unknown);

    check(std::all_of(out.begin(), out.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }));
    check(unknown >= 0 && size_t(unknown) <= size);
    check(size_t(unknown) <= size_t(std::count(out.begin(), out.end(), '?')));
    check(kal::device::readsOnOled(text) == (unknown == 0));
    check(kal::device::toOledAscii(text) == out);

    // ASCII input maps byte for byte.
    if (std::all_of(text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x80; }))
        check(out.size() == size && unknown == 0);

    // What the display gets is already in its final form.
    int again = -1;
    check(kal::device::toOledAscii(out, &again) == out && again == 0);
    return 0;
}
