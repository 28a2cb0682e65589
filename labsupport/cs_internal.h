/*
 * What the labsupport units share: the protocol objects behind the model
 * table, the bounded byte writer and small message helpers. Not for callers
 * of the library; its own tests and fuzzers include it to reach the
 * protocols directly.
 */
#ifndef LABSUPPORT_CS_INTERNAL_H
#define LABSUPPORT_CS_INTERNAL_H

#include "labsupport/labsupport.h"

#ifdef __cplusplus
extern "C" {
#endif

/* cs_control.flags bits. */
enum {
    CS_CONTROL_PACKED = 1,  /* `first` carries index value / 2 and state value % 2 */
    CS_CONTROL_RELATIVE = 2 /* knob sending 64 plus a signed movement */
};

/* cs_protocol.encoder_mode. */
enum { CS_ENCODER_PACED = 1, CS_ENCODER_OFFSET = 2 };

/* One control-map entry, 7 bytes. */
typedef struct cs_control {
    uint8_t status; /* 0x90 or 0xB0, without channel */
    int8_t channel; /* 0 to 15, or negative for any channel */
    uint8_t first;
    uint8_t count;
    uint8_t kind; /* CS_EVENT_* */
    uint8_t base;
    uint8_t flags; /* CS_CONTROL_* */
} cs_control;

/* Protocol builders write one or more complete messages and return their
 * length, 0 when nothing fits or there is nothing to send. */
typedef struct cs_protocol {
    const cs_control *controls;
    size_t control_count;
    int encoder_mode;
    const char *port_names[4]; /* "|"-separated remainders per role slot, or NULL */
    int port_roles[4];
    size_t (*connect)(uint8_t *buffer, size_t capacity);
    size_t (*disconnect)(uint8_t *buffer, size_t capacity);
    size_t (*text)(const char *line1, const char *line2, uint8_t *buffer, size_t capacity);
    size_t (*value)(int kind, int value, const char *line1, const char *line2, uint8_t *buffer,
                    size_t capacity);
    size_t (*pad_light)(int pad, int red, int green, int blue, uint8_t *buffer, size_t capacity);
    uint32_t transport_ports;
    uint32_t mmc;
    const char *mode_hint;
    int (*other_mode)(int status, int number, int value);
    size_t (*button_light)(int button, int red, int green, int blue, uint8_t *buffer,
                           size_t capacity);
} cs_protocol;

/* Bounded byte writer on a caller-owned buffer. */
typedef struct cs_out {
    uint8_t *buffer;
    size_t capacity;
    size_t length;
    int overflow;
} cs_out;

/* The six protocol objects. */
extern const cs_protocol cs_proto_minilab3;
extern const cs_protocol cs_proto_keylab;
extern const cs_protocol cs_proto_keylab_essential;
extern const cs_protocol cs_proto_keylab_mk2;
extern const cs_protocol cs_proto_keylab_essential_mk3;
extern const cs_protocol cs_proto_keylab_mk3;

/* Protocol object of an id 1 to 6, else NULL. */
const cs_protocol *cs_protocol_of(int protocol);

/* The protocol object of a model row, or NULL. */
const cs_protocol *cs_model_protocol(const cs_model *model);

/* Starts writing into buffer. */
void cs_out_init(cs_out *out, uint8_t *buffer, size_t capacity);
/* Appends one byte, or flags overflow. */
void cs_out_byte(cs_out *out, uint8_t byte);
/* Appends count bytes. */
void cs_out_bytes(cs_out *out, const uint8_t *bytes, size_t count);
/* Appends the Arturia header F0 00 20 6B 7F 42. */
void cs_out_arturia(cs_out *out);
/* Appends at most `maximum` display characters of text, padded with spaces to `width`. */
void cs_out_ascii(cs_out *out, const char *text, int maximum, int width);
/* Length written, or 0 after an overflow. */
size_t cs_out_end(cs_out *out);

/* Clamps a colour component or value to the 7 bits a SysEx data byte holds. */
static inline int cs_clamp7(int value)
{
    return value < 0 ? 0 : (value > 127 ? 127 : value);
}

/* Writes one complete Arturia message: header, body, F7. */
static inline size_t cs_arturia_message(const uint8_t *body, size_t count, uint8_t *buffer,
                                        size_t capacity)
{
    cs_out out;
    cs_out_init(&out, buffer, capacity);
    cs_out_arturia(&out);
    cs_out_bytes(&out, body, count);
    cs_out_byte(&out, 0xF7);
    return cs_out_end(&out);
}

/* Writes two complete Arturia messages back to back; 0 unless both fit. */
static inline size_t cs_arturia_pair(const uint8_t *first, size_t first_count,
                                     const uint8_t *second, size_t second_count, uint8_t *buffer,
                                     size_t capacity)
{
    cs_out out;
    cs_out_init(&out, buffer, capacity);
    cs_out_arturia(&out);
    cs_out_bytes(&out, first, first_count);
    cs_out_byte(&out, 0xF7);
    cs_out_arturia(&out);
    cs_out_bytes(&out, second, second_count);
    cs_out_byte(&out, 0xF7);
    return cs_out_end(&out);
}

/* The fixed bytes around the two lines of a display message; `close` ends with F7. */
typedef struct cs_lines_frame {
    const uint8_t *open;
    size_t open_count;
    const uint8_t *between;
    size_t between_count;
    const uint8_t *close;
    size_t close_count;
    int maximum; /* characters kept of each line */
    int width;   /* characters each line is padded to */
} cs_lines_frame;

/* Writes one display message: header, open, first line, between, second line, close. */
static inline size_t cs_two_lines(const cs_lines_frame *frame, const char *first,
                                  const char *second, uint8_t *buffer, size_t capacity)
{
    cs_out out;
    cs_out_init(&out, buffer, capacity);
    cs_out_arturia(&out);
    cs_out_bytes(&out, frame->open, frame->open_count);
    cs_out_ascii(&out, first, frame->maximum, frame->width);
    cs_out_bytes(&out, frame->between, frame->between_count);
    cs_out_ascii(&out, second, frame->maximum, frame->width);
    cs_out_bytes(&out, frame->close, frame->close_count);
    return cs_out_end(&out);
}

/* Size and address of a byte array, for cs_lines_frame. */
#define CS_BYTES(array) (array), sizeof(array)

/*
 * The 16-column text message shared by the KeyLab, KeyLab Essential and
 * KeyLab mkII: both lines cut or padded to exactly 16 characters.
 */
static inline size_t cs_keylab16_text(const char *line1, const char *line2, uint8_t *buffer,
                                      size_t capacity)
{
    static const uint8_t open[] = {0x04, 0x00, 0x60, 0x01};
    static const uint8_t between[] = {0x00, 0x02};
    static const uint8_t close[] = {0x00, 0xF7};
    static const cs_lines_frame frame = {CS_BYTES(open), CS_BYTES(between), CS_BYTES(close), 16,
                                         16};
    return cs_two_lines(&frame, line1, line2, buffer, capacity);
}

/* Pad colour as the KeyLab Essential and KeyLab mkII take it: 5 bits a component. */
static inline size_t cs_keylab16_pad_rgb(int pad, int red, int green, int blue, uint8_t *buffer,
                                         size_t capacity)
{
    /* clang-format off */
    const uint8_t body[] = {0x02, 0x00, 0x16, (uint8_t)(0x70 + pad), (uint8_t)(red / 4),
                            (uint8_t)(green / 4), (uint8_t)(blue / 4)};
    /* clang-format on */
    return cs_arturia_message(body, sizeof body, buffer, capacity);
}

#ifdef __cplusplus
}
#endif

#endif
