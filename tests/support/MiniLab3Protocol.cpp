/*
 * Builds the byte messages a MiniLab 3 sends when played, and applies the system-exclusive
 * messages it receives to a Panel. The play functions mask their inputs to the data range, so
 * out-of-range notes, controls or values wrap rather than fail. Knobs, faders, the encoder and its
 * click map to different controllers depending on the program. decode tries each known message
 * kind in order and writes to the panel only after the whole message has parsed, so a malformed
 * one leaves the panel as it was.
 */
#include "MiniLab3Protocol.h"

#include "SysExReader.h"

#include "labsupport/labsupport.h"

#include <algorithm>

namespace kal::sim::minilab3 {

namespace {

// Controllers of the DAW program and of the other programs, by control index.
constexpr uint8_t g_dawKnobs[8] = {86, 87, 89, 90, 110, 111, 116, 117};
constexpr uint8_t g_otherKnobs[8] = {74, 71, 76, 77, 93, 18, 19, 16};
constexpr uint8_t g_dawFaders[4] = {14, 15, 30, 31};
constexpr uint8_t g_otherFaders[4] = {82, 83, 85, 17};

// Links a control-surface button to the controller it sends and to the light address that decode
// matches for it.
struct Button {
    int id;
    uint8_t controller;
    uint8_t light;
};
constexpr Button g_buttons[] = {
    {CS_BUTTON_LOOP, 105, 0x57},   {CS_BUTTON_STOP, 106, 0x58}, {CS_BUTTON_PLAY, 107, 0x59},
    {CS_BUTTON_RECORD, 108, 0x5A}, {CS_BUTTON_TAP, 109, 0x5B},
};

// Maps a light address to a pad index: 0x34 to 0x3B give pads 0 to 7 and 0x44 to 0x4B give 8 to
// 15, so 0x45 is pad 9; any other address gives -1.
int padOfAddress(int address)
{
    if (address >= 0x34 && address <= 0x3B)
        return address - 0x34;
    if (address >= 0x44 && address <= 0x4B)
        return address - 0x3C;
    return -1;
}

Bytes controlChange(int number, int value)
{
    return {0xB0, uint8_t(number & 0x7F), uint8_t(value & 0x7F)};
}

Bytes statusReport(uint8_t item, int value)
{
    return {0xF0, 0x00, 0x20, 0x6B, 0x7F, 0x42, 0x02, 0x00, 0x40, item, uint8_t(value & 0x7F),
            0xF7};
}

} // namespace

Bytes keyDown(int note, int velocity)
{
    return {0x90, uint8_t(note & 0x7F), uint8_t(velocity & 0x7F)};
}

Bytes keyUp(int note)
{
    return {0x80, uint8_t(note & 0x7F), 0x40};
}

Bytes pitchBend(int value)
{
    // Centres the signed value on 8192 and splits the 14-bit result into its low and high 7 bits:
    // 0 gives 0x00, 0x40, and -9000 clamps to 0.
    const int raw = std::clamp(value + 8192, 0, 16383);
    return {0xE0, uint8_t(raw & 0x7F), uint8_t(raw >> 7)};
}

Bytes padHit(int pad, int velocity)
{
    // Pads are notes from 36 with the index masked to 0 to 15, so pad 17 plays note 37.
    return {0x99, uint8_t(36 + (pad & 15)), uint8_t(velocity & 0x7F)};
}

Bytes padRelease(int pad)
{
    return {0x89, uint8_t(36 + (pad & 15)), 0x00};
}

Bytes padPressure(int pad, int value)
{
    return {0xA9, uint8_t(36 + (pad & 15)), uint8_t(value & 0x7F)};
}

Bytes knob(Program program, int knob, int value)
{
    // The knob index is masked to 0 to 7, so knob 9 uses the second entry of the program's table.
    return controlChange((program == Daw ? g_dawKnobs : g_otherKnobs)[knob & 7], value);
}

Bytes fader(Program program, int fader, int value)
{
    return controlChange((program == Daw ? g_dawFaders : g_otherFaders)[fader & 3], value);
}

Bytes encoder(Program program, int movement)
{
    // Movement is relative to 64, so -1 sends 63; controlChange masks the sum, so a movement of
    // 100 sends 36.
    return controlChange(program == Daw ? 28 : 114, 64 + movement);
}

Bytes encoderClick(Program program, bool down)
{
    return controlChange(program == Daw ? 118 : 115, down ? 127 : 0);
}

Bytes button(int csButton, bool down)
{
    for (const Button &button : g_buttons) {
        if (button.id == csButton)
            return controlChange(button.controller, down ? 127 : 0);
    }
    return {};
}

Bytes programReport(Program program)
{
    return statusReport(0x62, program);
}

Bytes padBankReport(int bank)
{
    return statusReport(0x63, bank);
}

bool decode(const Bytes &message, Panel &panel)
{
    SysExReader read(message);
    if (!read.header())
        return false;
    // Take-over state: only 0x21 counts as taken, and each such message adds one to takeOvers even
    // when the panel was already taken.
    if (read.expect({0x02, 0x02, 0x40, 0x6A})) {
        int state = 0;
        if (!read.byte(&state) || !read.expect({0xF7}) || !read.atEnd()
            || (state != 0x20 && state != 0x21))
            return false;
        panel.taken = state == 0x21;
        panel.takeOvers += panel.taken ? 1 : 0;
        return true;
    }
    if (read.expect({0x04, 0x02, 0x60, 0x01})) {
        Screen screen;
        if (!read.text(&screen.line1) || !read.expect({0x02}) || !read.text(&screen.line2)
            || !read.expect({0xF7}) || !read.atEnd())
            return false;
        panel.screen = screen;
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
        // A kind byte of 0x04 marks a fader value screen, and any other kind marks a knob.
        screen.valueKind = kind == 0x04 ? 2 : 1;
        panel.screen = screen;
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
            // The pad list grows to the full pad count on the first pad colour, so pads not yet
            // lit read as a zero Rgb.
            panel.pads.resize(size_t(pads));
            panel.pads[size_t(pad)] = colour;
            return true;
        }
        for (const Button &button : g_buttons) {
            if (button.light == address) {
                panel.buttons[button.id] = colour;
                return true;
            }
        }
    }
    // An address that is neither a pad nor a button light also ends here, with the panel
    // untouched.
    return false;
}

} // namespace kal::sim::minilab3
