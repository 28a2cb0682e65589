/*
 * Turns MiniLab 3 gestures into messages built by the minilab3 protocol helpers and sends them all
 * on port 0. Received messages go to minilab3::decode, which updates the panel. Knob, fader and
 * encoder messages depend on the current program. The program is kept atomically, so gestures sent
 * from script threads can read it without the state lock.
 */
#include "VirtualMiniLab3.h"

#include "MiniLab3Protocol.h"

namespace kal::sim {

namespace {

// Copies the protocol's port name list into the vector the base constructor takes.
std::vector<std::string> portNames()
{
    return {minilab3::portNames.begin(), minilab3::portNames.end()};
}

} // namespace

// Keys and controls share port 0, so it serves as both the keys and the control port, and identity
// replies leave there too.
VirtualMiniLab3::VirtualMiniLab3(SimMidiSystem *system)
    : VirtualKeyboard(system, minilab3::clientName, portNames(), 0, 0, minilab3::identityModel)
{
    // Sizes the pad light list so padLight answers for every pad before any light message arrives.
    m_panel.pads.resize(minilab3::pads);
}

void VirtualMiniLab3::setProgram(Program program)
{
    // Stored before reporting, so gestures sent after setProgram returns are built for the new
    // program.
    m_program = program;
    send(0, minilab3::programReport(minilab3::Program(program)));
}

VirtualMiniLab3::Program VirtualMiniLab3::program() const
{
    return Program(m_program.load());
}

void VirtualMiniLab3::setPadBank(int bank)
{
    // The bank is not stored; only its report is sent.
    send(0, minilab3::padBankReport(bank));
}

void VirtualMiniLab3::hitPad(int pad, int velocity)
{
    send(0, minilab3::padHit(pad, velocity));
}

void VirtualMiniLab3::releasePad(int pad)
{
    send(0, minilab3::padRelease(pad));
}

void VirtualMiniLab3::padPressure(int pad, int value)
{
    send(0, minilab3::padPressure(pad, value));
}

void VirtualMiniLab3::turnKnob(int knob, int value)
{
    send(0, minilab3::knob(minilab3::Program(program()), knob, value));
}

void VirtualMiniLab3::moveFader(int fader, int value)
{
    send(0, minilab3::fader(minilab3::Program(program()), fader, value));
}

void VirtualMiniLab3::turnEncoder(int movement)
{
    send(0, minilab3::encoder(minilab3::Program(program()), movement));
}

void VirtualMiniLab3::clickEncoder(bool down)
{
    send(0, minilab3::encoderClick(minilab3::Program(program()), down));
}

void VirtualMiniLab3::pressButton(int csButton, bool down)
{
    const Bytes message = minilab3::button(csButton, down);
    // An empty message from minilab3::button is not sent.
    if (!message.empty())
        send(0, message);
}

bool VirtualMiniLab3::decode(const Bytes &message)
{
    // Called from receive with m_stateMutex held, so m_panel may be changed directly.
    return minilab3::decode(message, m_panel);
}

} // namespace kal::sim
