// Any bytes as a MIDI file: no crash or hang, and what is read is what a player would take:
// channel messages only, whole, in time order. Then the same bytes as played notes, written
// and read back: every note-on comes back at its time.
#include "core/MidiFile.h"
#include "core/MidiFileReader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void checkRead(const kal::core::MidiFileContents &read)
{
    int64_t previous = 0;
    for (const kal::core::MidiFileMessage &m : read.messages) {
        if (m.status < 0x80 || m.status > 0xEF || (m.data1 | m.data2) & 0x80)
            std::abort();
        if (m.timeNs < previous)
            std::abort();
        previous = m.timeNs;
    }
    if (read.messages.size() > kal::core::g_maxMidiFileMessages || read.lengthNs < previous)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    kal::core::MidiFileContents read;
    QString error;
    if (kal::core::readMidiFile(bytes, read, &error))
        checkRead(read);
    else if (error.isEmpty())
        std::abort();

    // Four bytes a note: a time step in milliseconds, the note, its velocity (0 releases).
    kal::core::FileTrack track{"Fuzz", 0, 9, {}};
    int64_t ms = 0;
    std::vector<int64_t> onsets;
    for (size_t i = 0; i + 4 <= size; i += 4) {
        uint16_t step;
        std::memcpy(&step, data + i, 2);
        ms += step;
        const uint8_t velocity = data[i + 3] & 0x7F;
        track.events.push_back({ms * 1'000'000, kal::core::PlayedEvent::Key,
                                uint8_t(data[i + 2] & 0x7F), velocity, 0});
        if (velocity > 0)
            onsets.push_back(ms);
    }
    if (track.events.empty())
        return 0;
    kal::core::FileTiming timing;
    timing.bpm = 30 + data[0];
    const QByteArray written = kal::core::midiFile(std::vector{track}, timing);
    kal::core::MidiFileContents back;
    if (!kal::core::readMidiFile(written, back, &error))
        std::abort();
    checkRead(back);
    size_t found = 0;
    const int64_t start = track.events.front().timeNs / 1'000'000;
    for (const kal::core::MidiFileMessage &m : back.messages) {
        if ((m.status & 0xF0) != 0x90 || m.data2 == 0)
            continue;
        // One tick at the slowest tempo is under 5 ms.
        if (found >= onsets.size()
            || std::llabs(m.timeNs / 1'000'000 - (onsets[found] - start)) > 5)
            std::abort();
        ++found;
    }
    if (found != onsets.size())
        std::abort();
    return 0;
}
