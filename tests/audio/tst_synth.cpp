/*
 * Tests Synth, a wrapper around a FluidSynth synthesizer: the settings it creates, loading sound
 * banks and what a failed load leaves behind, rendering, the gain ramp and soft limiter, and
 * channel messages. initTestCase writes generated SoundFont files, valid and deliberately broken,
 * into a temporary directory, and the slots load them by path. Tests reach past Synth through
 * fluidSynth() to read FluidSynth's own state, such as settings, programs, controllers and voices.
 * Render buffers are interleaved stereo, so each holds two floats per frame.
 */
#include "audio/Synth.h"

#include "SoundFontWriter.h"
#include "SoundListText.h"

#include <fluidsynth.h>

#include <QtTest>

#include <cmath>

using kal::audio::Sound;
using kal::audio::Synth;
using kal::test::describe;

namespace {

// Largest absolute sample value in the buffer, or 0 for an empty or silent one.
float peak(const std::vector<float> &buffer)
{
    float p = 0;
    for (float x : buffer)
        p = std::max(p, std::fabs(x));
    return p;
}

// Voices of a key on a channel that are held by the key or the sustain pedal.
int heldVoices(const Synth &synth, int channel, int key)
{
    // The zero-filled array leaves unused slots null, so the loop below stops at the first empty
    // slot; an ID of -1 asks FluidSynth for voices of any ID.
    fluid_voice_t *voices[256] = {};
    fluid_synth_get_voicelist(synth.fluidSynth(), voices, 256, -1);
    int held = 0;
    for (fluid_voice_t *v : voices) {
        if (!v)
            break;
        if ((fluid_voice_is_on(v) || fluid_voice_is_sustained(v))
            && fluid_voice_get_channel(v) == channel && fluid_voice_get_actual_key(v) == key)
            ++held;
    }
    return held;
}

} // namespace

class TestSynth : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Paths of the three generated banks: presets of both kinds, drum kits only, and no presets at
    // all.
    QString m_mixed, m_drums, m_empty;

    QString file(const QString &name) const { return m_dir.filePath(name); }
    std::string path(const QString &name) const { return file(name).toStdString(); }

    // A failed load only logs a warning and still returns the synth, now without a bank, so the
    // calling test fails on its own checks.
    std::unique_ptr<Synth> loaded(const QString &bank)
    {
        auto synth = std::make_unique<Synth>(48000);
        std::string error;
        if (!synth->load(bank.toStdString(), error))
            qWarning("load failed: %s", error.c_str());
        return synth;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QByteArray mixed = kal::test::soundFont(kal::test::mixedPresets());
        m_mixed = file("mixed.sf2");
        m_drums = file("drums.sf2");
        m_empty = file("empty.sf2");
        QVERIFY(kal::test::writeFile(m_mixed, mixed));
        QVERIFY(kal::test::writeFile(m_drums, kal::test::soundFont(kal::test::drumPresets())));
        QVERIFY(kal::test::writeFile(m_empty, kal::test::soundFont({})));
        // Half of the valid bank makes a file whose chunks end early.
        QVERIFY(kal::test::writeFile(file("truncated.sf2"), mixed.left(mixed.size() / 2)));
        // Twelve bytes hold only the RIFF header: the tag, the size and the form type.
        QVERIFY(kal::test::writeFile(file("header-only.sf2"), mixed.left(12)));
        QVERIFY(kal::test::writeFile(file("zero.sf2"), QByteArray()));
        QVERIFY(kal::test::writeFile(file("text.sf2"), QByteArray("not a sound bank\n")));
        QByteArray lying = mixed;
        lying[4] = char(0xff); // RIFF size far past the end of the file
        lying[5] = char(0xff);
        lying[6] = char(0xff);
        QVERIFY(kal::test::writeFile(file("lying-size.sf2"), lying));
        // A directory with a bank's name, so load is given a path that exists but is not a file.
        QVERIFY(QDir(m_dir.path()).mkdir("folder.sf2"));
    }

    // Floating-point values the Synth constructor is expected to leave in FluidSynth's settings,
    // read back by name.
    void settings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("value");
        QTest::newRow("sample rate") << "synth.sample-rate" << 48000.0;
        QTest::newRow("gain") << "synth.gain" << 1.0;
        QTest::newRow("reverb damp") << "synth.reverb.damp" << 0.3;
        QTest::newRow("reverb level") << "synth.reverb.level" << 0.7;
        QTest::newRow("reverb room") << "synth.reverb.room-size" << 0.5;
        QTest::newRow("reverb width") << "synth.reverb.width" << 0.8;
        QTest::newRow("chorus depth") << "synth.chorus.depth" << 3.6;
        QTest::newRow("chorus level") << "synth.chorus.level" << 0.55;
        QTest::newRow("chorus speed") << "synth.chorus.speed" << 0.36;
    }

    void settings()
    {
        QFETCH(QString, name);
        QFETCH(double, value);
        Synth synth(48000);
        QVERIFY(synth.fluidSynth());
        // sampleRate reports the rate given to the constructor.
        QCOMPARE(synth.sampleRate(), 48000.0);
        double actual = -1;
        QCOMPARE(fluid_settings_getnum(fluid_synth_get_settings(synth.fluidSynth()),
                                       name.toLatin1(), &actual),
                 FLUID_OK);
        QCOMPARE(actual, value);
    }

    // Polyphony and chorus voice count are integer settings and need fluid_settings_getint; the
    // 44100 rate shows the constructor's rate is taken as given.
    void integerSettings()
    {
        Synth synth(44100);
        fluid_settings_t *settings = fluid_synth_get_settings(synth.fluidSynth());
        int polyphony = 0, chorusVoices = 0;
        fluid_settings_getint(settings, "synth.polyphony", &polyphony);
        fluid_settings_getint(settings, "synth.chorus.nr", &chorusVoices);
        QCOMPARE(polyphony, 256);
        QCOMPARE(chorusVoices, 4);
        QCOMPARE(synth.sampleRate(), 44100.0);
    }

    void loadSortsPresets()
    {
        Synth synth(48000);
        QVERIFY(!synth.hasBank());
        // The error string is preset so that a successful load can be seen to leave it untouched.
        std::string error = "untouched";
        QVERIFY(synth.load(m_mixed.toStdString(), error));
        QCOMPARE(error, std::string("untouched"));
        QVERIFY(synth.hasBank());
        // The melodic list is sorted by program and then by bank, so 8/0 follows 0/0 and 127/24
        // follows 0/24, while bank-128 presets go to the kits.
        QCOMPARE(describe(synth.sounds()),
                 "0/0/Piano 8/0/Piano 8 0/1/Piano 2 0/9/Glockenspiel 0/24/Guitar 127/24/Guitar 127 "
                 "0/48/Strings 0/80/Lead");
        QCOMPARE(describe(synth.drumKits()), "128/0/Standard kit 128/16/Rock kit");
    }

    void drumsOnlyBank()
    {
        Synth synth(48000);
        std::string error;
        QVERIFY(synth.load(m_drums.toStdString(), error));
        QVERIFY(synth.sounds().empty());
        QCOMPARE(synth.drumKits().size(), size_t(2));
    }

    void emptyBank()
    {
        Synth synth(48000);
        std::string error;
        // A well-formed bank with no presets counts as a failure, and the message names the path.
        QVERIFY(!synth.load(m_empty.toStdString(), error));
        QCOMPARE(QString::fromStdString(error), "No sound in " + m_empty);
        QVERIFY(synth.sounds().empty());
        QVERIFY(synth.drumKits().empty());
    }

    void badFileKeepsBank_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "missing.sf2";
        QTest::newRow("truncated") << "truncated.sf2";
        QTest::newRow("header only") << "header-only.sf2";
        QTest::newRow("zero bytes") << "zero.sf2";
        QTest::newRow("text") << "text.sf2";
        QTest::newRow("lying size") << "lying-size.sf2";
        QTest::newRow("folder") << "folder.sf2";
    }

    void badFileKeepsBank()
    {
        QFETCH(QString, name);
        Synth synth(48000);
        std::string error;
        // A good bank is loaded first, and its lists are kept as text to compare after the bad
        // load.
        QVERIFY(synth.load(m_mixed.toStdString(), error));
        const QString sounds = describe(synth.sounds());
        const QString kits = describe(synth.drumKits());

        error.clear();
        // Every row must fail with a message and leave both lists exactly as they were.
        QVERIFY(!synth.load(path(name), error));
        QVERIFY(!error.empty());
        QCOMPARE(describe(synth.sounds()), sounds);
        QCOMPARE(describe(synth.drumKits()), kits);

        // The first bank still plays.
        synth.select(0, synth.sounds().front());
        synth.noteOn(0, 60, 100);
        // 1024 stereo frames need 2 * 1024 floats.
        std::vector<float> out(2 * 1024);
        synth.render(out.data(), 1024);
        QVERIFY(peak(out) > 0.01f);
    }

    void badFileOnFreshSynth()
    {
        Synth synth(48000);
        std::string error;
        QVERIFY(!synth.load(path("truncated.sf2"), error));
        QVERIFY(!error.empty());
        // On a synth that never had a bank, a failed load leaves it without one, and the static
        // lastError holds the same text as the returned error.
        QVERIFY(!synth.hasBank());
        QCOMPARE(QString::fromStdString(Synth::lastError()), QString::fromStdString(error));
    }

    void secondBankReplacesFirst()
    {
        Synth synth(48000);
        std::string error;
        QVERIFY(synth.load(m_mixed.toStdString(), error));
        QVERIFY(synth.load(m_drums.toStdString(), error));
        QVERIFY(synth.sounds().empty());
        QCOMPARE(describe(synth.drumKits()), "128/0/Standard kit 128/8/Room kit");
        // Only one SoundFont remains in FluidSynth, so the second load unloads the first rather
        // than stacking on it.
        QCOMPARE(fluid_synth_sfcount(synth.fluidSynth()), 1);
    }

    void silenceWithoutBank()
    {
        Synth synth(48000);
        synth.noteOn(0, 60, 127);
        // The buffer starts as NaN, so every sample must be written as zero even though no bank is
        // loaded.
        std::vector<float> out(2 * 300, std::nanf(""));
        synth.render(out.data(), 300);
        for (float x : out)
            QCOMPARE(x, 0.0f);
    }

    void rendersNote()
    {
        auto synth = loaded(m_mixed);
        std::vector<float> out(2 * 4096);
        synth->render(out.data(), 4096);
        // Before any note the output is exact silence; after a full-velocity note it must be
        // audible yet stay below full scale.
        QCOMPARE(peak(out), 0.0f);
        synth->select(0, synth->sounds().front());
        synth->noteOn(0, 60, 127);
        synth->render(out.data(), 4096);
        QVERIFY(peak(out) > 0.05f);
        QVERIFY(peak(out) < 1.0f);
    }

    // The gain ramp, measured against an identical synthesizer left at the starting gain.
    void gainRamp()
    {
        auto ramped = loaded(m_mixed);
        auto steady = loaded(m_mixed);
        for (Synth *s : {ramped.get(), steady.get()}) {
            s->select(0, s->sounds().front());
            s->noteOn(0, 60, 40);
        }
        std::vector<float> a(2 * 256), b(2 * 256);
        ramped->render(a.data(), 256);
        steady->render(b.data(), 256);
        // Before any gain change, two identically loaded synths must render bit-identical blocks.
        QCOMPARE(a, b);

        ramped->setGain(1.0f);
        ramped->render(a.data(), 256);
        steady->render(b.data(), 256);
        // The ramped peak stays below 0.8, the range where softLimit leaves samples unchanged in
        // its own test, so the comparison stays linear.
        QVERIFY(peak(b) > 0.01f && peak(a) < 0.8f);
        for (unsigned i = 0; i < 256; ++i) {
            // The gain climbs linearly from 0.5 to 1.0 across the block, reaching the target on
            // its last frame: frame 0 gets 0.5 + 0.5/256 (about 0.50195) and frame 255 exactly
            // 1.0.
            const float factor = 0.5f + (0.5f / 256.0f) * float(i + 1);
            for (unsigned c = 0; c < 2; ++c) {
                // Dividing the reference sample by 0.5 removes its gain, and multiplying by the
                // frame's factor gives the expected ramped sample.
                const float expected = b[2 * i + c] / 0.5f * factor;
                QVERIFY2(std::fabs(a[2 * i + c] - expected) <= 1e-6f + 1e-5f * std::fabs(expected),
                         qPrintable(QStringLiteral("frame %1: %2 vs %3")
                                        .arg(i)
                                        .arg(a[2 * i + c])
                                        .arg(expected)));
            }
        }
        // After the ramp block the gain stays at 1.0, twice the reference gain, so every sample is
        // doubled.
        ramped->render(a.data(), 256);
        steady->render(b.data(), 256);
        for (size_t i = 0; i < a.size(); ++i)
            QVERIFY(std::fabs(a[i] - 2.0f * b[i]) <= 1e-6f + 1e-5f * std::fabs(a[i]));
    }

    void zeroFramesTakesTarget()
    {
        auto ramped = loaded(m_mixed);
        auto steady = loaded(m_mixed);
        for (Synth *s : {ramped.get(), steady.get()}) {
            s->select(0, s->sounds().front());
            s->noteOn(0, 60, 40);
        }
        ramped->setGain(0.25f);
        // Rendering zero frames with a null buffer takes the new gain at once, so the next block
        // is plain 0.25/0.5 = 0.5 times the reference, with no ramp.
        ramped->render(nullptr, 0);
        std::vector<float> a(2 * 128), b(2 * 128);
        ramped->render(a.data(), 128);
        steady->render(b.data(), 128);
        QVERIFY(peak(b) > 0.01f);
        for (size_t i = 0; i < a.size(); ++i)
            QVERIFY(std::fabs(a[i] - 0.5f * b[i]) <= 1e-6f);
    }

    // Gains are clamped to the range 0 to 1: 1.5 stores 1.0, -0.1 stores 0.0, and 0.3 is kept.
    void setGainClamps_data()
    {
        QTest::addColumn<float>("gain");
        QTest::addColumn<float>("stored");
        QTest::newRow("1.5") << 1.5f << 1.0f;
        QTest::newRow("-0.1") << -0.1f << 0.0f;
        QTest::newRow("0.3") << 0.3f << 0.3f;
    }

    void setGainClamps()
    {
        QFETCH(float, gain);
        QFETCH(float, stored);
        Synth synth(48000);
        // A new synth starts at gain 0.5, the base that the ramp tests rely on.
        QCOMPARE(synth.gain(), 0.5f);
        synth.setGain(gain);
        QCOMPARE(synth.gain(), stored);
    }

    // Magnitudes up to 0.8 pass unchanged; above that the curve bends toward 1 (1.0 gives about
    // 0.952, 2.0 about 0.999998), and negative inputs mirror positive ones.
    void softLimit_data()
    {
        QTest::addColumn<float>("in");
        QTest::addColumn<float>("out");
        QTest::newRow("0") << 0.0f << 0.0f;
        QTest::newRow("0.5") << 0.5f << 0.5f;
        QTest::newRow("-0.8") << -0.8f << -0.8f;
        QTest::newRow("0.8") << 0.8f << 0.8f;
        QTest::newRow("0.85") << 0.85f << 0.848984f;
        QTest::newRow("0.9") << 0.9f << 0.892423f;
        QTest::newRow("1.0") << 1.0f << 0.952319f;
        QTest::newRow("2.0") << 2.0f << 0.999998f;
        QTest::newRow("-0.9") << -0.9f << -0.892423f;
    }

    void softLimit()
    {
        QFETCH(float, in);
        QFETCH(float, out);
        float sample = in;
        Synth::softLimit(&sample, 1);
        QVERIFY2(std::fabs(sample - out) < 1e-6f,
                 qPrintable(QString::number(double(sample), 'g', 9)));
    }

    void softLimitBoundsEverything()
    {
        std::vector<float> samples;
        // Sweeps -50 to 50 in steps of 0.01, far beyond the knee, so every property below is
        // checked across the whole curve.
        for (float x = -50.0f; x <= 50.0f; x += 0.01f)
            samples.push_back(x);
        std::vector<float> limited = samples;
        Synth::softLimit(limited.data(), limited.size());
        for (size_t i = 0; i < samples.size(); ++i) {
            QVERIFY(std::fabs(limited[i]) <= 1.0f);
            // Limited magnitudes never exceed 1 or the input's own, the sign is kept, and the
            // output never decreases as the input rises.
            QVERIFY(std::fabs(limited[i]) <= std::fabs(samples[i]));
            QVERIFY(std::signbit(limited[i]) == std::signbit(samples[i]));
            if (i > 0)
                QVERIFY(limited[i] >= limited[i - 1]);
        }
    }

    // The signed bend is offset by 8192 into FluidSynth's 0-16383 range and clamped there: 0 sends
    // 8192, -1 sends 8191, 9000 sends 16383 and -9000 sends 0.
    void pitchBend_data()
    {
        QTest::addColumn<int>("bend");
        QTest::addColumn<int>("sent");
        QTest::newRow("0") << 0 << 8192;
        QTest::newRow("8191") << 8191 << 16383;
        QTest::newRow("9000") << 9000 << 16383;
        QTest::newRow("-8192") << -8192 << 0;
        QTest::newRow("-9000") << -9000 << 0;
        QTest::newRow("-1") << -1 << 8191;
    }

    void pitchBend()
    {
        QFETCH(int, bend);
        QFETCH(int, sent);
        Synth synth(48000);
        synth.pitchBend(3, bend);
        int value = -1;
        fluid_synth_get_pitch_bend(synth.fluidSynth(), 3, &value);
        QCOMPARE(value, sent);
    }

    void channelMessages()
    {
        auto synth = loaded(m_mixed);
        fluid_synth_t *fs = synth->fluidSynth();
        // In the mixed bank's sorted list, index 4 is 0/24 Guitar and kit 1 is 128/16 Rock kit, so
        // FluidSynth must report those banks and programs on channels 2 and 9.
        synth->select(2, synth->sounds()[4]);
        int sfont = -1, bank = -1, program = -1;
        fluid_synth_get_program(fs, 2, &sfont, &bank, &program);
        QCOMPARE(bank, 0);
        QCOMPARE(program, 24);
        synth->select(9, synth->drumKits()[1]);
        fluid_synth_get_program(fs, 9, &sfont, &bank, &program);
        QCOMPARE(bank, 128);
        QCOMPARE(program, 16);

        synth->controlChange(5, 91, 77);
        int cc = -1;
        fluid_synth_get_cc(fs, 5, 91, &cc);
        QCOMPARE(cc, 77);
        synth->channelPressure(5, 33);
        synth->keyPressure(5, 60, 44);

        synth->noteOn(2, 64, 100);
        // Channel 2 has no sustain, so one voice is held by the key and none after noteOff.
        QCOMPARE(heldVoices(*synth, 2, 64), 1);
        synth->noteOff(2, 64);
        QCOMPARE(heldVoices(*synth, 2, 64), 0);
    }

    void allNotesOffReleasesSustain()
    {
        auto synth = loaded(m_mixed);
        for (int channel : {0, 7, 15}) {
            // Controller 64 at 127 holds the sustain pedal down, so each note stays sustained
            // after its noteOff.
            synth->controlChange(channel, 64, 127);
            synth->noteOn(channel, 60, 100);
            synth->noteOff(channel, 60);
        }
        // The looped sample keeps held voices alive; released ones end within a few ms.
        std::vector<float> out(2 * 4800);
        // 4800 frames are 0.1 s at 48 kHz; the three sustained voices remain while any released
        // ones would have ended.
        synth->render(out.data(), 4800);
        QCOMPARE(fluid_synth_get_active_voice_count(synth->fluidSynth()), 3);
        synth->allNotesOff();
        synth->render(out.data(), 4800);
        QCOMPARE(fluid_synth_get_active_voice_count(synth->fluidSynth()), 0);
        // allNotesOff must also lift controller 64 on all sixteen channels, not only on the three
        // that used it.
        for (int channel = 0; channel < 16; ++channel) {
            int sustain = -1;
            fluid_synth_get_cc(synth->fluidSynth(), channel, 64, &sustain);
            QCOMPARE(sustain, 0);
        }
    }

    void allSoundsOffCutsVoices()
    {
        auto synth = loaded(m_mixed);
        // The notes are played without select; allSoundsOff must silence every voice within a
        // single 64-frame render, with no release tail.
        synth->noteOn(0, 60, 100);
        synth->noteOn(15, 62, 100);
        QVERIFY(fluid_synth_get_active_voice_count(synth->fluidSynth()) >= 2);
        synth->allSoundsOff();
        std::vector<float> out(2 * 64);
        synth->render(out.data(), 64);
        QCOMPARE(fluid_synth_get_active_voice_count(synth->fluidSynth()), 0);
    }
};

QTEST_GUILESS_MAIN(TestSynth)
#include "tst_synth.moc"
