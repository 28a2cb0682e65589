/*
 * Parses a Standard MIDI File of format 0 or 1 into channel messages stamped in nanoseconds, along
 * with the first tempo, the first metre and the length. readMidiFile checks the header and hands
 * each MTrk chunk to readTrack with a Reader bounded to that chunk. All tracks share one message
 * list, tempo map, metre and end tick. The merged messages are then stably sorted by tick and
 * timed through the tempo map in a single forward pass. Every failure returns before contents is
 * touched.
 */
#include "core/MidiFileReader.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace kal::core {

namespace {

// 500 000 µs a quarter is 120 bpm, the tempo in force until the file sets one.
constexpr int64_t g_defaultQuarterUs = 500'000;
constexpr int g_maxTracks = 256;

QString fault(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

struct Reader {
    const QByteArray &bytes;
    qsizetype at;
    qsizetype end;

    // Written as at <= end - n so the sum cannot overflow; byte() checks nothing itself, so
    // callers test has() first.
    bool has(qsizetype n) const { return n >= 0 && at <= end - n; }
    uint8_t byte() { return uint8_t(bytes[at++]); }
    uint32_t be(int n)
    {
        uint32_t value = 0;
        for (int i = 0; i < n; ++i)
            value = value << 8 | byte();
        return value;
    }
    // A variable-length number of four bytes at most; false when it is cut or longer.
    bool number(uint32_t &value)
    {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (!has(1))
                return false;
            const uint8_t b = byte();
            // For example, 0x81 0x00 gives 1 × 128 + 0 = 128; a fourth byte with its high bit set
            // fails.
            value = value << 7 | (b & 0x7F);
            if (!(b & 0x80))
                return true;
        }
        return false;
    }
};

struct Timed {
    uint64_t tick;
    MidiFileMessage message;
};

// Data bytes of a channel message by its status.
int dataBytes(uint8_t status)
{
    const int kind = status & 0xF0;
    // Program change and channel pressure carry one data byte; every other channel message carries
    // two.
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// One track's messages and tempo changes; false when the track is malformed.
bool readTrack(Reader r, uint16_t track, std::vector<Timed> &messages,
               std::map<uint64_t, uint32_t> &tempi, int &beatsPerBar, bool &metreSeen,
               uint64_t &endTick)
{
    // The Reader is a copy bounded to one chunk, so a track cannot read into the next chunk.
    uint64_t tick = 0;
    uint8_t running = 0;
    while (r.has(1)) {
        uint32_t delta;
        if (!r.number(delta) || !r.has(1))
            return false;
        tick += delta;
        endTick = std::max(endTick, tick);
        uint8_t status = r.byte();
        if (status == 0xFF) {
            uint32_t length;
            if (!r.has(1))
                return false;
            const uint8_t type = r.byte();
            if (!r.number(length) || !r.has(qsizetype(length)))
                return false;
            if (type == 0x51 && length == 3) {
                const uint32_t us = r.be(3);
                // A zero tempo is skipped, and emplace keeps the first tempo seen at a tick, from
                // whichever track came first.
                if (us > 0)
                    tempi.emplace(tick, us);
            } else if (type == 0x58 && length >= 1 && !metreSeen) {
                // Only the file's first time signature counts, and its numerator is clamped to
                // 1..32.
                beatsPerBar = std::clamp<int>(r.byte(), 1, 32);
                metreSeen = true;
                r.at += qsizetype(length) - 1;
            } else {
                r.at += qsizetype(length);
            }
            if (type == 0x2F)
                return true;
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            uint32_t length;
            if (!r.number(length) || !r.has(qsizetype(length)))
                return false;
            r.at += qsizetype(length);
            // A sysex cancels running status, so a data byte straight after it fails the track.
            running = 0;
            continue;
        }
        if (status < 0x80) {
            // Running status: this byte is the first data byte.
            if (!running)
                return false;
            // Steps back so the byte is read again as data under the previous status.
            --r.at;
            status = running;
        } else if (status >= 0xF0) {
            return false;
        }
        running = status;
        const int n = dataBytes(status);
        if (!r.has(n))
            return false;
        MidiFileMessage m;
        m.track = track;
        m.status = status;
        m.data1 = r.byte();
        m.data2 = n > 1 ? r.byte() : 0;
        if ((m.data1 | m.data2) & 0x80)
            return false;
        // The limit covers all tracks together, since they share one list.
        if (messages.size() >= g_maxMidiFileMessages)
            return false;
        messages.push_back({tick, m});
    }
    // A track without its end marker is taken as far as it goes.
    return true;
}

} // namespace

bool readMidiFile(const QByteArray &bytes, MidiFileContents &contents, QString *error)
{
    const auto fail = [error](const char *text) {
        if (error)
            *error = fault(text);
        return false;
    };
    if (bytes.size() > g_maxMidiFileBytes)
        return fail(QT_TRANSLATE_NOOP("MainWindow", "The file is too large for a loop."));
    Reader r{bytes, 0, bytes.size()};
    if (!r.has(14) || bytes.left(4) != "MThd")
        return fail(QT_TRANSLATE_NOOP("MainWindow", "This is not a MIDI file."));
    r.at = 4;
    const uint32_t headerLength = r.be(4);
    const uint32_t format = r.be(2);
    const uint32_t tracks = r.be(2);
    const uint32_t division = r.be(2);
    // A zero division is rejected, and so is an SMPTE division with zero ticks a frame; the timing
    // below divides by it.
    const bool badDivision = division == 0 || ((division & 0x8000) && (division & 0xFF) == 0);
    if (headerLength < 6 || format > 1 || tracks == 0 || badDivision
        || !r.has(qsizetype(headerLength) - 6))
        return fail(
            QT_TRANSLATE_NOOP("MainWindow", "Only MIDI files of format 0 or 1 can be read."));
    r.at = 8 + qsizetype(headerLength);

    std::vector<Timed> messages;
    std::map<uint64_t, uint32_t> tempi;
    int beatsPerBar = 4;
    bool metreSeen = false;
    int read = 0;
    uint64_t endTick = 0;
    // Chunks other than MTrk are skipped and do not count as tracks; a file that ends before its
    // declared count keeps the tracks it has.
    while (read < int(tracks) && read < g_maxTracks && r.has(8)) {
        const QByteArray id = bytes.mid(r.at, 4);
        r.at += 4;
        const qsizetype length = qsizetype(r.be(4));
        if (!r.has(length))
            return fail(QT_TRANSLATE_NOOP("MainWindow", "The MIDI file is cut short."));
        if (id == "MTrk") {
            if (!readTrack(Reader{bytes, r.at, r.at + length}, uint16_t(read), messages, tempi,
                           beatsPerBar, metreSeen, endTick))
                return fail(QT_TRANSLATE_NOOP("MainWindow", "The MIDI file is damaged."));
            ++read;
        }
        r.at += length;
    }
    if (read == 0)
        return fail(QT_TRANSLATE_NOOP("MainWindow", "The MIDI file holds no track."));

    // The sort is stable, so messages on the same tick keep track order, then their order within
    // the track.
    std::stable_sort(messages.begin(), messages.end(),
                     [](const Timed &a, const Timed &b) { return a.tick < b.tick; });
    // Ticks to time through the tempo changes; SMPTE divisions count ticks a second.
    const bool smpte = division & 0x8000;
    // The high byte holds minus the frames a second: 0xE728 gives 256 - 231 = 25 frames of 40
    // ticks, or 1000 ticks a second, and tempo changes then play no part.
    const long double ticksPerSecond =
        smpte ? (long double)(256 - (division >> 8)) * (division & 0xFF) : 0;
    const auto nsPer = [&](uint32_t quarterUs) {
        // For example, 500 000 µs and 480 ticks a quarter give about 1 041 667 ns a tick.
        return smpte ? 1e9L / ticksPerSecond : (long double)quarterUs * 1000.0L / division;
    };
    uint64_t segmentTick = 0;
    long double segmentNs = 0;
    uint32_t quarterUs = uint32_t(g_defaultQuarterUs);
    auto tempo = tempi.begin();
    contents = {};
    contents.beatsPerBar = beatsPerBar;
    // bpm comes from the earliest tempo change; without one it keeps the default of
    // MidiFileContents.
    if (!tempi.empty())
        contents.bpm = 60e6 / double(tempi.begin()->second);
    // The tempo iterator only moves forward, so ticks must come in non-decreasing order: the
    // sorted messages, then endTick, which is at least as late as every message.
    const auto timeAt = [&](uint64_t tick) {
        while (tempo != tempi.end() && tempo->first <= tick) {
            segmentNs += (long double)(tempo->first - segmentTick) * nsPer(quarterUs);
            segmentTick = tempo->first;
            quarterUs = tempo->second;
            ++tempo;
        }
        const long double ns = segmentNs + (long double)(tick - segmentTick) * nsPer(quarterUs);
        return ns < 9e18L ? int64_t(ns) : INT64_MAX;
    };
    contents.messages.reserve(messages.size());
    for (const Timed &t : messages) {
        MidiFileMessage m = t.message;
        m.timeNs = timeAt(t.tick);
        contents.messages.push_back(m);
    }
    contents.lengthNs = timeAt(endTick);
    return true;
}

} // namespace kal::core
