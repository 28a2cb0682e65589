// One MIDI output of a MIDI system: lists ports and sends to one of them.
#pragma once

#include "device/MidiInput.h"

namespace kal::device {

class MidiOutput
{
public:
    virtual ~MidiOutput() = default;

    virtual void setErrorCallback(MidiErrorCallback callback, void *userData) = 0;
    virtual unsigned int portCount() = 0;
    virtual std::string portName(unsigned int port) = 0;
    // Failures arrive through the error callback; isPortOpen() tells the outcome.
    virtual void openPort(unsigned int port, const std::string &name) = 0;
    virtual bool isPortOpen() const = 0;
    // False, with the system's text in `error`, when the message was refused.
    virtual bool sendMessage(const unsigned char *bytes, size_t length, std::string *error) = 0;
};

} // namespace kal::device
