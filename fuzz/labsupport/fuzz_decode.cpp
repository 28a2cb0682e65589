// Arbitrary message sequences through cs_decode and cs_decode_transport for every model.
#include "labsupport/cs_internal.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Counts rows up to the terminating row whose name is null.
const int g_modelCount = [] {
    int count = 0;
    while (cs_models[count].name)
        ++count;
    return count;
}();

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Compares the four event fields; used to show that decoding from an identical state gives an
// identical event.
bool sameEvent(const cs_event &a, const cs_event &b)
{
    return a.kind == b.kind && a.index == b.index && a.value == b.value && a.delta == b.delta;
}

// Whether some map entry of this kind can produce the index.
bool indexInMap(const cs_protocol *protocol, int kind, int index)
{
    // An entry covers indices base through base + count - 1; base 8 with count 4 covers 8 to 11.
    for (size_t i = 0; i < protocol->control_count; ++i) {
        const cs_control &entry = protocol->controls[i];
        if (entry.kind == kind && index >= entry.base && index < entry.base + entry.count)
            return true;
    }
    return false;
}

// Status 0x80 to 0xEF with both data bytes 0 to 127; out-of-range values come from the mode bits
// in the loop below.
bool isChannelMessage(int status, int number, int value)
{
    return status >= 0x80 && status <= 0xEF && number >= 0 && number <= 127 && value >= 0
           && value <= 127;
}

// Anything other than a valid note off, note on or control change must decode to an all-zero
// CS_EVENT_NONE.
void checkDecoded(const cs_protocol *protocol, const cs_event &e, int status, int number, int value)
{
    check(e.kind >= CS_EVENT_NONE && e.kind <= CS_EVENT_BUTTON);
    const int type = status & 0xF0;
    if (e.kind == CS_EVENT_NONE || !isChannelMessage(status, number, value)
        || (type != 0x80 && type != 0x90 && type != 0xB0)) {
        check(e.kind == CS_EVENT_NONE && e.index == 0 && e.value == 0 && e.delta == 0);
        return;
    }
    check(e.value >= 0 && e.value <= 127);
    switch (e.kind) {
    case CS_EVENT_PAD:
        check(type != 0xB0 && indexInMap(protocol, CS_EVENT_PAD, e.index) && e.delta == 0);
        // A note off gives a pad value of 0, while a note on keeps its velocity.
        check(e.value == (type == 0x80 ? 0 : value));
        break;
    case CS_EVENT_KNOB:
        check(indexInMap(protocol, CS_EVENT_KNOB, e.index) && e.value == value);
        // A knob's delta is either 0 or an offset from 64; value 70 gives 6.
        check(e.delta == 0 || e.delta == value - 64);
        break;
    case CS_EVENT_FADER:
        check(indexInMap(protocol, CS_EVENT_FADER, e.index) && e.value == value && e.delta == 0);
        break;
    case CS_EVENT_ENCODER:
        // An encoder event needs a value other than 64, and the sign of the delta follows which
        // side of 64 the value lies on.
        check(e.index == 0 && e.value == value && value != 64 && e.delta != 0);
        check((e.delta > 0) == (value > 64));
        if (protocol->encoder_mode == CS_ENCODER_OFFSET)
            check(e.delta == value - 64);
        else
            check(std::abs(e.delta) <= 13);
        break;
    case CS_EVENT_ENCODER_CLICK:
        check(e.index == 0 && (e.value == 0 || e.value == 1) && e.delta == 0);
        break;
    case CS_EVENT_BUTTON:
        check(indexInMap(protocol, CS_EVENT_BUTTON, e.index) && (e.value == 0 || e.value == 1)
              && e.delta == 0);
        break;
    case CS_EVENT_CONTROL:
        check(e.delta == 0 && e.value == value);
        // A control event carries index 0 or an index that a knob entry covers.
        check(e.index == 0 || indexInMap(protocol, CS_EVENT_KNOB, e.index));
        break;
    }
}

void checkTransport(const cs_event &e, const cs_decoder &before, const cs_decoder &after,
                    int status, int number, int value)
{
    // Transport decoding never yields a delta and produces only none, control or button events.
    check(e.delta == 0);
    check(e.kind == CS_EVENT_NONE || e.kind == CS_EVENT_CONTROL || e.kind == CS_EVENT_BUTTON);
    if (e.kind == CS_EVENT_NONE)
        check(e.index == 0 && e.value == 0);
    if (e.kind == CS_EVENT_BUTTON)
        check(e.index >= CS_BUTTON_PLAY && e.index <= CS_BUTTON_FORWARD
              && (e.value == 0 || e.value == 1));
    // Any event needs a valid channel message on channel 1, which means the low nibble of the
    // status is 0.
    if (e.kind != CS_EVENT_NONE)
        check(isChannelMessage(status, number, value) && (status & 0x0F) == 0);
    // Controller 15 on status 0xB0 sets hui_zone to the value, so B0 0F 05 gives 5; every other
    // field of the decoder must stay unchanged.
    const bool zone = status == 0xB0 && number == 15 && value >= 0 && value <= 127;
    check(after.hui_zone == (zone ? value : before.hui_zone));
    check(after.direction == before.direction && after.last_ms == before.last_ms
          && after.accumulated == before.accumulated && after.model == before.model);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const cs_model *model = &cs_models[data[0] % g_modelCount];
    const cs_protocol *protocol = cs_protocol_of(model->protocol);
    // Every model's protocol number has to resolve to a protocol.
    check(protocol);

    cs_decoder decoder;
    cs_decoder_init(&decoder, model);
    int64_t now = 0;
    // Each message: status, number, value, time step, mode.
    for (size_t at = 1; at + 5 <= size; at += 5) {
        int status = data[at];
        int number = data[at + 1];
        int value = data[at + 2];
        const int mode = data[at + 4];
        // A signed step added with unsigned arithmetic, so wrapping past the ends stays defined;
        // byte 0xF6 steps back 10.
        now = int64_t(uint64_t(now) + uint64_t(int64_t(int8_t(data[at + 3]))));
        // Mode bit 0x10 jumps the clock near its limits: with 0x20 set it goes to INT64_MAX minus
        // the byte, and otherwise to INT64_MIN plus the byte.
        if (mode & 0x10)
            now = (mode & 0x20) ? INT64_MAX - data[at + 3] : INT64_MIN + data[at + 3];
        // These bits push values out of range: int8 times 3 gives -384 to 381, and times 5 gives
        // -640 to 635 for the status.
        if (mode & 0x02)
            number = int8_t(data[at + 1]) * 3;
        if (mode & 0x04)
            value = int8_t(data[at + 2]) * 3;
        if (mode & 0x08)
            status = int8_t(data[at]) * 5;

        const cs_decoder before = decoder;
        if (mode & 0x01) {
            const cs_event e = cs_decode_transport(&decoder, status, number, value);
            checkTransport(e, before, decoder, status, number, value);
            continue;
        }
        // Decoding the same message from a copied state must give the same event.
        cs_decoder copy = decoder;
        const cs_event e = cs_decode(&decoder, status, number, value, now);
        check(sameEvent(e, cs_decode(&copy, status, number, value, now)));
        checkDecoded(protocol, e, status, number, value);

        // cs_decode must never change the model or hui_zone.
        check(decoder.model == model && decoder.hui_zone == before.hui_zone);
        // The paced accumulator stays between 0 and 4, and the direction stays between -1 and 1.
        check(decoder.accumulated >= 0 && decoder.accumulated < 5);
        check(decoder.direction >= -1 && decoder.direction <= 1);
        const bool changed = decoder.direction != before.direction
                             || decoder.last_ms != before.last_ms
                             || decoder.accumulated != before.accumulated;
        // A value of 64 counts as -1 here, but the checks that use this variable only apply to
        // values other than 64.
        const int direction = value > 64 ? 1 : -1;
        if (changed) {
            // Only paced encoders keep state between messages, and only an encoder or index-0
            // control message may change it.
            check(protocol->encoder_mode == CS_ENCODER_PACED);
            check((e.kind == CS_EVENT_ENCODER || e.kind == CS_EVENT_CONTROL) && e.index == 0
                  && value != 64);
        }
        if (e.kind == CS_EVENT_ENCODER && protocol->encoder_mode == CS_ENCODER_PACED) {
            // A paced encoder event records now as last_ms and the turn's direction.
            check(decoder.last_ms == now && decoder.direction == direction);
            // A new direction always moves exactly one step and starts counting afresh.
            if (before.direction != direction)
                check(e.delta == direction && decoder.accumulated == 0);
        }
    }
    return 0;
}
