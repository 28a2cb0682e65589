// Capture, tap tempo and the MIDI file writer: the pure parts of recording.
#include "core/CaptureBuffer.h"
#include "core/MidiFile.h"
#include "core/TapTempo.h"

#include <QTest>

#include <algorithm>

#include <array>
#include <tuple>

using kal::core::CaptureBuffer;
using kal::core::PlayedEvent;

Q_DECLARE_METATYPE(std::vector<PlayedEvent>)

namespace {

// Nanoseconds in a millisecond: the helpers and tests give times in milliseconds, while
// PlayedEvent::timeNs holds nanoseconds, e.g. key(1000, ...) sits at 1,000,000,000 ns.
constexpr int64_t g_ms = 1'000'000;

// A key press, or with velocity 0 its release, which is how every test here writes releases; note
// and velocity are cut to eight bits.
PlayedEvent key(int64_t ms, int note, int velocity)
{
    return {ms * g_ms, PlayedEvent::Key, uint8_t(note), uint8_t(velocity), 0};
}

// The program goes in the number byte and the bank in the 16-bit last field; the file test shows
// bank 8, program 33 written as controller 0 = 8, controller 32 = 0, then program 33.
PlayedEvent sound(int64_t ms, int bank, int program)
{
    return {ms * g_ms, PlayedEvent::Sound, uint8_t(program), 0, int16_t(bank)};
}

// A controller change; the tests use 64 as the sustain pedal, 127 down and 0 up, as in MIDI.
PlayedEvent control(int64_t ms, int controller, int value)
{
    return {ms * g_ms, PlayedEvent::Control, uint8_t(controller), uint8_t(value), 0};
}

// A pad hit or, with velocity 0, its release; the file writer puts these in the pads' track on
// channel 10.
PlayedEvent drum(int64_t ms, int note, int velocity)
{
    return {ms * g_ms, PlayedEvent::Drum, uint8_t(note), uint8_t(velocity), 0};
}

// Counts presses only: key and pad events with velocity above zero, so releases written as
// velocity 0 are left out.
int notesPressed(const std::vector<PlayedEvent> &events)
{
    return int(std::count_if(events.begin(), events.end(), [](const PlayedEvent &e) {
        return (e.kind == PlayedEvent::Key || e.kind == PlayedEvent::Drum) && e.velocity > 0;
    }));
}

// One channel message or meta event of a track, with its absolute tick.
struct Message {
    // Absolute tick: the running sum of the deltas from the start of its track.
    int64_t tick;
    // The status byte and its data bytes, without the delta.
    QByteArray bytes;
};

// Reads the chunks back just far enough to check what the writer put in them.
QList<QList<Message>> tracksOf(const QByteArray &file, QString *error)
{
    QList<QList<Message>> tracks;
    // Skips the header chunk: "MThd", a four-byte length and six bytes of data, 14 in all.
    qsizetype at = 14;
    // Past the end it yields 0 instead of reading out of range, so a short track reads as zero
    // bytes up to its stated end.
    const auto byte = [&file](qsizetype i) { return i < file.size() ? uint8_t(file[i]) : 0; };
    // A chunk needs its 8-byte header; fewer bytes left end the file.
    while (at + 8 <= file.size()) {
        // Any other chunk type stops with an error, returning the tracks read so far.
        if (file.mid(at, 4) != "MTrk") {
            *error = QStringLiteral("chunk %1 is not a track").arg(tracks.size());
            return tracks;
        }
        // Big-endian length, the first byte widened before its shift, e.g. 00 00 01 0A gives 266.
        const qsizetype length = qsizetype(byte(at + 4)) << 24 | byte(at + 5) << 16
                                 | byte(at + 6) << 8 | byte(at + 7);
        // The end is counted from the first event byte, just after the 8-byte chunk header.
        const qsizetype end = at + 8 + length;
        at += 8;
        QList<Message> track;
        int64_t tick = 0;
        // Events follow one another until the chunk's stated end.
        while (at < end) {
            // Variable-length delta: seven bits a byte, the high bit set while more bytes follow,
            // e.g. 81 00 is 128 and 83 60 is 480.
            uint32_t delta = 0;
            uint8_t b;
            // Counts bytes read with the high bit set; at most five bytes are read.
            int length = 0;
            do {
                b = byte(at++);
                delta = delta << 7 | (b & 0x7F);
            } while ((b & 0x80) && ++length < 5);
            // A four-byte delta leaves length at 3, so anything above means a fifth byte, beyond
            // the format's four-byte limit.
            if (length > 3) {
                *error = QStringLiteral("a delta of more than four bytes at tick %1").arg(tick);
                return tracks;
            }
            tick += delta;
            const uint8_t status = byte(at);
            // Every event must carry its own status byte; most channel messages have two data
            // bytes, while program change and channel pressure (C0, D0) have one.
            qsizetype size = 3;
            // Meta event: FF, type, one length byte, then that many data bytes, e.g. FF 51 03 and
            // three tempo bytes make 6, FF 2F 00 makes 3.
            if (status == 0xFF)
                size = 3 + byte(at + 2);
            else if ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0)
                size = 2;
            // Keeps the absolute tick so tests compare positions without summing deltas.
            track.append({tick, file.mid(at, size)});
            at += size;
        }
        tracks.append(track);
    }
    return tracks;
}

// Note-offs (and note-ons of velocity 0) of notes that are not on, across all tracks.
int orphanNoteOffs(const QList<QList<Message>> &tracks)
{
    int orphans = 0;
    for (const QList<Message> &track : tracks) {
        // Note states for 16 channels × 128 notes, cleared for each track, so a press in one track
        // never covers a release in another.
        std::array<bool, 16 * 128> on{};
        for (const Message &m : track) {
            const int status = uint8_t(m.bytes[0]) & 0xF0;
            if (status != 0x80 && status != 0x90)
                continue;
            // Channel times 128 plus note, e.g. channel nibble 9 and note 36 give slot 1188.
            const size_t slot = size_t((uint8_t(m.bytes[0]) & 0x0F) * 128 + (m.bytes[1] & 0x7F));
            // A note-on of velocity 0 counts as a release, as MIDI defines.
            const bool press = status == 0x90 && m.bytes[2] != 0;
            // Only a release of a note that is not on counts; press, press, release of one note
            // counts none.
            if (!press && !on[slot])
                ++orphans;
            on[slot] = press;
        }
    }
    return orphans;
}

// Drops meta events (status FF) so tests compare only notes, controllers, programs and bends, in
// order.
QList<Message> channelMessages(const QList<Message> &track)
{
    QList<Message> kept;
    for (const Message &m : track) {
        if (uint8_t(m.bytes[0]) != 0xFF)
            kept.append(m);
    }
    return kept;
}

} // namespace

// QTest runs the private slots in declared order; each name_data slot fills the rows its namesake
// then runs once per row.
class CaptureTest : public QObject
{
    Q_OBJECT

private slots:
    void fullBufferDropsOldestAndKeepsTheSound();
    void lastTakeEndsAtLongSilence_data();
    void lastTakeEndsAtLongSilence();
    void takeGoesOnWhileSomethingSounds_data();
    void takeGoesOnWhileSomethingSounds();
    void nothingPressedIsNothingToSave();
    void evictionLeavesNoOrphanNoteOff();
    void tapTempo_data();
    void tapTempo();
    void fileHoldsEveryEventAtItsTick_data();
    void fileHoldsEveryEventAtItsTick();
    void fileClosesWhatIsStillHeld_data();
    void fileClosesWhatIsStillHeld();
    void filePlacesEachEventAtItsOwnTime_data();
    void filePlacesEachEventAtItsOwnTime();
    void secondSoundOfTheKeysKeepsItsChannel();
};

void CaptureTest::fullBufferDropsOldestAndKeepsTheSound()
{
    // Two blocks of capacity: once full, a whole oldest block is given up, not single events.
    CaptureBuffer buffer(2 * CaptureBuffer::BlockEvents);
    QCOMPARE(buffer.capacity(), 2 * CaptureBuffer::BlockEvents);
    buffer.append(sound(0, 0, 24));
    buffer.append(control(1, 64, 127));
    // With the sound and pedal already in, 5 × BlockEvents + 7 events in all.
    const size_t total = 5 * CaptureBuffer::BlockEvents + 7;
    // Times i ms and notes i % 128, odd i pressed at 90 and even i released at 0.
    for (size_t i = 2; i < total; ++i)
        buffer.append(key(int64_t(i), int(i % 128), i % 2 ? 90 : 0));
    // Whole blocks go: the newest events are all there, within the bound.
    QCOMPARE(buffer.size(), CaptureBuffer::BlockEvents + 7);
    // Of 5 × BlockEvents + 7 appended, four whole blocks go and BlockEvents + 7 remain; the sound
    // and pedal are among the dropped.
    QCOMPARE(buffer.dropped(), uint64_t(4 * CaptureBuffer::BlockEvents));
    QCOMPARE(buffer.at(buffer.size() - 1).timeNs, int64_t(total - 1) * g_ms);
    // Memory stays within two blocks of events plus 1024 bytes of slack.
    QVERIFY(buffer.bytesUsed() <= 2 * CaptureBuffer::BlockEvents * sizeof(PlayedEvent) + 1024);

    // The sound and the held pedal of the dropped part still open what is saved.
    const std::vector<PlayedEvent> all = buffer.everything();
    // everything() puts the state still in force from the dropped part ahead of what is kept: the
    // sound and the pedal down, two events more.
    QCOMPARE(all.size(), buffer.size() + 2);
    // Both are stamped with the time of the first kept event, not their own.
    const int64_t first = buffer.at(0).timeNs;
    QCOMPARE(all[0], (PlayedEvent{first, PlayedEvent::Sound, 24, 0, 0}));
    QCOMPARE(all[1], (PlayedEvent{first, PlayedEvent::Control, 64, 127, 0}));
    QCOMPARE(all[2], buffer.at(0));

    // After clear() neither view has anything to save.
    buffer.clear();
    QVERIFY(buffer.isEmpty());
    QVERIFY(buffer.everything().empty());
    QVERIFY(buffer.lastTake().empty());
}

void CaptureTest::lastTakeEndsAtLongSilence_data()
{
    QTest::addColumn<QList<int64_t>>("keyTimes"); // ms; a press and its release each
    QTest::addColumn<int>("firstKey");            // index in keyTimes the take starts at

    // A gap of exactly 10,000 ms keeps one take, 10,001 ms splits it; firstKey is where the last
    // take begins.
    QTest::newRow("one take") << QList<int64_t>{0, 100, 5000, 5100} << 0;
    QTest::newRow("ten seconds exactly do not split") << QList<int64_t>{0, 100, 10100, 10200} << 0;
    QTest::newRow("split after a long silence") << QList<int64_t>{0, 100, 10101, 10200} << 2;
    // Gaps of 19,900 ms split twice; only the final pair, from index 4, makes the last take.
    QTest::newRow("last of three") << QList<int64_t>{0, 100, 20000, 20100, 40000, 40100} << 4;
}

void CaptureTest::lastTakeEndsAtLongSilence()
{
    QFETCH(QList<int64_t>, keyTimes);
    QFETCH(int, firstKey);
    CaptureBuffer buffer;
    // The start-up sound at 0 ms, program 0.
    buffer.append(sound(0, 0, 0));
    for (int i = 0; i < keyTimes.size(); ++i) {
        // Only in rows with a split: a sound chosen 1 s before the take, in the silence, which
        // must open the take.
        if (i == firstKey && i > 0)
            buffer.append(sound(keyTimes[i] - 1000, 8, 5)); // chosen in the silence
        // Entries pair up: an even index presses note 60 + i / 2 at 100, the odd one after
        // releases it.
        buffer.append(key(keyTimes[i], 60 + i / 2, i % 2 ? 0 : 100));
    }
    // A sound chosen 20 s after the last release is not part of the take.
    buffer.append(sound(keyTimes.last() + 20000, 0, 40)); // after the take: not in it

    const std::vector<PlayedEvent> take = buffer.lastTake();
    // The take is one opening sound plus these keys, e.g. "split after a long silence": 2 keys, 3
    // events.
    const int keys = int(keyTimes.size()) - firstKey;
    QCOMPARE(int(take.size()), keys + 1);
    const PlayedEvent &opening = take.front();
    QCOMPARE(opening.kind, PlayedEvent::Sound);
    // The opening sound is moved to the time of the take's first key, e.g. 10,101 ms in that row.
    QCOMPARE(opening.timeNs, keyTimes[firstKey] * g_ms);
    // Program 5 when chosen in the silence before the take, else the start-up program 0.
    QCOMPARE(int(opening.number), firstKey > 0 ? 5 : 0);
    for (int i = 0; i < keys; ++i)
        QCOMPARE(take[size_t(i + 1)], key(keyTimes[firstKey + i], 60 + (firstKey + i) / 2,
                                          (firstKey + i) % 2 ? 0 : 100));
}

void CaptureTest::takeGoesOnWhileSomethingSounds_data()
{
    QTest::addColumn<std::vector<PlayedEvent>>("played");
    QTest::addColumn<int>("notes"); // note-ons in the last take

    // The chord from 500 ms is held 11 s, longer than the silence limit, yet held notes keep the
    // take whole: 3 presses.
    QTest::newRow("final chord held 11 s")
        << std::vector<PlayedEvent>{key(0, 60, 90),   key(400, 60, 0),    key(500, 64, 90),
                                    key(500, 67, 90), key(11'500, 64, 0), key(11'500, 67, 0)}
        << 3;
    // The pedal, down from 300 ms to 12,600 ms, keeps the take going though no key is down.
    QTest::newRow("last notes ringing on the pedal 12 s")
        << std::vector<PlayedEvent>{key(0, 60, 90),   control(300, 64, 127), key(400, 60, 0),
                                    key(500, 62, 90), key(600, 62, 0),       control(12'600, 64, 0)}
        << 2;
    QTest::newRow("a key held 12 s")
        << std::vector<PlayedEvent>{key(0, 48, 100), key(12'000, 48, 0)} << 1;
    // A pad hit at 11 s under a key held since 0 ms; both presses count.
    QTest::newRow("a pad under a held key")
        << std::vector<PlayedEvent>{key(0, 48, 100), drum(11'000, 36, 90), drum(11'100, 36, 0),
                                    key(11'200, 48, 0)}
        << 2;
    // The pedal goes up at 5,000 ms and the next key comes at 15,001 ms, 10,001 ms with nothing
    // down, so the last take holds that one note.
    QTest::newRow("silence after all is up splits")
        << std::vector<PlayedEvent>{key(0, 48, 100),     control(100, 64, 127),
                                    key(200, 48, 0),     control(5'000, 64, 0),
                                    key(15'001, 50, 90), key(15'100, 50, 0)}
        << 1;
}

// A take ends only after ten seconds in which no key, pad or pedal is down: a long final
// chord or a long ring on the pedal keeps the whole piece, with no note-off left alone.
void CaptureTest::takeGoesOnWhileSomethingSounds()
{
    QFETCH(std::vector<PlayedEvent>, played);
    QFETCH(int, notes);
    CaptureBuffer buffer;
    buffer.append(sound(0, 0, 0));
    for (const PlayedEvent &e : played)
        buffer.append(e);
    const std::vector<PlayedEvent> take = buffer.lastTake();
    QCOMPARE(notesPressed(take), notes);
    QString error;
    // Writes the take as a file at 120 bpm and reads it back.
    const QList<QList<Message>> tracks = tracksOf(kal::core::midiFile(take, 120), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Every release in the file follows its press, so the take did not begin mid-note.
    QCOMPARE(orphanNoteOffs(tracks), 0);
    // The take runs up to the last event played.
    QCOMPARE(take.back(), played.back());
}

// The start-up sound and kit are no playing: nothing to save, as with an empty take.
void CaptureTest::nothingPressedIsNothingToSave()
{
    CaptureBuffer buffer;
    buffer.append(sound(0, 0, 0));
    buffer.append({0, PlayedEvent::Kit, 0, 0, 128});
    buffer.append(control(100, 1, 40));
    // A sound, a kit and a controller alone give nothing to save from everything() either.
    QVERIFY(buffer.everything().empty());
    QVERIFY(buffer.lastTake().empty());
    // One pad hit is enough to make the buffer worth saving.
    buffer.append(drum(200, 36, 90));
    QCOMPARE(notesPressed(buffer.everything()), 1);
}

// After a long evening the oldest block goes: a note pressed in it and released after is not
// saved as a lone note-off.
void CaptureTest::evictionLeavesNoOrphanNoteOff()
{
    // Two blocks, so the first block is dropped once both fill.
    CaptureBuffer buffer(2 * CaptureBuffer::BlockEvents);
    buffer.append(sound(0, 0, 0));
    // Pressed in the first block and released only after that block is dropped.
    buffer.append(key(1, 40, 100)); // held across what is given up
    buffer.append(drum(1, 36, 100));
    int64_t ms = 2;
    // Press and release pairs until the first eviction.
    while (buffer.dropped() == 0) {
        buffer.append(key(ms, 60 + int(ms % 12), 90));
        buffer.append(key(ms + 1, 60 + int(ms % 12), 0));
        ms += 2;
    }
    // The releases of the key and pad pressed in the dropped block; the file must not show them as
    // releases with no press.
    buffer.append(key(ms, 40, 0));
    buffer.append(drum(ms, 36, 0));
    QString error;
    const QList<QList<Message>> tracks = tracksOf(kal::core::midiFile(buffer.everything(), 120),
                                                  &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(orphanNoteOffs(tracks), 0);
}

void CaptureTest::tapTempo_data()
{
    QTest::addColumn<QList<int64_t>>("taps"); // ms
    QTest::addColumn<double>("bpm");

    // Fewer than two taps give no tempo: 120 bpm stays.
    QTest::newRow("none") << QList<int64_t>{} << 120.0;
    QTest::newRow("one tap is no tempo") << QList<int64_t>{1000} << 120.0;
    QTest::newRow("half a second") << QList<int64_t>{0, 500} << 120.0;
    // Intervals 600, 600, 700, 600 average 625 ms: 60,000 / 625 = 96 bpm.
    QTest::newRow("average of the intervals") << QList<int64_t>{0, 600, 1200, 1900, 2500} << 96.0;
    // Intervals 1000, 250, 250, 250, 250: only the last four count, 250 ms, 240 bpm.
    QTest::newRow("last four intervals")
        << QList<int64_t>{0, 1000, 1250, 1500, 1750, 2000} << 240.0;
    // The 3,000 ms gap starts over, leaving one 400 ms interval: 150 bpm; the last row shows a
    // 1,999 ms interval still counts.
    QTest::newRow("a pause starts again") << QList<int64_t>{0, 1000, 4000, 4400} << 150.0;
    // 50 ms intervals would be 1,200 bpm; the result stops at 300.
    QTest::newRow("too fast") << QList<int64_t>{0, 50, 100} << 300.0;
    QTest::newRow("slowest") << QList<int64_t>{0, 1999} << 60000.0 / 1999;
}

void CaptureTest::tapTempo()
{
    QFETCH(QList<int64_t>, taps);
    QFETCH(double, bpm);
    kal::core::TapTempo tempo;
    for (int64_t ms : taps)
        tempo.tap(ms * g_ms);
    // Tapped only from the second tap on.
    QCOMPARE(tempo.isTapped(), taps.size() > 1);
    // Within 0.01 bpm; on failure the tempo found is printed.
    QVERIFY2(qAbs(tempo.bpm() - bpm) < 0.01, qPrintable(QString::number(tempo.bpm())));
}

void CaptureTest::fileHoldsEveryEventAtItsTick_data()
{
    QTest::addColumn<double>("bpm");
    // Microseconds per quarter note in the tempo meta event: 60,000,000 / 120 = 500,000, and
    // 60,000,000 / 90 rounds to 666,667.
    QTest::addColumn<int>("tempo");
    // 480 ticks a quarter times beats a second: 120 bpm gives 960, 90 bpm gives 720.
    QTest::addColumn<int64_t>("ticksAtOneSecond");
    QTest::newRow("default 120") << 120.0 << 500000 << int64_t(960);
    QTest::newRow("tapped 90") << 90.0 << 666667 << int64_t(720);
}

void CaptureTest::fileHoldsEveryEventAtItsTick()
{
    QFETCH(double, bpm);
    QFETCH(int, tempo);
    QFETCH(int64_t, ticksAtOneSecond);

    // The first events, at t0, land on tick 0, so the offset itself never shows in the file.
    const int64_t t0 = 7'000 * g_ms; // arrival times are anywhere on the clock
    const std::vector<PlayedEvent> played = {
        {t0, PlayedEvent::Sound, 33, 0, 8},
        {t0, PlayedEvent::Kit, 16, 0, 128},
        {t0 + 1000 * g_ms, PlayedEvent::Key, 60, 100, 0},
        {t0 + 1000 * g_ms, PlayedEvent::Drum, 36, 90, 0},
        {t0 + 1500 * g_ms, PlayedEvent::Control, 64, 127, 0},
        {t0 + 1750 * g_ms, PlayedEvent::Bend, 0, 0, -8192},
        {t0 + 1760 * g_ms, PlayedEvent::Bend, 0, 0, 8191},
        {t0 + 2000 * g_ms, PlayedEvent::Control, 1, 64, 0},
        {t0 + 2000 * g_ms, PlayedEvent::Drum, 36, 0, 0},
        {t0 + 2500 * g_ms, PlayedEvent::Sound, 0, 0, 0},
        {t0 + 3000 * g_ms, PlayedEvent::Control, 64, 0, 0},
        {t0 + 200'000 * g_ms, PlayedEvent::Key, 60, 0, 0}, // a long note: a three-byte delta
    };
    const QByteArray file = kal::core::midiFile(played, bpm);
    // Header: length 6, format 1, three tracks, 480 (01 E0) ticks per quarter note.
    QCOMPARE(file.left(14), QByteArray("MThd\0\0\0\x06\0\x01\0\x03\x01\xE0", 14));
    QString error;
    const QList<QList<Message>> tracks = tracksOf(file, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A tempo track, the keys' track and the pads' track.
    QCOMPARE(tracks.size(), 3);
    // Each track ends with the end-of-track meta event.
    for (const QList<Message> &track : tracks)
        QCOMPARE(track.last().bytes, QByteArray("\xFF\x2F\x00", 3));

    bool tempoFound = false;
    for (const Message &m : tracks[0]) {
        // Tempo meta FF 51 03 at tick 0, its three bytes read big-endian.
        if (m.bytes.startsWith("\xFF\x51\x03")) {
            tempoFound = true;
            QCOMPARE(m.tick, int64_t(0));
            QCOMPARE(uint8_t(m.bytes[3]) << 16 | uint8_t(m.bytes[4]) << 8 | uint8_t(m.bytes[5]),
                     tempo);
        }
    }
    QVERIFY(tempoFound);

    const int64_t s = ticksAtOneSecond;
    // Seconds to ticks, rounded: at 120 bpm at(1.76) is 1,689.6, rounded to 1,690.
    const auto at = [s](double seconds) { return int64_t(std::llround(seconds * double(s))); };
    // In order: bank and program at t0, the note, pedal, two bends, modulation, the later sound
    // change, pedal up, and the release at 200 s as note-off 80 3C 00. Bend -8192 is written 00 00
    // and 8191 is 7F 7F: offset by 8192, low seven bits first.
    const QList<std::tuple<int64_t, QByteArray>> keys = {
        {0, QByteArray("\xB0\x00\x08", 3)},
        {0, QByteArray("\xB0\x20\x00", 3)},
        {0, QByteArray("\xC0\x21", 2)},
        {at(1), QByteArray("\x90\x3C\x64", 3)},
        {at(1.5), QByteArray("\xB0\x40\x7F", 3)},
        {at(1.75), QByteArray("\xE0\x00\x00", 3)},
        {at(1.76), QByteArray("\xE0\x7F\x7F", 3)},
        {at(2), QByteArray("\xB0\x01\x40", 3)},
        {at(2.5), QByteArray("\xB0\x00\x00", 3)},
        {at(2.5), QByteArray("\xB0\x20\x00", 3)},
        {at(2.5), QByteArray("\xC0\x00", 2)},
        {at(3), QByteArray("\xB0\x40\x00", 3)},
        {at(200), QByteArray("\x80\x3C\x00", 3)},
    };
    // Pad events never enter the keys' track: just these 13 messages.
    const QList<Message> keyTrack = channelMessages(tracks[1]);
    QCOMPARE(keyTrack.size(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(keyTrack[i].tick, std::get<0>(keys[i]));
        QCOMPARE(keyTrack[i].bytes, std::get<1>(keys[i]));
    }
    // Pads go on channel 10 (status nibble 9): two controller messages, the kit's program 16, the
    // hit of note 36 at 90 and its release as a note-off.
    const QList<Message> padTrack = channelMessages(tracks[2]);
    QCOMPARE(padTrack.size(), 5);
    QCOMPARE(padTrack[0].bytes, QByteArray("\xB9\x00\x00", 3));
    QCOMPARE(padTrack[2].bytes, QByteArray("\xC9\x10", 2));
    QCOMPARE(padTrack[3].tick, at(1));
    QCOMPARE(padTrack[3].bytes, QByteArray("\x99\x24\x5A", 3));
    QCOMPARE(padTrack[4].tick, at(2));
    QCOMPARE(padTrack[4].bytes, QByteArray("\x89\x24\x00", 3));
}

void CaptureTest::fileClosesWhatIsStillHeld_data()
{
    QTest::addColumn<int64_t>("savedAtMs"); // -1: not given
    QTest::addColumn<int64_t>("closingTick");
    // The last event is at 600 ms: 600 × 0.96 = 576 ticks at 120 bpm.
    QTest::newRow("at the last event") << int64_t(-1) << int64_t(576);
    // Saving at 2,000 ms closes at 2,000 × 0.96 = 1,920 ticks.
    QTest::newRow("at the moment of saving") << int64_t(2000) << int64_t(1920);
}

void CaptureTest::fileClosesWhatIsStillHeld()
{
    QFETCH(int64_t, savedAtMs);
    QFETCH(int64_t, closingTick);
    // The cable pulled mid-phrase: a key, a pad and the pedal never released.
    const std::vector<PlayedEvent> played = {
        {0, PlayedEvent::Control, 64, 100, 0},      {100 * g_ms, PlayedEvent::Key, 62, 80, 0},
        {200 * g_ms, PlayedEvent::Drum, 38, 70, 0}, {500 * g_ms, PlayedEvent::Key, 64, 80, 0},
        {600 * g_ms, PlayedEvent::Key, 64, 0, 0},
    };
    // The closing ticks assume the default timing of 120 bpm.
    kal::core::FileTiming timing;
    if (savedAtMs >= 0)
        timing.endNs = savedAtMs * g_ms;
    QString error;
    const QList<QList<Message>> tracks = tracksOf(kal::core::midiFile(played, timing), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QList<Message> keys = channelMessages(tracks[1]);
    // Pedal down, 62 on, 64 on, 64 off, then the closing 62 off and pedal up.
    QCOMPARE(keys.size(), 6);
    QCOMPARE(keys[4].bytes, QByteArray("\x80\x3E\x00", 3));
    QCOMPARE(keys[4].tick, closingTick);
    QCOMPARE(keys[5].bytes, QByteArray("\xB0\x40\x00", 3));
    QCOMPARE(keys[5].tick, closingTick);
    const QList<Message> pads = channelMessages(tracks[2]);
    // The hit of note 38 and its closing note-off.
    QCOMPARE(pads.size(), 2);
    QCOMPARE(pads[1].bytes, QByteArray("\x89\x26\x00", 3));
    QCOMPARE(pads[1].tick, closingTick);
}

// In the tapped row the expected ticks are (time − 11,500 ms) × 0.96, e.g. 12,000 ms gives 480, so
// each note falls on a multiple of 480, one beat; in the out-of-order row the key at 1,000 ms
// lands at 960.
void CaptureTest::filePlacesEachEventAtItsOwnTime_data()
{
    QTest::addColumn<std::vector<PlayedEvent>>("played");
    QTest::addColumn<double>("bpm");
    QTest::addColumn<int64_t>("beatMs"); // a tapped beat; -1: none
    QTest::addColumn<QList<int64_t>>("noteTicks");

    // The sound change went into the list before the key that arrived 40 ms ahead of it.
    QTest::newRow("out of order") << std::vector<PlayedEvent>{key(0, 48, 90), key(100, 48, 0),
                                                              sound(1040, 0, 5), key(1000, 60, 90),
                                                              key(1500, 60, 0)}
                                  << 120.0 << int64_t(-1) << QList<int64_t>{0, 960};
    // 40 hours at 300 beats a minute are 345,600,000 ticks: more than four bytes hold.
    QTest::newRow("forty hours' pause")
        << std::vector<PlayedEvent>{key(0, 48, 90), key(100, 48, 0), key(40 * 3'600'000, 50, 90),
                                    key(40 * 3'600'000 + 100, 50, 0)}
        << 300.0 << int64_t(-1) << QList<int64_t>{0, 345'600'000};
    // Taps at 10 s, 10.5 s, ... 11.5 s; the pedal 300 ms before the first note on a beat.
    QTest::newRow("on the tapped beats")
        << std::vector<PlayedEvent>{control(11'700, 64, 127), key(12'000, 60, 90),
                                    key(12'400, 60, 0),       key(12'500, 62, 90),
                                    key(12'900, 62, 0),       key(13'000, 64, 90),
                                    key(13'400, 64, 0),       key(13'500, 65, 90),
                                    key(13'900, 65, 0)}
        << 120.0 << int64_t(11'500) << QList<int64_t>{480, 960, 1440, 1920};
}

// Every event at the tick of its own time, whatever the order it was kept in, however long
// the pause before it, and on the beats that were tapped.
void CaptureTest::filePlacesEachEventAtItsOwnTime()
{
    QFETCH(std::vector<PlayedEvent>, played);
    QFETCH(double, bpm);
    QFETCH(int64_t, beatMs);
    QFETCH(QList<int64_t>, noteTicks);
    kal::core::FileTiming timing;
    timing.bpm = bpm;
    if (beatMs >= 0)
        timing.beatNs = beatMs * g_ms;
    QString error;
    const QList<QList<Message>> tracks = tracksOf(kal::core::midiFile(played, timing), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QList<int64_t> ticks;
    int64_t previous = 0;
    // Channel messages of the keys' track must never step back in tick, even when kept out of
    // order.
    for (const Message &m : channelMessages(tracks[1])) {
        QVERIFY2(m.tick >= previous, "ticks go back");
        previous = m.tick;
        // Collects note-ons, whose ticks are checked against the row.
        if ((uint8_t(m.bytes[0]) & 0xF0) == 0x90)
            ticks.append(m.tick);
    }
    QCOMPARE(ticks.size(), noteTicks.size());
    // One tick of rounding either way is allowed.
    for (int i = 0; i < ticks.size(); ++i)
        QVERIFY2(qAbs(ticks[i] - noteTicks[i]) <= 1,
                 qPrintable(QStringLiteral("note %1 at tick %2").arg(i).arg(ticks[i])));
}

// The keys' second sound (a split or a layer): its notes and its sound on channel 2 in a track
// of its own, with the pedal as the keys had it; its sound still in force when the block it was
// chosen in is gone.
void CaptureTest::secondSoundOfTheKeysKeepsItsChannel()
{
    // One block of capacity, so filling it drops the block holding both sound choices.
    CaptureBuffer buffer(CaptureBuffer::BlockEvents);
    buffer.append(sound(0, 0, 4));
    // A Sound with 1 where sound() puts 0: program 33 for the keys' second sound, which the file
    // puts on the second channel.
    buffer.append({0, PlayedEvent::Sound, 33, 1, 0});
    // A block of presses and releases at 1 ms, enough to push out the first block.
    for (size_t i = 0; i < CaptureBuffer::BlockEvents; ++i)
        buffer.append(key(1, 60, i % 2 ? 0 : 90));
    buffer.append(control(2, 64, 127));
    // A Key with 1 in its last field: note 40 of the second sound.
    buffer.append({3 * g_ms, PlayedEvent::Key, 40, 80, 1});
    buffer.append(key(3, 64, 80));
    buffer.append({4 * g_ms, PlayedEvent::Key, 40, 0, 1});
    buffer.append(key(4, 64, 0));
    buffer.append(control(5, 64, 0));
    QVERIFY(buffer.dropped() > 0);

    QString error;
    const QList<QList<Message>> tracks = tracksOf(kal::core::midiFile(buffer.everything(), 120),
                                                  &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Tempo, keys and pads as before, then a fourth track for the second sound.
    QCOMPARE(tracks.size(), 4); // tempo, keys, pads, second sound
    const auto shown = [](const QList<Message> &track) {
        QStringList list;
        for (const Message &m : channelMessages(track))
            list << QString::fromLatin1(m.bytes.toHex(' '));
        return list.join(QStringLiteral(", "));
    };
    // Channel 2 (status nibble 1): bank 0, program 33 = 0x21, the keys' pedal down, note 40 = 0x28
    // at 80 = 0x50, its note-off and pedal up.
    QCOMPARE(shown(tracks[3]),
             QStringLiteral("b1 00 00, b1 20 00, c1 21, b1 40 7f, 91 28 50, 81 28 00, b1 40 00"));
    // The keys keep their own program 4 on channel 1.
    QVERIFY(shown(tracks[1]).startsWith(QStringLiteral("b0 00 00, b0 20 00, c0 04")));
    // Note 40 (hex 28) appears nowhere in the keys' track.
    QVERIFY(!shown(tracks[1]).contains(QStringLiteral("28")));
    // Without a note of the second sound, no track for it.
    QCOMPARE(tracksOf(kal::core::midiFile(
                          {sound(0, 0, 4), {0, PlayedEvent::Sound, 33, 1, 0}, key(1, 60, 90)}, 120),
                      &error)
                 .size(),
             3);
}

// Runs the tests with a QCoreApplication, no GUI.
QTEST_GUILESS_MAIN(CaptureTest)
#include "tst_capture.moc"
