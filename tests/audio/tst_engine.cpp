/*
 * Tests the audio engine against a PulseAudio server and its null sink. It covers finding a bank
 * among candidate paths, and keeping levels in settings and applying them as MIDI controllers on
 * the live and looper channels. It also covers choosing sounds and kits, notes reaching voices and
 * the sink's monitor, and the states the engine takes when the bank is bad or absent or the sound
 * server goes away and returns. Helpers read fluidsynth's own state (controllers, programs, held
 * voices) and measure recorded audio. init clears the settings and the bank variable before each
 * test, so every test starts from defaults.
 */
#include "audio/ControlMap.h"
#include "audio/Engine.h"
#include "StartedEngine.h"
#include "audio/Synth.h"

#include "BuildConfig.h"
#include "PulseHelpers.h"
#include "SoundFontWriter.h"

#include "tests/support/TestSettings.h"

#include <fluidsynth.h>

#include <QtTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <thread>

using kal::audio::Engine;
using kal::test::PulseServer;

namespace {

// The engine's message when output stops under it, compared word for word once the server is
// stopped.
const char *const g_stopText =
    "The sound output stopped (device unplugged or taken by another program)";
using kal::test::g_timgm;

// Everything the engine signals, in order, as short words.
struct SignalLog {
    QStringList events;

    explicit SignalLog(Engine &engine)
    {
        // State names come from the enum's meta data, so the log reads state:Ready; levels stay
        // numeric, as level:index:value.
        QObject::connect(&engine, &Engine::stateChanged, [this](Engine::State s) {
            events << QStringLiteral("state:")
                          + QLatin1String(QMetaEnum::fromType<Engine::State>().valueToKey(s));
        });
        QObject::connect(&engine, &Engine::soundsLoaded,
                         [this] { events << QStringLiteral("loaded"); });
        QObject::connect(&engine, &Engine::soundChanged,
                         [this](int i) { events << QStringLiteral("sound:%1").arg(i); });
        QObject::connect(&engine, &Engine::kitChanged,
                         [this](int i) { events << QStringLiteral("kit:%1").arg(i); });
        QObject::connect(&engine, &Engine::levelChanged, [this](Engine::Level l, int v) {
            events << QStringLiteral("level:%1:%2").arg(int(l)).arg(v);
        });
    }
    int count(const QString &event) const { return int(events.count(event)); }
};

// Reads one controller straight from fluidsynth; the value starts at -1, outside the MIDI range 0
// to 127.
int cc(const Engine &engine, int channel, int controller)
{
    int value = -1;
    fluid_synth_get_cc(engine.synthesizer()->fluidSynth(), channel, controller, &value);
    return value;
}

QString program(const Engine &engine, int channel)
{
    int sfont = -1, bank = -1, preset = -1;
    fluid_synth_get_program(engine.synthesizer()->fluidSynth(), channel, &sfont, &bank, &preset);
    return QStringLiteral("%1/%2").arg(bank).arg(preset);
}

// Counts voices on the given channel and key that are still on, so a held key counts one and a
// released key none.
int keyVoices(const Engine &engine, int channel, int key)
{
    // Zeroed so the loop stops at the first empty slot after the voices fluidsynth fills in; -1
    // asks for voices of any id.
    fluid_voice_t *voices[256] = {};
    fluid_synth_get_voicelist(engine.synthesizer()->fluidSynth(), voices, 256, -1);
    int held = 0;
    for (fluid_voice_t *v : voices) {
        if (!v)
            break;
        if (fluid_voice_is_on(v) && fluid_voice_get_channel(v) == channel
            && fluid_voice_get_actual_key(v) == key)
            ++held;
    }
    return held;
}

// Magnitudes of a Hann-windowed stretch of samples, bin k at k x rate / size.
std::vector<double> spectrum(const std::vector<float> &samples, size_t from, size_t size)
{
    // A plain discrete Fourier transform, size × size steps per call; bin 0, the constant part, is
    // left at 0.
    std::vector<double> magnitudes(size / 2);
    for (size_t k = 1; k < size / 2; ++k) {
        double re = 0, im = 0;
        for (size_t n = 0; n < size; ++n) {
            // Hann weight, 0 at the stretch's start and 1 at its middle, so the cut edges add
            // little spurious brightness.
            const double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(n) / double(size));
            const double x = double(samples[from + n]) * w;
            re += x * std::cos(2 * M_PI * double(k * n) / double(size));
            im -= x * std::sin(2 * M_PI * double(k * n) / double(size));
        }
        magnitudes[k] = std::hypot(re, im);
    }
    return magnitudes;
}

// The spectral centroid in Hz of a stretch at 48 kHz: where the sound's brightness sits.
double centroid(const std::vector<float> &samples)
{
    constexpr size_t size = 2048;
    double weighted = 0, total = 0;
    // Adds up back-to-back blocks of 2048 samples; a trailing part shorter than a block is
    // ignored, and a stretch shorter than one block gives 0.
    for (size_t from = 0; from + size <= samples.size(); from += size) {
        const std::vector<double> m = spectrum(samples, from, size);
        for (size_t k = 1; k < m.size(); ++k) {
            // Bin k lies at k × 48000 / 2048 Hz, about 23.4 Hz apart: bin 10 is near 234 Hz.
            weighted += double(k) * 48000.0 / double(size) * m[k];
            total += m[k];
        }
    }
    return total > 0 ? weighted / total : 0;
}

double rms(const std::vector<float> &samples, size_t from, size_t to)
{
    double sum = 0;
    // to is clamped to the samples' size, and an empty range gives 0 instead of dividing by zero.
    to = std::min(to, samples.size());
    for (size_t i = from; i < to; ++i)
        sum += double(samples[i]) * double(samples[i]);
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

} // namespace

class TestEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_mixed;

    QString file(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        // Test mode moves standard locations into test folders, away from the user's own.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        kal::test::useSettingsFolder(m_dir.filePath("settings"));
        m_mixed = file("mixed.sf2");
        const QByteArray mixed = kal::test::soundFont(kal::test::mixedPresets());
        QVERIFY(kal::test::writeFile(m_mixed, mixed));
        QVERIFY(kal::test::writeFile(file("drums.sf2"),
                                     kal::test::soundFont(kal::test::drumPresets())));
        QVERIFY(kal::test::writeFile(file("empty.sf2"), kal::test::soundFont({})));
        QVERIFY(kal::test::writeFile(file("truncated.sf2"), mixed.left(mixed.size() / 3)));
        QVERIFY(kal::test::writeFile(file("text.sf2"), "no bank here"));
        // Stops here unless the settings file lies in the temporary folder, since init clears
        // whatever settings file is in use.
        QVERIFY(QSettings().fileName().startsWith(m_dir.path()));
    }

    void init()
    {
        QSettings().clear();
        qunsetenv("KALIMBROSIA_SOUNDS");
    }

    void findBank_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("found");
        // GeneralUser-GS.sf2 is taken ahead of any other name in the folder.
        QTest::newRow("preferred name wins")
            << QStringList{"b.sf2", "A.SF2", "GeneralUser-GS.sf2"} << "GeneralUser-GS.sf2";
        // Names compare with upper-case letters before lower-case ones, so A.SF2 comes before
        // b.sf2.
        QTest::newRow("upper case sorts first") << QStringList{"b.sf2", "A.SF2"} << "A.SF2";
        // Only an extension written all in lower or all in upper case counts, so x.Sf2 and
        // notes.txt are passed over.
        QTest::newRow("other extensions ignored")
            << QStringList{"x.Sf2", "notes.txt", "c.sf2"} << "c.sf2";
        QTest::newRow("nothing usable") << QStringList{"x.Sf2", "readme"} << QString();
        // A folder whose name ends in .sf2 is not taken as a bank.
        QTest::newRow("folder named like a bank") << QStringList{"a.sf2/", "b.sf2"} << "b.sf2";
    }

    void findBank()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        QTemporaryDir dir;
        for (const QString &name : files) {
            if (name.endsWith('/'))
                QVERIFY(QDir(dir.path()).mkdir(name.chopped(1)));
            else
                QVERIFY(kal::test::writeFile(dir.filePath(name), "x"));
        }
        const QString missing = dir.filePath("missing");
        // The nonexistent path goes first: a candidate that does not exist is skipped, not an
        // error.
        const QString result = Engine::findBank({missing, dir.path()});
        QCOMPARE(result, found.isEmpty() ? QString() : dir.filePath(found));
    }

    void findBankTakesFilesAndCleansPaths()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QVERIFY(kal::test::writeFile(dir.filePath("bank.sf2"), "x"));
        QVERIFY(kal::test::writeFile(dir.filePath("sub/other.sf2"), "x"));
        // A candidate may name a bank file directly, winning over the folder after it, and the
        // result comes back with the doubled slash, . and .. removed.
        QCOMPARE(Engine::findBank({dir.path() + "//./sub/../bank.sf2", dir.filePath("sub")}),
                 dir.filePath("bank.sf2"));
        // A folder written with .. and a trailing slash is searched like the plain folder.
        QCOMPARE(Engine::findBank({dir.path() + "/sub/../sub/"}), dir.filePath("sub/other.sf2"));
        QCOMPARE(Engine::findBank({}), QString());
    }

    void bankCandidates()
    {
        const QString app = QCoreApplication::applicationDirPath();
        // The installed data folder follows the build's prefix; the distribution's stays.
        QStringList installed = {QString::fromUtf8(kal::build::g_dataDir) + "/sounds"};
        // The distribution folder is added only when it differs from the build's, so it never
        // appears twice.
        if (installed.first() != "/usr/share/kalimbrosia/sounds")
            installed << "/usr/share/kalimbrosia/sounds";
        // Folders beside the executable come first, then the installed data folders, then fixed
        // system bank files.
        const QStringList fixed = QStringList{app + "/sounds", app + "/../share/kalimbrosia/sounds",
                                              app + "/../Resources/sounds"}
                                  + installed
                                  + QStringList{"/usr/share/soundfonts/default.sf2",
                                                "/usr/share/soundfonts/FluidR3_GM.sf2",
                                                "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                                "/usr/share/sounds/sf2/default-GM.sf2"};
        QCOMPARE(Engine::bankCandidates(), fixed);
        // A variable that is set but empty counts as unset.
        qputenv("KALIMBROSIA_SOUNDS", "");
        QCOMPARE(Engine::bankCandidates(), fixed);
        qputenv("KALIMBROSIA_SOUNDS", QFile::encodeName(m_dir.path()));
        // A non-empty variable goes ahead of every fixed candidate.
        QCOMPARE(Engine::bankCandidates(), QStringList{m_dir.path()} + fixed);
        // The folder holds several banks; the upper-case-first name order picks drums.sf2.
        QCOMPARE(Engine::findBank(), file("drums.sf2"));
    }

    void compiledAudioSystems()
    {
        QCOMPARE(Engine::compiledAudioSystems(), (QStringList{"PulseAudio", "ALSA"}));
    }

    void idleEngine()
    {
        // Constructed but never started: Off, with no synthesizer, no sounds and a sample rate of
        // 0.
        Engine engine;
        SignalLog log(engine);
        QCOMPARE(engine.state(), Engine::Off);
        QCOMPARE(engine.audioReport(), QStringLiteral("Audio: not running (-)"));
        QVERIFY(engine.sounds().empty());
        QVERIFY(engine.drumKits().empty());
        QCOMPARE(engine.currentSound(), -1);
        QCOMPARE(engine.currentKit(), -1);
        QCOMPARE(engine.sampleRate(), 0u);
        QCOMPARE(engine.latencyMs(), 0.0);
        QVERIFY(engine.deviceName().isEmpty());
        QVERIFY(engine.apiName().isEmpty());
        QVERIFY(!engine.synthesizer());
        // Without a synthesizer every playing and choosing call does nothing and signals nothing.
        engine.keyNote(60, 100);
        engine.pad(0, 100);
        engine.pitchBend(100);
        engine.control(64, 127);
        engine.allNotesOff();
        engine.selectSound(0);
        engine.step(1);
        engine.nextCategory();
        engine.selectKit(0);
        QCOMPARE(log.events, QStringList());
        // Levels work before start: the change is signalled and saved at once, Chorus being level
        // 2.
        engine.setLevel(Engine::Chorus, 20);
        QCOMPARE(log.events, QStringList{"level:2:20"});
        QCOMPARE(QSettings().value("sound/chorus").toInt(), 20);
    }

    // Changes are kept in memory for a moment; they must still reach the file, at the
    // latest when the engine goes.
    void levelsReachTheFile()
    {
        // fileHas reads the settings file from disk, so it sees only what has been written, not
        // what QSettings still holds in memory.
        const QString file = QSettings().fileName();
        const auto fileHas = [&file](const QByteArray &line) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) && f.readAll().contains(line);
        };
        {
            Engine engine;
            engine.setLevel(Engine::Reverb, 77);
            // While the engine lives, the reverb change reaches the file by itself within five
            // seconds.
            QTRY_VERIFY_WITH_TIMEOUT(fileHas("reverb=77"), 5000);
            engine.setLevel(Engine::Chorus, 55);
        }
        // The chorus change, made just before the engine is destroyed, is on disk right
        // afterwards.
        QVERIFY(fileHas("chorus=55"));
    }

    void levelsOnFirstRun()
    {
        Engine engine;
        // Defaults in enum order from Master to KeysPan: master 90, reverb 40, chorus 0, then 100
        // twice, and keys pan 64.
        const int expected[] = {90, 40, 0, 100, 100, 64};
        for (int level = Engine::Master; level <= Engine::KeysPan; ++level)
            QCOMPARE(engine.level(Engine::Level(level)), expected[level]);
    }

    void storedLevels_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("restored");
        // Stored values are clamped into 0 to 127 when read: 200 gives 127, -5 gives 0.
        QTest::newRow("too high") << "sound/master" << QVariant(200) << int(Engine::Master) << 127;
        QTest::newRow("negative") << "sound/reverb" << QVariant(-5) << int(Engine::Reverb) << 0;
        // A value that is not a number reads as 0.
        QTest::newRow("not a number")
            << "sound/keysPan" << QVariant("loud") << int(Engine::KeysPan) << 0;
        QTest::newRow("in range") << "sound/drums" << QVariant(33) << int(Engine::Drums) << 33;
        QTest::newRow("keys volume")
            << "sound/keysVolume" << QVariant(12) << int(Engine::KeysVolume) << 12;
        QTest::newRow("chorus") << "sound/chorus" << QVariant(127) << int(Engine::Chorus) << 127;
    }

    void storedLevels()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(int, level);
        QFETCH(int, restored);
        // Written before the engine exists, and the engine's level reads it straight after
        // construction.
        QSettings().setValue(key, stored);
        Engine engine;
        QCOMPARE(engine.level(Engine::Level(level)), restored);
    }

    void startsAndApplies()
    {
        qputenv("KALIMBROSIA_SOUNDS", QFile::encodeName(m_mixed));
        Engine engine;
        SignalLog log(engine);
        engine.start();
        QCOMPARE(engine.state(), Engine::Ready);
        QVERIFY(engine.message().isEmpty());
        // Start signals the load, then the first sound and the first kit, and Ready last.
        QCOMPARE(log.events, (QStringList{"loaded", "sound:0", "kit:0", "state:Ready"}));
        QCOMPARE(engine.bankPath(), m_mixed);
        QCOMPARE(engine.apiName(), QStringLiteral("PulseAudio"));
        QCOMPARE(engine.deviceName(), QStringLiteral("Null Output"));
        QCOMPARE(engine.sampleRate(), 48000u);
        // Two buffers of 256 frames at 48000 Hz: 512 / 48000 s, about 10.7 ms.
        QCOMPARE(engine.latencyMs(), 256.0 * 2 * 1000 / 48000);
        QCOMPARE(engine.sounds().size(), size_t(8));
        QCOMPARE(engine.drumKits().size(), size_t(2));
        // Sound 0 plays 0/0 on channel 0, and kit 0 plays 128/0 on drum channel 9.
        QCOMPARE(program(engine, 0), QStringLiteral("0/0"));
        QCOMPARE(program(engine, 9), QStringLiteral("128/0"));
        // Levels become controllers: reverb 40 on 91 for keys and drums, chorus 0 on 93, volume
        // 100 on 7 for both, pan 64 on 10.
        QCOMPARE(cc(engine, 0, 91), 40);
        QCOMPARE(cc(engine, 9, 91), 40);
        QCOMPARE(cc(engine, 0, 93), 0);
        QCOMPARE(cc(engine, 9, 7), 100);
        QCOMPARE(cc(engine, 0, 7), 100);
        QCOMPARE(cc(engine, 0, 10), 64);
        // Master 90 of 127 scaled to a top gain of 0.9: 90 × 0.9 / 127 ≈ 0.638.
        QCOMPARE(engine.synthesizer()->gain(), 90.0f * 0.9f / 127.0f);
        QCOMPARE(engine.synthesizer()->sampleRate(), 48000.0);
        // Applying the levels at start writes nothing.
        QVERIFY(!QSettings().contains("sound/master"));
    }

    void restoresSelection_data()
    {
        QTest::addColumn<QVariantList>("stored"); // bank, program, kitBank, kitProgram
        QTest::addColumn<int>("sound");
        QTest::addColumn<int>("kit");
        // 8/0 and 128/16 are the mixed bank's sound 1 and kit 1.
        QTest::newRow("stored pair") << QVariantList{8, 0, 128, 16} << 1 << 1;
        // 127/24 is matched as a whole pair and gives sound 5; 128/0 gives kit 0.
        QTest::newRow("same program, other bank") << QVariantList{127, 24, 128, 0} << 5 << 0;
        // Pairs the bank does not hold fall back to the first sound and the first kit.
        QTest::newRow("unknown pair falls to 0") << QVariantList{3, 3, 129, 5} << 0 << 0;
    }

    void restoresSelection()
    {
        QFETCH(QVariantList, stored);
        QFETCH(int, sound);
        QFETCH(int, kit);
        {
            QSettings s;
            s.setValue("sound/bank", stored[0]);
            s.setValue("sound/program", stored[1]);
            s.setValue("sound/kitBank", stored[2]);
            s.setValue("sound/kitProgram", stored[3]);
        }
        auto engine = kal::test::startedEngine(m_mixed);
        QCOMPARE(engine->state(), Engine::Ready);
        QCOMPARE(engine->currentSound(), sound);
        QCOMPARE(engine->currentKit(), kit);
    }

    void drumsOnlyBank()
    {
        auto engine = kal::test::startedEngine(file("drums.sf2"));
        QCOMPARE(engine->state(), Engine::Ready);
        // The drums-only bank has no melodic sound, so the current sound is -1 while its first kit
        // is chosen.
        QCOMPARE(engine->currentSound(), -1);
        QCOMPARE(engine->currentKit(), 0);
        SignalLog log(*engine);
        // With no sounds, stepping, jumping a category and selecting change nothing and signal
        // nothing.
        engine->step(1);
        engine->nextCategory();
        engine->selectSound(0);
        QCOMPARE(log.events, QStringList());
    }

    void choosing()
    {
        auto engine = kal::test::startedEngine(m_mixed);
        QCOMPARE(engine->state(), Engine::Ready);
        SignalLog log(*engine);
        const int n = int(engine->sounds().size());

        // All out of range or empty: -1 and n are no sound, step(0) moves nowhere, and kit 2 does
        // not exist among two kits.
        engine->selectSound(-1);
        engine->selectSound(n);
        engine->step(0);
        engine->selectKit(2);
        QCOMPARE(log.events, QStringList());

        // Steps wrap around the eight sounds: -1 from 0 gives 7.
        engine->step(-1);
        QCOMPARE(engine->currentSound(), n - 1);
        // nextCategory jumps further than one step: from 7 to 0 here, from 1 to 3 below.
        engine->nextCategory();
        QCOMPARE(engine->currentSound(), 0);
        // step(9) from 0 wraps once: 9 mod 8 gives 1.
        engine->step(n + 1);
        QCOMPARE(engine->currentSound(), 1);
        engine->nextCategory();
        QCOMPARE(engine->currentSound(), 3);
        // step(-17) from 3: 3 − 17 = −14, which wraps to 2 on eight sounds.
        engine->step(-2 * n - 1);
        QCOMPARE(engine->currentSound(), 2);
        QCOMPARE(log.events, (QStringList{"sound:7", "sound:0", "sound:1", "sound:3", "sound:2"}));
        QCOMPARE(program(*engine, 0), QStringLiteral("0/1"));
        // Each selection is saved at once as its bank and program, not as its index.
        QSettings settings;
        QCOMPARE(settings.value("sound/bank").toInt(), 0);
        QCOMPARE(settings.value("sound/program").toInt(), 1);

        engine->selectSound(5);
        QCOMPARE(program(*engine, 0), QStringLiteral("127/24"));
        QCOMPARE(settings.value("sound/bank").toInt(), 127);
        QCOMPARE(settings.value("sound/program").toInt(), 24);

        // A kit choice is saved the same way, as kitBank and kitProgram.
        engine->selectKit(1);
        QCOMPARE(log.events.last(), QStringLiteral("kit:1"));
        QCOMPARE(program(*engine, 9), QStringLiteral("128/16"));
        QCOMPARE(settings.value("sound/kitBank").toInt(), 128);
        QCOMPARE(settings.value("sound/kitProgram").toInt(), 16);
    }

    void levels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("controller");
        QTest::addColumn<QList<int>>("channels");
        // Reverb drives controller 91 on both keys and drums; every other level reaches just one
        // of channels 0 and 9.
        QTest::newRow("reverb") << int(Engine::Reverb) << "reverb" << 91 << QList<int>{0, 9};
        QTest::newRow("chorus") << int(Engine::Chorus) << "chorus" << 93 << QList<int>{0};
        QTest::newRow("drums") << int(Engine::Drums) << "drums" << 7 << QList<int>{9};
        QTest::newRow("keys volume")
            << int(Engine::KeysVolume) << "keysVolume" << 7 << QList<int>{0};
        QTest::newRow("keys pan") << int(Engine::KeysPan) << "keysPan" << 10 << QList<int>{0};
        QTest::newRow("cutoff") << int(Engine::Cutoff) << "cutoff" << 74 << QList<int>{0};
        QTest::newRow("resonance") << int(Engine::Resonance) << "resonance" << 71 << QList<int>{0};
        QTest::newRow("attack") << int(Engine::Attack) << "attack" << 73 << QList<int>{0};
        QTest::newRow("release") << int(Engine::Release) << "release" << 72 << QList<int>{0};
    }

    // The keys' sends are the fader's level trimmed by their knob; the drums' is the fader's.
    void sendsAreTrimmedByTheKeysKnobs_data()
    {
        QTest::addColumn<int>("fader");
        QTest::addColumn<int>("knob");
        QTest::addColumn<int>("faderValue");
        QTest::addColumn<int>("knobValue");
        QTest::addColumn<int>("controller");
        QTest::addColumn<int>("keysSent");
        QTest::newRow("reverb, knob whole")
            << int(Engine::Reverb) << int(Engine::KeysReverb) << 100 << 127 << 91 << 100;
        // Keys get fader × knob / 127 in whole numbers: 100 × 64 / 127 ≈ 50.4 gives 50, and 127 ×
        // 64 / 127 gives 64.
        QTest::newRow("reverb, knob half")
            << int(Engine::Reverb) << int(Engine::KeysReverb) << 100 << 64 << 91 << 50;
        QTest::newRow("reverb, knob shut")
            << int(Engine::Reverb) << int(Engine::KeysReverb) << 127 << 0 << 91 << 0;
        QTest::newRow("chorus, knob half")
            << int(Engine::Chorus) << int(Engine::KeysChorus) << 127 << 64 << 93 << 64;
    }

    void sendsAreTrimmedByTheKeysKnobs()
    {
        QFETCH(int, fader);
        QFETCH(int, knob);
        QFETCH(int, faderValue);
        QFETCH(int, knobValue);
        QFETCH(int, controller);
        QFETCH(int, keysSent);
        auto engine = kal::test::startedEngine(m_mixed);
        QCOMPARE(engine->state(), Engine::Ready);
        // Either order ends in the same sends.
        for (bool knobFirst : {true, false}) {
            // Both set to 1 first, so each pass starts from the same state and the last two calls
            // change something.
            engine->setLevel(Engine::Level(fader), 1);
            engine->setLevel(Engine::Level(knob), 1);
            engine->setLevel(Engine::Level(knobFirst ? knob : fader),
                             knobFirst ? knobValue : faderValue);
            engine->setLevel(Engine::Level(knobFirst ? fader : knob),
                             knobFirst ? faderValue : knobValue);
            QCOMPARE(cc(*engine, 0, controller), keysSent);
            // The first looper keys channel gets the same trimmed send as the live keys.
            QCOMPARE(cc(*engine, kal::audio::controls::g_loopChannels[0].keys, controller),
                     keysSent);
            // Only reverb reaches the drums, at the fader's level, untrimmed.
            if (fader == Engine::Reverb)
                QCOMPARE(cc(*engine, 9, controller), faderValue);
        }
    }

    void levels()
    {
        QFETCH(int, level);
        QFETCH(QString, key);
        QFETCH(int, controller);
        QFETCH(QList<int>, channels);
        auto engine = kal::test::startedEngine(m_mixed);
        QCOMPARE(engine->state(), Engine::Ready);
        SignalLog log(*engine);
        // 200 is clamped to 127 before it is stored, signalled and sent.
        engine->setLevel(Engine::Level(level), 200);
        QCOMPARE(engine->level(Engine::Level(level)), 127);
        QCOMPARE(log.events, QStringList{QStringLiteral("level:%1:127").arg(level)});
        QCOMPARE(QSettings().value("sound/" + key).toInt(), 127);
        for (int channel : channels)
            QCOMPARE(cc(*engine, channel, controller), 127);
        // The looper's channels follow the live ones they stand beside; the others stay.
        for (const kal::audio::controls::LoopChannels &loop :
             kal::audio::controls::g_loopChannels) {
            // A looper keys channel follows the level exactly when channel 0 does, a looper drums
            // channel exactly when channel 9 does.
            QCOMPARE(cc(*engine, loop.keys, controller) == 127, channels.contains(0));
            QCOMPARE(cc(*engine, loop.drums, controller) == 127, channels.contains(9));
        }
        // A live channel this level does not drive keeps a value other than 127.
        for (int live : {0, 9}) {
            if (!channels.contains(live))
                QVERIFY(cc(*engine, live, controller) != 127);
        }

        // Setting the value it already has signals nothing.
        engine->setLevel(Engine::Level(level), 127);
        QCOMPARE(log.events.size(), 1);
        // -3 clamps to 0, which then reaches the first driven channel.
        engine->setLevel(Engine::Level(level), -3);
        QCOMPARE(log.events.last(), QStringLiteral("level:%1:0").arg(level));
        QCOMPARE(cc(*engine, channels.first(), controller), 0);
    }

    void masterLevel()
    {
        auto engine = kal::test::startedEngine(m_mixed);
        SignalLog log(*engine);
        // 90 is the default, so setting it again is neither signalled nor saved.
        engine->setLevel(Engine::Master, 90);
        QCOMPARE(log.events, QStringList());
        QVERIFY(!QSettings().contains("sound/master"));
        engine->setLevel(Engine::Master, 127);
        // At 127 the gain reaches its top of 0.9; at 0 the output is silent.
        QCOMPARE(engine->synthesizer()->gain(), 0.9f);
        QCOMPARE(log.events, QStringList{"level:0:127"});
        engine->setLevel(Engine::Master, 0);
        QCOMPARE(engine->synthesizer()->gain(), 0.0f);
        // Indexes outside 0 to LevelCount − 1 are ignored, so no event is added.
        engine->setLevel(Engine::Level(Engine::LevelCount), 50);
        engine->setLevel(Engine::Level(-1), 50);
        QCOMPARE(log.events.size(), 2);
    }

    void playing()
    {
        auto engine = kal::test::startedEngine(m_mixed);
        QCOMPARE(engine->state(), Engine::Ready);
        engine->keyNote(60, 100);
        QCOMPARE(keyVoices(*engine, 0, 60), 1);
        engine->keyNote(60, 0);
        QCOMPARE(keyVoices(*engine, 0, 60), 0);

        // Pad 3 plays key 46 and pad 16 plays key 52, both on drum channel 9.
        engine->pad(3, 90);
        QCOMPARE(keyVoices(*engine, 9, 46), 1);
        engine->pad(3, 0);
        QCOMPARE(keyVoices(*engine, 9, 46), 0);
        engine->pad(16, 90);
        QCOMPARE(keyVoices(*engine, 9, 52), 1);

        // Controllers 7, 10 and 91 are dropped here: they stay at the engine's levels of 100, 64
        // and 40.
        engine->control(7, 10);
        engine->control(10, 0);
        engine->control(91, 0);
        QCOMPARE(cc(*engine, 0, 7), 100);
        QCOMPARE(cc(*engine, 0, 10), 64);
        QCOMPARE(cc(*engine, 0, 91), 40);
        // Other controllers, such as 1, pass through to the keys channel.
        engine->control(1, 50);
        QCOMPARE(cc(*engine, 0, 1), 50);
        // Sustain goes to the keys only; the drum channel keeps 0.
        engine->control(64, 127);
        QCOMPARE(cc(*engine, 0, 64), 127);
        QCOMPARE(cc(*engine, 9, 64), 0);

        // The bend is an offset from the centre 8192: −100 gives 8092.
        engine->pitchBend(-100);
        int bend = -1;
        fluid_synth_get_pitch_bend(engine->synthesizer()->fluidSynth(), 0, &bend);
        QCOMPARE(bend, 8092);

        // allNotesOff also lets go of the sustain pedal.
        engine->allNotesOff();
        QCOMPARE(cc(*engine, 0, 64), 0);
    }

    // Proof of sound: the null sink's monitor hears a note and nothing else.
    void soundReachesTheSink()
    {
        QVERIFY(QFile::exists(g_timgm));
        auto engine = kal::test::startedEngine(g_timgm);
        QCOMPARE(engine->state(), Engine::Ready);
        // Before any note the monitor's peak over 300 ms must lie between 0 and 1e-4.
        const float quiet = kal::test::monitorPeak(300);
        QVERIFY2(quiet >= 0 && quiet < 1e-4f, qPrintable(QString::number(double(quiet))));
        // A full-velocity key 60 must peak above 0.05 and stay under full scale.
        engine->keyNote(60, 127);
        const float loud = kal::test::monitorPeak(400);
        engine->keyNote(60, 0);
        QVERIFY2(loud > 0.05f, qPrintable(QString::number(double(loud))));
        QVERIFY(loud < 1.0f);

        // The latency of 10.7 ms is two 256-frame buffers at 48 kHz; the groups capture the buffer
        // count, the longest render, the longest gap and the priority.
        const QRegularExpression format(QStringLiteral(
            R"(^Audio: PulseAudio, "Null Output", 48000 Hz, latency 10\.7 ms; (\d+) buffers \(last 256 frames\), )"
            R"(longest render (\d+\.\d\d) ms, longest gap (\d+\.\d) ms, (real-time priority \d+|normal priority)$)"));
        const QRegularExpressionMatch match = format.match(engine->audioReport());
        QVERIFY2(match.hasMatch(), qPrintable(engine->audioReport()));
        // Over 100 buffers shows the output has been running, and a longest gap above 0 shows gaps
        // were measured.
        QVERIFY(match.captured(1).toInt() > 100);
        QVERIFY(match.captured(3).toDouble() > 0);
    }

    // The keys' sound controllers shape the sound with the test bank, heard on the monitor: a
    // sustained sawtooth darkens as the cutoff falls, swells with a long attack and rings on
    // with a long release.
    void soundControllersChangeWhatIsHeard()
    {
        QVERIFY(QFile::exists(g_timgm));
        auto engine = kal::test::startedEngine(g_timgm);
        QCOMPARE(engine->state(), Engine::Ready);
        // The sustained sawtooth used throughout is the preset at 0/81.
        const auto saw = std::find_if(
            engine->sounds().begin(), engine->sounds().end(),
            [](const kal::audio::Sound &s) { return s.bank == 0 && s.program == 81; });
        QVERIFY(saw != engine->sounds().end());
        engine->selectSound(int(saw - engine->sounds().begin()));
        // Reverb off, so no tail from one step spills into the next step's measured stretch.
        engine->setLevel(Engine::Reverb, 0);
        // One recording from here on, cut afterwards at the moments things were done: the
        // monitor keeps what played while the test was busy.
        kal::test::MonitorRecorder recorder;
        QVERIFY(recorder.isOpen());
        QElapsedTimer clock;
        clock.start();
        // Milliseconds since the clock started, turned into a sample index at 48 samples per
        // millisecond; the cuts below assume the recording began with the clock.
        const auto now = [&] { return size_t(clock.elapsed()) * 48; };
        const auto wait = [](int ms) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        };
        // Silences everything, sets one level, presses key 48, and returns the sample index of the
        // press.
        const auto note = [&](int level, int value) {
            engine->synthesizer()->allSoundsOff();
            engine->setLevel(Engine::Level(level), value);
            engine->keyNote(48, 100);
            return now();
        };

        // A held note under three cutoffs: [200, 500] ms after each change.
        std::array<size_t, 3> cutoffAt{};
        const std::array<int, 3> cutoffs{127, 64, 0};
        // One note held through all three cutoffs; each change gets 500 ms, of which [200, 500] is
        // measured.
        note(Engine::Cutoff, cutoffs[0]);
        for (size_t i = 0; i < cutoffs.size(); ++i) {
            engine->setLevel(Engine::Cutoff, cutoffs[i]);
            cutoffAt[i] = now();
            wait(500);
        }
        // Cutoff back to 64, so the later steps are not muffled.
        engine->setLevel(Engine::Cutoff, 64);
        // The release: what is left [200, 600] ms after the key goes up.
        std::array<size_t, 2> releasedAt{};
        for (size_t i = 0; i < 2; ++i) {
            // Release 0 first, then 127; each note is held 300 ms and its tail gets 700 ms.
            note(Engine::Release, i ? 127 : 0);
            wait(300);
            engine->keyNote(48, 0);
            releasedAt[i] = now();
            wait(700);
        }
        engine->setLevel(Engine::Release, 64);
        // The attack: the note's first 100 ms against [400, 500] ms, from where it is first
        // heard after a silence (the monitor hears it a little after it was played).
        std::array<size_t, 2> pressedAt{};
        for (size_t i = 0; i < 2; ++i) {
            // 300 ms of silence before each press, so the onset search below starts from quiet.
            engine->synthesizer()->allSoundsOff();
            wait(300);
            pressedAt[i] = note(Engine::Attack, i ? 127 : 0);
            wait(600);
            engine->keyNote(48, 0);
        }
        engine->synthesizer()->allSoundsOff();
        // Asks for the whole elapsed time plus 200 ms, so the last stretch measured falls inside
        // the recording.
        const std::vector<float> heard = recorder.record(int(clock.elapsed()) + 200);
        QVERIFY(heard.size() > pressedAt[1] + 48 * 700);
        const auto stretch = [&](size_t at, int fromMs, int toMs) {
            return std::vector<float>(heard.begin() + long(at + size_t(48 * fromMs)),
                                      heard.begin() + long(at + size_t(48 * toMs)));
        };

        std::array<double, 3> centroids{};
        for (size_t i = 0; i < 3; ++i)
            centroids[i] = centroid(stretch(cutoffAt[i], 200, 500));
        qInfo("centroid at cutoff 127 / 64 / 0: %.0f / %.0f / %.0f Hz", centroids[0], centroids[1],
              centroids[2]);
        // Cutoff 0 must bring the centroid below 60 % of that at 64, and 64 must not be brighter
        // than 110 % of that at 127.
        QVERIFY2(
            centroids[2] < 0.6 * centroids[1] && centroids[1] < 1.1 * centroids[0],
            qPrintable(
                QStringLiteral("%1 %2 %3").arg(centroids[0]).arg(centroids[1]).arg(centroids[2])));

        std::array<double, 2> tails{};
        for (size_t i = 0; i < 2; ++i) {
            const std::vector<float> tail = stretch(releasedAt[i], 200, 600);
            tails[i] = rms(tail, 0, tail.size());
        }
        qInfo("rms [200, 600] ms after the key goes up, release 0 / 127: %.5f / %.5f", tails[0],
              tails[1]);
        // With release 127 the tail must be audible, above 0.005 rms, and over ten times the tail
        // with release 0.
        QVERIFY2(tails[1] > 0.005 && tails[1] > 10 * tails[0],
                 qPrintable(QStringLiteral("%1 %2").arg(tails[0]).arg(tails[1])));

        std::array<double, 2> swells{};
        for (size_t i = 0; i < 2; ++i) {
            // The press index moves to the first sample above 1e-4 after it, because the monitor
            // hears the note a little late.
            const auto onset = std::find_if(heard.begin() + long(pressedAt[i]), heard.end(),
                                            [](float x) { return std::fabs(x) > 1e-4f; });
            pressedAt[i] = size_t(onset - heard.begin());
            const std::vector<float> first = stretch(pressedAt[i], 0, 100);
            const std::vector<float> later = stretch(pressedAt[i], 400, 500);
            // Loudness of the first 100 ms over that of [400, 500] ms; the 1e-9 floor keeps a
            // silent later stretch from dividing by zero.
            swells[i] = rms(first, 0, first.size()) / std::max(rms(later, 0, later.size()), 1e-9);
        }
        qInfo("rms of the first 100 ms against [400, 500] ms, attack 0 / 127: %.3f / %.3f",
              swells[0], swells[1]);
        // With no attack the note is loud from the start (ratio above 0.3); a long attack must
        // begin below 0.4 of that ratio.
        QVERIFY2(swells[0] > 0.3 && swells[1] < 0.4 * swells[0],
                 qPrintable(QStringLiteral("%1 %2").arg(swells[0]).arg(swells[1])));
    }

    void bankErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // Only the empty bank has a fixed message, naming the file; the other rows just need some
        // message.
        QTest::newRow("empty bank") << "empty.sf2"
                                    << "No sound in " + file("empty.sf2");
        QTest::newRow("truncated") << "truncated.sf2" << QString();
        QTest::newRow("not a bank") << "text.sf2" << QString();
    }

    void bankErrors()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        qputenv("KALIMBROSIA_SOUNDS", QFile::encodeName(file(name)));
        Engine engine;
        SignalLog log(engine);
        engine.start();
        QCOMPARE(engine.state(), Engine::BankError);
        QVERIFY(!engine.message().isEmpty());
        if (!message.isEmpty())
            QCOMPARE(engine.message(), message);
        // A bad bank signals only the state change: no load, no sound, no kit.
        QCOMPARE(log.events, QStringList{"state:BankError"});
        QCOMPARE(engine.sampleRate(), 0u);
        QVERIFY(engine.sounds().empty());
        // While not running, the report carries the message in brackets.
        QCOMPARE(engine.audioReport(), "Audio: not running (" + engine.message() + ")");
    }

    // Runs only where the system banks are hidden (see without-system-banks.sh).
    void noBankAnywhere()
    {
        if (qEnvironmentVariableIsEmpty("KAL_SYSTEM_BANKS_HIDDEN"))
            QSKIP("needs the system bank folders hidden; the test_engine_no_bank run does that");
        Engine engine;
        SignalLog log(engine);
        engine.start();
        QCOMPARE(engine.state(), Engine::NoBank);
        QVERIFY(engine.message().isEmpty());
        QVERIFY(engine.bankPath().isEmpty());
        QCOMPARE(engine.apiName(), QString()); // the output was never created
        QCOMPARE(log.events, QStringList{"state:NoBank"});
    }

    void noServerThenRecovery()
    {
        // The server is not started yet, so the engine starts with no output device.
        PulseServer server;
        auto engine = kal::test::startedEngine(m_mixed);
        SignalLog log(*engine);
        QCOMPARE(engine->state(), Engine::NoDevice);
        QCOMPARE(engine->message(), QStringLiteral("No audio output device"));
        QCOMPARE(engine->audioReport(),
                 QStringLiteral("Audio: not running (No audio output device)"));
        QVERIFY(server.start());
        // The engine notices the server by itself and reaches Ready within 5 s, signalling the
        // same sequence as a normal start.
        QTRY_COMPARE_WITH_TIMEOUT(engine->state(), Engine::Ready, 5000);
        QCOMPARE(log.events, (QStringList{"loaded", "sound:0", "kit:0", "state:Ready"}));
    }

    void serverReturnsAtSameRate()
    {
        PulseServer server;
        QVERIFY(server.start());
        auto engine = kal::test::startedEngine(m_mixed);
        QCOMPARE(engine->state(), Engine::Ready);
        engine->selectSound(2);
        // Kept to show the same synthesizer survives an outage when the rate does not change.
        const kal::audio::Synth *synth = engine->synthesizer();
        SignalLog log(*engine);
        engine->keyNote(60, 100);
        QCOMPARE(keyVoices(*engine, 0, 60), 1);

        QVERIFY(server.stop());
        // Stopping the server turns Ready into DeviceError within 3 s, with the stop message and a
        // sample rate of 0.
        QTRY_COMPARE_WITH_TIMEOUT(engine->state(), Engine::DeviceError, 3000);
        QCOMPARE(engine->message(), QString::fromLatin1(g_stopText));
        QCOMPARE(engine->sampleRate(), 0u);
        QVERIFY(server.start());
        QTRY_COMPARE_WITH_TIMEOUT(engine->state(), Engine::Ready, 5000);
        // The held key's voice was cut: the library ends it on the first buffer rendered after.
        QTRY_COMPARE_WITH_TIMEOUT(keyVoices(*engine, 0, 60), 0, 2000);
        // Same rate means no reload: only the two state changes are signalled, and the synthesizer
        // and the chosen sound stay.
        QCOMPARE(log.events, (QStringList{"state:DeviceError", "state:Ready"}));
        QCOMPARE(engine->synthesizer(), synth);
        QCOMPARE(engine->currentSound(), 2);
    }

    // What is played while nothing is heard is dropped, not queued up for the return; what is
    // chosen meanwhile still holds.
    void outageIsNotReplayed()
    {
        QVERIFY(QFile::exists(g_timgm));
        PulseServer server;
        QVERIFY(server.start());
        auto engine = kal::test::startedEngine(g_timgm);
        QCOMPARE(engine->state(), Engine::Ready);
        QVERIFY(engine->sounds().size() > 20);

        QVERIFY(server.stop());
        QTRY_COMPARE_WITH_TIMEOUT(engine->state(), Engine::DeviceError, 3000);
        // 400 rounds of pressed and released keys and pads during the outage, keys 36 to 83.
        for (int i = 0; i < 400; ++i) {
            const int note = 36 + i % 48;
            engine->keyNote(note, 127);
            engine->pad(i % 16, 127);
            engine->keyNote(note, 0);
        }
        engine->control(64, 127);
        engine->pitchBend(4000);
        // Nothing played during the outage reached the synthesizer: no voice, and sustain is still
        // 0.
        QCOMPARE(keyVoices(*engine, 0, 60), 0);
        QCOMPARE(cc(*engine, 0, 64), 0);
        // A selection made during the outage is kept and applied on return.
        engine->selectSound(20);
        const kal::audio::Sound chosen = engine->sounds()[20];

        QVERIFY(server.start());
        kal::test::MonitorRecorder recorder;
        QVERIFY(recorder.isOpen());
        QElapsedTimer sinceRecording;
        sinceRecording.start();
        QTRY_COMPARE_WITH_TIMEOUT(engine->state(), Engine::Ready, 5000);
        // Everything from the server's return until well past the engine's: silence.
        const float replayed = recorder.peak(int(sinceRecording.elapsed()) + 500);
        QVERIFY2(replayed >= 0 && replayed < 1e-4f, qPrintable(QString::number(double(replayed))));
        QCOMPARE(engine->currentSound(), 20);
        QCOMPARE(program(*engine, 0), QStringLiteral("%1/%2").arg(chosen.bank).arg(chosen.program));
        int bend = -1;
        fluid_synth_get_pitch_bend(engine->synthesizer()->fluidSynth(), 0, &bend);
        // The bend of 4000 sent during the outage was dropped, so the centre 8192 remains.
        QCOMPARE(bend, 8192);

        // Output works again: a new note peaks above 0.05.
        engine->keyNote(60, 127);
        const float heard = recorder.peak(400);
        engine->keyNote(60, 0);
        QVERIFY2(heard > 0.05f, qPrintable(QString::number(double(heard))));
    }

    void serverReturnsAtAnotherRate()
    {
        PulseServer server;
        QVERIFY(server.start(48000));
        auto engine = kal::test::startedEngine(m_mixed);
        QCOMPARE(engine->state(), Engine::Ready);
        engine->selectSound(5);
        engine->selectKit(1);
        SignalLog log(*engine);

        QVERIFY(server.stop());
        QTRY_COMPARE_WITH_TIMEOUT(engine->state(), Engine::DeviceError, 3000);
        // The server comes back at 44100 Hz instead of 48000.
        QVERIFY(server.start(44100));
        QTRY_COMPARE_WITH_TIMEOUT(engine->state(), Engine::Ready, 5000);
        // A new rate means a reload: the bank loads again, and the chosen sound 5 and kit 1 are
        // restored before Ready.
        QCOMPARE(log.events,
                 (QStringList{"state:DeviceError", "loaded", "sound:5", "kit:1", "state:Ready"}));
        QCOMPARE(engine->sampleRate(), 44100u);
        QCOMPARE(engine->synthesizer()->sampleRate(), 44100.0);
        QCOMPARE(program(*engine, 0), QStringLiteral("127/24"));
        QCOMPARE(program(*engine, 9), QStringLiteral("128/16"));
        // Levels survive the reload, reverb still at 40.
        QCOMPARE(cc(*engine, 0, 91), 40);
    }
};

QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
