// The MIDI file reader: files the program writes come back as written, other sequencers'
// forms (running status, tempo changes, SMPTE time, format 0) are read at their times, and a
// file that is not whole or not MIDI is refused with a reason.
#include "core/MidiFile.h"
#include "core/MidiFileReader.h"

#include <QTest>

using kal::core::MidiFileContents;
using kal::core::MidiFileMessage;
using kal::core::PlayedEvent;

namespace {

constexpr int64_t g_ms = 1'000'000;

// A file of one track holding `events` (delta-time and bytes, as written) at 480 ticks a
// quarter, of format `format`.
QByteArray smf(const QByteArray &events, int format = 0, QByteArray division = "\x01\xE0")
{
    QByteArray file("MThd\0\0\0\x06\0", 9);
    file.append(char(format)).append("\0\x01", 2).append(division);
    const uint32_t n = uint32_t(events.size());
    file.append("MTrk").append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8));
    file.append(char(n)).append(events);
    return file;
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

} // namespace

class MidiFileReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatTheProgramWrites();
    void readsOtherSequencersForms_data();
    void readsOtherSequencersForms();
    void refusesWhatIsNoMidiFile_data();
    void refusesWhatIsNoMidiFile();
};

void MidiFileReaderTest::readsWhatTheProgramWrites()
{
    std::vector<kal::core::FileTrack> tracks = {
        {"One",
         0,
         9,
         {{0, PlayedEvent::Sound, 5, 0, 0},
          {100 * g_ms, PlayedEvent::Key, 60, 90, 0},
          {300 * g_ms, PlayedEvent::Key, 60, 0, 0},
          {400 * g_ms, PlayedEvent::Bend, 0, 0, -4096}}},
        {"Two", 1, 9, {{250 * g_ms, PlayedEvent::Drum, 36, 100, 0}}},
        // The keys' second sound on a channel of its own, which also gets the pedal.
        {"Three",
         2,
         9,
         {{150 * g_ms, PlayedEvent::Key, 62, 80, 1},
          {160 * g_ms, PlayedEvent::Control, 64, 127, 0},
          {200 * g_ms, PlayedEvent::Key, 62, 0, 1}},
         11},
    };
    kal::core::FileTiming timing;
    timing.bpm = 90;
    timing.lengthNs = 2000 * g_ms;
    MidiFileContents read;
    QString error;
    QVERIFY2(kal::core::readMidiFile(kal::core::midiFile(tracks, timing), read, &error),
             qPrintable(error));
    QVERIFY(qAbs(read.bpm - 90) < 0.01);
    QCOMPARE(read.beatsPerBar, 4);
    QVERIFY(qAbs(read.lengthNs - 2000 * g_ms) < 2 * g_ms);
    // Bank select, bank fine, program; then the events in time order, each with its track.
    const QList<std::tuple<int64_t, int, int, uint16_t>> expected = {
        {0, 0xB0, 0, 1},    {0, 0xB0, 32, 1},   {0, 0xC0, 5, 1},    {100, 0x90, 60, 1},
        {150, 0x9B, 62, 3}, {160, 0xB2, 64, 3}, {160, 0xBB, 64, 3}, {200, 0x8B, 62, 3},
        {250, 0x99, 36, 2}, {300, 0x80, 60, 1}, {400, 0xE0, 0, 1},  {400, 0x89, 36, 2},
        {400, 0xB2, 64, 3}, {400, 0xBB, 64, 3},
    };
    QCOMPARE(int(read.messages.size()), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const MidiFileMessage &m = read.messages[size_t(i)];
        const auto [ms, status, data1, track] = expected[i];
        QVERIFY2(qAbs(m.timeNs - ms * g_ms) < 2 * g_ms, qPrintable(QString::number(i)));
        QCOMPARE(int(m.status), status);
        QCOMPARE(int(m.data1), data1);
        QCOMPARE(m.track, track);
    }
}

void MidiFileReaderTest::readsOtherSequencersForms_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int64_t>>("noteOnMs");

    // Note-on, then two more by running status, a quarter apart at 120 (500 ms).
    QTest::newRow("running status")
        << smf(bytes({0, 0x90, 60, 100, 0x83, 0x60, 62, 100, 0x83, 0x60, 64, 100}))
        << QList<int64_t>{0, 500, 1000};
    // 60 beats a minute from the second quarter on: a quarter then lasts a second.
    QTest::newRow("tempo change") << smf(
        bytes({0,    0x90, 60,   100, 0x83, 0x60, 0xFF, 0x51, 3,  0x0F, 0x42,
               0x40, 0,    0x90, 62,  100,  0x83, 0x60, 0x90, 64, 100}))
                                  << QList<int64_t>{0, 500, 1500};
    // 25 frames of 40 ticks: a thousand ticks a second.
    QTest::newRow("SMPTE time") << smf(bytes({0, 0x90, 60, 100, 0x87, 0x68, 0x90, 62, 100}), 0,
                                       QByteArray("\xE7\x28", 2))
                                << QList<int64_t>{0, 1000};
    QTest::newRow("system exclusive and meta between notes")
        << smf(bytes({0, 0x90, 60,  100,  0,    0xF0, 3,  0x7E, 0x7F, 0xF7, 0,    0xFF, 0x01,
                      2, 'h',  'i', 0x83, 0x60, 0x90, 62, 100,  0,    0xFF, 0x2F, 0}),
               1)
        << QList<int64_t>{0, 500};
}

void MidiFileReaderTest::readsOtherSequencersForms()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int64_t>, noteOnMs);
    MidiFileContents read;
    QString error;
    QVERIFY2(kal::core::readMidiFile(file, read, &error), qPrintable(error));
    QList<int64_t> ms;
    for (const MidiFileMessage &m : read.messages) {
        if ((m.status & 0xF0) == 0x90)
            ms << std::llround(double(m.timeNs) / 1e6);
    }
    QCOMPARE(ms, noteOnMs);
}

void MidiFileReaderTest::refusesWhatIsNoMidiFile_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray note = bytes({0, 0x90, 60, 100});
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a text file") << QByteArray("MThx this is text, not a MIDI file at all");
    QTest::newRow("format 2") << smf(note, 2);
    QTest::newRow("no division") << smf(note, 0, QByteArray("\0\0", 2));
    QTest::newRow("track cut short") << smf(note).chopped(2);
    QTest::newRow("five-byte delta") << smf(bytes({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100}));
    QTest::newRow("running status with nothing to run") << smf(bytes({0, 60, 100}));
    QTest::newRow("a data byte with its high bit") << smf(bytes({0, 0x90, 0x80, 100}));
    QTest::newRow("meta longer than its track") << smf(bytes({0, 0xFF, 0x01, 0x7F, 'x'}));
    QTest::newRow("no track") << QByteArray("MThd\0\0\0\x06\0\x01\0\x01\x01\xE0", 14);
}

void MidiFileReaderTest::refusesWhatIsNoMidiFile()
{
    QFETCH(QByteArray, file);
    MidiFileContents read;
    QString error;
    QVERIFY(!kal::core::readMidiFile(file, read, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(MidiFileReaderTest)
#include "tst_midifilereader.moc"
