// Arbitrary system-exclusive bytes through the identity and status parsers.
#include "device/DeviceState.h"
#include "device/Identity.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Two uppercase digits per byte with single spaces between, so {0x0A, 0xF7} gives "0A F7": 3n − 1
// characters, or none for empty input.
void checkHex(const uint8_t *data, size_t size)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const std::string hex = kal::device::toHex(data, size);
    check(hex.size() == (size == 0 ? 0 : 3 * size - 1));
    for (size_t i = 0; i < size; ++i) {
        check(hex[3 * i] == digits[data[i] >> 4]);
        check(hex[3 * i + 1] == digits[data[i] & 0x0F]);
        if (i + 1 < size)
            check(hex[3 * i + 2] == ' ');
    }
}

void checkIdentity(const uint8_t *data, size_t size)
{
    const kal::device::DeviceIdentity id = kal::device::parseIdentityReply(data, size);
    if (!id.valid) {
        check(id.deviceId == 0 && id.manufacturer.empty() && id.family == 0 && id.model == 0);
        check(id.version == decltype(id.version){});
        check(id.versionString() == "0.0.0.0" && id.manufacturerHex().empty() && !id.isArturia());
        return;
    }
    // Only 15 or 17 bytes are valid: a one-byte manufacturer ID, or three bytes starting with 0.
    check(size == 15 || size == 17);
    check(data[0] == 0xF0 && data[size - 1] == 0xF7);
    check(data[1] == 0x7E && data[3] == 0x06 && data[4] == 0x02);
    // Every byte between F0 and F7 must have its top bit clear.
    for (size_t i = 1; i + 1 < size; ++i)
        check(data[i] < 0x80);
    const size_t idLength = size == 15 ? 1 : 3;
    check(id.manufacturer.size() == idLength);
    check((data[5] == 0) == (idLength == 3));
    for (size_t i = 0; i < idLength; ++i)
        check(id.manufacturer[i] == data[5 + i]);
    const size_t f = 5 + idLength;
    check(id.deviceId == data[2]);
    // Family and model each join two 7-bit bytes, low byte first. For example, 0x05, 0x02 gives 5
    // + 256 = 261.
    check(id.family == data[f] + 128 * data[f + 1] && id.family < 16384);
    check(id.model == data[f + 2] + 128 * data[f + 3] && id.model < 16384);
    for (size_t i = 0; i < 4; ++i)
        check(id.version[i] == data[f + 4 + i]);
    check(id.isArturia() == (idLength == 3 && data[6] == 0x20 && data[7] == 0x6B));
    check(id.manufacturerHex() == kal::device::toHex(data + 5, idLength));
    const std::string version = id.versionString();
    check(version.size() >= 7 && version.size() <= 15);
}

void checkState(const uint8_t *data, size_t size)
{
    using kal::device::DeviceState;
    const DeviceState state = kal::device::parseDeviceState(data, size);
    check(state.kind == DeviceState::None || state.kind == DeviceState::Program
          || state.kind == DeviceState::PadBank);
    const int program = state.program();
    check(program >= -1 && program <= 2);
    // No recognised state means value 0 and program -1.
    if (state.kind == DeviceState::None) {
        check(state.value == 0);
        return;
    }
    // A recognised state is exactly 12 bytes: byte 9 picks program or pad bank, and byte 10 holds
    // the value.
    check(size == 12 && data[0] == 0xF0 && data[11] == 0xF7);
    check(data[9] == (state.kind == DeviceState::Program ? 0x62 : 0x63));
    check(state.value == data[10] && state.value < 0x80);
    // Values 0 to 2 are programs; anything above gives -1.
    check(program == (state.value <= 2 ? state.value : -1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    checkHex(data, size);
    checkIdentity(data, size);
    checkState(data, size);
    // Only status 0xB0 with controller 9 counts.
    if (size >= 2)
        check(kal::device::isUserProgramControl(data[0], data[1])
              == (data[0] == 0xB0 && data[1] == 9));
    return 0;
}
