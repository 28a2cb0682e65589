// Recognising a keyboard's MIDI ports by name and choosing the pair to open.
#pragma once

#include "labsupport/labsupport.h"

#include <string>
#include <vector>

namespace kal::device {

// The outcome of a port choice; list positions are the port numbers to open.
struct DevicePorts {
    const cs_model *model = nullptr;
    int input = -1;
    int output = -1;
    std::string inputName, outputName;
};

// Which model and port roles (CS_ROLE_*) a port name stands for.
struct PortIdentity {
    const cs_model *model = nullptr;
    int roles = 0;
};

// The ALSA sequencer address that ends a listed port name, as in "Minilab3:Minilab3 MIDI 24:0"
// (RtMidi's form); -1 for both when the name carries none.
struct PortAddress {
    int client = -1;
    int port = -1;
};
PortAddress portAddress(const std::string &name);

// Names the model table can recognise, derived from a listed port name.
std::vector<std::string> nameCandidates(const std::string &name);
// The model and roles of a listed port name.
PortIdentity identifyPort(const std::string &name);
// The input and output ports of one supported keyboard.
DevicePorts chooseDevicePorts(const std::vector<std::string> &inputs,
                              const std::vector<std::string> &outputs);

} // namespace kal::device
