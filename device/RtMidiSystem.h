// The MIDI system of the program: RtMidi on the ALSA sequencer.
#pragma once

#include "device/MidiSystem.h"

#include <mutex>

struct _snd_seq;

namespace kal::device {

class RtMidiSystem : public MidiSystem
{
public:
    RtMidiSystem();
    ~RtMidiSystem() override;
    RtMidiSystem(const RtMidiSystem &) = delete;
    RtMidiSystem &operator=(const RtMidiSystem &) = delete;

    std::unique_ptr<MidiInput> createInput(const std::string &clientName, unsigned int queueLimit,
                                           std::string *error) override;
    std::unique_ptr<MidiOutput> createOutput(const std::string &clientName,
                                             std::string *error) override;
    std::unique_ptr<MidiWatch> watch(const std::string &clientName, MidiChangeCallback callback,
                                     void *userData, std::string *error) override;
    // What the port's sequencer type says (a hardware port), asked on a client of its own.
    bool isHardwarePort(const std::string &listedName) override;

    // Display names of the back ends compiled into RtMidi, in its order.
    static std::vector<std::string> compiledBackends();

private:
    std::mutex m_queryMutex;
    _snd_seq *m_query = nullptr;
    bool m_queryFailed = false;
};

} // namespace kal::device
