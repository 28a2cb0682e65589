/*
 * labsupport: Arturia keyboard control-surface protocols.
 *
 * Model table and port roles, the decoder of incoming channel messages and
 * the builders of the system-exclusive display and light messages. Plain C11:
 * constant tables, caller-owned buffers and decoders, no allocation, no
 * global mutable state.
 */
#ifndef LABSUPPORT_H
#define LABSUPPORT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Protocol ids (cs_model.protocol). */
enum {
    CS_PROTO_MINILAB3 = 1,
    CS_PROTO_KEYLAB = 2,
    CS_PROTO_KEYLAB_ESSENTIAL = 3,
    CS_PROTO_KEYLAB_MK2 = 4,
    CS_PROTO_KEYLAB_ESSENTIAL_MK3 = 5,
    CS_PROTO_KEYLAB_MK3 = 6
};

/* Port-role bits. */
enum {
    CS_ROLE_MIDI = 1,  /* the main MIDI port of the model */
    CS_ROLE_INPUT = 2, /* controls are read from this port */
    CS_ROLE_OUTPUT = 4 /* display and light messages go to this port */
};

/* Event kinds (cs_event.kind). */
enum {
    CS_EVENT_NONE = 0,
    CS_EVENT_CONTROL = 1,
    CS_EVENT_PAD = 2,
    CS_EVENT_KNOB = 3,
    CS_EVENT_FADER = 4,
    CS_EVENT_ENCODER = 5,
    CS_EVENT_ENCODER_CLICK = 6,
    CS_EVENT_BUTTON = 7
};

/* Named button ids (cs_event.index of CS_EVENT_BUTTON). */
enum {
    CS_BUTTON_PLAY = 25,
    CS_BUTTON_STOP = 26,
    CS_BUTTON_RECORD = 27,
    CS_BUTTON_LOOP = 28,
    CS_BUTTON_REWIND = 29,
    CS_BUTTON_FORWARD = 30,
    CS_BUTTON_TAP = 33
};

/* Value-screen kinds for cs_value. */
enum { CS_VALUE_KNOB = 1, CS_VALUE_FADER = 2 };

/* One row of the model table. */
typedef struct cs_model {
    const char *name; /* display name; NULL only in the terminating row */
    int protocol;     /* CS_PROTO_* */
    uint16_t usb_vendor;
    uint16_t usb_product;
    uint16_t usb_product_alt; /* 0 when there is none */
    const char *port_match;   /* text a port name contains, compared normalised */
    int pads;
    int knobs;
    int faders;
    int display_lines;
    int display_columns;
    int colour_pads;
    int value_screen;
} cs_model;

/* Decoder state, one per open keyboard, owned by the caller. */
typedef struct cs_decoder {
    const cs_model *model;
    int direction;
    int64_t last_ms;
    int accumulated;
    int hui_zone;
} cs_decoder;

/* Result of a decode. */
typedef struct cs_event {
    int kind;
    int index;
    int value;
    int delta;
} cs_event;

/* The model table, ended by a row whose name is NULL. */
extern const cs_model cs_models[];

/* Model whose port_match is the longest found in a port name, or NULL. */
const cs_model *cs_model_by_name(const char *name);
/* First model with this vendor and a non-zero product id, or NULL. */
const cs_model *cs_model_by_usb(uint16_t vendor, uint16_t product);
/* Role bits of the port `name` on `model`; 0 when not its port or not recognised. */
int cs_port_roles(const cs_model *model, const char *name);
/* Role bits of role slot 0 to 3; 0 otherwise. */
int cs_port_roles_at(const cs_model *model, int slot);
/* 1 when the port carries transport controls. */
int cs_transport_port(const cs_model *model, const char *name);
/* One-sentence English instruction for the expected mode, or NULL. */
const char *cs_mode_hint(const cs_model *model);
/* Non-zero when a channel message shows the keyboard is in another mode. */
int cs_other_mode(const cs_model *model, int status, int number, int value);

/* Resets a decoder for a newly opened keyboard. */
void cs_decoder_init(cs_decoder *decoder, const cs_model *model);
/* Decodes one channel message through the model's control map. */
cs_event cs_decode(cs_decoder *decoder, int status, int number, int value, int64_t time_ms);
/* Decodes Mackie Control and HUI transport buttons. */
cs_event cs_decode_transport(cs_decoder *decoder, int status, int number, int value);
/* Decodes one MIDI Machine Control system-exclusive message. */
cs_event cs_decode_mmc(const cs_model *model, const uint8_t *bytes, size_t length);

/* Message that takes the display over; 0 when the protocol has none. */
size_t cs_connect(const cs_model *model, uint8_t *buffer, size_t capacity);
/* Blank text and give-back messages; 0 when nothing to send or it does not fit. */
size_t cs_disconnect(const cs_model *model, uint8_t *buffer, size_t capacity);
/* Two-line display text. */
size_t cs_text(const cs_model *model, const char *line1, const char *line2, uint8_t *buffer,
               size_t capacity);
/* Value screen (CS_VALUE_*), or the plain text where the protocol has none. */
size_t cs_value(const cs_model *model, int kind, int value, const char *line1, const char *line2,
                uint8_t *buffer, size_t capacity);
/* Pad colour, components 0 to 127. */
size_t cs_pad_light(const cs_model *model, int pad, int red, int green, int blue, uint8_t *buffer,
                    size_t capacity);
/* Button colour, components 0 to 127; 0 for a button the model cannot light. */
size_t cs_button_light(const cs_model *model, int button, int red, int green, int blue,
                       uint8_t *buffer, size_t capacity);

#ifdef __cplusplus
}
#endif

#endif
