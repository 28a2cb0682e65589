// A virtual Arturia MiniLab 3: one MIDI port carrying keys and controls, its
// DAW, Arturia and User programs, two pad banks, sixteen pad lights.
#pragma once

#include "VirtualKeyboard.h"

namespace kal::sim {

class VirtualMiniLab3 : public VirtualKeyboard
{
public:
    enum Program { Arturia = 0, User = 1, Daw = 2 };

    explicit VirtualMiniLab3(SimMidiSystem *system);

    // Switches program and reports it, as the keyboard does.
    void setProgram(Program program);
    Program program() const;
    // Switches pad bank (0 A, 1 B) and reports it.
    void setPadBank(int bank);

    void hitPad(int pad, int velocity = 100) override;
    void releasePad(int pad) override;
    void padPressure(int pad, int value) override;
    void turnKnob(int knob, int value) override;
    void moveFader(int fader, int value) override;
    void turnEncoder(int movement) override;
    void clickEncoder(bool down) override;
    void pressButton(int csButton, bool down) override;

protected:
    bool decode(const Bytes &message) override;

private:
    std::atomic<int> m_program{Daw};
};

} // namespace kal::sim
