// The output choice and its settings, the server's latency text, and notes on the sample clock.
#include "audio/LatencyProbe.h"
#include "audio/NoteSchedule.h"
#include "audio/OutputChoice.h"
#include "audio/ServerLatency.h"
#include "audio/Synth.h"

#include "SoundFontWriter.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <fluidsynth.h>

#include <cmath>

using kal::audio::NoteSchedule;
using kal::audio::OutputChoice;
using kal::audio::StreamMeasure;
using kal::audio::Synth;

namespace {

// Sample rate for every synthesizer and every frame-to-time conversion here, so one frame lasts
// 1/48000 s.
constexpr double g_rate = 48000;
// Nanosecond time stamped on the first render of each schedule; every later buffer and note time
// is an offset from it.
constexpr int64_t g_start = 1'000'000'000;

// Converts a frame count to nanoseconds at g_rate, rounded to the nearest; for example 256 frames
// give 256 * 1e9 / 48000 = 5333333.33, so 5333333 ns.
int64_t framesToNs(double frames)
{
    return int64_t(std::llround(frames * 1e9 / g_rate));
}

// First frame louder than silence in a stereo buffer, or -1.
int firstSound(const std::vector<float> &buffer)
{
    // Samples are interleaved left/right, so sample index i belongs to frame i / 2; index 9, for
    // example, is frame 4.
    for (size_t i = 0; i < buffer.size(); ++i) {
        // Anything at or below 1e-4 in magnitude counts as silence.
        if (std::fabs(buffer[i]) > 1e-4f)
            return int(i / 2);
    }
    // The whole buffer stayed below the threshold.
    return -1;
}

// Builds a measurement of an opened stream; `late` is 0 unless given, and missing buffers are
// expected minus delivered.
StreamMeasure measured(uint64_t expected, uint64_t delivered, uint64_t late = 0)
{
    StreamMeasure m;
    m.opened = true;
    m.expected = expected;
    m.delivered = delivered;
    m.late = late;
    return m;
}

} // namespace

// Timing tests that need no audio server: the synthesizer renders straight into plain buffers, and
// the sound font lives in a temporary folder.
class OutputTimingTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the generated sound font; initTestCase sets it before any test calls loadedSynth.
    std::string m_bank;

    // Loads the bank into a new synth at g_rate, selects its first sound on channel 0 at full
    // gain; a load failure is only warned about.
    std::unique_ptr<Synth> loadedSynth()
    {
        auto synth = std::make_unique<Synth>(g_rate);
        std::string error;
        if (!synth->load(m_bank, error))
            qWarning("bank: %s", error.c_str());
        synth->select(0, synth->sounds().front());
        synth->setGain(1.0f);
        return synth;
    }

    // Renders buffers of `period` frames, the first starting at g_start; a note arrives
    // `arrivalFrames` after the first buffer started. Returns the frame at which it sounds,
    // counted from that arrival.
    int onsetAfterArrival(unsigned period, double arrivalFrames, bool steady)
    {
        auto synth = loadedSynth();
        NoteSchedule schedule;
        std::vector<float> buffer(size_t(period) * 2);
        // Renders the first buffer before anything is placed, because a schedule refuses notes
        // until its clock has run (see nothingIsPlacedBeforeTheClockRuns).
        schedule.render(*synth, buffer.data(), period, g_start);
        const int64_t arrival = g_start + framesToNs(arrivalFrames);
        // A direct note goes to the synth at once and sounds in the next rendered buffer; a steady
        // note is placed at its arrival time. If place refuses it, the note is played directly as
        // well.
        if (!steady || !schedule.place(NoteSchedule::Kind::NoteOn, 0, 60, 127, arrival))
            synth->noteOn(0, 60, 127);
        for (unsigned b = 1; b < 8; ++b) {
            // Buffer b starts b periods after g_start, so the schedule sees a clock that advances
            // one period per call.
            schedule.render(*synth, buffer.data(), period, g_start + framesToNs(b * period));
            const int at = firstSound(buffer);
            // Converts the frame inside buffer b into frames since arrival; for example, with
            // period 256, arrival 64 and sound at frame 64 of buffer 1: 256 + 64 - 64 = 256.
            if (at >= 0)
                return int(b * period) + at - int(arrivalFrames);
        }
        // No sound within the seven buffers after the first.
        return -1;
    }

private slots:
    // Writes a one-preset font so the tests depend on no installed bank.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("one.sf2"));
        QVERIFY(kal::test::writeFile(path, kal::test::soundFont({{"Piano", 0, 0}})));
        m_bank = path.toStdString();
    }

    void normalised_data()
    {
        QTest::addColumn<unsigned>("period");
        QTest::addColumn<unsigned>("periods");
        QTest::addColumn<unsigned>("rate");
        QTest::addColumn<unsigned>("wantPeriod");
        QTest::addColumn<unsigned>("wantPeriods");
        QTest::addColumn<unsigned>("wantRate");
        QTest::newRow("kept") << 64u << 2u << 48000u << 64u << 2u << 48000u;
        // A period between allowed sizes rounds up: 100 becomes 128, while the periods and rate
        // pass through.
        QTest::newRow("next size up") << 100u << 3u << 44100u << 128u << 3u << 44100u;
        // Zero period and periods rise to 64 and 2; a zero rate stays 0.
        QTest::newRow("too small") << 0u << 0u << 0u << 64u << 2u << 0u;
        // Oversized values clamp to 1024 frames and 4 periods, and an unlisted rate reads as 0.
        QTest::newRow("too large") << 5000u << 99u << 12345u << 1024u << 4u << 0u;
    }

    void normalised()
    {
        QFETCH(unsigned, period);
        QFETCH(unsigned, periods);
        QFETCH(unsigned, rate);
        OutputChoice c;
        c.periodFrames = period;
        c.periods = periods;
        c.sampleRate = rate;
        const OutputChoice n = kal::audio::normalised(c);
        QTEST(n.periodFrames, "wantPeriod");
        QTEST(n.periods, "wantPeriods");
        QTEST(n.sampleRate, "wantRate");
        // Requested latency is frames times periods over the rate; 64 * 2 * 1000 / 48000 is about
        // 2.667 ms.
        QCOMPARE(kal::audio::requestedLatencyMs(n, 48000),
                 double(n.periodFrames) * n.periods * 1000.0 / 48000.0);
    }

    void settingsKeepTheChoice()
    {
        // An INI file on disk, so the second QSettings object at 326 reads what sync wrote rather
        // than memory.
        QSettings settings(m_dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        // Empty settings read back as a default-constructed choice.
        QCOMPARE(kal::audio::readOutputChoice(settings), OutputChoice{});
        OutputChoice c;
        c.backend = "ALSA";
        // Spaces and quotes check that the device name round-trips unchanged.
        c.device = "hw:Loopback,0 \"odd\" name";
        c.sampleRate = 44100;
        c.periodFrames = 64;
        c.periods = 3;
        c.steadyTiming = false;
        kal::audio::writeOutputChoice(settings, c);
        settings.sync();
        QSettings again(m_dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        QCOMPARE(kal::audio::readOutputChoice(again), c);
        // A hand-edited file never opens something the program cannot offer.
        again.setValue(QStringLiteral("output/periodFrames"), QStringLiteral("lots"));
        // Out-of-range stored periods are clamped to g_maxPeriods on read, and the unreadable
        // period text reads back as 64.
        again.setValue(QStringLiteral("output/periods"), 1000);
        const OutputChoice read = kal::audio::readOutputChoice(again);
        QCOMPARE(read.periodFrames, 64u);
        QCOMPARE(read.periods, kal::audio::g_maxPeriods);
    }

    void nodeLatency_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<unsigned>("quantum");
        QTest::addColumn<unsigned>("rate");
        // Only digits, a single slash, then digits are accepted; the rows below each break that
        // with a missing rate, a zero, an overflow, a sign, a space, trailing text or an extra
        // slash, and a refused text leaves both outputs at 0.
        QTest::newRow("pipewire") << "256/48000" << true << 256u << 48000u;
        QTest::newRow("vm") << "1024/48000" << true << 1024u << 48000u;
        QTest::newRow("no rate") << "256/" << false << 0u << 0u;
        QTest::newRow("no slash") << "256" << false << 0u << 0u;
        QTest::newRow("words") << "a/b" << false << 0u << 0u;
        QTest::newRow("trailing") << "256/48000x" << false << 0u << 0u;
        QTest::newRow("zero") << "0/48000" << false << 0u << 0u;
        QTest::newRow("huge") << "99999999999/48000" << false << 0u << 0u;
        QTest::newRow("signed") << "+64/48000" << false << 0u << 0u;
        QTest::newRow("spaced") << " 64/48000" << false << 0u << 0u;
        QTest::newRow("two slashes") << "64/48000/2" << false << 0u << 0u;
    }

    void nodeLatency()
    {
        QFETCH(QString, text);
        unsigned quantum = 0;
        unsigned rate = 0;
        QTEST(kal::audio::parseNodeLatency(text.toStdString(), quantum, rate), "ok");
        QTEST(quantum, "quantum");
        QTEST(rate, "rate");
    }

    void probeHolds_data()
    {
        QTest::addColumn<int>("bareMissing");
        QTest::addColumn<int>("loadedMissing");
        QTest::addColumn<int>("bareLate");
        QTest::addColumn<int>("loadedLate");
        QTest::addColumn<bool>("loadedOpens");
        QTest::addColumn<bool>("holds");
        QTest::newRow("as bare") << 10 << 10 << 3 << 3 << true << true;
        // Out of 100 expected buffers, 12 missing against 10 bare, and 2 late against 0, still
        // hold.
        QTest::newRow("within the machine's noise") << 10 << 12 << 0 << 2 << true << true;
        // 80 missing against 10 bare is too many, and 40 late against 1 is too late; a loaded
        // stream that never opened never holds.
        QTest::newRow("loses buffers") << 10 << 80 << 0 << 0 << true << false;
        QTest::newRow("comes late") << 0 << 0 << 1 << 40 << true << false;
        QTest::newRow("cannot open") << 0 << 0 << 0 << 0 << false << false;
    }

    void probeHolds()
    {
        QFETCH(int, bareMissing);
        QFETCH(int, loadedMissing);
        QFETCH(int, bareLate);
        QFETCH(int, loadedLate);
        QFETCH(bool, loadedOpens);
        // Missing counts become delivered counts; 10 missing gives 90 delivered of 100.
        const StreamMeasure bare = measured(100, uint64_t(100 - bareMissing), uint64_t(bareLate));
        StreamMeasure loaded = measured(100, uint64_t(100 - loadedMissing), uint64_t(loadedLate));
        loaded.opened = loadedOpens;
        QTEST(kal::audio::probeHolds(bare, loaded), "holds");
    }

    // Smallest first, bare before loaded at each size, and the first size that holds is kept.
    void probeKeepsTheSmallestThatHolds()
    {
        OutputChoice base;
        base.backend = "ALSA";
        base.periods = 3;
        std::vector<std::pair<unsigned, bool>> calls;
        // Records each (period, loaded) call so the search order can be checked; any other backend
        // or period count returns an unopened measurement.
        const auto measure = [&](const OutputChoice &c, bool loaded) {
            calls.emplace_back(c.periodFrames, loaded);
            if (c.backend != "ALSA" || c.periods != 3)
                return StreamMeasure{};
            // The load loses buffers below 256 frames on this pretend machine.
            return loaded && c.periodFrames < 256 ? measured(1000, 900) : measured(1000, 995);
        };
        const kal::audio::ProbeResult result = kal::audio::findLowestLatency(base, measure);
        // Sizes 64 and 128 lose 10% of buffers under load, so 256 is the first that holds and the
        // search stops there with three rows.
        QCOMPARE(result.chosen, 256u);
        QCOMPARE(result.rows.size(), size_t(3));
        QVERIFY(!result.rows[0].holds && !result.rows[1].holds && result.rows[2].holds);
        const std::vector<std::pair<unsigned, bool>> order = {
            {64, false}, {64, true}, {128, false}, {128, true}, {256, false}, {256, true}};
        QCOMPARE(calls, order);

        // Nothing holds: no choice; a cancel stops before the next measurement.
        const auto never = [](const OutputChoice &, bool loaded) {
            // The loaded stream never opens, so no size holds, chosen stays 0, and every size in
            // periodSizes() gets a row.
            return loaded ? StreamMeasure{} : measured(100, 100);
        };
        QCOMPARE(kal::audio::findLowestLatency(base, never).chosen, 0u);
        QCOMPARE(kal::audio::findLowestLatency(base, never).rows.size(),
                 kal::audio::periodSizes().size());
        // Cancel is already set, so not even the first measurement runs and there are no rows.
        std::atomic<bool> cancel{true};
        QVERIFY(kal::audio::findLowestLatency(base, never, &cancel).rows.empty());
    }

    void nothingIsPlacedBeforeTheClockRuns()
    {
        NoteSchedule schedule;
        // No render has run yet, so there is no clock: placing is refused and any time maps to
        // sample 0.
        QVERIFY(!schedule.place(NoteSchedule::Kind::NoteOn, 0, 60, 100, g_start));
        QCOMPARE(schedule.sampleFor(g_start), uint64_t(0));
    }

    // Wherever between two buffers a key arrives, it sounds one period later to within one
    // synthesizer block; played at once it sounds at the next buffer, anywhere in a period.
    void steadyOnset_data()
    {
        QTest::addColumn<unsigned>("period");
        QTest::newRow("64") << 64u;
        QTest::newRow("256") << 256u;
        QTest::newRow("1024") << 1024u;
    }

    void steadyOnset()
    {
        QFETCH(unsigned, period);
        // Tracks the earliest and latest onset over four arrival points from the start to 90% of a
        // period.
        int steadyLow = INT_MAX, steadyHigh = INT_MIN, directLow = INT_MAX, directHigh = INT_MIN;
        for (double at : {1.0, period * 0.25, period * 0.5, period * 0.9}) {
            const int steady = onsetAfterArrival(period, at, true);
            const int direct = onsetAfterArrival(period, at, false);
            QVERIFY(steady >= 0 && direct >= 0);
            steadyLow = std::min(steadyLow, steady);
            steadyHigh = std::max(steadyHigh, steady);
            directLow = std::min(directLow, direct);
            directHigh = std::max(directHigh, direct);
        }
        QVERIFY2(steadyHigh - steadyLow <= 64,
                 qPrintable(QStringLiteral("steady %1..%2").arg(steadyLow).arg(steadyHigh)));
        // Steady onsets sit about one period after arrival.
        QVERIFY(std::abs(steadyLow - int(period)) <= 64);
        // Direct onsets wander with where in the period the key arrived; this is checked only when
        // the period exceeds the 64-frame tolerance.
        if (period > 64)
            QVERIFY(directHigh - directLow > int(period) / 2);
    }

    // A note-off stamped before its note-on but queued after it (two input threads) still
    // comes after it: the note ends instead of hanging.
    void noteOffNeverOvertakes()
    {
        auto synth = loadedSynth();
        NoteSchedule schedule;
        const unsigned period = 256;
        std::vector<float> buffer(size_t(period) * 2);
        schedule.render(*synth, buffer.data(), period, g_start);
        // The note-on is stamped 200 frames in and the note-off only 10 frames in, yet the
        // note-off is queued second.
        QVERIFY(schedule.place(NoteSchedule::Kind::NoteOn, 0, 60, 127, g_start + framesToNs(200)));
        QVERIFY(schedule.place(NoteSchedule::Kind::NoteOff, 0, 60, 0, g_start + framesToNs(10)));
        int64_t t = g_start;
        bool sounded = false;
        // 399 buffers of 256 frames are about 2.13 s, long enough for the released note to die
        // away.
        for (int b = 1; b < 400; ++b) {
            t += framesToNs(period);
            schedule.render(*synth, buffer.data(), period, t);
            sounded = sounded || firstSound(buffer) >= 0;
        }
        QVERIFY(sounded);
        // Both events must reach the synth, and no voice may be left sounding.
        QCOMPARE(schedule.delivered(), uint64_t(2));
        QCOMPARE(fluid_synth_get_active_voice_count(synth->fluidSynth()), 0);
    }

    // A full queue refuses instead of overwriting; clearing empties it for a new stream.
    void fullQueueRefuses()
    {
        auto synth = loadedSynth();
        NoteSchedule schedule;
        // 512 floats are 256 stereo frames, one period.
        std::vector<float> buffer(512);
        schedule.render(*synth, buffer.data(), 256, g_start);
        int accepted = 0;
        // The 100000 cap ends the loop if the queue never refuses.
        while (schedule.place(NoteSchedule::Kind::Control, 0, 1, 0, g_start) && accepted < 100000)
            ++accepted;
        // The queue holds 4096 events.
        QCOMPARE(accepted, 4096);
        schedule.clear();
        // Clearing also stops the clock, so placing is refused until the next render restarts it.
        QVERIFY(!schedule.place(NoteSchedule::Kind::Control, 0, 1, 0, g_start));
        schedule.render(*synth, buffer.data(), 256, g_start);
        QVERIFY(schedule.place(NoteSchedule::Kind::Control, 0, 1, 0, g_start));
    }
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(OutputTimingTest)
#include "tst_outputtiming.moc"
