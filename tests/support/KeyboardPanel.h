// What a keyboard shows, decoded from what it received, and how it answers the
// identity request: shared by the simulated keyboards and the fake one that runs
// on the real sequencer.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kal::sim {

using Bytes = std::vector<uint8_t>;

// A light's colour as the keyboard received it, each component 0 to 127.
struct Rgb {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Rgb &) const = default;
};

// What the display shows: two text lines, or a value screen with its lines.
struct Screen {
    std::string line1, line2;
    bool valueScreen = false;
    int valueKind = 0; // 1 knob, 2 fader
    int value = 0;
};

struct Panel {
    Screen screen;
    bool taken = false;
    int takeOvers = 0;
    std::vector<Rgb> pads;
    std::map<int, Rgb> buttons;
};

inline Bytes identityRequest()
{
    return {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
}

// The universal identity reply of an Arturia keyboard.
inline Bytes identityReply(const std::array<uint8_t, 4> &model,
                           const std::array<uint8_t, 4> &firmware)
{
    Bytes reply{0xF0, 0x7E, 0x7F, 0x06, 0x02, 0x00, 0x20, 0x6B};
    reply.insert(reply.end(), model.begin(), model.end());
    reply.insert(reply.end(), firmware.begin(), firmware.end());
    reply.push_back(0xF7);
    return reply;
}

} // namespace kal::sim
