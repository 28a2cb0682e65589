// What the keyboard plays reaches the synthesizer from the MIDI input thread, whatever holds
// the instrument's own thread: a key after an encoder turn plays the new sound, and capture
// and looper get the same events, in order, once that thread is free. The synthesizer
// library's note-on and program choice are interposed to see when and where they are called.
#include "InstrumentFixture.h"

#include "SimMidiSystem.h"
#include "SoundFontWriter.h"
#include "VirtualMiniLab3.h"

#include "audio/Engine.h"
#include "audio/Looper.h"
#include "audio/Sounds.h"
#include "core/PlayedEvent.h"
#include "device/MiniLabDevice.h"
#include "instrument/Instrument.h"
#include "instrument/PlayingSetup.h"

#include "tests/support/TestSettings.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fluidsynth.h>

#include <dlfcn.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>

using kal::audio::Engine;
using kal::core::PlayedEvent;
using kal::instrument::Instrument;

namespace {

// One call of the library: a note-on (`key`, `value` velocity), a note-off (`value` -1) or a
// program choice (`key` -1, `value` program).
struct Call {
    int channel = -1, key = -1, value = -1;
    std::thread::id thread;
};
std::array<Call, 4096> g_calls;
std::atomic<size_t> g_count{0};

void record(const Call &call)
{
    const size_t at = g_count.fetch_add(1);
    if (at < g_calls.size())
        g_calls[at] = call;
}

std::vector<Call> calls()
{
    return {g_calls.begin(), g_calls.begin() + std::min(g_count.load(), g_calls.size())};
}

} // namespace

extern "C" int fluid_synth_noteon(fluid_synth_t *synth, int chan, int key, int vel)
{
    using NoteOn = int (*)(fluid_synth_t *, int, int, int);
    static const auto real = reinterpret_cast<NoteOn>(dlsym(RTLD_NEXT, "fluid_synth_noteon"));
    record({chan, key, vel, std::this_thread::get_id()});
    return real ? real(synth, chan, key, vel) : -1;
}

extern "C" int fluid_synth_noteoff(fluid_synth_t *synth, int chan, int key)
{
    using NoteOff = int (*)(fluid_synth_t *, int, int);
    static const auto real = reinterpret_cast<NoteOff>(dlsym(RTLD_NEXT, "fluid_synth_noteoff"));
    record({chan, key, -1, std::this_thread::get_id()});
    return real ? real(synth, chan, key) : -1;
}

extern "C" int fluid_synth_program_select(fluid_synth_t *synth, int chan, int sfont_id,
                                          int bank_num, int preset_num)
{
    using Select = int (*)(fluid_synth_t *, int, int, int, int);
    static const auto real = reinterpret_cast<Select>(
        dlsym(RTLD_NEXT, "fluid_synth_program_select"));
    record({chan, -1, preset_num, std::this_thread::get_id()});
    return real ? real(synth, chan, sfont_id, bank_num, preset_num) : -1;
}

namespace {

// The instrument on a simulated MiniLab 3, with its sound on the test sound server.
struct Fixture : kal::test::InstrumentFixture {
    bool start()
    {
        instrument->start();
        const bool ready = QTest::qWaitFor(
            [this] { return instrument->engine()->state() == Engine::Ready; }, 10000);
        settle();
        return ready && instrument->link()->isConnected();
    }
};

} // namespace

class LivePathTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void playsWhileItsThreadIsBusy();
    void survivesOutputsAndUnplugsUnderPlaying();
    void playingSetupShapesWhatSounds_data();
    void playingSetupShapesWhatSounds();

private:
    QTemporaryDir dir;
};

void LivePathTest::initTestCase()
{
    QVERIFY(dir.isValid());
    kal::test::useSettingsFolder(dir.path());
    const QString bank = dir.filePath(QStringLiteral("bank.sf2"));
    QVERIFY(kal::test::writeFile(bank, kal::test::soundFont(kal::test::mixedPresets())));
    qputenv("KALIMBROSIA_SOUNDS", QFile::encodeName(bank));
}

void LivePathTest::init()
{
    QSettings().clear();
}

void LivePathTest::playsWhileItsThreadIsBusy()
{
    Fixture f;
    QVERIFY2(f.start(), qPrintable(f.instrument->engine()->message()));
    Engine *engine = f.instrument->engine();
    QCOMPARE(engine->currentSound(), 0);
    const kal::audio::Sound next = engine->sounds().at(1);
    f.instrument->looper()->record(kal::core::monotonicNs());
    QSignalSpy announced(engine, &Engine::soundChanged);

    g_count = 0;
    // This thread is held up while the keyboard turns the encoder and plays a key.
    f.miniLab.run([](kal::sim::VirtualKeyboard &keyboard) {
        keyboard.turnEncoder(1);
        keyboard.pressKey(64, 100);
    });
    f.miniLab.waitIdle();
    f.system->waitDelivered();
    // Long enough for the looper to keep what was played as a loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // Played before this thread did anything: the new sound, then the key in it.
    const std::vector<Call> played = calls();
    QCOMPARE(played.size(), size_t(2));
    QCOMPARE(played[0].channel, 0);
    QCOMPARE(played[0].key, -1);
    QCOMPARE(played[0].value, next.program);
    QCOMPARE(played[1].channel, 0);
    QCOMPARE(played[1].key, 64);
    QVERIFY(played[1].thread != std::this_thread::get_id());
    QCOMPARE(announced.count(), 0);

    // Then this thread learns of it: the engine's sound, the capture and the looper.
    f.settle();
    QCOMPARE(engine->currentSound(), 1);
    QCOMPARE(announced.count(), 1);
    const std::vector<PlayedEvent> kept = f.instrument->recording(false);
    QVERIFY(kept.size() >= 2);
    const PlayedEvent &sound = kept[kept.size() - 2];
    const PlayedEvent &key = kept.back();
    QCOMPARE(sound.kind, PlayedEvent::Sound);
    QCOMPARE(int(sound.number), next.program);
    QCOMPARE(key.kind, PlayedEvent::Key);
    QCOMPARE(int(key.number), 64);
    QVERIFY(sound.timeNs <= key.timeNs);
    // Kept once, though the engine announced the sound afterwards.
    QCOMPARE(std::count_if(kept.begin(), kept.end(),
                           [](const PlayedEvent &e) { return e.kind == PlayedEvent::Sound; }),
             2);
    f.miniLab.releaseKey(64);
    f.settle();
    f.instrument->looper()->record(kal::core::monotonicNs());
    QCOMPARE(f.instrument->looper()->state(), kal::audio::Looper::Playing);
    QCOMPARE(f.instrument->looper()->layers(), 1);
}

void LivePathTest::survivesOutputsAndUnplugsUnderPlaying()
{
    Fixture f;
    QVERIFY2(f.start(), qPrintable(f.instrument->engine()->message()));
    std::atomic<bool> running{true};
    std::thread player([&] {
        for (int step = 0; running.load(); ++step) {
            f.miniLab.pressKey(48 + step % 24, 90);
            f.miniLab.hitPad(step % 8, 90);
            f.miniLab.releaseKey(48 + step % 24);
            f.miniLab.releasePad(step % 8);
            if (step % 50 == 0)
                f.miniLab.turnEncoder(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // The output closes and opens again under the playing, and the keyboard goes and comes.
    for (int round = 0; round < 5; ++round) {
        QVERIFY(QMetaObject::invokeMethod(f.instrument->engine(), "openOutput"));
        QTest::qWait(50);
    }
    f.miniLab.unplug();
    f.instrument->link()->scan();
    QTest::qWait(50);
    f.miniLab.replug();
    f.instrument->link()->scan();
    QTest::qWait(50);
    QCOMPARE(f.instrument->engine()->state(), Engine::Ready);
    // Gone while the keys still come.
    f.instrument.reset();
    running = false;
    player.join();
    QVERIFY(g_count.load() > 0);
}

void LivePathTest::playingSetupShapesWhatSounds_data()
{
    // Actions, played in order on the keyboard or the setup: "p60/100" presses a key, "r60"
    // releases it, "h0/100" hits pad 1, "t5" transposes, "s1/60" splits (0 one sound, 1 split,
    // 2 layer) at a key, "k3/64" and "d3/64" choose the keys' and the pads' curve (and value).
    QTest::addColumn<QString>("actions");
    // The synthesizer's note calls: "channel:note:velocity", velocity -1 for a release.
    QTest::addColumn<QString>("calls");
    // The keys kept for takes and loops: "note/velocity/part".
    QTest::addColumn<QString>("kept");

    QTest::newRow("transposed, held across a change") << "t5 p60/100 t-3 r60 p60/90 r60"
                                                      << "0:65:100 0:65:-1 0:57:90 0:57:-1"
                                                      << "65/100/0 65/0/0 57/90/0 57/0/0";
    QTest::newRow("split at C4") << "s1/60 p59/80 p60/80 r59 r60"
                                 << "17:59:80 0:60:80 17:59:-1 0:60:-1"
                                 << "59/80/1 60/80/0 59/0/1 60/0/0";
    QTest::newRow("split, then one sound while held") << "s1/60 p40/70 s0/60 r40 p40/70 r40"
                                                      << "17:40:70 17:40:-1 0:40:70 0:40:-1"
                                                      << "40/70/1 40/0/1 40/70/0 40/0/0";
    QTest::newRow("layered, transposed") << "s2/60 t12 p48/90 r48"
                                         << "0:60:90 17:60:90 0:60:-1 17:60:-1"
                                         << "60/90/0 60/90/1 60/0/0 60/0/1";
    QTest::newRow("fixed touch") << "k3/64 p60/120 r60"
                                 << "0:60:64 0:60:-1"
                                 << "60/64/0 60/0/0";
    QTest::newRow("hard touch") << "k2/0 p60/64 r60"
                                << "0:60:40 0:60:-1"
                                << "60/40/0 60/0/0";
    QTest::newRow("pads, fixed touch") << "d3/50 h0/120"
                                       << "9:PAD:50"
                                       << "";
}

void LivePathTest::playingSetupShapesWhatSounds()
{
    QFETCH(QString, actions);
    QFETCH(QString, calls);
    QFETCH(QString, kept);
    Fixture f;
    QVERIFY2(f.start(), qPrintable(f.instrument->engine()->message()));
    kal::instrument::PlayingSetup *setup = f.instrument->setup();
    g_count = 0;
    for (const QString &action : actions.split(QLatin1Char(' '))) {
        const QStringList n = action.mid(1).split(QLatin1Char('/'));
        const int a = n.value(0).toInt(), b = n.value(1).toInt();
        switch (action.at(0).toLatin1()) {
        case 'p':
            f.miniLab.pressKey(a, b);
            break;
        case 'r':
            f.miniLab.releaseKey(a);
            break;
        case 'h':
            f.miniLab.hitPad(a, b);
            break;
        case 't':
            setup->setTranspose(a);
            break;
        case 's':
            setup->setSplit(kal::instrument::KeySplit(a));
            setup->setSplitKey(b);
            break;
        case 'k':
        case 'd':
            setup->setTouch(action.at(0) == QLatin1Char('d'),
                            {kal::instrument::TouchCurve(a), b, 32, 127});
            break;
        }
        f.miniLab.waitIdle();
        f.system->waitDelivered();
    }
    QStringList played;
    for (const Call &call : ::calls()) {
        if (call.key >= 0)
            played << QStringLiteral("%1:%2:%3").arg(call.channel).arg(call.key).arg(call.value);
    }
    QCOMPARE(
        played.join(QLatin1Char(' ')),
        QString(calls).replace(QStringLiteral("PAD"), QString::number(kal::audio::padDrumNote(0))));
    f.settle();
    QStringList keys;
    for (const PlayedEvent &e : f.instrument->recording(false)) {
        if (e.kind == PlayedEvent::Key)
            keys << QStringLiteral("%1/%2/%3").arg(e.number).arg(e.velocity).arg(e.value);
    }
    QCOMPARE(keys.join(QLatin1Char(' ')), kept);
}

QTEST_GUILESS_MAIN(LivePathTest)
#include "tst_livepath.moc"
