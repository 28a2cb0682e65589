/* KeyLab mkII (Analog Lab mode): control map, text and pad colours. */
#include "labsupport/cs_internal.h"

#define CHANNEL_1 0
#define CHANNEL_10 9

/* Controller 30 is packed, and values 0 to 17 name buttons 16 to 24. For example, value 5 gives
   button 18 pressed and value 4 gives it released. The other buttons are plain controllers with
   indexes 1 to 7. Both encoders report index 0. */
static const cs_control controls[] = {
    {0x90, CHANNEL_10, 36, 16, CS_EVENT_PAD, 0, 0},
    {0xB0, CHANNEL_1, 112, 1, CS_EVENT_ENCODER, 0, 0},
    {0xB0, CHANNEL_1, 113, 1, CS_EVENT_ENCODER_CLICK, 0, 0},
    {0xB0, CHANNEL_1, 114, 1, CS_EVENT_ENCODER, 0, 0},
    {0xB0, CHANNEL_1, 115, 1, CS_EVENT_ENCODER_CLICK, 0, 0},
    {0xB0, CHANNEL_1, 116, 1, CS_EVENT_BUTTON, 3, 0},
    {0xB0, CHANNEL_1, 117, 1, CS_EVENT_BUTTON, 4, 0},
    {0xB0, CHANNEL_1, 28, 1, CS_EVENT_BUTTON, 1, 0},
    {0xB0, CHANNEL_1, 29, 1, CS_EVENT_BUTTON, 2, 0},
    {0xB0, CHANNEL_1, 22, 1, CS_EVENT_BUTTON, 5, 0},
    {0xB0, CHANNEL_1, 23, 1, CS_EVENT_BUTTON, 6, 0},
    {0xB0, CHANNEL_1, 24, 1, CS_EVENT_BUTTON, 7, 0},
    /* One controller for buttons 16 to 24: index in value / 2, state in value % 2. */
    {0xB0, CHANNEL_1, 30, 9, CS_EVENT_BUTTON, 16, CS_CONTROL_PACKED},
    {0xB0, CHANNEL_1, 74, 1, CS_EVENT_KNOB, 0, 0},
    {0xB0, CHANNEL_1, 71, 1, CS_EVENT_KNOB, 1, 0},
    {0xB0, CHANNEL_1, 76, 2, CS_EVENT_KNOB, 2, 0},
    {0xB0, CHANNEL_1, 93, 1, CS_EVENT_KNOB, 4, 0},
    {0xB0, CHANNEL_1, 18, 2, CS_EVENT_KNOB, 5, 0},
    {0xB0, CHANNEL_1, 16, 2, CS_EVENT_KNOB, 7, 0},
    {0xB0, CHANNEL_1, 73, 1, CS_EVENT_FADER, 0, 0},
    {0xB0, CHANNEL_1, 75, 1, CS_EVENT_FADER, 1, 0},
    {0xB0, CHANNEL_1, 79, 1, CS_EVENT_FADER, 2, 0},
    {0xB0, CHANNEL_1, 72, 1, CS_EVENT_FADER, 3, 0},
    {0xB0, CHANNEL_1, 80, 4, CS_EVENT_FADER, 4, 0},
    {0xB0, CHANNEL_1, 85, 1, CS_EVENT_FADER, 8, 0},
    {0xB0, CHANNEL_1, 26, 2, CS_EVENT_CONTROL, 0, 0},
    {0xB0, CHANNEL_1, 118, 1, CS_EVENT_CONTROL, 0, 0},
};

/* No connect, disconnect or value builder is set, so text and pad colours are sent without any
   take-over, and the mode hint tells the user which mode to keep. Pad colours pass through
   cs_keylab16_pad_rgb, which divides each component by 4. Port slot 1 carries role 0. */
const cs_protocol cs_proto_keylab_mk2 = {
    .controls = controls,
    .control_count = sizeof controls / sizeof controls[0],
    .encoder_mode = CS_ENCODER_OFFSET,
    .port_names = {"midi|midi1", "daw|midi2", NULL, NULL},
    .port_roles = {CS_ROLE_MIDI | CS_ROLE_INPUT | CS_ROLE_OUTPUT, 0, 0, 0},
    .text = cs_keylab16_text,
    .pad_light = cs_keylab16_pad_rgb,
    .mode_hint = "Keep the unit in Analog Lab mode; press the Analog Lab button if it was left.",
};
