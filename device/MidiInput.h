// One MIDI input of a MIDI system: lists ports and delivers what one of them sends.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kal::device {

// How serious a report of the MIDI system is; warnings are not shown to users.
enum class MidiErrorKind { Warning, DebugWarning, Error };

// Runs on whichever thread the system reports from.
using MidiErrorCallback = void (*)(MidiErrorKind kind, const std::string &text, void *userData);
// Runs on the system's own input thread, once per complete message.
using MidiInputCallback = void (*)(double timeStamp, std::vector<unsigned char> *message,
                                   void *userData);

class MidiInput
{
public:
    virtual ~MidiInput() = default;

    virtual void setErrorCallback(MidiErrorCallback callback, void *userData) = 0;
    virtual unsigned int portCount() = 0;
    virtual std::string portName(unsigned int port) = 0;
    // Failures arrive through the error callback; isPortOpen() tells the outcome.
    virtual void openPort(unsigned int port, const std::string &name) = 0;
    virtual bool isPortOpen() const = 0;
    virtual void ignoreTypes(bool sysex, bool timing, bool sensing) = 0;
    virtual void setCallback(MidiInputCallback callback, void *userData) = 0;
    // After this returns no new callback starts; destroying the input waits for a running one.
    virtual void cancelCallback() = 0;
};

} // namespace kal::device
