/* MiniLab 3: DAW-mode control map and display, pad and button messages. */
#include "labsupport/cs_internal.h"

#define CHANNEL_1 0
#define CHANNEL_10 9

/* Knobs come from the controller pairs 86/87, 89/90, 110/111 and 116/117 as knobs 0 to 7; faders
   14/15 and 30/31 become faders 0 to 3. The button entries use CS_BUTTON_* constants as their
   index, the same values light_button switches on. */
static const cs_control controls[] = {
    {0x90, CHANNEL_10, 36, 16, CS_EVENT_PAD, 0, 0},
    {0xB0, CHANNEL_1, 28, 1, CS_EVENT_ENCODER, 0, 0},
    {0xB0, CHANNEL_1, 118, 1, CS_EVENT_ENCODER_CLICK, 0, 0},
    {0xB0, CHANNEL_1, 86, 2, CS_EVENT_KNOB, 0, 0},
    {0xB0, CHANNEL_1, 89, 2, CS_EVENT_KNOB, 2, 0},
    {0xB0, CHANNEL_1, 110, 2, CS_EVENT_KNOB, 4, 0},
    {0xB0, CHANNEL_1, 116, 2, CS_EVENT_KNOB, 6, 0},
    {0xB0, CHANNEL_1, 14, 2, CS_EVENT_FADER, 0, 0},
    {0xB0, CHANNEL_1, 30, 2, CS_EVENT_FADER, 2, 0},
    {0xB0, CHANNEL_1, 27, 1, CS_EVENT_CONTROL, 0, 0},
    {0xB0, CHANNEL_1, 105, 1, CS_EVENT_BUTTON, CS_BUTTON_LOOP, 0},
    {0xB0, CHANNEL_1, 106, 1, CS_EVENT_BUTTON, CS_BUTTON_STOP, 0},
    {0xB0, CHANNEL_1, 107, 1, CS_EVENT_BUTTON, CS_BUTTON_PLAY, 0},
    {0xB0, CHANNEL_1, 108, 1, CS_EVENT_BUTTON, CS_BUTTON_RECORD, 0},
    {0xB0, CHANNEL_1, 109, 1, CS_EVENT_BUTTON, CS_BUTTON_TAP, 0},
};

/* take_over and give_back differ only in their last byte, 0x21 here against 0x20. */
static size_t take_over(uint8_t *buffer, size_t capacity)
{
    static const uint8_t body[] = {0x02, 0x02, 0x40, 0x6A, 0x21};
    return cs_arturia_message(body, sizeof body, buffer, capacity);
}

static size_t give_back(uint8_t *buffer, size_t capacity)
{
    static const uint8_t body[] = {0x02, 0x02, 0x40, 0x6A, 0x20};
    return cs_arturia_message(body, sizeof body, buffer, capacity);
}

/* Both lines as two tagged, NUL-ended fields of at most 30 characters. */
static const uint8_t g_between[] = {0x00, 0x02};
/* g_between and g_close are shared by write_text and value_screen. */
static const uint8_t g_close[] = {0x00, 0xF7};

static size_t write_text(const char *line1, const char *line2, uint8_t *buffer, size_t capacity)
{
    static const uint8_t open[] = {0x04, 0x02, 0x60, 0x01};
    /* Each line is cut to 30 characters with no padding. */
    static const cs_lines_frame frame = {CS_BYTES(open), CS_BYTES(g_between), CS_BYTES(g_close), 30,
                                         0};
    return cs_two_lines(&frame, line1, line2, buffer, capacity);
}

static size_t value_screen(int kind, int value, const char *line1, const char *line2,
                           uint8_t *buffer, size_t capacity)
{
    /* The kind byte and the value byte sit inside the open bytes, ahead of the lines.
       CS_VALUE_FADER gives 0x04 and any other kind 0x03. The value is written raw and should be 0
       to 127. */
    const uint8_t open[] = {0x04, 0x02,           0x60, 0x1F, kind == CS_VALUE_FADER ? 0x04 : 0x03,
                            0x01, (uint8_t)value, 0x00, 0x00, 0x01};
    const cs_lines_frame frame = {CS_BYTES(open), CS_BYTES(g_between), CS_BYTES(g_close), 30, 0};
    return cs_two_lines(&frame, line1, line2, buffer, capacity);
}

/* One message sets one light by its byte address. The colour components are written as given, so
   they should be 0 to 127. */
static size_t light(int address, int red, int green, int blue, uint8_t *buffer, size_t capacity)
{
    const uint8_t body[] = {0x02,         0x02,           0x16,         (uint8_t)address,
                            (uint8_t)red, (uint8_t)green, (uint8_t)blue};
    return cs_arturia_message(body, sizeof body, buffer, capacity);
}

static size_t light_pad(int pad, int red, int green, int blue, uint8_t *buffer, size_t capacity)
{
    /* Bank A sits at 34..3B, bank B at 44..4B. */
    int address = pad < 8 ? 0x34 + pad : 0x3C + pad;
    /* Example: pad 3 gives address 0x37, pad 8 gives 0x44 and pad 15 gives 0x4B. */
    return light(address, red, green, blue, buffer, capacity);
}

static size_t light_button(int button, int red, int green, int blue, uint8_t *buffer,
                           size_t capacity)
{
    int address;
    switch (button) {
    case CS_BUTTON_PLAY:
        address = 0x59;
        break;
    case CS_BUTTON_STOP:
        address = 0x58;
        break;
    case CS_BUTTON_RECORD:
        address = 0x5A;
        break;
    case CS_BUTTON_LOOP:
        address = 0x57;
        break;
    case CS_BUTTON_TAP:
        address = 0x5B;
        break;
    /* Buttons without a light return 0, so nothing is sent for them. */
    default:
        return 0;
    }
    return light(address, red, green, blue, buffer, capacity);
}

/* Controllers the keyboard sends on channel 1 outside DAW mode. */
static int other_mode(int status, int number, int value)
{
    /* These are controllers the keyboard sends on channel 1 outside DAW mode. */
    static const uint8_t foreign[] = {16, 17, 18, 19, 71,  74,  76,  77,
                                      82, 83, 85, 93, 112, 113, 114, 115};
    (void)value;
    /* The status must be exactly 0xB0, so only control changes on channel 1 count. Notes never
       count, and the value is ignored. */
    if (status != 0xB0)
        return 0;
    for (size_t i = 0; i < sizeof foreign; ++i) {
        if (foreign[i] == number)
            return 1;
    }
    return 0;
}

/* This protocol uses CS_ENCODER_PACED, so its encoder ticks go through the 69 ms pacing in
   cs_decode. It names all four port slots, but only slot 0 has roles. */
const cs_protocol cs_proto_minilab3 = {
    .controls = controls,
    .control_count = sizeof controls / sizeof controls[0],
    .encoder_mode = CS_ENCODER_PACED,
    .port_names = {"midi|midi1", "dinthru|midi2", "mcu/hui|midi3", "alv|midi4"},
    .port_roles = {CS_ROLE_MIDI | CS_ROLE_INPUT | CS_ROLE_OUTPUT, 0, 0, 0},
    .connect = take_over,
    .disconnect = give_back,
    .text = write_text,
    .value = value_screen,
    .pad_light = light_pad,
    .mode_hint =
        "Press Shift + Pad 3 until the display says DAW (the device cycles Arturia, DAW and User; "
        "the computer cannot switch it).",
    .other_mode = other_mode,
    .button_light = light_button,
};
