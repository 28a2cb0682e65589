/* KeyLab (first generation): control map, display take-over, text and pad lights. */
#include "labsupport/cs_internal.h"

/* ANY_CHANNEL is stored as a negative channel so entry_matches accepts every channel. CHANNEL_10
   is the zero-based nibble 9. */
#define ANY_CHANNEL (-1)
#define CHANNEL_10 9

/* Pads are notes 36 to 51 on channel 10 only, with pad index note - 36. Every controller entry
   answers on any channel. Controllers 112 and 114 both give encoder events at index 0, so those
   events do not say which encoder turned. */
static const cs_control controls[] = {
    {0x90, CHANNEL_10, 36, 16, CS_EVENT_PAD, 0, 0},
    {0xB0, ANY_CHANNEL, 112, 1, CS_EVENT_ENCODER, 0, 0},
    {0xB0, ANY_CHANNEL, 113, 1, CS_EVENT_ENCODER_CLICK, 0, 0},
    {0xB0, ANY_CHANNEL, 114, 1, CS_EVENT_ENCODER, 0, 0},
    {0xB0, ANY_CHANNEL, 115, 1, CS_EVENT_ENCODER_CLICK, 0, 0},
    {0xB0, ANY_CHANNEL, 74, 1, CS_EVENT_KNOB, 0, 0},
    {0xB0, ANY_CHANNEL, 71, 1, CS_EVENT_KNOB, 1, 0},
    {0xB0, ANY_CHANNEL, 76, 2, CS_EVENT_KNOB, 2, 0},
    {0xB0, ANY_CHANNEL, 93, 1, CS_EVENT_KNOB, 4, 0},
    {0xB0, ANY_CHANNEL, 18, 2, CS_EVENT_KNOB, 5, 0},
    {0xB0, ANY_CHANNEL, 16, 2, CS_EVENT_KNOB, 7, 0},
    {0xB0, ANY_CHANNEL, 91, 1, CS_EVENT_KNOB, 9, 0},
    {0xB0, ANY_CHANNEL, 73, 1, CS_EVENT_FADER, 0, 0},
    {0xB0, ANY_CHANNEL, 75, 1, CS_EVENT_FADER, 1, 0},
    {0xB0, ANY_CHANNEL, 79, 1, CS_EVENT_FADER, 2, 0},
    {0xB0, ANY_CHANNEL, 72, 1, CS_EVENT_FADER, 3, 0},
    {0xB0, ANY_CHANNEL, 80, 4, CS_EVENT_FADER, 4, 0},
    {0xB0, ANY_CHANNEL, 85, 1, CS_EVENT_FADER, 8, 0},
};

/* This is the connect builder, a single Arturia message. The protocol sets no disconnect builder. */
static size_t take_over(uint8_t *buffer, size_t capacity)
{
    static const uint8_t body[] = {0x02, 0x00, 0x40, 0x02, 0x01};
    return cs_arturia_message(body, sizeof body, buffer, capacity);
}

/* The pads light only on or off. */
static size_t light_pad(int pad, int red, int green, int blue, uint8_t *buffer, size_t capacity)
{
    /* Any non-zero component lights the pad at 0x7F, otherwise it is off. For example, (0, 0, 1)
       gives 0x7F. Pads 0 to 15 address 0x70 to 0x7F. */
    const uint8_t body[] = {0x02, 0x00, 0x10, (uint8_t)(0x70 + pad),
                            red || green || blue ? 0x7F : 0x00};
    return cs_arturia_message(body, sizeof body, buffer, capacity);
}

/* Only port slot 0 is named and given roles. Setting mmc lets cs_decode_mmc accept transport SysEx
   for these models. */
const cs_protocol cs_proto_keylab = {
    .controls = controls,
    .control_count = sizeof controls / sizeof controls[0],
    .encoder_mode = CS_ENCODER_OFFSET,
    .port_names = {"midi|midi1", NULL, NULL, NULL},
    .port_roles = {CS_ROLE_MIDI | CS_ROLE_INPUT | CS_ROLE_OUTPUT, 0, 0, 0},
    .connect = take_over,
    .text = cs_keylab16_text,
    .pad_light = light_pad,
    .mmc = 1,
};
