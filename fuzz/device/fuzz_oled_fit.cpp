// Arbitrary text fitted to a display of 1 to 40 columns (the first byte chooses): what
// the display shows is printable, fits, is made of the text's own words, and holds only
// whole numbers of the text, in order, since a number shown in part would read as another.
#include "device/OledText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

std::vector<std::string> numbers(const std::string &text)
{
    std::vector<std::string> found;
    for (size_t at = 0; at < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        const size_t end = std::min(text.find_first_not_of("0123456789", at), text.size());
        found.push_back(text.substr(at, end - at));
        at = end;
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t columns = 1 + data[0] % 40;
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    const std::string ascii = kal::device::toOledAscii(text);
    const std::string shown = kal::device::fitOled(text, columns);

    check(std::all_of(shown.begin(), shown.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }));
    if (ascii.size() <= columns) {
        check(shown == ascii);
        return 0;
    }
    check(shown.size() <= columns);
    // Each number shown is one of the text's, whole, and they come in the text's order.
    const std::vector<std::string> all = numbers(ascii);
    auto next = all.begin();
    for (const std::string &number : numbers(shown)) {
        next = std::find(next, all.end(), number);
        check(next != all.end());
        ++next;
    }
    // Nothing added: the text's beginning, its end, or the two around one space.
    const auto begins = [&ascii](const std::string &part) {
        return ascii.compare(0, part.size(), part) == 0;
    };
    const auto ends = [&ascii](const std::string &part) {
        return ascii.compare(ascii.size() - part.size(), part.size(), part) == 0;
    };
    bool fromText = begins(shown) || ends(shown);
    for (size_t space = shown.find(' '); !fromText && space != std::string::npos;
         space = shown.find(' ', space + 1))
        fromText = begins(shown.substr(0, space)) && ends(shown.substr(space + 1));
    check(fromText);
    return 0;
}
