// The keyboard's Arturia status reports: current program and pad bank.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kal::device {

struct DeviceState {
    enum Kind { None, Program, PadBank };
    int kind = None;
    int value = 0;
    // 0 Arturia, 1 User, 2 DAW, or -1.
    int program() const;
};

DeviceState parseDeviceState(const uint8_t *bytes, size_t length);
// Control change 9 on channel 1: only a keyboard in its User program sends it.
bool isUserProgramControl(int status, int number);

} // namespace kal::device
