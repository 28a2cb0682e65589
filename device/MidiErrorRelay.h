// Passes a MIDI object's error reports on, except those raised by one of our
// own sends on the sending thread, which become that send's result.
#pragma once

#include "device/MidiInput.h"

#include <atomic>
#include <string>
#include <thread>

namespace kal::device {

class MidiErrorRelay
{
public:
    void setCallback(MidiErrorCallback callback, void *userData);

    // Brackets one send; endSend() is false, with the first report's text in
    // `error`, when the system reported trouble meanwhile.
    void beginSend();
    bool endSend(std::string *error);

    // Called by the MIDI system from any thread.
    void report(MidiErrorKind kind, const std::string &text);

private:
    MidiErrorCallback m_callback = nullptr;
    void *m_callbackData = nullptr;
    std::atomic<std::thread::id> m_sendingThread{};
    std::string m_sendError;
    bool m_failed = false;
};

} // namespace kal::device
