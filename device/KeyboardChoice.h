// Which keyboard plays: a supported model with all it offers, or else any class-compliant
// keyboard for its keys, pedal, strips and drums.
#pragma once

#include "device/MidiPorts.h"

#include <string>
#include <vector>

namespace kal::device {

// A listed input with what the MIDI system says of it.
struct InputPort {
    std::string name;      // as listed, with its address
    bool hardware = false; // a device's own port, not one a program made
};

// The name a choice is kept under: the listed name without the address, which a replug changes.
std::string keyboardKey(const std::string &listedName);
// The keyboard's name for the status line: its client's name, or the port's when it has none.
std::string keyboardLabel(const std::string &listedName);
// A port the program makes itself, or the sequencer's Midi Through.
bool isOwnOrThrough(const std::string &listedName);
// A port any keyboard may be played through when no supported model is there.
bool playableInput(const InputPort &port);
// The keyboard to open: the input kept as `wanted` (a keyboardKey) while it is listed, else a
// supported model with its output, else the first other hardware input, for playing only
// (model null, no output). Input -1 when none qualifies.
DevicePorts chooseKeyboard(const std::vector<InputPort> &inputs,
                           const std::vector<std::string> &outputs, const std::string &wanted);

} // namespace kal::device
