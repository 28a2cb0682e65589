// Reads a Standard MIDI File (format 0 or 1) into its channel messages at their times, with
// the file's first tempo and metre. Bounded: a hostile file gives an error, never a hang.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace kal::core {

struct MidiFileMessage {
    int64_t timeNs = 0; // from the start of the file, through its tempo changes
    uint8_t status = 0; // a channel message: 0x80 to 0xEF
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    uint16_t track = 0; // which of the file's tracks it is in
};

struct MidiFileContents {
    double bpm = 120.0;                    // the first tempo, 120 when the file gives none
    int beatsPerBar = 4;                   // the first time signature's numerator
    int64_t lengthNs = 0;                  // to the end of the longest track
    std::vector<MidiFileMessage> messages; // in time order, each track's order kept
};

inline constexpr qsizetype g_maxMidiFileBytes = 16 * 1024 * 1024;
inline constexpr size_t g_maxMidiFileMessages = 1'000'000;

// False with the reason (translated by the caller's context) when the bytes are no MIDI file.
bool readMidiFile(const QByteArray &bytes, MidiFileContents &contents, QString *error);

} // namespace kal::core
