// A virtual Arturia KeyLab 49 mk3: keys on its MIDI port, controls, display
// and pad lights on its DAW port.
#pragma once

#include "VirtualKeyboard.h"

namespace kal::sim {

class VirtualKeyLab : public VirtualKeyboard
{
public:
    explicit VirtualKeyLab(SimMidiSystem *system);

    void hitPad(int pad, int velocity = 100) override;
    void releasePad(int pad) override;
    void padPressure(int pad, int value) override;
    // Its knobs are relative: `value` is the movement, 64 plus a signed offset.
    void turnKnob(int knob, int value) override;
    void moveFader(int fader, int value) override;
    void turnEncoder(int movement) override;
    void clickEncoder(bool down) override;
    void pressButton(int csButton, bool down) override;

protected:
    bool decode(const Bytes &message) override;

private:
    void controlChange(int number, int value);
};

} // namespace kal::sim
