// What the open input's callback is handed with each message: the link, the connection's
// generation, and the sound's own reading of what is played.
#pragma once

#include "device/MiniLabDevice.h"
#include "device/PlayedInput.h"

#include <atomic>

namespace kal::device {

// Lives until the input that calls it has been closed (its thread joined).
struct MiniLabDevice::Connection {
    MiniLabDevice *device;
    quint64 generation;
    const cs_model *model = nullptr;
    InputSink *sink = nullptr;
    // The sound's own reading of the messages, apart from the window thread's.
    cs_decoder decoder{};
    std::atomic_flag decoding = ATOMIC_FLAG_INIT;

    // Hands what is played to the sink at once, on the calling thread.
    void play(const uint8_t *bytes, size_t length, qint64 arrivedNs)
    {
        if (!sink || length == 0 || bytes[0] == 0xF0)
            return;
        // Only a message given by hand meets the input thread here, and only in tests.
        while (decoding.test_and_set(std::memory_order_acquire)) {
        }
        const ChannelInput input = decodeChannel(model, &decoder, bytes, length,
                                                 arrivedNs / 1'000'000);
        decoding.clear(std::memory_order_release);
        PlayedInput played;
        if (!playedInput(input, arrivedNs, &played))
            return;
        if (!model)
            drumsFromChannel10(&played);
        sink->played(played);
    }
};

} // namespace kal::device
