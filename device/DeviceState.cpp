/*
 * Recognises the keyboard's Arturia status reports by their exact length and prefix, keeps only
 * the program and pad-bank reports, and tests for the control that marks the User program.
 */
#include "device/DeviceState.h"

#include <algorithm>
#include <iterator>

namespace kal::device {

namespace {

// Arturia header, then the status report prefix; a type and a value byte follow.
constexpr uint8_t g_statusPrefix[] = {0xF0, 0x00, 0x20, 0x6B, 0x7F, 0x42, 0x02, 0x00, 0x40};
// The prefix, then one type byte, one value byte and the closing 0xF7.
constexpr size_t g_statusLength = std::size(g_statusPrefix) + 3;

constexpr uint8_t g_typeProgram = 0x62;
constexpr uint8_t g_typePadBank = 0x63;

} // namespace

int DeviceState::program() const
{
    return value >= 0 && value <= 2 ? value : -1;
}

DeviceState parseDeviceState(const uint8_t *bytes, size_t length)
{
    // Every refusal returns this default state, with kind None and value 0.
    DeviceState state;
    if (!bytes || length != g_statusLength
        || !std::equal(std::begin(g_statusPrefix), std::end(g_statusPrefix), bytes))
        return state;
    const uint8_t type = bytes[length - 3];
    const uint8_t value = bytes[length - 2];
    // The value must be a 7-bit data byte, and the message must end with 0xF7.
    if (value >= 0x80 || bytes[length - 1] != 0xF7)
        return state;
    if (type == g_typeProgram)
        state.kind = DeviceState::Program;
    else if (type == g_typePadBank)
        state.kind = DeviceState::PadBank;
    else
        return state;
    state.value = value;
    return state;
}

bool isUserProgramControl(int status, int number)
{
    // Compares the whole status byte, so control 9 on any other channel does not count.
    return status == 0xB0 && number == 9;
}

} // namespace kal::device
