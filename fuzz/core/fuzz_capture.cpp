// Any stream of played events through a small capture buffer and out as a MIDI file: no
// crash, a take within what was kept, and a file whose chunks add up with every track closed.
#include "core/CaptureBuffer.h"
#include "core/MidiFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

uint32_t be32(const QByteArray &bytes, qsizetype at)
{
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16
           | uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
}

void checkFile(const QByteArray &file)
{
    if (file.size() < 14 || !file.startsWith("MThd"))
        std::abort();
    qsizetype at = 14;
    int tracks = 0;
    while (at < file.size()) {
        if (at + 8 > file.size() || file.mid(at, 4) != "MTrk")
            std::abort();
        const qsizetype end = at + 8 + qsizetype(be32(file, at + 4));
        if (end > file.size() || file.mid(end - 3, 3) != QByteArray("\xFF\x2F\x00", 3))
            std::abort();
        at = end;
        ++tracks;
    }
    if (tracks != 3)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Eight bytes an event: a time step, then kind, number, velocity and a 16-bit value.
    kal::core::CaptureBuffer buffer(kal::core::CaptureBuffer::BlockEvents);
    int64_t time = 0;
    for (size_t i = 0; i + 8 <= size; i += 8) {
        uint16_t step, value;
        std::memcpy(&step, data + i, 2);
        std::memcpy(&value, data + i + 6, 2);
        // Large steps now and then, so that takes split on silences.
        time += int64_t(step) * (data[i + 2] & 0x80 ? 1'000'000'000 : 1'000'000);
        kal::core::PlayedEvent event{time, kal::core::PlayedEvent::Kind(data[i + 2] % 6),
                                     data[i + 3], data[i + 4], int16_t(value)};
        buffer.append(event);
        if (data[i + 5] == 0xFF)
            buffer.releaseHeld(time);
    }
    const std::vector<kal::core::PlayedEvent> all = buffer.everything();
    const std::vector<kal::core::PlayedEvent> take = buffer.lastTake();
    if (take.size() > all.size())
        std::abort();
    const double bpm = size ? 20 + data[0] * 2 : 120;
    checkFile(kal::core::midiFile(all, bpm));
    checkFile(kal::core::midiFile(take, bpm));
    return 0;
}
