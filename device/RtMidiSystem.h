// The MIDI system of the program: RtMidi on the ALSA sequencer.
#pragma once

#include "device/MidiSystem.h"

namespace kal::device {

class RtMidiSystem : public MidiSystem
{
public:
    RtMidiSystem();

    std::unique_ptr<MidiInput> createInput(const std::string &clientName, unsigned int queueLimit,
                                           std::string *error) override;
    std::unique_ptr<MidiOutput> createOutput(const std::string &clientName,
                                             std::string *error) override;
    std::unique_ptr<MidiWatch> watch(const std::string &clientName, MidiChangeCallback callback,
                                     void *userData, std::string *error) override;

    // Display names of the back ends compiled into RtMidi, in its order.
    static std::vector<std::string> compiledBackends();
};

} // namespace kal::device
