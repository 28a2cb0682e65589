/*
 * The decoder: channel messages, Mackie/HUI transport and MIDI Machine
 * Control through each model's control map.
 */
#include "labsupport/cs_internal.h"

/* These two constants pace encoders only for protocols with CS_ENCODER_PACED. Ticks in one
   direction that arrive within 69 ms of the previous tick pool their movement, and each 5 units of
   pooled movement become one step. */
enum { ENCODER_WINDOW_MS = 69, ENCODER_STEP = 5 };

/* Must run before cs_decode or cs_decode_transport. The decoder keeps the model pointer, so the
   row has to outlive the decoder. */
void cs_decoder_init(cs_decoder *decoder, const cs_model *model)
{
    decoder->model = model;
    /* Direction 0 never equals the ±1 of a tick, and last_ms lies far in the past. So the first
       encoder tick always takes the reset path and yields exactly one step. */
    decoder->direction = 0;
    decoder->last_ms = -1000000000;
    decoder->accumulated = 0;
    /* -1 means no HUI zone has been selected yet. Controller 47 then reports only CS_EVENT_CONTROL
       until a controller 15 message selects zone 14 or 15. */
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
    /* Status 0x80 to 0xEF covers every channel-voice type on any channel. System messages and data
       bytes above 127 are rejected, so the callers return CS_EVENT_NONE. */
    return status >= 0x80 && status <= 0xEF && number >= 0 && number <= 127 && value >= 0
           && value <= 127;
}

/* Whether time_ms lies within the pacing window after last_ms, without overflowing. */
static int within_window(int64_t time_ms, int64_t last_ms)
{
    /* A clock that stands still or goes backwards counts as inside the window, so a jump back does
       not split a turn. */
    if (time_ms <= last_ms)
        return 1;
    /* time_ms is larger here, so the unsigned difference is exact and avoids signed overflow
       against the far-past initial last_ms. For example, last_ms 1000 and time_ms 1069 give 69,
       which is inside the window; 1070 is outside. */
    return (uint64_t)time_ms - (uint64_t)last_ms <= ENCODER_WINDOW_MS;
}

static cs_event encoder_step(cs_decoder *decoder, int encoder_mode, int value, int64_t time_ms)
{
    /* 64 is the rest value of an offset encoder. It carries no movement, so it is reported as a
       control and leaves the pacing state untouched. */
    if (value == 64)
        return make_event(CS_EVENT_CONTROL, 0, 64, 0);
    int direction = value > 64 ? 1 : -1;
    /* Offset protocols report the raw offset, always at index 0. For example, value 67 gives delta
       +3 and value 60 gives -4. */
    if (encoder_mode != CS_ENCODER_PACED)
        return make_event(CS_EVENT_ENCODER, 0, value, value - 64);

    /* A tick continuing the same turn adds its size to the pool. Whole steps of 5 are emitted and
       the remainder carries over to the next tick. */
    if (direction == decoder->direction && within_window(time_ms, decoder->last_ms)) {
        decoder->last_ms = time_ms;
        decoder->accumulated += value > 64 ? value - 64 : 64 - value;
        /* Example: the pool holds 3 and value 67 adds 3, making 6. That gives one step, the pool
           drops to 1, and the event has delta +1. */
        int steps = decoder->accumulated / ENCODER_STEP;
        /* Below one whole step the tick is still reported, as a control, so the caller sees the
           traffic while nothing moves. */
        if (steps == 0)
            return make_event(CS_EVENT_CONTROL, 0, value, 0);
        decoder->accumulated -= ENCODER_STEP * steps;
        return make_event(CS_EVENT_ENCODER, 0, value, direction * steps);
    }
    /* A new direction or a pause starts a new turn. Its first tick moves exactly one step whatever
       its size, and the pool restarts at 0 without that tick's size. */
    decoder->last_ms = time_ms;
    decoder->direction = direction;
    decoder->accumulated = 0;
    return make_event(CS_EVENT_ENCODER, 0, value, direction);
}

static int entry_matches(const cs_control *entry, int type, int channel, int number, int value)
{
    /* An entry with a negative channel accepts every channel. */
    if (entry->status != type || (entry->channel >= 0 && entry->channel != channel))
        return 0;
    /* A packed entry matches a single controller number and accepts values whose half is below
       count. For example, first 30 with count 9 accepts values 0 to 17. */
    if (entry->flags & CS_CONTROL_PACKED)
        return number == entry->first && value / 2 < entry->count;
    return number >= entry->first && number < entry->first + entry->count;
}

cs_event cs_decode(cs_decoder *decoder, int status, int number, int value, int64_t time_ms)
{
    const cs_event none = make_event(CS_EVENT_NONE, 0, 0, 0);
    const cs_protocol *protocol = decoder ? cs_model_protocol(decoder->model) : NULL;
    /* Without a decoder, a known protocol and a well-formed channel message, nothing is decoded. */
    if (!protocol || !is_channel_message(status, number, value))
        return none;

    int type = status & 0xF0;
    int channel = status & 0x0F;
    /* A note-on with velocity 0 counts as a release, as MIDI allows. */
    int released = type == 0x80 || (type == 0x90 && value == 0);
    /* Note-off is folded into note-on, so control maps need only 0x90 entries; released keeps the
       difference. */
    if (type == 0x80)
        type = 0x90;

    const cs_control *entry = NULL;
    /* The first matching entry wins, so entry order decides where ranges overlap. */
    for (size_t i = 0; i < protocol->control_count; ++i) {
        if (entry_matches(&protocol->controls[i], type, channel, number, value)) {
            entry = &protocol->controls[i];
            break;
        }
    }
    if (!entry)
        return none;

    /* Example: KeyLab mkII controller 30 with value 7 gives button 16 + 3 = 19 with state 1. */
    if (entry->flags & CS_CONTROL_PACKED)
        return make_event(entry->kind, entry->base + value / 2, value % 2, 0);

    /* Example: the MiniLab 3 knob entry has first 86 and base 0, so controller 87 becomes knob 1. */
    int index = number - entry->first + entry->base;
    switch (entry->kind) {
    case CS_EVENT_PAD:
        /* A pad press reports its velocity; a release reports 0. */
        return make_event(CS_EVENT_PAD, index, released ? 0 : value, 0);
    case CS_EVENT_KNOB:
        if (!(entry->flags & CS_CONTROL_RELATIVE))
            return make_event(CS_EVENT_KNOB, index, value, 0);
        /* For relative knobs, 64 means no movement and is reported as a control that keeps the
           knob index. Any other value reports a delta of value - 64. */
        if (value == 64)
            return make_event(CS_EVENT_CONTROL, index, 64, 0);
        return make_event(CS_EVENT_KNOB, index, value, value - 64);
    case CS_EVENT_CONTROL:
        /* Control entries drop their index, so every such control reports index 0 with the raw
           value. */
        return make_event(CS_EVENT_CONTROL, 0, value, 0);
    case CS_EVENT_ENCODER:
        /* There is one pacing state per decoder, shared by every encoder entry, and the event
           index is 0 whichever entry matched. */
        return encoder_step(decoder, protocol->encoder_mode, value, time_ms);
    case CS_EVENT_ENCODER_CLICK:
    case CS_EVENT_BUTTON:
        /* Note buttons read 1 while held and 0 on release. Controller buttons read 1 for any
           non-zero value. */
        if (type == 0x90)
            return make_event(entry->kind, index, released ? 0 : 1, 0);
        return make_event(entry->kind, index, value != 0, 0);
    default:
        /* Faders and any other kind pass the value on with their index. */
        return make_event(entry->kind, index, value, 0);
    }
}

cs_event cs_decode_transport(cs_decoder *decoder, int status, int number, int value)
{
    /* Mackie Control transport notes 86 to 95; 0 where the note is no transport button. */
    /* clang-format off */
    static const uint8_t mackie[10] = {
        CS_BUTTON_LOOP, 0, 0, 0, 0, CS_BUTTON_REWIND, CS_BUTTON_FORWARD,
        CS_BUTTON_STOP, CS_BUTTON_PLAY, CS_BUTTON_RECORD,
    };
    /* clang-format on */
    /* HUI zone 14, ports 1 to 5. */
    static const uint8_t hui_transport[5] = {
        CS_BUTTON_REWIND, CS_BUTTON_FORWARD, CS_BUTTON_STOP, CS_BUTTON_PLAY, CS_BUTTON_RECORD,
    };
    const cs_event none = make_event(CS_EVENT_NONE, 0, 0, 0);
    /* Only channel 1 (low nibble 0) is accepted. No protocol is needed here, only the decoder for
       its HUI zone. */
    if (!decoder || !is_channel_message(status, number, value) || (status & 0x0F) != 0)
        return none;

    int type = status & 0xF0;
    if (type == 0x80 || type == 0x90) {
        /* Notes 86 to 95 are indexed by note - 86, so note 94 gives mackie[8], PLAY. Notes 87 to
           90 hold 0 and return none. */
        if (number < 86 || number > 95 || mackie[number - 86] == 0)
            return none;
        /* Only a note-on with non-zero velocity counts as pressed. Note-off or velocity 0 gives 0. */
        return make_event(CS_EVENT_BUTTON, mackie[number - 86], type == 0x90 && value != 0, 0);
    }
    if (type != 0xB0)
        return none;
    /* Controller 15 selects the zone that later controller 47 messages refer to. The zone is
       stored, and the message itself is reported as a control. */
    if (number == 15) {
        decoder->hui_zone = value;
        return make_event(CS_EVENT_CONTROL, 0, value, 0);
    }
    if (number != 47)
        return none;

    /* The low nibble is the port and bit 0x40 is the pressed flag. In zone 14, value 0x44 gives
       port 4, which is hui_transport[3], PLAY, pressed; value 0x04 releases it. */
    int port = value & 0x0F;
    int pressed = (value & 0x40) != 0;
    if (decoder->hui_zone == 14 && port >= 1 && port <= 5)
        return make_event(CS_EVENT_BUTTON, hui_transport[port - 1], pressed, 0);
    if (decoder->hui_zone == 15 && port == 3)
        return make_event(CS_EVENT_BUTTON, CS_BUTTON_LOOP, pressed, 0);
    /* Any other zone or port still counts as control traffic rather than none. */
    return make_event(CS_EVENT_CONTROL, 0, value, 0);
}

cs_event cs_decode_mmc(const cs_model *model, const uint8_t *bytes, size_t length)
{
    /* MMC commands 0 to 6; 0 where the command is no button. */
    /* clang-format off */
    static const uint8_t commands[7] = {
        0, CS_BUTTON_STOP, CS_BUTTON_PLAY, CS_BUTTON_PLAY,
        CS_BUTTON_FORWARD, CS_BUTTON_REWIND, CS_BUTTON_RECORD,
    };
    /* clang-format on */
    const cs_event none = make_event(CS_EVENT_NONE, 0, 0, 0);
    const cs_protocol *protocol = cs_model_protocol(model);
    /* Only protocols with mmc set accept MMC, and the message must be exactly 6 bytes. */
    if (!protocol || !protocol->mmc || !bytes || length != 6)
        return none;
    /* Byte 2 is not checked, so any value there passes. Commands above 6 are rejected before
       indexing the table. */
    if (bytes[0] != 0xF0 || bytes[1] != 0x7F || bytes[3] != 0x06 || bytes[4] > 6
        || bytes[5] != 0xF7)
        return none;
    /* Commands 2 and 3 both give PLAY and command 0 gives none. Only presses are reported: F0 7F
       7F 06 01 F7 yields STOP with value 1. */
    int button = commands[bytes[4]];
    return button ? make_event(CS_EVENT_BUTTON, button, 1, 0) : none;
}
