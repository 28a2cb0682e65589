// The looper on a real engine and its synthesizer's sequencer, on a private sound server:
// what it records comes back on its own channels, pass after pass, with the sounds it was
// recorded with; nothing of it sounds after Stop.
#include "audio/ControlMap.h"
#include "audio/Engine.h"
#include "audio/Looper.h"
#include "audio/Metronome.h"
#include "audio/Synth.h"

#include "PulseHelpers.h"
#include "SoundFontWriter.h"

#include "tests/support/TestSettings.h"

#include <fluidsynth.h>

#include <QtTest>

using kal::audio::Engine;
using kal::audio::Looper;
using kal::core::monotonicNs;
using kal::core::PlayedEvent;

namespace {

constexpr int64_t g_ms = 1'000'000;
constexpr int g_layer1 = kal::audio::controls::g_loopChannels[0].keys;
constexpr int g_layer2 = kal::audio::controls::g_loopChannels[1].keys;
constexpr int g_layer2Second = kal::audio::controls::g_loopChannels[1].second;
constexpr int g_layer1Drums = kal::audio::controls::g_loopChannels[0].drums;
constexpr int g_click = kal::audio::controls::g_clickChannel;

// Voices of `channel` (and of `key`, unless -1) sounding by their key, or with `sustained`
// also held by the pedal; released ones do not count.
int voices(const Engine &engine, int channel, int key = -1, bool sustained = false)
{
    fluid_voice_t *list[256] = {};
    fluid_synth_get_voicelist(engine.synthesizer()->fluidSynth(), list, 256, -1);
    int count = 0;
    for (fluid_voice_t *v : list) {
        if (!v)
            break;
        if ((fluid_voice_is_on(v) || (sustained && fluid_voice_is_sustained(v)))
            && fluid_voice_get_channel(v) == channel && (key < 0 || fluid_voice_get_key(v) == key))
            ++count;
    }
    return count;
}

int held(const Engine &engine, int channel)
{
    return voices(engine, channel, -1, true);
}

QString program(const Engine &engine, int channel)
{
    int sfont = -1, bank = -1, preset = -1;
    fluid_synth_get_program(engine.synthesizer()->fluidSynth(), channel, &sfont, &bank, &preset);
    return QStringLiteral("%1/%2").arg(bank).arg(preset);
}

PlayedEvent key(int note, int velocity, int64_t at = monotonicNs(), int part = 0)
{
    return {at, PlayedEvent::Key, uint8_t(note), uint8_t(velocity), int16_t(part)};
}

// Waits until `channel` sounds `note` (or stops sounding it); false after `ms` times three,
// a margin for a machine loaded by other tests (a passing wait ends at once).
bool waitFor(const Engine &engine, int channel, int note, bool on, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 3 * ms) {
        if ((voices(engine, channel, note) > 0) == on)
            return true;
        QTest::qWait(5);
    }
    return false;
}

} // namespace

class TestLooper : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_bank;
    std::unique_ptr<kal::test::PulseServer> m_server;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<Looper> m_looper;

    // A one-second loop: key 60 from 100 to 300 ms, the first sound of the bank.
    void recordOneSecond()
    {
        m_looper->record(monotonicNs());
        QTest::qWait(100);
        m_looper->played(key(60, 100));
        QTest::qWait(200);
        m_looper->played(key(60, 0));
        QTest::qWait(700);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        kal::test::useSettingsFolder(m_dir.filePath("settings"));
        m_bank = m_dir.filePath("mixed.sf2");
        QVERIFY(kal::test::writeFile(m_bank, kal::test::soundFont(kal::test::mixedPresets())));
        qputenv("KALIMBROSIA_SOUNDS", QFile::encodeName(m_bank));
    }

    void init()
    {
        QSettings().clear();
        m_server = std::make_unique<kal::test::PulseServer>(m_dir.path());
        QVERIFY(m_server->start(48000));
        m_engine = std::make_unique<Engine>();
        m_engine->start();
        QCOMPARE(m_engine->state(), Engine::Ready);
        m_looper = std::make_unique<Looper>(m_engine.get());
    }

    void cleanup()
    {
        m_looper.reset();
        m_engine.reset();
        m_server.reset();
    }

    // Recorded with the first sound; the live keys change to another while it plays and the
    // loop keeps its own, pass after pass, until Stop releases it.
    void loopsWithItsOwnSoundUntilStop()
    {
        m_engine->selectSound(0);
        const QString recorded = program(*m_engine, 0);
        recordOneSecond();
        m_looper->play(monotonicNs());
        QCOMPARE(m_looper->state(), Looper::Playing);
        QVERIFY2(qAbs(m_looper->lengthNs() - 1000 * g_ms) < 30 * g_ms,
                 qPrintable(QString::number(m_looper->lengthNs())));
        QVERIFY(waitFor(*m_engine, g_layer1, 60, true, 500));
        m_engine->selectSound(5);
        QVERIFY(program(*m_engine, 0) != recorded);
        QVERIFY(waitFor(*m_engine, g_layer1, 60, false, 500));
        // The second pass, in the recorded sound.
        QVERIFY(waitFor(*m_engine, g_layer1, 60, true, 1200));
        QCOMPARE(program(*m_engine, g_layer1), recorded);
        QCOMPARE(voices(*m_engine, 0), 0);

        m_looper->stop(monotonicNs());
        QCOMPARE(m_looper->state(), Looper::Stopped);
        QCOMPARE(voices(*m_engine, g_layer1), 0);
        QTest::qWait(1500);
        QCOMPARE(voices(*m_engine, g_layer1), 0);
        QCOMPARE(m_looper->layers(), 1);

        // Play starts it again from the top; Stop twice within a second clears it.
        m_looper->play(monotonicNs());
        QVERIFY(waitFor(*m_engine, g_layer1, 60, true, 500));
        m_looper->stop(monotonicNs());
        m_looper->stop(monotonicNs());
        QCOMPARE(m_looper->state(), Looper::Empty);
        QCOMPARE(m_looper->layers(), 0);
        m_looper->play(monotonicNs());
        QCOMPARE(m_looper->state(), Looper::Empty);
    }

    void overdubAddsALayerOnItsOwnChannels()
    {
        recordOneSecond();
        m_looper->record(monotonicNs()); // closes the loop and plays it
        QCOMPARE(m_looper->state(), Looper::Playing);
        QVERIFY(waitFor(*m_engine, g_layer1, 60, true, 500));
        m_looper->record(monotonicNs());
        QCOMPARE(m_looper->state(), Looper::Overdubbing);
        QTest::qWait(300);
        m_looper->played(key(64, 90));
        m_looper->played({monotonicNs(), PlayedEvent::Drum, 38, 90, 0});
        QTest::qWait(150);
        m_looper->played(key(64, 0));
        m_looper->played({monotonicNs(), PlayedEvent::Drum, 38, 0, 0});
        m_looper->record(monotonicNs());
        QCOMPARE(m_looper->state(), Looper::Playing);
        QCOMPARE(m_looper->layers(), 2);
        QVERIFY(waitFor(*m_engine, g_layer2, 64, true, 1500));
        QVERIFY(waitFor(*m_engine, g_layer2, 64, false, 1500));
        QVERIFY(waitFor(*m_engine, g_layer1, 60, true, 1500));
        m_looper->stop(monotonicNs());
        QCOMPARE(voices(*m_engine, g_layer1) + voices(*m_engine, g_layer2), 0);
    }

    void onceModeStopsAfterOnePass()
    {
        m_looper->toggleRepeat();
        QVERIFY(!m_looper->repeats());
        recordOneSecond();
        m_looper->play(monotonicNs());
        QVERIFY(waitFor(*m_engine, g_layer1, 60, true, 500));
        QTRY_COMPARE_WITH_TIMEOUT(m_looper->state(), Looper::Stopped, 2000);
        QTest::qWait(1200);
        QCOMPARE(voices(*m_engine, g_layer1), 0);
    }

    // A key held when the keyboard goes: the loop is kept, closed and silent.
    void haltClosesAndReleases()
    {
        m_looper->record(monotonicNs());
        QTest::qWait(300);
        m_looper->played({monotonicNs(), PlayedEvent::Control, 64, 127, 0});
        m_looper->played(key(62, 100));
        QTest::qWait(300);
        m_looper->halt(monotonicNs());
        QCOMPARE(m_looper->state(), Looper::Stopped);
        QCOMPARE(m_looper->layers(), 1);
        m_looper->play(monotonicNs());
        QVERIFY(waitFor(*m_engine, g_layer1, 62, true, 800));
        // Released at the loop's end, with the pedal: not held into the next pass.
        QVERIFY(waitFor(*m_engine, g_layer1, 62, false, 800));
        m_looper->halt(monotonicNs());
        QCOMPARE(voices(*m_engine, g_layer1), 0);
    }

    void tooShortRecordsNothing()
    {
        const int64_t now = monotonicNs();
        m_looper->record(now);
        m_looper->record(now + 50 * g_ms);
        QCOMPARE(m_looper->state(), Looper::Empty);
        QCOMPARE(m_looper->layers(), 0);
    }

    // Seven minutes recorded: the last five are the loop, and the sounds chosen in the two
    // dropped minutes still open it.
    void longRecordingKeepsTheLastFiveMinutes()
    {
        const int64_t now = monotonicNs();
        const int64_t start = now - 7 * 60'000 * g_ms;
        m_looper->record(start);
        const kal::audio::Sound kit = m_engine->drumKits()[1];
        m_looper->played(
            {start + 10'000 * g_ms, PlayedEvent::Kit, uint8_t(kit.program), 0, int16_t(kit.bank)});
        m_looper->played(key(60, 100, start + 60'000 * g_ms));
        m_looper->played(key(60, 0, start + 61'000 * g_ms));
        m_looper->played(key(72, 100, start + 6 * 60'000 * g_ms));
        m_looper->play(now);
        QCOMPARE(m_looper->lengthNs(), Looper::MaxLengthNs);
        QTRY_COMPARE_WITH_TIMEOUT(program(*m_engine, g_layer1Drums),
                                  QStringLiteral("%1/%2").arg(kit.bank).arg(kit.program), 1000);
        m_looper->stop(now);
    }

    // The pedal was down before Record: each pass opens with it down and lets it go at its
    // end, so the notes of one pass do not ring into the next.
    void pedalDownBeforeRecordIsLetGoEachPass()
    {
        m_looper->played({monotonicNs(), PlayedEvent::Control, 64, 127, 0});
        const int64_t start = monotonicNs() - 1000 * g_ms;
        m_looper->record(start);
        m_looper->played(key(60, 100, start + 100 * g_ms));
        m_looper->played(key(60, 0, start + 300 * g_ms));
        m_looper->play(monotonicNs());
        QVERIFY(waitFor(*m_engine, g_layer1, 60, true, 1200));
        const int firstPass = held(*m_engine, g_layer1);
        QVERIFY(firstPass > 0);
        for (int pass = 2; pass <= 4; ++pass) {
            QVERIFY(waitFor(*m_engine, g_layer1, 60, false, 1200));
            QVERIFY(waitFor(*m_engine, g_layer1, 60, true, 1200));
        }
        QCOMPARE(held(*m_engine, g_layer1), firstPass);
        m_looper->stop(monotonicNs());
        QCOMPARE(held(*m_engine, g_layer1), 0);
    }

    void passUnderWayPlaysTheLoopsSound_data()
    {
        QTest::addColumn<bool>("newSynthesizer");
        QTest::newRow("Play pressed a few milliseconds before it is handled") << false;
        QTest::newRow("the sound server came back mid-pass") << true;
    }

    // A pass that began before it was handed over still plays in the sound the loop was
    // recorded with, not in what its channels had before.
    void passUnderWayPlaysTheLoopsSound()
    {
        QFETCH(bool, newSynthesizer);
        m_engine->selectSound(3);
        const QString recorded = program(*m_engine, 0);
        QVERIFY(program(*m_engine, g_layer1) != recorded);
        // A long loop, so that its next pass is far off.
        const int64_t start = monotonicNs() - 20'000 * g_ms;
        m_looper->record(start);
        m_looper->played(key(60, 100, start + 100 * g_ms));
        m_looper->played(key(60, 0, start + 300 * g_ms));
        m_looper->play(monotonicNs() - (newSynthesizer ? 0 : 5 * g_ms));
        QVERIFY(waitFor(*m_engine, g_layer1, 60, true, 1000));
        if (!newSynthesizer) {
            QCOMPARE(program(*m_engine, g_layer1), recorded);
        } else {
            QVERIFY(m_server->stop());
            QTRY_COMPARE_WITH_TIMEOUT(m_engine->state(), Engine::DeviceError, 3000);
            QVERIFY(m_server->start(44100));
            QTRY_COMPARE_WITH_TIMEOUT(m_engine->state(), Engine::Ready, 5000);
            QCOMPARE(m_looper->state(), Looper::Playing);
            QVERIFY(m_looper->positionNs(monotonicNs()) < 15'000 * g_ms);
            QTRY_COMPARE_WITH_TIMEOUT(program(*m_engine, g_layer1), recorded, 3000);
        }
        m_looper->stop(monotonicNs());
    }

    // The keys' second sound (a split or a layer) comes back on the layer's channel for it, in
    // the sound it was recorded with, beside the first.
    void secondSoundPlaysOnItsOwnChannel()
    {
        m_engine->selectSound(3);
        m_engine->selectSecondSound(5);
        const QString first = program(*m_engine, 0);
        const QString second = program(*m_engine, kal::audio::controls::g_secondChannel);
        QVERIFY(first != second);
        const int layerSecond = kal::audio::controls::g_loopChannels[0].second;
        const int64_t start = monotonicNs() - 20'000 * g_ms;
        m_looper->record(start);
        m_looper->played({start + 100 * g_ms, PlayedEvent::Key, 48, 90, 1});
        m_looper->played(key(72, 90, start + 100 * g_ms));
        m_looper->played({start + 10'000 * g_ms, PlayedEvent::Key, 48, 0, 1});
        m_looper->played(key(72, 0, start + 10'000 * g_ms));
        // Chosen after the recording: the loop keeps what it was recorded with.
        m_engine->selectSecondSound(7);
        m_looper->play(monotonicNs());
        QVERIFY(waitFor(*m_engine, layerSecond, 48, true, 1000));
        QVERIFY(waitFor(*m_engine, g_layer1, 72, true, 1000));
        QCOMPARE(voices(*m_engine, g_layer1, 48), 0);
        QCOMPARE(voices(*m_engine, layerSecond, 72), 0);
        QCOMPARE(program(*m_engine, layerSecond), second);
        QCOMPARE(program(*m_engine, g_layer1), first);
        m_looper->stop(monotonicNs());
        QVERIFY(waitFor(*m_engine, layerSecond, 48, false, 1000));
    }

    void lengthSnapsToWholeBars_data()
    {
        QTest::addColumn<double>("bpm"); // 0: no tempo
        QTest::addColumn<int>("playedMs");
        QTest::addColumn<int>("loopMs");
        QTest::newRow("no tempo: as played") << 0.0 << 3800 << 3800;
        QTest::newRow("a little short of two bars") << 120.0 << 3800 << 4000;
        QTest::newRow("a little past two bars") << 120.0 << 4300 << 4000;
        QTest::newRow("nearer three bars") << 120.0 << 5200 << 6000;
        QTest::newRow("under half a bar is still one") << 120.0 << 500 << 2000;
        QTest::newRow("90 beats a minute") << 90.0 << 10'500 << 10'666;
    }

    // With a tempo, a new loop lasts whole bars of four beats.
    void lengthSnapsToWholeBars()
    {
        QFETCH(double, bpm);
        QFETCH(int, playedMs);
        QFETCH(int, loopMs);
        const int64_t now = monotonicNs();
        m_looper->metronome()->setTempo(bpm, now);
        m_looper->record(now - playedMs * g_ms);
        m_looper->play(now);
        QCOMPARE(m_looper->lengthNs() / g_ms, int64_t(loopMs));
        m_looper->stop(now);
    }

    // Layers are taken back newest first and brought back again, further back than the seven
    // a loop holds at once; the first undone leaves no loop, and its redo a stopped one.
    void undoAndRedoLayers()
    {
        recordOneSecond();
        m_looper->play(monotonicNs());
        QVERIFY(!m_looper->redo());
        constexpr int overdubs = 20;
        for (int i = 0; i < overdubs; ++i) {
            m_looper->record(monotonicNs());
            m_looper->played(key(70 + i, 90));
            m_looper->played(key(70 + i, 0));
            m_looper->record(monotonicNs());
        }
        QCOMPARE(m_looper->layers(), 7);
        int undone = 0;
        while (m_looper->state() != Looper::Empty && m_looper->undo())
            ++undone;
        QVERIFY2(undone >= 16, qPrintable(QString::number(undone)));
        QCOMPARE(m_looper->layers(), 21 - undone);
        while (m_looper->undo())
            ;
        QCOMPARE(m_looper->state(), Looper::Empty);
        QCOMPARE(voices(*m_engine, g_layer1) + voices(*m_engine, g_layer2), 0);
        QVERIFY(m_looper->redo());
        QCOMPARE(m_looper->state(), Looper::Stopped);
        QCOMPARE(m_looper->layers(), 1);
        m_looper->play(monotonicNs());
        QVERIFY(waitFor(*m_engine, g_layer1, 60, true, 1200));
        QVERIFY(m_looper->redo());
        QCOMPARE(m_looper->layers(), 2);
        // Something new recorded: what was undone is gone for good.
        m_looper->record(monotonicNs());
        m_looper->record(monotonicNs());
        QVERIFY(!m_looper->redo());
        m_looper->stop(monotonicNs());
    }

    // An overdub under way is dropped by undo, silencing what it played, and the loop plays on.
    void undoDropsTheOverdubUnderWay()
    {
        recordOneSecond();
        m_looper->play(monotonicNs());
        m_looper->record(monotonicNs());
        m_looper->played(key(72, 100));
        QVERIFY(waitFor(*m_engine, g_layer2, 72, true, 1500));
        QVERIFY(m_looper->undo());
        QCOMPARE(m_looper->state(), Looper::Playing);
        QCOMPARE(m_looper->layers(), 1);
        QCOMPARE(voices(*m_engine, g_layer2), 0);
        QTest::qWait(1200);
        QCOMPARE(voices(*m_engine, g_layer2), 0);
        m_looper->stop(monotonicNs());
    }

    // A bar of clicks, then the recording starts on the next downbeat; the click is heard on
    // its own channel and never becomes part of the loop.
    void countInThenRecordWithTheClick()
    {
        m_looper->metronome()->setTempo(240, monotonicNs()); // a bar is a second
        m_looper->setCountIn(true);
        m_looper->metronome()->setOn(true);
        const int64_t pressed = monotonicNs();
        m_looper->record(pressed);
        QCOMPARE(m_looper->state(), Looper::CountingIn);
        QVERIFY(waitFor(*m_engine, g_click, kal::audio::Metronome::ClickNote, true, 600));
        QTRY_COMPARE_WITH_TIMEOUT(m_looper->state(), Looper::Recording, 3000);
        QVERIFY(monotonicNs() - pressed >= 1000 * g_ms);
        QVERIFY(m_looper->positionNs(pressed + 1500 * g_ms) == 500 * g_ms);
        m_looper->record(pressed + 3000 * g_ms); // two bars
        QCOMPARE(m_looper->lengthNs(), 2000 * g_ms);
        QVERIFY(waitFor(*m_engine, g_click, kal::audio::Metronome::ClickNote, true, 600));
        QTest::qWait(1200);
        QCOMPARE(voices(*m_engine, g_layer1) + voices(*m_engine, g_layer1Drums), 0);
        m_looper->metronome()->setOn(false);
        m_looper->stop(monotonicNs());
    }

    // A loop of two layers as a file and back: the same layers, length and sounds, the second
    // layer's notes on the part of the keys they were played with; a file that is no loop
    // leaves the loop as it was.
    void loopAsAFileAndBack_data()
    {
        QTest::addColumn<int>("part");
        QTest::newRow("keys' sound") << 0;
        QTest::newRow("second sound") << 1;
    }
    void loopAsAFileAndBack()
    {
        QFETCH(int, part);
        m_engine->selectSound(3);
        m_engine->selectSecondSound(4);
        const QString recordedSecond = program(*m_engine, kal::audio::controls::g_secondChannel);
        const QString recorded = program(*m_engine, 0);
        m_looper->metronome()->setTempo(120, monotonicNs());
        const int64_t start = monotonicNs() - 1900 * g_ms;
        m_looper->record(start);
        m_looper->played(key(60, 100, start + 100 * g_ms));
        m_looper->played(key(60, 0, start + 300 * g_ms));
        m_looper->play(monotonicNs());
        m_looper->record(monotonicNs());
        m_looper->played(key(64, 90, monotonicNs(), part));
        m_looper->played(key(64, 0, monotonicNs() + 300 * g_ms, part));
        m_looper->record(monotonicNs() + 400 * g_ms);
        m_looper->stop(monotonicNs());
        QCOMPARE(m_looper->layers(), 2);
        const QByteArray file = m_looper->loopFile();
        QVERIFY(file.startsWith("MThd"));

        QString error;
        QVERIFY(!m_looper->loadLoop(QByteArray("MThd but not a file"), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(m_looper->layers(), 2);

        m_looper->stop(monotonicNs()); // twice: cleared
        QCOMPARE(m_looper->state(), Looper::Empty);
        m_engine->selectSound(5);
        QVERIFY2(m_looper->loadLoop(file, &error), qPrintable(error));
        QCOMPARE(m_looper->state(), Looper::Stopped);
        QCOMPARE(m_looper->layers(), 2);
        QCOMPARE(m_looper->lengthNs(), 2000 * g_ms);
        m_looper->play(monotonicNs());
        QVERIFY(waitFor(*m_engine, g_layer1, 60, true, 1200));
        QCOMPARE(program(*m_engine, g_layer1), recorded);
        const int channel = part == 1 ? g_layer2Second : g_layer2;
        QVERIFY(waitFor(*m_engine, channel, 64, true, 2500));
        if (part == 1)
            QCOMPARE(program(*m_engine, g_layer2Second), recordedSecond);
        m_looper->stop(monotonicNs());
        // One undo brings back the loop the file replaced: here, none.
        QVERIFY(m_looper->undo());
        QCOMPARE(m_looper->state(), Looper::Empty);
    }

    // The output comes back at another rate: a new synthesizer, and the loop goes on in it.
    void carriesOnInANewSynthesizer()
    {
        recordOneSecond();
        m_looper->play(monotonicNs());
        QVERIFY(waitFor(*m_engine, g_layer1, 60, true, 1200));
        const kal::audio::Synth *before = m_engine->synthesizer();
        QVERIFY(m_server->stop());
        QTRY_COMPARE_WITH_TIMEOUT(m_engine->state(), Engine::DeviceError, 3000);
        QVERIFY(m_server->start(44100));
        QTRY_COMPARE_WITH_TIMEOUT(m_engine->state(), Engine::Ready, 5000);
        QVERIFY(m_engine->synthesizer() != before);
        QCOMPARE(m_looper->state(), Looper::Playing);
        QVERIFY(waitFor(*m_engine, g_layer1, 60, true, 1500));
        QVERIFY(waitFor(*m_engine, g_layer1, 60, false, 800));
        QVERIFY(waitFor(*m_engine, g_layer1, 60, true, 1500));
        m_looper->stop(monotonicNs());
        QCOMPARE(voices(*m_engine, g_layer1), 0);
    }
};

QTEST_GUILESS_MAIN(TestLooper)
#include "tst_looper.moc"
