/* KeyLab Essential mk3: control map, display take-over, text, value screen and pad colours. */
#include "labsupport/cs_internal.h"

/* These are zero-based channel nibbles: CHANNEL_1 is 0 and CHANNEL_11 is 10. */
#define CHANNEL_1 0
#define CHANNEL_11 10

/* The four note ranges map pads out of note order: note 41 gives pad 1, note 36 gives pad 4 and
   note 50 gives pad 10. Controllers 44 to 47 are buttons 8 to 11. Notes 44 to 47 are pads, because
   status separates them. Controllers 23, 27, 40 to 43, 118 and 119 report only as controls. */
static const cs_control controls[] = {
    /* Pad numbers do not follow the note order. */
    {0x90, CHANNEL_11, 40, 4, CS_EVENT_PAD, 0, 0},
    {0x90, CHANNEL_11, 36, 4, CS_EVENT_PAD, 4, 0},
    {0x90, CHANNEL_11, 48, 4, CS_EVENT_PAD, 8, 0},
    {0x90, CHANNEL_11, 44, 4, CS_EVENT_PAD, 12, 0},
    {0xB0, CHANNEL_1, 116, 1, CS_EVENT_ENCODER, 0, 0},
    {0xB0, CHANNEL_1, 117, 1, CS_EVENT_ENCODER_CLICK, 0, 0},
    {0xB0, CHANNEL_1, 44, 4, CS_EVENT_BUTTON, 8, 0},
    {0xB0, CHANNEL_1, 20, 1, CS_EVENT_BUTTON, CS_BUTTON_STOP, 0},
    {0xB0, CHANNEL_1, 21, 1, CS_EVENT_BUTTON, CS_BUTTON_PLAY, 0},
    {0xB0, CHANNEL_1, 22, 1, CS_EVENT_BUTTON, CS_BUTTON_RECORD, 0},
    {0xB0, CHANNEL_1, 24, 1, CS_EVENT_BUTTON, CS_BUTTON_LOOP, 0},
    {0xB0, CHANNEL_1, 25, 1, CS_EVENT_BUTTON, CS_BUTTON_REWIND, 0},
    {0xB0, CHANNEL_1, 26, 1, CS_EVENT_BUTTON, CS_BUTTON_FORWARD, 0},
    {0xB0, CHANNEL_1, 96, 9, CS_EVENT_KNOB, 0, 0},
    {0xB0, CHANNEL_1, 105, 9, CS_EVENT_FADER, 0, 0},
    {0xB0, CHANNEL_1, 23, 1, CS_EVENT_CONTROL, 0, 0},
    {0xB0, CHANNEL_1, 27, 1, CS_EVENT_CONTROL, 0, 0},
    {0xB0, CHANNEL_1, 40, 4, CS_EVENT_CONTROL, 0, 0},
    {0xB0, CHANNEL_1, 118, 2, CS_EVENT_CONTROL, 0, 0},
};

/* The connect builder writes two messages back to back. cs_arturia_pair returns 0 unless both fit,
   so a caller never sends half of it. */
static size_t take_over(uint8_t *buffer, size_t capacity)
{
    static const uint8_t first[] = {0x02, 0x0F, 0x40, 0x5A, 0x01};
    static const uint8_t second[] = {0x21, 0x11, 0x40, 0x02, 0x00, 0x01};
    return cs_arturia_pair(first, sizeof first, second, sizeof second, buffer, capacity);
}

/* Identical to the first connect message except that the last byte is 0 instead of 1. */
static size_t give_back(uint8_t *buffer, size_t capacity)
{
    static const uint8_t body[] = {0x02, 0x0F, 0x40, 0x5A, 0x00};
    return cs_arturia_message(body, sizeof body, buffer, capacity);
}

static size_t write_text(const char *line1, const char *line2, uint8_t *buffer, size_t capacity)
{
    static const uint8_t open[] = {0x04, 0x01, 0x60, 0x12, 0x01};
    static const uint8_t between[] = {0x00, 0x02};
    static const uint8_t close[] = {0x00, 0x00, 0xF7};
    /* Each line is cut to 18 characters and not padded (width 0), and each is followed by a 00
       byte. The close bytes carry the final F7. */
    static const cs_lines_frame frame = {CS_BYTES(open), CS_BYTES(between), CS_BYTES(close), 18, 0};
    return cs_two_lines(&frame, line1, line2, buffer, capacity);
}

static size_t value_screen(int kind, int value, const char *line1, const char *line2,
                           uint8_t *buffer, size_t capacity)
{
    /* CS_VALUE_FADER selects one screen byte and every other kind selects the other. */
    const uint8_t open[] = {0x04, 0x01, 0x60, kind == CS_VALUE_FADER ? 0x15 : 0x14, 0x01};
    static const uint8_t between[] = {0x00, 0x02};
    /* The value is written as a raw byte, so it should already lie in 0 to 127 like any SysEx data
       byte. */
    const uint8_t close[] = {0x00, 0x03, (uint8_t)value, 0x00, 0x01, 0xF7};
    /* On this screen the lines are cut to 12 characters, fewer than the 18 of write_text. */
    const cs_lines_frame frame = {CS_BYTES(open), CS_BYTES(between), CS_BYTES(close), 12, 0};
    return cs_two_lines(&frame, line1, line2, buffer, capacity);
}

static size_t light_pad(int pad, int red, int green, int blue, uint8_t *buffer, size_t capacity)
{
    /* Pads are addressed from 0x1C, and the colour components are written as given, unlike the
       divide by 4 in cs_keylab16_pad_rgb. */
    const uint8_t body[] = {0x04,         0x01,           0x16,         (uint8_t)(0x1C + pad),
                            (uint8_t)red, (uint8_t)green, (uint8_t)blue};
    return cs_arturia_message(body, sizeof body, buffer, capacity);
}

/* Four port names are listed, but only slot 0 has roles, so ports matching the other names get 0
   from cs_port_roles. transport_ports and mmc are left 0. */
const cs_protocol cs_proto_keylab_essential_mk3 = {
    .controls = controls,
    .control_count = sizeof controls / sizeof controls[0],
    .encoder_mode = CS_ENCODER_OFFSET,
    .port_names = {"midi", "dinthru", "mcu/hui", "alv"},
    .port_roles = {CS_ROLE_MIDI | CS_ROLE_INPUT | CS_ROLE_OUTPUT, 0, 0, 0},
    .connect = take_over,
    .disconnect = give_back,
    .text = write_text,
    .value = value_screen,
    .pad_light = light_pad,
};
