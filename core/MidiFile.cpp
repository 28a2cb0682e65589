#include "core/MidiFile.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kal::core {

namespace {

constexpr int g_keysChannel = 0;
constexpr int g_secondChannel = 1;
constexpr int g_drumChannel = 9;

struct TrackWriter {
    QByteArray bytes;
    int64_t lastTick = 0;

    void delta(int64_t tick)
    {
        int64_t gap = std::max<int64_t>(0, tick - lastTick);
        lastTick = std::max(lastTick, tick);
        // A pause longer than one delta holds is carried by empty text events.
        while (gap > g_maxDeltaTicks) {
            number(uint32_t(g_maxDeltaTicks));
            bytes.append("\xFF\x01\x00", 3);
            gap -= g_maxDeltaTicks;
        }
        number(uint32_t(gap));
    }
    // Variable-length quantity: seven bits a byte, high bit on all but the last.
    void number(uint32_t value)
    {
        std::array<char, 4> reversed{};
        int n = 0;
        do {
            reversed[size_t(n++)] = char(value & 0x7F);
            value >>= 7;
        } while (value);
        while (n-- > 0)
            bytes.append(char(reversed[size_t(n)] | (n ? 0x80 : 0)));
    }
    void channel(int64_t tick, int status, int data1)
    {
        delta(tick);
        bytes.append(char(status)).append(char(data1 & 0x7F));
    }
    void channel(int64_t tick, int status, int data1, int data2)
    {
        channel(tick, status, data1);
        bytes.append(char(data2 & 0x7F));
    }
    // A note on, or off for a velocity of 0, noted in `held`; an off with no on is dropped,
    // as when its on was given up to keep the capture within its bound.
    void note(int64_t tick, int number, int note, int velocity, std::array<bool, 128> &held)
    {
        if (velocity == 0 && !held[size_t(note)])
            return;
        held[size_t(note)] = velocity > 0;
        if (velocity > 0)
            channel(tick, 0x90 | number, note, std::min(velocity, 127));
        else
            channel(tick, 0x80 | number, note, 0);
    }
    void meta(int64_t tick, int type, const QByteArray &data)
    {
        delta(tick);
        bytes.append(char(0xFF)).append(char(type)).append(char(data.size())).append(data);
    }
    void select(int64_t tick, int number, int bank, int program)
    {
        channel(tick, 0xB0 | number, 0, std::clamp(bank, 0, 127));
        channel(tick, 0xB0 | number, 32, 0);
        channel(tick, 0xC0 | number, program);
    }
    QByteArray chunk(int64_t endTick = 0)
    {
        meta(std::max(lastTick, endTick), 0x2F, {});
        QByteArray out("MTrk");
        const uint32_t n = uint32_t(bytes.size());
        out.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
        return out + bytes;
    }
};

} // namespace

int microsecondsPerQuarter(double bpm)
{
    return int(std::lround(60'000'000.0 / std::clamp(bpm, 1.0, 1000.0)));
}

int64_t ticksAt(int64_t elapsedNs, int usPerQuarter)
{
    const long double ticks = (long double)(elapsedNs)*g_ticksPerQuarter / (usPerQuarter * 1000.0L);
    return int64_t(std::llround(ticks));
}

namespace {

bool earlier(const PlayedEvent &a, const PlayedEvent &b)
{
    return a.timeNs < b.timeNs;
}

// One track's events at their ticks from `start`, what is still held closed at `closeNs`.
QByteArray trackChunk(const FileTrack &track, int64_t start, int tempo, int64_t closeNs,
                      int64_t endTick)
{
    TrackWriter writer;
    writer.meta(0, 0x03, track.name);
    std::array<bool, 128> keyHeld{}, drumHeld{}, secondHeld{};
    bool pedal = false;
    int64_t end = 0;
    const int keys = track.keysChannel & 0x0F;
    const int drums = track.drumChannel & 0x0F;
    const bool ownSecond = track.secondChannel >= 0;
    const int second = ownSecond ? track.secondChannel & 0x0F : keys;
    // The controllers go to every channel of the keys: the second sound's when it has one.
    const std::array<int, 2> keyChannels = {keys, ownSecond ? second : -1};
    for (const PlayedEvent &e : track.events) {
        const int64_t tick = ticksAt(e.timeNs - start, tempo);
        end = std::max(end, tick);
        const int note = e.number & 0x7F;
        switch (e.kind) {
        case PlayedEvent::Key:
            if (e.value == 1 && ownSecond)
                writer.note(tick, second, note, e.velocity, secondHeld);
            else
                writer.note(tick, keys, note, e.velocity, keyHeld);
            break;
        case PlayedEvent::Drum:
            writer.note(tick, drums, note, e.velocity, drumHeld);
            break;
        case PlayedEvent::Control:
            if (e.number == 64)
                pedal = e.velocity > 63;
            for (int channel : keyChannels) {
                if (channel >= 0)
                    writer.channel(tick, 0xB0 | channel, note, e.velocity);
            }
            break;
        case PlayedEvent::Bend: {
            const int value = std::clamp(e.value + 8192, 0, 16383);
            for (int channel : keyChannels) {
                if (channel >= 0)
                    writer.channel(tick, 0xE0 | channel, value & 0x7F, value >> 7);
            }
            break;
        }
        case PlayedEvent::Sound:
            writer.select(tick, e.velocity == 1 ? second : keys, e.value, note);
            break;
        case PlayedEvent::Kit:
            // On channel 10 the kits are programs of the drum bank: 128 is its first.
            writer.select(tick, drums, e.value - 128, note);
            break;
        }
    }
    end = std::max(end, ticksAt(closeNs - start, tempo));
    for (int note = 0; note < 128; ++note) {
        if (keyHeld[size_t(note)])
            writer.channel(end, 0x80 | keys, note, 0);
        if (secondHeld[size_t(note)])
            writer.channel(end, 0x80 | second, note, 0);
        if (drumHeld[size_t(note)])
            writer.channel(end, 0x80 | drums, note, 0);
    }
    for (int channel : keyChannels) {
        if (pedal && channel >= 0)
            writer.channel(end, 0xB0 | channel, 64, 0);
    }
    return writer.chunk(endTick);
}

} // namespace

QByteArray midiFile(std::vector<FileTrack> tracks, const FileTiming &timing)
{
    const int tempo = microsecondsPerQuarter(timing.bpm);
    // Every event at its own time: one that arrived late in the list is moved back.
    int64_t start = INT64_MAX, last = INT64_MIN;
    for (FileTrack &track : tracks) {
        std::stable_sort(track.events.begin(), track.events.end(), earlier);
        if (!track.events.empty()) {
            start = std::min(start, track.events.front().timeNs);
            last = std::max(last, track.events.back().timeNs);
        }
    }
    if (start == INT64_MAX)
        start = last = 0;
    // What is still held ends with the last event of all, or when the file is saved.
    const int64_t closeNs = std::max(last, timing.endNs.value_or(last));
    if (timing.beatNs) {
        // Tick 0 on the last beat at or before the first event, counted in whole beats from
        // the tap, so that notes played on the tapped beats fall on the file's beats.
        const int64_t beatNs = int64_t(tempo) * 1000 * std::max(1, timing.anchorBeats);
        start = *timing.beatNs + floorDiv(start - *timing.beatNs, beatNs) * beatNs;
    }

    TrackWriter conductor;
    conductor.meta(0, 0x03, QByteArrayLiteral("Kalimbrosia"));
    const char tempoBytes[] = {char(tempo >> 16), char(tempo >> 8), char(tempo)};
    conductor.meta(0, 0x51, QByteArray(tempoBytes, 3));
    // Four four, a click each quarter, eight thirty-seconds a quarter.
    conductor.meta(0, 0x58, QByteArray("\x04\x02\x18\x08", 4));

    // Header: six bytes follow, format 1, the tempo track and the others, ticks a quarter.
    const int count = int(tracks.size()) + 1;
    const char header[] = {0,
                           0,
                           0,
                           6,
                           0,
                           1,
                           char(count >> 8),
                           char(count & 0xFF),
                           char(g_ticksPerQuarter >> 8),
                           char(g_ticksPerQuarter & 0xFF)};
    QByteArray file("MThd");
    file.append(header, sizeof header);
    const int64_t endTick = timing.lengthNs ? ticksAt(*timing.lengthNs, tempo) : 0;
    file += conductor.chunk(endTick);
    for (const FileTrack &track : tracks)
        file += trackChunk(track, start, tempo, closeNs, endTick);
    return file;
}

QByteArray midiFile(const std::vector<PlayedEvent> &played, const FileTiming &timing)
{
    // The keys with their sound and controllers on channel 1, the pads with their kit on 10;
    // the keys' second sound, when it played, on channel 2 with the same controllers.
    FileTrack keys{QByteArrayLiteral("Keys"), g_keysChannel, g_drumChannel, {}};
    FileTrack pads{QByteArrayLiteral("Pads"), g_keysChannel, g_drumChannel, {}};
    FileTrack second{QByteArrayLiteral("Keys, second sound"), g_secondChannel, g_drumChannel, {}};
    bool secondPlayed = false;
    for (const PlayedEvent &e : played) {
        const bool pad = e.kind == PlayedEvent::Drum || e.kind == PlayedEvent::Kit;
        const bool ofSecond = (e.kind == PlayedEvent::Key && e.value == 1)
                              || (e.kind == PlayedEvent::Sound && e.velocity == 1);
        secondPlayed |= e.kind == PlayedEvent::Key && e.value == 1;
        if (e.kind == PlayedEvent::Control || e.kind == PlayedEvent::Bend)
            second.events.push_back(e);
        (pad ? pads : ofSecond ? second : keys).events.push_back(e);
    }
    std::vector<FileTrack> tracks{std::move(keys), std::move(pads)};
    if (secondPlayed)
        tracks.push_back(std::move(second));
    return midiFile(std::move(tracks), timing);
}

} // namespace kal::core
