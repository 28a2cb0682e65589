/*
 * labsupport core: model lookup, port roles, the decoders, the byte writer
 * and the model-level builders.
 */
#include "labsupport/cs_internal.h"

#include <string.h>

enum { NAME_LIMIT = 127, ENCODER_WINDOW_MS = 69, ENCODER_STEP = 5 };

/* Port names are compared without spaces and ASCII case; long names are cut. */
typedef struct {
    char bytes[NAME_LIMIT];
    size_t length;
} normal_name;

static void normalise(const char *name, normal_name *out)
{
    out->length = 0;
    if (!name)
        return;
    for (; *name && out->length < NAME_LIMIT; ++name) {
        char c = *name;
        if (c == ' ')
            continue;
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
        out->bytes[out->length++] = c;
    }
}

/* Position of the first occurrence of needle in haystack, or -1. */
static long find_in(const normal_name *haystack, const normal_name *needle)
{
    if (needle->length > haystack->length)
        return -1;
    for (size_t at = 0; at + needle->length <= haystack->length; ++at) {
        if (haystack->bytes[at] == needle->bytes[0]
            && memcmp(haystack->bytes + at, needle->bytes, needle->length) == 0)
            return (long)at;
    }
    return -1;
}

/* The row with the longest port_match found in the name; *end gets where that match ends. */
static const cs_model *find(const normal_name *name, size_t *end)
{
    const cs_model *best = NULL;
    size_t best_length = 0;
    *end = 0;
    for (const cs_model *row = cs_models; row->name; ++row) {
        normal_name match;
        normalise(row->port_match, &match);
        if (match.length == 0 || match.length <= best_length)
            continue;
        long at = find_in(name, &match);
        if (at < 0)
            continue;
        best = row;
        best_length = match.length;
        *end = (size_t)at + match.length;
    }
    return best;
}

static const cs_protocol *protocol_of_model(const cs_model *model)
{
    return model ? cs_protocol_of(model->protocol) : NULL;
}

/* First role slot with an alternative equal to rest, or -1. */
static int slot_of(const cs_protocol *protocol, const char *rest, size_t rest_length)
{
    for (int slot = 0; slot < 4; ++slot) {
        const char *alternative = protocol->port_names[slot];
        if (!alternative)
            continue;
        while (1) {
            const char *bar = strchr(alternative, '|');
            size_t length = bar ? (size_t)(bar - alternative) : strlen(alternative);
            if (length == rest_length && memcmp(alternative, rest, length) == 0)
                return slot;
            if (!bar)
                break;
            alternative = bar + 1;
        }
    }
    return -1;
}

/* Normalised remainder of a port name after the model's match; 0 when the name is another model's. */
static int port_rest(const cs_model *model, const char *name, normal_name *normal, size_t *rest)
{
    normalise(name, normal);
    return model && find(normal, rest) == model;
}

const cs_protocol *cs_protocol_of(int protocol)
{
    static const cs_protocol *const protocols[] = {
        &cs_proto_minilab3,     &cs_proto_keylab,           &cs_proto_keylab_essential,
        &cs_proto_keylab_mk2,   &cs_proto_keylab_essential_mk3, &cs_proto_keylab_mk3,
    };
    if (protocol < 1 || protocol > (int)(sizeof protocols / sizeof protocols[0]))
        return NULL;
    return protocols[protocol - 1];
}

const cs_model *cs_model_by_name(const char *name)
{
    normal_name normal;
    size_t end;
    normalise(name, &normal);
    return find(&normal, &end);
}

const cs_model *cs_model_by_usb(uint16_t vendor, uint16_t product)
{
    if (product == 0)
        return NULL;
    for (const cs_model *row = cs_models; row->name; ++row) {
        if (row->usb_vendor == vendor
            && (row->usb_product == product || row->usb_product_alt == product))
            return row;
    }
    return NULL;
}

int cs_port_roles(const cs_model *model, const char *name)
{
    const cs_protocol *protocol = protocol_of_model(model);
    normal_name normal;
    size_t rest;
    if (!protocol || !port_rest(model, name, &normal, &rest))
        return 0;
    if (rest == normal.length)
        return protocol->port_roles[0];
    int slot = slot_of(protocol, normal.bytes + rest, normal.length - rest);
    return slot < 0 ? 0 : protocol->port_roles[slot];
}

int cs_port_roles_at(const cs_model *model, int slot)
{
    const cs_protocol *protocol = protocol_of_model(model);
    if (!protocol || slot < 0 || slot > 3)
        return 0;
    return protocol->port_roles[slot];
}

int cs_transport_port(const cs_model *model, const char *name)
{
    const cs_protocol *protocol = protocol_of_model(model);
    normal_name normal;
    size_t rest;
    if (!protocol || !port_rest(model, name, &normal, &rest) || rest == normal.length)
        return 0;
    int slot = slot_of(protocol, normal.bytes + rest, normal.length - rest);
    return slot < 0 ? 0 : (int)((protocol->transport_ports >> slot) & 1u);
}

const char *cs_mode_hint(const cs_model *model)
{
    const cs_protocol *protocol = protocol_of_model(model);
    return protocol ? protocol->mode_hint : NULL;
}

int cs_other_mode(const cs_model *model, int status, int number, int value)
{
    const cs_protocol *protocol = protocol_of_model(model);
    if (!protocol || !protocol->other_mode)
        return 0;
    return protocol->other_mode(status, number, value);
}

void cs_decoder_init(cs_decoder *decoder, const cs_model *model)
{
    decoder->model = model;
    decoder->direction = 0;
    decoder->last_ms = -1000000000;
    decoder->accumulated = 0;
    decoder->hui_zone = -1;
}

static cs_event make_event(int kind, int index, int value, int delta)
{
    cs_event event;
    event.kind = kind;
    event.index = index;
    event.value = value;
    event.delta = delta;
    return event;
}

/* A channel message with a status and data bytes a MIDI port can carry. */
static int is_channel_message(int status, int number, int value)
{
    return status >= 0x80 && status <= 0xEF && number >= 0 && number <= 127 && value >= 0
           && value <= 127;
}

/* Whether time_ms lies within the pacing window after last_ms, without overflowing. */
static int within_window(int64_t time_ms, int64_t last_ms)
{
    if (time_ms <= last_ms)
        return 1;
    return (uint64_t)time_ms - (uint64_t)last_ms <= ENCODER_WINDOW_MS;
}

static cs_event encoder_step(cs_decoder *decoder, int encoder_mode, int value, int64_t time_ms)
{
    if (value == 64)
        return make_event(CS_EVENT_CONTROL, 0, 64, 0);
    int direction = value > 64 ? 1 : -1;
    if (encoder_mode != CS_ENCODER_PACED)
        return make_event(CS_EVENT_ENCODER, 0, value, value - 64);

    if (direction == decoder->direction && within_window(time_ms, decoder->last_ms)) {
        decoder->last_ms = time_ms;
        decoder->accumulated += value > 64 ? value - 64 : 64 - value;
        int steps = decoder->accumulated / ENCODER_STEP;
        if (steps == 0)
            return make_event(CS_EVENT_CONTROL, 0, value, 0);
        decoder->accumulated -= ENCODER_STEP * steps;
        return make_event(CS_EVENT_ENCODER, 0, value, direction * steps);
    }
    decoder->last_ms = time_ms;
    decoder->direction = direction;
    decoder->accumulated = 0;
    return make_event(CS_EVENT_ENCODER, 0, value, direction);
}

static int entry_matches(const cs_control *entry, int type, int channel, int number, int value)
{
    if (entry->status != type || (entry->channel >= 0 && entry->channel != channel))
        return 0;
    if (entry->flags & CS_CONTROL_PACKED)
        return number == entry->first && value / 2 < entry->count;
    return number >= entry->first && number < entry->first + entry->count;
}

cs_event cs_decode(cs_decoder *decoder, int status, int number, int value, int64_t time_ms)
{
    const cs_event none = make_event(CS_EVENT_NONE, 0, 0, 0);
    const cs_protocol *protocol = decoder ? protocol_of_model(decoder->model) : NULL;
    if (!protocol || !is_channel_message(status, number, value))
        return none;

    int type = status & 0xF0;
    int channel = status & 0x0F;
    int released = type == 0x80 || (type == 0x90 && value == 0);
    if (type == 0x80)
        type = 0x90;

    const cs_control *entry = NULL;
    for (size_t i = 0; i < protocol->control_count; ++i) {
        if (entry_matches(&protocol->controls[i], type, channel, number, value)) {
            entry = &protocol->controls[i];
            break;
        }
    }
    if (!entry)
        return none;

    if (entry->flags & CS_CONTROL_PACKED)
        return make_event(entry->kind, entry->base + value / 2, value % 2, 0);

    int index = number - entry->first + entry->base;
    switch (entry->kind) {
    case CS_EVENT_PAD:
        return make_event(CS_EVENT_PAD, index, released ? 0 : value, 0);
    case CS_EVENT_KNOB:
        if (!(entry->flags & CS_CONTROL_RELATIVE))
            return make_event(CS_EVENT_KNOB, index, value, 0);
        if (value == 64)
            return make_event(CS_EVENT_CONTROL, index, 64, 0);
        return make_event(CS_EVENT_KNOB, index, value, value - 64);
    case CS_EVENT_CONTROL:
        return make_event(CS_EVENT_CONTROL, 0, value, 0);
    case CS_EVENT_ENCODER:
        return encoder_step(decoder, protocol->encoder_mode, value, time_ms);
    case CS_EVENT_ENCODER_CLICK:
    case CS_EVENT_BUTTON:
        if (type == 0x90)
            return make_event(entry->kind, index, released ? 0 : 1, 0);
        return make_event(entry->kind, index, value != 0, 0);
    default:
        return make_event(entry->kind, index, value, 0);
    }
}

cs_event cs_decode_transport(cs_decoder *decoder, int status, int number, int value)
{
    /* Mackie Control transport notes 86 to 95; 0 where the note is no transport button. */
    static const uint8_t mackie[10] = {
        CS_BUTTON_LOOP, 0, 0, 0, 0, CS_BUTTON_REWIND, CS_BUTTON_FORWARD,
        CS_BUTTON_STOP, CS_BUTTON_PLAY, CS_BUTTON_RECORD,
    };
    /* HUI zone 14, ports 1 to 5. */
    static const uint8_t hui_transport[5] = {
        CS_BUTTON_REWIND, CS_BUTTON_FORWARD, CS_BUTTON_STOP, CS_BUTTON_PLAY, CS_BUTTON_RECORD,
    };
    const cs_event none = make_event(CS_EVENT_NONE, 0, 0, 0);
    if (!decoder || !is_channel_message(status, number, value) || (status & 0x0F) != 0)
        return none;

    int type = status & 0xF0;
    if (type == 0x80 || type == 0x90) {
        if (number < 86 || number > 95 || mackie[number - 86] == 0)
            return none;
        return make_event(CS_EVENT_BUTTON, mackie[number - 86], type == 0x90 && value != 0, 0);
    }
    if (type != 0xB0)
        return none;
    if (number == 15) {
        decoder->hui_zone = value;
        return make_event(CS_EVENT_CONTROL, 0, value, 0);
    }
    if (number != 47)
        return none;

    int port = value & 0x0F;
    int pressed = (value & 0x40) != 0;
    if (decoder->hui_zone == 14 && port >= 1 && port <= 5)
        return make_event(CS_EVENT_BUTTON, hui_transport[port - 1], pressed, 0);
    if (decoder->hui_zone == 15 && port == 3)
        return make_event(CS_EVENT_BUTTON, CS_BUTTON_LOOP, pressed, 0);
    return make_event(CS_EVENT_CONTROL, 0, value, 0);
}

cs_event cs_decode_mmc(const cs_model *model, const uint8_t *bytes, size_t length)
{
    /* MMC commands 0 to 6; 0 where the command is no button. */
    static const uint8_t commands[7] = {
        0, CS_BUTTON_STOP, CS_BUTTON_PLAY, CS_BUTTON_PLAY,
        CS_BUTTON_FORWARD, CS_BUTTON_REWIND, CS_BUTTON_RECORD,
    };
    const cs_event none = make_event(CS_EVENT_NONE, 0, 0, 0);
    const cs_protocol *protocol = protocol_of_model(model);
    if (!protocol || !protocol->mmc || !bytes || length != 6)
        return none;
    if (bytes[0] != 0xF0 || bytes[1] != 0x7F || bytes[3] != 0x06 || bytes[4] > 6
        || bytes[5] != 0xF7)
        return none;
    int button = commands[bytes[4]];
    return button ? make_event(CS_EVENT_BUTTON, button, 1, 0) : none;
}

void cs_out_init(cs_out *out, uint8_t *buffer, size_t capacity)
{
    out->buffer = buffer;
    out->capacity = buffer ? capacity : 0;
    out->length = 0;
    out->overflow = 0;
}

void cs_out_byte(cs_out *out, uint8_t byte)
{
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

size_t cs_out_end(cs_out *out)
{
    return out->overflow ? 0 : out->length;
}

size_t cs_connect(const cs_model *model, uint8_t *buffer, size_t capacity)
{
    const cs_protocol *protocol = protocol_of_model(model);
    if (!protocol || !protocol->connect)
        return 0;
    return protocol->connect(buffer, capacity);
}

size_t cs_disconnect(const cs_model *model, uint8_t *buffer, size_t capacity)
{
    const cs_protocol *protocol = protocol_of_model(model);
    size_t total = 0;
    if (!protocol)
        return 0;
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
    const cs_protocol *protocol = protocol_of_model(model);
    if (!protocol || !protocol->text)
        return 0;
    return protocol->text(line1, line2, buffer, capacity);
}

size_t cs_value(const cs_model *model, int kind, int value, const char *line1, const char *line2,
                uint8_t *buffer, size_t capacity)
{
    const cs_protocol *protocol = protocol_of_model(model);
    if (!protocol)
        return 0;
    if (!protocol->value)
        return cs_text(model, line1, line2, buffer, capacity);
    return protocol->value(kind, cs_clamp7(value), line1, line2, buffer, capacity);
}

size_t cs_pad_light(const cs_model *model, int pad, int red, int green, int blue,
                    uint8_t *buffer, size_t capacity)
{
    const cs_protocol *protocol = protocol_of_model(model);
    if (!protocol || !protocol->pad_light || pad < 0 || pad >= model->pads)
        return 0;
    return protocol->pad_light(pad, cs_clamp7(red), cs_clamp7(green), cs_clamp7(blue), buffer,
                               capacity);
}

size_t cs_button_light(const cs_model *model, int button, int red, int green, int blue,
                       uint8_t *buffer, size_t capacity)
{
    const cs_protocol *protocol = protocol_of_model(model);
    if (!protocol || !protocol->button_light)
        return 0;
    return protocol->button_light(button, cs_clamp7(red), cs_clamp7(green), cs_clamp7(blue),
                                  buffer, capacity);
}
