// The narrow view of a MIDI system the keyboard link needs, so that the link
// can run on RtMidi in the program and on a simulated system in the tests.
#pragma once

#include "device/MidiInput.h"
#include "device/MidiOutput.h"
#include "device/MidiPorts.h"
#include "device/MidiWatch.h"

#include <memory>
#include <string>
#include <vector>

namespace kal::device {

class MidiSystem
{
public:
    virtual ~MidiSystem() = default;

    // Null, with the system's text in `error`, when the system cannot be reached.
    virtual std::unique_ptr<MidiInput> createInput(const std::string &clientName,
                                                   unsigned int queueLimit, std::string *error) = 0;
    virtual std::unique_ptr<MidiOutput> createOutput(const std::string &clientName,
                                                     std::string *error) = 0;
    // Addresses are the numbers at the end of the listed port names ("24:0").
    virtual std::unique_ptr<MidiWatch> watch(const std::string &clientName,
                                             MidiChangeCallback callback, void *userData,
                                             std::string *error) = 0;
    // A device's own port rather than one a program made. This default goes by the address:
    // the sequencer numbers the clients of sound cards below 128 and those of programs above.
    virtual bool isHardwarePort(const std::string &listedName)
    {
        const int client = portAddress(listedName).client;
        return client >= 16 && client < 128;
    }
};

} // namespace kal::device
