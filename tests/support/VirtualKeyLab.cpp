/*
 * Simulates a two-port Arturia keyboard: every control gesture is sent on the DAW port, pads as
 * channel 10 notes and the rest as channel 1 control changes, while decode parses the link's
 * system-exclusive messages into panel state. decode accepts only messages that match a known
 * layout byte for byte to the end; anything else, including a state above 1 or a pad address out
 * of range, is rejected and leaves the panel unchanged.
 */
#include "VirtualKeyLab.h"

#include "SysExReader.h"

#include "labsupport/labsupport.h"

namespace kal::sim {

namespace {

constexpr int g_midiPort = 0;
constexpr int g_dawPort = 1;
// Knob indices wrap modulo 9 onto these controllers, e.g. knob 2 sends controller 94 and knob 11
// also sends 94.
constexpr uint8_t g_knobs[9] = {91, 92, 94, 95, 96, 97, 102, 103, 104};

struct Button {
    int id;
    uint8_t controller;
};
// Button ids missing from this table make pressButton send nothing.
constexpr Button g_buttons[] = {
    {CS_BUTTON_STOP, 20}, {CS_BUTTON_PLAY, 21},   {CS_BUTTON_RECORD, 22},
    {CS_BUTTON_LOOP, 24}, {CS_BUTTON_REWIND, 25}, {CS_BUTTON_FORWARD, 26},
};

} // namespace

VirtualKeyLab::VirtualKeyLab(SimMidiSystem *system)
    : VirtualKeyboard(system, "KeyLab 49 mk3", {"KeyLab 49 mk3 MIDI", "KeyLab 49 mk3 DAW"},
                      g_midiPort, g_dawPort, {0x02, 0x00, 0x06, 0x0E})
{
    // Twelve pads, lit through addresses 0x52 to 0x5D.
    m_panel.pads.resize(12);
}

void VirtualKeyLab::controlChange(int number, int value)
{
    // Values keep their low seven bits, so 130 becomes 2.
    send(g_dawPort, {0xB0, uint8_t(number & 0x7F), uint8_t(value & 0x7F)});
}

void VirtualKeyLab::hitPad(int pad, int velocity)
{
    // Pad numbers wrap modulo 12, e.g. pad 13 plays note 1.
    send(g_dawPort, {0x99, uint8_t(pad % 12), uint8_t(velocity & 0x7F)});
}

void VirtualKeyLab::releasePad(int pad)
{
    send(g_dawPort, {0x89, uint8_t(pad % 12), 0x00});
}

void VirtualKeyLab::padPressure(int pad, int value)
{
    send(g_dawPort, {0xA9, uint8_t(pad % 12), uint8_t(value & 0x7F)});
}

void VirtualKeyLab::turnKnob(int knob, int value)
{
    controlChange(g_knobs[knob % 9], value);
}

void VirtualKeyLab::moveFader(int fader, int value)
{
    // Faders use controllers 105 to 113, fader 9 wrapping to 105.
    controlChange(105 + fader % 9, value);
}

void VirtualKeyLab::turnEncoder(int movement)
{
    // The encoder is relative around 64: +1 sends 65, -1 sends 63.
    controlChange(116, 64 + movement);
}

void VirtualKeyLab::clickEncoder(bool down)
{
    controlChange(117, down ? 127 : 0);
}

void VirtualKeyLab::pressButton(int csButton, bool down)
{
    for (const Button &button : g_buttons) {
        if (button.id == csButton)
            controlChange(button.controller, down ? 127 : 0);
    }
}

bool VirtualKeyLab::decode(const Bytes &message)
{
    SysExReader read(message);
    if (!read.header())
        return false;
    // Take-over state must be 0 or 1, and takeOvers counts only the 1s.
    if (read.expect({0x00, 0x02, 0x05})) {
        int state = 0;
        if (!read.byte(&state) || !read.expect({0xF7}) || !read.atEnd() || state > 1)
            return false;
        m_panel.taken = state == 1;
        m_panel.takeOvers += state;
        return true;
    }
    // A fixed message that is accepted without changing the panel.
    if (read.expect({0x00, 0x02, 0x07, 0x01, 0xF7}))
        return read.atEnd();
    // This longer prefix is tried before the shorter one below; a failed expect consumes nothing,
    // so later tests start again after the header.
    if (read.expect({0x00, 0x02, 0x04, 0x0C, 0x00})) {
        Screen screen;
        if (!read.text(&screen.line1)
            || !read.expect({0x01, 0x01, 0x00, 0x02, 0x7F, 0x7F, 0x7F, 0x00, 0x03})
            || !read.text(&screen.line2)
            || !read.expect({0x04, 0x01, 0x00, 0x05, 0x7F, 0x7F, 0x7F, 0x00, 0xF7})
            || !read.atEnd())
            return false;
        m_panel.screen = screen;
        return true;
    }
    if (read.expect({0x00, 0x02, 0x04})) {
        Screen screen;
        int kind = 0;
        screen.valueScreen = true;
        // In a value screen the second line comes before the first.
        if (!read.byte(&kind) || (kind != 0x1C && kind != 0x1D) || !read.expect({0x00})
            || !read.text(&screen.line2) || !read.expect({0x01}) || !read.text(&screen.line1)
            || !read.expect({0x02}) || !read.byte(&screen.value)
            || !read.expect({0x00, 0x03, 0x01, 0x00, 0x04, 0x7F, 0x7F, 0x7F, 0x00, 0xF7})
            || !read.atEnd())
            return false;
        // Kind 0x1D gives valueKind 2 and 0x1C gives 1.
        screen.valueKind = kind == 0x1D ? 2 : 1;
        m_panel.screen = screen;
        return true;
    }
    if (read.expect({0x04, 0x02, 0x03})) {
        int address = 0;
        Rgb colour;
        if (!read.byte(&address) || !read.byte(&colour.red) || !read.byte(&colour.green)
            || !read.byte(&colour.blue) || !read.expect({0x00, 0xF7}) || !read.atEnd())
            return false;
        // Address 0x52 is pad 0, so 0x5D is pad 11.
        const int pad = address - 0x52;
        if (pad < 0 || pad >= int(m_panel.pads.size()))
            return false;
        m_panel.pads[size_t(pad)] = colour;
        return true;
    }
    return false;
}

} // namespace kal::sim
