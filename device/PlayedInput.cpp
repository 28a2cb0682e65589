/*
 * Turns one raw channel message into what the instrument plays, in two steps. decodeChannel
 * classifies the bytes, consulting the model and advancing the decoder only for messages that pass
 * its range checks. playedInput then maps Decoded and Plain results to a PlayedInput, which
 * drumsFromChannel10 may relabel.
 */
#include "device/PlayedInput.h"

#include "device/DeviceState.h"

namespace kal::device {

ChannelInput decodeChannel(const cs_model *model, cs_decoder *decoder, const uint8_t *bytes,
                           size_t length, int64_t timeMs)
{
    ChannelInput input;
    if (length == 0)
        return input;
    input.status = bytes[0];
    input.data1 = length > 1 ? bytes[1] : 0;
    input.data2 = length > 2 ? bytes[2] : 0;
    // Data bytes and system messages keep kind System with their bytes filled in, and never reach
    // the model or the decoder.
    if (input.status < 0x80 || input.status >= 0xF0)
        return input;
    // The sequencer never delivers these; anything giving the link a message by hand could,
    // and the values would leave the ranges the events promise.
    if (input.data1 >= 0x80 || input.data2 >= 0x80) {
        input.kind = ChannelInput::Malformed;
        return input;
    }
    // Without a model nothing is decoded, so every in-range channel message comes out Plain.
    if (model) {
        if (cs_other_mode(model, input.status, input.data1, input.data2)
            || isUserProgramControl(input.status, input.data1)) {
            input.kind = ChannelInput::OtherProgram;
            return input;
        }
        input.event = cs_decode(decoder, input.status, input.data1, input.data2, timeMs);
        if (input.event.kind != CS_EVENT_NONE) {
            input.kind = ChannelInput::Decoded;
            return input;
        }
    }
    input.kind = ChannelInput::Plain;
    return input;
}

bool playedInput(const ChannelInput &input, qint64 arrivedNs, PlayedInput *played)
{
    // When false is returned only these two fields have been written; every true path overwrites
    // the whole struct.
    played->arrivedNs = arrivedNs;
    played->channel = input.channel();
    if (input.kind == ChannelInput::Decoded) {
        const cs_event &event = input.event;
        switch (event.kind) {
        case CS_EVENT_PAD:
            *played = {PlayedInput::Pad, event.index, event.value, 0, arrivedNs};
            return true;
        case CS_EVENT_ENCODER:
            *played = {PlayedInput::EncoderTurn, 0, event.delta, 0, arrivedNs};
            return true;
        case CS_EVENT_ENCODER_CLICK:
            *played = {PlayedInput::EncoderClick, 0, event.value != 0, 0, arrivedNs};
            return true;
        default:
            return false;
        }
    }
    if (input.kind != ChannelInput::Plain)
        return false;
    switch (input.type()) {
    // A note-off yields value 0, the same as a note-on with velocity 0, so both release the key.
    case 0x90:
    case 0x80:
        *played = {PlayedInput::Key, input.data1, input.type() == 0x90 ? input.data2 : 0,
                   input.channel(), arrivedNs};
        return true;
    // The 14-bit value is centred on zero: data1 0 and data2 64 give 8192 - 8192 = 0, and the
    // range is -8192 to 8191.
    case 0xE0:
        *played = {PlayedInput::Bend, 0, input.data1 + 128 * input.data2 - 8192, 0, arrivedNs};
        return true;
    case 0xB0:
        *played = {PlayedInput::Control, input.data1, input.data2, input.channel(), arrivedNs};
        return true;
    default:
        return false;
    }
}

void drumsFromChannel10(PlayedInput *played)
{
    // channel counts from 1 here, so 10 is a status low nibble of 9.
    if (played->kind == PlayedInput::Key && played->channel == 10)
        played->kind = PlayedInput::Drum;
}

} // namespace kal::device
