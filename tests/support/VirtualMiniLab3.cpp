#include "VirtualMiniLab3.h"

#include "SysExReader.h"

#include "labsupport/labsupport.h"

namespace kal::sim {

namespace {

// Controllers of the DAW program and of the other programs, by control index.
constexpr uint8_t g_dawKnobs[8] = {86, 87, 89, 90, 110, 111, 116, 117};
constexpr uint8_t g_otherKnobs[8] = {74, 71, 76, 77, 93, 18, 19, 16};
constexpr uint8_t g_dawFaders[4] = {14, 15, 30, 31};
constexpr uint8_t g_otherFaders[4] = {82, 83, 85, 17};

struct Button
{
    int id;
    uint8_t controller;
    uint8_t light;
};
constexpr Button g_buttons[] = {
    {CS_BUTTON_LOOP, 105, 0x57},   {CS_BUTTON_STOP, 106, 0x58}, {CS_BUTTON_PLAY, 107, 0x59},
    {CS_BUTTON_RECORD, 108, 0x5A}, {CS_BUTTON_TAP, 109, 0x5B},
};

int padOfAddress(int address)
{
    if (address >= 0x34 && address <= 0x3B)
        return address - 0x34;
    if (address >= 0x44 && address <= 0x4B)
        return address - 0x3C;
    return -1;
}

} // namespace

VirtualMiniLab3::VirtualMiniLab3(SimMidiSystem *system)
    : VirtualKeyboard(system, "Minilab3",
                      {"Minilab3 MIDI", "Minilab3 DIN THRU", "Minilab3 MCU/HUI", "Minilab3 ALV"}, 0,
                      0, {0x02, 0x00, 0x04, 0x04})
{
    m_pads.resize(16);
}

void VirtualMiniLab3::setProgram(Program program)
{
    m_program = program;
    send(0, {0xF0, 0x00, 0x20, 0x6B, 0x7F, 0x42, 0x02, 0x00, 0x40, 0x62, uint8_t(program), 0xF7});
}

VirtualMiniLab3::Program VirtualMiniLab3::program() const
{
    return Program(m_program.load());
}

void VirtualMiniLab3::setPadBank(int bank)
{
    send(0,
         {0xF0, 0x00, 0x20, 0x6B, 0x7F, 0x42, 0x02, 0x00, 0x40, 0x63, uint8_t(bank & 0x7F), 0xF7});
}

void VirtualMiniLab3::controlChange(int number, int value)
{
    send(0, {0xB0, uint8_t(number & 0x7F), uint8_t(value & 0x7F)});
}

void VirtualMiniLab3::hitPad(int pad, int velocity)
{
    send(0, {0x99, uint8_t(36 + (pad & 15)), uint8_t(velocity & 0x7F)});
}

void VirtualMiniLab3::releasePad(int pad)
{
    send(0, {0x89, uint8_t(36 + (pad & 15)), 0x00});
}

void VirtualMiniLab3::padPressure(int pad, int value)
{
    send(0, {0xA9, uint8_t(36 + (pad & 15)), uint8_t(value & 0x7F)});
}

void VirtualMiniLab3::turnKnob(int knob, int value)
{
    controlChange((program() == Daw ? g_dawKnobs : g_otherKnobs)[knob & 7], value);
}

void VirtualMiniLab3::moveFader(int fader, int value)
{
    controlChange((program() == Daw ? g_dawFaders : g_otherFaders)[fader & 3], value);
}

void VirtualMiniLab3::turnEncoder(int movement)
{
    controlChange(program() == Daw ? 28 : 114, 64 + movement);
}

void VirtualMiniLab3::clickEncoder(bool down)
{
    controlChange(program() == Daw ? 118 : 115, down ? 127 : 0);
}

void VirtualMiniLab3::pressButton(int csButton, bool down)
{
    for (const Button &button : g_buttons) {
        if (button.id == csButton)
            controlChange(button.controller, down ? 127 : 0);
    }
}

bool VirtualMiniLab3::decode(const Bytes &message)
{
    SysExReader read(message);
    if (!read.header())
        return false;
    if (read.expect({0x02, 0x02, 0x40, 0x6A})) {
        int state = 0;
        if (!read.byte(&state) || !read.expect({0xF7}) || !read.atEnd()
            || (state != 0x20 && state != 0x21))
            return false;
        m_taken = state == 0x21;
        m_takeOvers += m_taken ? 1 : 0;
        return true;
    }
    if (read.expect({0x04, 0x02, 0x60, 0x01})) {
        Screen screen;
        if (!read.text(&screen.line1) || !read.expect({0x02}) || !read.text(&screen.line2)
            || !read.expect({0xF7}) || !read.atEnd())
            return false;
        m_screen = screen;
        return true;
    }
    if (read.expect({0x04, 0x02, 0x60, 0x1F})) {
        Screen screen;
        int kind = 0;
        screen.valueScreen = true;
        if (!read.byte(&kind) || !read.expect({0x01}) || !read.byte(&screen.value)
            || !read.expect({0x00, 0x00, 0x01}) || !read.text(&screen.line1) || !read.expect({0x02})
            || !read.text(&screen.line2) || !read.expect({0xF7}) || !read.atEnd())
            return false;
        screen.valueKind = kind == 0x04 ? 2 : 1;
        m_screen = screen;
        return true;
    }
    if (read.expect({0x02, 0x02, 0x16})) {
        int address = 0;
        Rgb colour;
        if (!read.byte(&address) || !read.byte(&colour.red) || !read.byte(&colour.green)
            || !read.byte(&colour.blue) || !read.expect({0xF7}) || !read.atEnd())
            return false;
        const int pad = padOfAddress(address);
        if (pad >= 0) {
            m_pads[size_t(pad)] = colour;
            return true;
        }
        for (const Button &button : g_buttons) {
            if (button.light == address) {
                m_buttons[button.id] = colour;
                return true;
            }
        }
    }
    return false;
}

} // namespace kal::sim
