// Banks loaded sound by sound: only where the samples keep their padding, the encoder's next
// sounds readied off the input thread, the loop's sounds loaded before the sequencer selects
// them inside the render call, and a loop that plays on through a change of bank.
#include "audio/BankFiles.h"
#include "audio/ControlMap.h"
#include "audio/Engine.h"
#include "audio/Looper.h"
#include "audio/SampleWarmer.h"
#include "audio/Synth.h"
#include "core/PlayedEvent.h"

#include "PulseHelpers.h"
#include "OpenedBank.h"
#include "SoundFontWriter.h"

#include "tests/support/TestSettings.h"

#include <fluidsynth.h>

#include <QtTest>

#include <algorithm>

using kal::audio::Engine;
using kal::audio::Looper;
using kal::audio::Sound;
using kal::core::monotonicNs;
using kal::core::PlayedEvent;

namespace {

constexpr int g_layer1 = kal::audio::controls::g_loopChannels[0].keys;

QString program(const Engine &engine, int channel)
{
    int sfont = -1, bank = -1, preset = -1;
    fluid_synth_get_program(engine.synthesizer()->fluidSynth(), channel, &sfont, &bank, &preset);
    return QStringLiteral("%1/%2").arg(bank).arg(preset);
}

bool sounding(const Engine &engine, int channel)
{
    fluid_voice_t *list[256] = {};
    fluid_synth_get_voicelist(engine.synthesizer()->fluidSynth(), list, 256, -1);
    for (fluid_voice_t *v : list) {
        if (!v)
            break;
        if (fluid_voice_is_on(v) && fluid_voice_get_channel(v) == channel)
            return true;
    }
    return false;
}

// The warm sounds of `synth`'s list, by index.
QList<int> warm(const kal::audio::Synth &synth)
{
    QList<int> indices;
    for (size_t i = 0; i < synth.sounds().size(); ++i) {
        if (synth.warmer()->isWarm(synth.sounds()[i]))
            indices << int(i);
    }
    return indices;
}

} // namespace

class TestLeanBank : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString file(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        kal::test::useSettingsFolder(file("settings"));
        QVERIFY(kal::test::writeFile(file("mixed.sf2"),
                                     kal::test::soundFont(kal::test::mixedPresets())));
        QVERIFY(kal::test::writeFile(
            file("other.sf2"),
            kal::test::soundFont(
                {{"Other strings", 0, 48}, {"Other piano", 0, 0}, {"Kit", 128, 0}})));
    }

    void init() { QSettings().clear(); }

    void soundBySoundOnlyWithPadding_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("soundBySound");
        QTest::newRow("written with padding") << file("mixed.sf2") << true;
        QTest::newRow("FluidR3_GM") << "/usr/share/sounds/sf2/FluidR3_GM.sf2" << true;
        // Its samples lack the padding: loaded sound by sound, the library plays what follows
        // each sample's end.
        QTest::newRow("TimGM6mb: whole") << "/usr/share/sounds/sf2/TimGM6mb.sf2" << false;
    }

    void soundBySoundOnlyWithPadding()
    {
        QFETCH(QString, path);
        QFETCH(bool, soundBySound);
        if (!QFile::exists(path))
            QSKIP("bank not installed");
        std::string error;
        const auto synth = kal::audio::makeSynth(path, 48000, error);
        QVERIFY2(synth, error.c_str());
        QCOMPARE(synth->loadsSoundBySound(), soundBySound);
        QCOMPARE(synth->warmer() != nullptr, soundBySound);
        if (soundBySound)
            QVERIFY(synth->warmer()->isReady());
    }

    // The sounds the encoder reaches next are loaded before it gets there, by the warmer; the
    // input thread's selection then only takes them from the shared cache.
    void neighboursAreReadyBeforeTheEncoder()
    {
        std::string error;
        const auto synth = kal::audio::makeSynth(file("mixed.sf2"), 48000, error);
        QVERIFY(synth && synth->warmer());
        // 0 Piano, 1 Piano 8, 2 Piano 2, 3 Glockenspiel, 4 Guitar, 5 Guitar 127, 6 Strings,
        // 7 Lead: two on each side, round the list, and the first of the next family.
        synth->select(0, synth->sounds()[3]);
        synth->warmer()->waitSettled();
        QCOMPARE(warm(*synth), (QList<int>{1, 2, 3, 4, 5}));
        synth->selectPrepared(0, synth->sounds()[4]);
        synth->warmer()->waitSettled();
        QCOMPARE(warm(*synth), (QList<int>{2, 3, 4, 5, 6}));
        synth->selectPrepared(0, synth->sounds()[7]);
        synth->warmer()->waitSettled();
        QCOMPARE(warm(*synth), (QList<int>{0, 1, 5, 6, 7}));
        // A kit chosen is kept ready too.
        synth->select(9, synth->drumKits()[1]);
        synth->warmer()->waitSettled();
        QVERIFY(synth->warmer()->isWarm(synth->drumKits()[1]));
        QVERIFY(!synth->warmer()->isWarm(synth->drumKits()[0]));
    }

    // The loop keeps its sound loaded while the keys play another, and plays on with the same
    // bank and program numbers when another bank is opened.
    void loopSoundsStayLoadedThroughABankChange()
    {
        kal::test::PulseServer server(m_dir.path());
        QVERIFY(server.start(48000));
        qputenv("KALIMBROSIA_SOUNDS", QFile::encodeName(file("mixed.sf2")));
        Engine engine;
        engine.start();
        QCOMPARE(engine.state(), Engine::Ready);
        QVERIFY(engine.synthesizer()->loadsSoundBySound());
        Looper looper(&engine);
        engine.selectSound(6); // Strings, 0/48
        looper.record(monotonicNs());
        looper.played({monotonicNs(), PlayedEvent::Sound, 48, 0, 0});
        QTest::qWait(100);
        looper.played({monotonicNs(), PlayedEvent::Key, 60, 100, 0});
        QTest::qWait(300);
        looper.played({monotonicNs(), PlayedEvent::Key, 60, 0, 0});
        QTest::qWait(400);
        looper.play(monotonicNs());
        QCOMPARE(looper.state(), Looper::Playing);
        engine.selectSound(0);
        QTRY_VERIFY_WITH_TIMEOUT(sounding(engine, g_layer1), 3000);
        QCOMPARE(program(engine, g_layer1), QStringLiteral("0/48"));
        // The layer's sounds (the keys' and their second one) and kit, as it was recorded.
        const Sound &second = engine.sounds()[size_t(engine.currentSecondSound())];
        std::vector<std::pair<int, int>> layerSounds{
            {0, 48}, {128, 0}, {second.bank, second.program}};
        std::sort(layerSounds.begin(), layerSounds.end());
        layerSounds.erase(std::unique(layerSounds.begin(), layerSounds.end()), layerSounds.end());
        QCOMPARE(engine.synthesizer()->keptLoaded(), layerSounds);

        QString error;
        QVERIFY(kal::test::openedBank(engine, file("other.sf2"), &error));
        QCOMPARE(looper.state(), Looper::Playing);
        QTRY_VERIFY_WITH_TIMEOUT(!sounding(engine, g_layer1), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(sounding(engine, g_layer1), 3000);
        QCOMPARE(program(engine, g_layer1), QStringLiteral("0/48"));
        QCOMPARE(engine.synthesizer()->keptLoaded(), layerSounds);
        looper.stop(monotonicNs());
    }
};

QTEST_GUILESS_MAIN(TestLeanBank)
#include "tst_leanbank.moc"
