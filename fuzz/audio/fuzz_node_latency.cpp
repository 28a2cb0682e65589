// Any text as PipeWire's node.latency: accepted only as two positive decimal numbers around one
// slash, and then printing them back gives the text again (no sign, space or leading zero
// slips through as a different number).
#include "audio/ServerLatency.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    unsigned quantum = 7;
    unsigned rate = 9;
    if (!kal::audio::parseNodeLatency(text, quantum, rate)) {
        if (quantum != 7 || rate != 9)
            std::abort();
        return 0;
    }
    if (quantum == 0 || rate == 0 || quantum > (1u << 20) || rate > (1u << 20))
        std::abort();
    const std::string back = std::to_string(quantum) + "/" + std::to_string(rate);
    const size_t slash = text.find('/');
    if (text.find_first_not_of("0123456789/") != std::string::npos || slash == std::string::npos
        || text.find('/', slash + 1) != std::string::npos)
        std::abort();
    // Leading zeros are the only way two texts mean one pair.
    if (text[0] != '0' && text[slash + 1] != '0' && back != text)
        std::abort();
    return 0;
}
