// A class-compliant keyboard of another make: keys, strips and pedal on its one port, drum
// pads as notes on channel 10, knobs and faders as plain controllers, and no display.
#pragma once

#include "VirtualKeyboard.h"

namespace kal::sim {

class VirtualPlainKeyboard : public VirtualKeyboard
{
public:
    VirtualPlainKeyboard(SimMidiSystem *system, const std::string &clientName,
                         const std::string &portName);

    // A pad plays drum note 36 + pad on channel 10.
    void hitPad(int pad, int velocity = 100) override;
    void releasePad(int pad) override;
    void padPressure(int pad, int value) override;
    void turnKnob(int knob, int value) override;
    void moveFader(int fader, int value) override;
    void turnEncoder(int movement) override;
    void clickEncoder(bool down) override;
    void pressButton(int csButton, bool down) override;

protected:
    // It understands nothing it is sent.
    bool decode(const Bytes &message) override;
};

} // namespace kal::sim
