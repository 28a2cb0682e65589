// Any stream of played events through a small capture buffer and out as a MIDI file: no
// crash, a take within what was kept, and a file a MIDI reader takes: chunks that add up,
// every delta in four bytes at most, every event whole, no note-off without its note-on and
// every track closed.
#include "core/CaptureBuffer.h"
#include "core/MidiFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

uint32_t be32(const QByteArray &bytes, qsizetype at)
{
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16
           | uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
}

// Reads one track's events from `at` to `end` as a player would.
void checkTrack(const QByteArray &file, qsizetype at, qsizetype end)
{
    std::array<bool, 16 * 128> on{};
    const auto byte = [&](qsizetype i) {
        if (i >= end)
            std::abort();
        return uint8_t(file[i]);
    };
    bool closed = false;
    while (at < end) {
        if (closed)
            std::abort(); // events after the end of the track
        int length = 0;
        while (byte(at++) & 0x80) {
            if (++length > 3)
                std::abort(); // a delta of more than four bytes
        }
        const uint8_t status = byte(at);
        if (status == 0xFF) {
            const uint8_t type = byte(at + 1);
            const qsizetype size = byte(at + 2);
            if (size & 0x80)
                std::abort();
            closed = type == 0x2F;
            at += 3 + size;
            continue;
        }
        const int kind = status & 0xF0;
        if (kind < 0x80 || kind == 0xF0)
            std::abort(); // no running status, no system messages
        const int size = kind == 0xC0 || kind == 0xD0 ? 2 : 3;
        for (int i = 1; i < size; ++i) {
            if (byte(at + i) & 0x80)
                std::abort();
        }
        if (kind == 0x80 || kind == 0x90) {
            const size_t slot = size_t((status & 0x0F) * 128 + byte(at + 1));
            const bool press = kind == 0x90 && byte(at + 2) != 0;
            if (!press && !on[slot])
                std::abort(); // a note-off with no note-on
            on[slot] = press;
        }
        at += size;
    }
    if (!closed || at != end)
        std::abort();
}

// A tempo track, the keys, the pads, and the keys' second sound when one of its keys is there.
void checkFile(const QByteArray &file, const std::vector<kal::core::PlayedEvent> &events)
{
    const bool second = std::any_of(events.begin(), events.end(), [](const auto &e) {
        return e.kind == kal::core::PlayedEvent::Key && e.value == 1;
    });
    if (file.size() < 14 || !file.startsWith("MThd"))
        std::abort();
    qsizetype at = 14;
    int tracks = 0;
    while (at < file.size()) {
        if (at + 8 > file.size() || file.mid(at, 4) != "MTrk")
            std::abort();
        const qsizetype end = at + 8 + qsizetype(be32(file, at + 4));
        if (end > file.size())
            std::abort();
        checkTrack(file, at + 8, end);
        at = end;
        ++tracks;
    }
    if (tracks != (second ? 4 : 3))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Eight bytes an event: a time step, then kind, number, velocity and a 16-bit value.
    kal::core::CaptureBuffer buffer(kal::core::CaptureBuffer::BlockEvents);
    int64_t time = 0;
    int64_t tap = 0;
    for (size_t i = 0; i + 8 <= size; i += 8) {
        uint16_t step, value;
        std::memcpy(&step, data + i, 2);
        std::memcpy(&value, data + i + 6, 2);
        // Large steps now and then, so that takes split on silences; now and then a step
        // back, as events that arrive out of order.
        const int64_t unit = data[i + 2] & 0x80 ? 1'000'000'000 : 1'000'000;
        time += (data[i + 2] & 0x40 ? -1 : 1) * int64_t(step) * unit;
        kal::core::PlayedEvent event{time, kal::core::PlayedEvent::Kind(data[i + 2] % 6),
                                     data[i + 3], data[i + 4], int16_t(value)};
        buffer.append(event);
        if (data[i + 5] == 0xFF)
            buffer.releaseHeld(time);
        if (data[i + 5] == 0xFE)
            tap = time;
    }
    const std::vector<kal::core::PlayedEvent> all = buffer.everything();
    const std::vector<kal::core::PlayedEvent> take = buffer.lastTake();
    // What was in force opens a take: at most the six settings the capture follows.
    if (take.size() > all.size() + 6)
        std::abort();
    kal::core::FileTiming timing;
    timing.bpm = size ? 20 + data[0] * 2 : 120;
    checkFile(kal::core::midiFile(all, timing), all);
    timing.beatNs = tap;
    timing.endNs = time;
    checkFile(kal::core::midiFile(take, timing), take);
    return 0;
}
