/*
 * The byte writer and the model-level builders of display, value-screen,
 * light and take-over messages.
 */
#include "labsupport/cs_internal.h"

/* A null buffer gets capacity 0, so every byte written to it only sets overflow. */
void cs_out_init(cs_out *out, uint8_t *buffer, size_t capacity)
{
    out->buffer = buffer;
    out->capacity = buffer ? capacity : 0;
    out->length = 0;
    out->overflow = 0;
}

void cs_out_byte(cs_out *out, uint8_t byte)
{
    /* Bytes past capacity are dropped, and overflow stays set until the next init. */
    if (out->length < out->capacity)
        out->buffer[out->length++] = byte;
    else
        out->overflow = 1;
}

void cs_out_bytes(cs_out *out, const uint8_t *bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        cs_out_byte(out, bytes[i]);
}

void cs_out_arturia(cs_out *out)
{
    static const uint8_t header[] = {0xF0, 0x00, 0x20, 0x6B, 0x7F, 0x42};
    cs_out_bytes(out, header, sizeof header);
}

/* Writes at most maximum characters, skipping UTF-8 continuation bytes so that a multi-byte
   character counts once, and turning anything outside printable ASCII into '?'; it then pads with
   spaces up to width. For example, "é1" with width 4 becomes "?1" and two spaces: the lead byte
   gives '?', the continuation byte is skipped, and two spaces follow. */
void cs_out_ascii(cs_out *out, const char *text, int maximum, int width)
{
    int written = 0;
    if (text) {
        for (const unsigned char *at = (const unsigned char *)text; *at && written < maximum;
             ++at) {
            if ((*at & 0xC0) == 0x80)
                continue;
            cs_out_byte(out, *at >= 0x20 && *at <= 0x7E ? *at : '?');
            ++written;
        }
    }
    for (; written < width; ++written)
        cs_out_byte(out, ' ');
}

/* A message that overflowed reports length 0, the same as no message, so a caller never gets the
   length of a cut-off message. */
size_t cs_out_end(cs_out *out)
{
    return out->overflow ? 0 : out->length;
}

size_t cs_connect(const cs_model *model, uint8_t *buffer, size_t capacity)
{
    const cs_protocol *protocol = cs_model_protocol(model);
    /* Each builder returns 0 when the model has no protocol or its protocol lacks that message. */
    if (!protocol || !protocol->connect)
        return 0;
    return protocol->connect(buffer, capacity);
}

size_t cs_disconnect(const cs_model *model, uint8_t *buffer, size_t capacity)
{
    const cs_protocol *protocol = cs_model_protocol(model);
    size_t total = 0;
    if (!protocol)
        return 0;
    /* The display is first blanked with two empty lines, and the disconnect bytes follow in the
       same buffer; if either step yields 0, the whole result is 0. */
    if (protocol->text) {
        total = protocol->text("", "", buffer, capacity);
        if (total == 0)
            return 0;
    }
    if (protocol->disconnect) {
        size_t length = protocol->disconnect(buffer ? buffer + total : NULL, capacity - total);
        if (length == 0)
            return 0;
        total += length;
    }
    return total;
}

size_t cs_text(const cs_model *model, const char *line1, const char *line2, uint8_t *buffer,
               size_t capacity)
{
    const cs_protocol *protocol = cs_model_protocol(model);
    if (!protocol || !protocol->text)
        return 0;
    return protocol->text(line1, line2, buffer, capacity);
}

size_t cs_value(const cs_model *model, int kind, int value, const char *line1, const char *line2,
                uint8_t *buffer, size_t capacity)
{
    const cs_protocol *protocol = cs_model_protocol(model);
    if (!protocol)
        return 0;
    /* A model with no value screen shows the two lines as plain text, and kind and value go
       unused. */
    if (!protocol->value)
        return cs_text(model, line1, line2, buffer, capacity);
    return protocol->value(kind, cs_clamp7(value), line1, line2, buffer, capacity);
}

size_t cs_pad_light(const cs_model *model, int pad, int red, int green, int blue, uint8_t *buffer,
                    size_t capacity)
{
    const cs_protocol *protocol = cs_model_protocol(model);
    /* A pad outside the model's pad count builds nothing. */
    if (!protocol || !protocol->pad_light || pad < 0 || pad >= model->pads)
        return 0;
    return protocol->pad_light(pad, cs_clamp7(red), cs_clamp7(green), cs_clamp7(blue), buffer,
                               capacity);
}

size_t cs_button_light(const cs_model *model, int button, int red, int green, int blue,
                       uint8_t *buffer, size_t capacity)
{
    const cs_protocol *protocol = cs_model_protocol(model);
    if (!protocol || !protocol->button_light)
        return 0;
    return protocol->button_light(button, cs_clamp7(red), cs_clamp7(green), cs_clamp7(blue), buffer,
                                  capacity);
}
