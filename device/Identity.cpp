/*
 * Builds the universal identity request and parses its reply into a DeviceIdentity, which then
 * gives the maker test and the text forms used by the log; toHex formats raw bytes.
 */
#include "device/Identity.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace kal::device {

namespace {

constexpr uint8_t g_arturia[] = {0x00, 0x20, 0x6B};

} // namespace

bool DeviceIdentity::isArturia() const
{
    // Only the three-byte manufacturer form can match, so a one-byte ID never does.
    return manufacturer.size() == std::size(g_arturia)
           && std::equal(manufacturer.begin(), manufacturer.end(), std::begin(g_arturia));
}

std::string DeviceIdentity::versionString() const
{
    // The last revision byte received is the most significant.
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", unsigned(version[3]), unsigned(version[2]),
                  unsigned(version[1]), unsigned(version[0]));
    return text;
}

std::string DeviceIdentity::manufacturerHex() const
{
    return toHex(manufacturer.data(), manufacturer.size());
}

std::vector<uint8_t> identityRequest()
{
    return {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
}

DeviceIdentity parseIdentityReply(const uint8_t *bytes, size_t length)
{
    DeviceIdentity identity;
    if (!bytes || length < 15 || bytes[0] != 0xF0 || bytes[length - 1] != 0xF7 || bytes[1] != 0x7E
        || bytes[3] != 0x06 || bytes[4] != 0x02)
        return identity;
    // A zero first ID byte announces the three-byte form. The reply is then 15 bytes with a
    // one-byte ID and 17 with three: 5 header bytes, the ID, 2 family bytes, 2 model bytes, 4
    // version bytes and F7.
    const size_t idLength = bytes[5] != 0 ? 1 : 3;
    if (length != (idLength == 1 ? 15u : 17u))
        return identity;
    // Every byte between the framing bytes must be 7-bit.
    for (size_t i = 1; i + 1 < length; ++i) {
        if (bytes[i] >= 0x80)
            return identity;
    }
    const size_t f = 5 + idLength;
    identity.deviceId = bytes[2];
    identity.manufacturer.assign(bytes + 5, bytes + f);
    // Family and model are each two 7-bit bytes, low byte first: bytes 0x10 and 0x02 give 16 + 256
    // = 272.
    identity.family = bytes[f] + 128 * bytes[f + 1];
    identity.model = bytes[f + 2] + 128 * bytes[f + 3];
    for (size_t i = 0; i < identity.version.size(); ++i)
        identity.version[i] = bytes[f + 4 + i];
    identity.valid = true;
    return identity;
}

std::string toHex(const uint8_t *bytes, size_t length)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    if (!bytes || length == 0)
        return text;
    // Each byte takes two digits, with one space between bytes, so 2 bytes need 5 characters.
    text.reserve(length * 3 - 1);
    for (size_t i = 0; i < length; ++i) {
        if (i > 0)
            text += ' ';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace kal::device
