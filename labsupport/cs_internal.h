/*
 * Private helpers shared by the labsupport units. Not installed, not for
 * callers of the library.
 */
#ifndef LABSUPPORT_CS_INTERNAL_H
#define LABSUPPORT_CS_INTERNAL_H

#include "labsupport/labsupport.h"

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
                                     const uint8_t *second, size_t second_count,
                                     uint8_t *buffer, size_t capacity)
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
    const uint8_t body[] = {0x02, 0x00, 0x16, (uint8_t)(0x70 + pad), (uint8_t)(red / 4),
                            (uint8_t)(green / 4), (uint8_t)(blue / 4)};
    return cs_arturia_message(body, sizeof body, buffer, capacity);
}

#endif
