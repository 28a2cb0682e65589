// The universal identity request and reply, and hexadecimal formatting.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kal::device {

struct DeviceIdentity {
    bool valid = false;
    int deviceId = 0;
    std::vector<uint8_t> manufacturer;
    int family = 0;
    int model = 0;
    std::array<uint8_t, 4> version{};

    bool isArturia() const;
    std::string versionString() const;
    std::string manufacturerHex() const;
};

// F0 7E 7F 06 01 F7.
std::vector<uint8_t> identityRequest();
// A parsed reply; `valid` is false for anything that is not a well-formed one.
DeviceIdentity parseIdentityReply(const uint8_t *bytes, size_t length);
// "F0 7E ..." upper-case, single spaces.
std::string toHex(const uint8_t *bytes, size_t length);

} // namespace kal::device
