// A channel message from the keyboard, decoded once for whoever reads it: the link on the window
// thread (log, views, display) and the instrument on the MIDI input thread (the sound).
#pragma once

#include "labsupport/labsupport.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace kal::device {

struct ChannelInput {
    enum Kind {
        System,       // not a channel message
        Malformed,    // a data byte out of range
        OtherProgram, // a control of the keyboard's own programs, not DAW
        Decoded,      // a control of the keyboard's surface: `event`
        Plain,        // a note, bend or controller as it is
    };
    Kind kind = System;
    int status = 0, data1 = 0, data2 = 0;
    cs_event event{};
    int type() const { return status & 0xF0; }
    int channel() const { return (status & 0x0F) + 1; } // 1 to 16
};

// Reads one message; the decoder (its encoder pacing) moves on with `timeMs`. Allocates nothing.
ChannelInput decodeChannel(const cs_model *model, cs_decoder *decoder, const uint8_t *bytes,
                           size_t length, int64_t timeMs);

// What is played on the instrument, with the stamp its message got on arrival.
struct PlayedInput {
    enum Kind : uint8_t { Key, Pad, Bend, Control, EncoderTurn, EncoderClick, Drum };
    Kind kind = Key;
    int number = 0;  // key, pad, controller or drum note
    int value = 0;   // velocity (0 releases), bend, controller value, steps, click down
    int channel = 0; // a key's or controller's channel, 1 to 16
    qint64 arrivedNs = 0;
};

// The instrument's part of a message, if it has one.
bool playedInput(const ChannelInput &input, qint64 arrivedNs, PlayedInput *played);
// A keyboard without pads of its own plays the drums with its notes on channel 10.
void drumsFromChannel10(PlayedInput *played);

// Takes what is played the moment it arrives: on the MIDI input thread, or on the thread that
// gives the link a message by hand. It must neither wait nor allocate.
class InputSink
{
public:
    virtual ~InputSink() = default;
    virtual void played(const PlayedInput &input) noexcept = 0;
};

} // namespace kal::device
