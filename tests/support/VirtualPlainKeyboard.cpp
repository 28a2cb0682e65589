/*
 * Sends plain channel messages on the single port. Pads are notes from 36 on channel 10 (0x99 hit,
 * 0x89 release, 0xA9 pressure). Knobs, faders, encoder and buttons are controllers on channel 1,
 * each index masked so it stays inside its own controller block.
 */
#include "VirtualPlainKeyboard.h"

namespace kal::sim {

VirtualPlainKeyboard::VirtualPlainKeyboard(SimMidiSystem *system, const std::string &clientName,
                                           const std::string &portName)
    : VirtualKeyboard(system, clientName, {portName}, 0, 0, {0x00, 0x00, 0x00, 0x00})
{}

void VirtualPlainKeyboard::hitPad(int pad, int velocity)
{
    // Pad index masked to 0..63, so pad 3 plays note 39 and pad 64 wraps to 36.
    send(0, {0x99, uint8_t(36 + (pad & 0x3F)), uint8_t(velocity & 0x7F)});
}

void VirtualPlainKeyboard::releasePad(int pad)
{
    send(0, {0x89, uint8_t(36 + (pad & 0x3F)), 0x00});
}

void VirtualPlainKeyboard::padPressure(int pad, int value)
{
    send(0, {0xA9, uint8_t(36 + (pad & 0x3F)), uint8_t(value & 0x7F)});
}

void VirtualPlainKeyboard::turnKnob(int knob, int value)
{
    // Knobs use controllers 70–77 and faders 80–87; knob 9 masks to 1 and so sends controller 71.
    send(0, {0xB0, uint8_t(70 + (knob & 0x07)), uint8_t(value & 0x7F)});
}

void VirtualPlainKeyboard::moveFader(int fader, int value)
{
    send(0, {0xB0, uint8_t(80 + (fader & 0x07)), uint8_t(value & 0x7F)});
}

void VirtualPlainKeyboard::turnEncoder(int movement)
{
    // Relative value, 64 plus movement, so -1 sends 63; a movement of +64 wraps to 0 under the
    // mask.
    send(0, {0xB0, 88, uint8_t((64 + movement) & 0x7F)});
}

void VirtualPlainKeyboard::clickEncoder(bool down)
{
    send(0, {0xB0, 89, uint8_t(down ? 127 : 0)});
}

void VirtualPlainKeyboard::pressButton(int csButton, bool down)
{
    // Buttons use controllers 100–115, 127 when down and 0 when up.
    send(0, {0xB0, uint8_t(100 + (csButton & 0x0F)), uint8_t(down ? 127 : 0)});
}

bool VirtualPlainKeyboard::decode(const Bytes &)
{
    // Every received message except the identity request, which receive answers first, therefore
    // counts as unknown.
    return false;
}

} // namespace kal::sim
