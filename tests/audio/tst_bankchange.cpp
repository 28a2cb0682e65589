// Changing the sound bank while the engine plays: sounds kept by bank and program, a file that
// is no bank refused with the old bank kept, the choice kept for the next start.
#include "audio/BankFiles.h"
#include "audio/Engine.h"
#include "audio/Synth.h"

#include "OpenedBank.h"
#include "SoundFontWriter.h"

#include "tests/support/TestSettings.h"

#include <fluidsynth.h>

#include <QtTest>

using kal::audio::Engine;

namespace {

// Reads back the bank and program fluidsynth holds on a channel as "bank/preset", so a test can
// compare it with strings such as "0/48".
QString program(const Engine &engine, int channel)
{
    int sfont = -1, bank = -1, preset = -1;
    fluid_synth_get_program(engine.synthesizer()->fluidSynth(), channel, &sfont, &bank, &preset);
    return QStringLiteral("%1/%2").arg(bank).arg(preset);
}

} // namespace

class TestBankChange : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString file(const QString &name) const { return m_dir.filePath(name); }

    // The bank variable is set before start so the engine begins on mixed.sf2 whatever the
    // settings hold; init clears it again for the next test.
    std::unique_ptr<Engine> started()
    {
        qputenv("KALIMBROSIA_SOUNDS", QFile::encodeName(file("mixed.sf2")));
        auto engine = std::make_unique<Engine>();
        engine->start();
        return engine;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        kal::test::useSettingsFolder(m_dir.filePath("settings"));
        // The mixed bank is kept as bytes so truncated.sf2 can be its first third, a file that
        // begins like a bank but breaks off.
        const QByteArray mixed = kal::test::soundFont(kal::test::mixedPresets());
        QVERIFY(kal::test::writeFile(file("mixed.sf2"), mixed));
        // Three melodic presets and two kits at bank 128; it shares the 0/48 strings and the
        // 128/16 kit with the mixed bank, but not what the mixed bank's sound 7 and kit 0 play.
        QVERIFY(kal::test::writeFile(file("other.sf2"),
                                     kal::test::soundFont({{"Other piano", 0, 0},
                                                           {"Other strings", 0, 48},
                                                           {"Organ", 0, 16},
                                                           {"Room kit", 128, 8},
                                                           {"Other rock kit", 128, 16}})));
        // A well-formed bank with no preset at all, so nothing in it can be played.
        QVERIFY(kal::test::writeFile(file("empty.sf2"), kal::test::soundFont({})));
        QVERIFY(kal::test::writeFile(file("truncated.sf2"), mixed.left(mixed.size() / 3)));
        QVERIFY(kal::test::writeFile(file("text.sf2"), "no bank here"));
        // 32 MB of samples without padding: loaded whole, long enough to be seen loading.
        QVERIFY(kal::test::writeFile(
            file("large.sf2"),
            kal::test::soundFont({{"Large piano", 0, 0}}, kal::test::Wave::Sine, 16 << 20)));
    }

    void init()
    {
        // Reset before every test so recent banks, saved choices and levels from one test cannot
        // reach the next.
        QSettings().clear();
        qunsetenv("KALIMBROSIA_SOUNDS");
    }

    void keepsTheSoundWhereTheNewBankHasIt_data()
    {
        QTest::addColumn<int>("sound"); // in the first bank
        QTest::addColumn<int>("kit");
        QTest::addColumn<int>("keptSound"); // in the new bank
        QTest::addColumn<int>("keptKit");
        QTest::addColumn<QString>("keys"); // bank/program on the keys' channel afterwards
        // Sound 6 plays 0/48 in the mixed bank; in the new bank that pair is found at index 2
        // after 0/0 and 0/16, and the 128/16 kit at index 1 after 128/8.
        QTest::newRow("strings and rock kit: both there") << 6 << 1 << 2 << 1 << "0/48";
        // Neither pair exists in the new bank, so both choices fall back to index 0, which puts
        // 0/0 on the keys.
        QTest::newRow("lead and standard kit: neither") << 7 << 0 << 0 << 0 << "0/0";
    }

    void keepsTheSoundWhereTheNewBankHasIt()
    {
        QFETCH(int, sound);
        QFETCH(int, kit);
        QFETCH(int, keptSound);
        QFETCH(int, keptKit);
        QFETCH(QString, keys);
        auto engine = started();
        QCOMPARE(engine->state(), Engine::Ready);
        engine->selectSound(sound);
        engine->selectKit(kit);
        // Kept only as an address, to show the synthesizer object was replaced; it is not
        // dereferenced after the change.
        const auto *before = engine->synthesizer();
        QStringList events;
        // All three signals go into one list so their order relative to each other can be checked,
        // not just how often each came.
        connect(engine.get(), &Engine::soundsLoaded, this, [&] { events << "loaded"; });
        connect(engine.get(), &Engine::synthesizerAboutToChange, this,
                [&] { events << "leaving"; });
        connect(engine.get(), &Engine::stateChanged, this,
                [&](Engine::State state) { events << QStringLiteral("state:%1").arg(state); });

        QString error;
        // Succeeds with no error text for a real bank; the refusal cases below expect the opposite
        // on both counts.
        QVERIFY(kal::test::openedBank(*engine, file("other.sf2"), &error));
        QVERIFY(error.isEmpty());
        QVERIFY(engine->synthesizer() != before);
        QCOMPARE(engine->bankPath(), file("other.sf2"));
        // Three sounds: the two presets at bank 128 are kits and are not counted among the sounds.
        QCOMPARE(engine->sounds().size(), size_t(3));
        QCOMPARE(engine->currentSound(), keptSound);
        QCOMPARE(engine->currentKit(), keptKit);
        QCOMPARE(program(*engine, 0), keys);
        // Whatever follows the synthesizer lets the old one go, then takes the new one.
        QCOMPARE(events,
                 (QStringList{"leaving", "loaded", QStringLiteral("state:%1").arg(Engine::Ready)}));
        QCOMPARE(engine->state(), Engine::Ready);
        // The lambdas hold the local list by reference and the list is destroyed before the
        // engine, so they are dropped here and nothing emitted afterwards can write into it.
        disconnect(engine.get(), nullptr, this, nullptr);
        // It plays, at the levels it had.
        QCOMPARE(engine->synthesizer()->gain(), 90.0f * 0.9f / 127.0f);
        // Key 60 at velocity 100 must start exactly one voice in the new synthesizer; velocity 0
        // then releases it.
        engine->liveKey(60, 100);
        QCOMPARE(fluid_synth_get_active_voice_count(engine->synthesizer()->fluidSynth()), 1);
        engine->liveKey(60, 0);
    }

    void fileThatIsNoBankLeavesTheOldOne_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("text") << "text.sf2";
        QTest::newRow("truncated") << "truncated.sf2";
        QTest::newRow("no sound in it") << "empty.sf2";
        QTest::newRow("missing") << "missing.sf2";
        // An empty name makes file() return the temporary folder itself, a path that exists but is
        // a folder.
        QTest::newRow("a folder") << "";
    }

    void fileThatIsNoBankLeavesTheOldOne()
    {
        QFETCH(QString, name);
        auto engine = started();
        engine->selectSound(6);
        const auto *before = engine->synthesizer();
        // A refused file must never start the switch, so neither the farewell to the old
        // synthesizer nor a load may be signalled.
        QSignalSpy loaded(engine.get(), &Engine::soundsLoaded);
        QSignalSpy leaving(engine.get(), &Engine::synthesizerAboutToChange);

        QString error;
        QVERIFY(!kal::test::openedBank(*engine, file(name), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(engine->synthesizer(), before);
        QCOMPARE(engine->bankPath(), file("mixed.sf2"));
        QCOMPARE(engine->currentSound(), 6);
        QCOMPARE(engine->state(), Engine::Ready);
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(leaving.count(), 0);
        // A refused file enters neither the recent list nor the saved bank setting.
        QVERIFY(engine->recentBanks().isEmpty());
        QVERIFY(!QSettings().contains("sound/bankFile"));
        engine->liveKey(60, 100);
        QCOMPARE(fluid_synth_get_active_voice_count(engine->synthesizer()->fluidSynth()), 1);
    }

    void loadsWhileTheOldBankPlays()
    {
        auto engine = started();
        const auto *before = engine->synthesizer();
        // Counts timer ticks that find a load in progress; ticks only run if openBank hands
        // control back to the event loop while loading goes on.
        int ticksWhileLoading = 0;
        QTimer timer;
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, this,
                [&] { ticksWhileLoading += engine->loadingBank(); });
        timer.start();
        QSignalSpy loading(engine.get(), &Engine::bankLoading);
        QSignalSpy opened(engine.get(), &Engine::bankOpened);

        // openBank starts the load and returns; bankLoading has been emitted exactly once by then.
        engine->openBank(file("large.sf2"));
        QCOMPARE(loading.count(), 1);
        QVERIFY(engine->loadingBank());
        // The old bank plays on meanwhile.
        QCOMPARE(engine->synthesizer(), before);
        QCOMPARE(engine->bankPath(), file("mixed.sf2"));
        engine->liveKey(60, 100);
        QCOMPARE(fluid_synth_get_active_voice_count(engine->synthesizer()->fluidSynth()), 1);
        // Up to 20 seconds for the large bank; waiting runs the event loop, which is what lets the
        // timer tick.
        QVERIFY(opened.wait(20000));
        QVERIFY(ticksWhileLoading > 0);
        QVERIFY(!engine->loadingBank());
        QCOMPARE(engine->bankPath(), file("large.sf2"));
        // The large bank was written without padding after its samples, so it is not loaded sound
        // by sound.
        QVERIFY(!engine->synthesizer()->loadsSoundBySound());
    }

    void laterChoiceReplacesTheOneWaiting()
    {
        auto engine = started();
        QSignalSpy opened(engine.get(), &Engine::bankOpened);
        QSignalSpy refused(engine.get(), &Engine::bankRefused);
        engine->openBank(file("large.sf2"));
        // Chosen while large.sf2 is still loading; the text file is itself replaced before it is
        // tried, so no bankRefused follows.
        engine->openBank(file("text.sf2"));
        engine->openBank(file("other.sf2"));
        QVERIFY(opened.wait(20000));
        // The one loading when the others were chosen is dropped, the last one wins.
        QTest::qWait(100);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().first().toString(), file("other.sf2"));
        QCOMPARE(refused.count(), 0);
        QCOMPARE(engine->bankPath(), file("other.sf2"));
        // Only the bank that finished opening enters the recent list.
        QCOMPARE(engine->recentBanks(), QStringList{file("other.sf2")});
    }

    void choiceIsKeptForTheNextStart()
    {
        {
            auto engine = started();
            QString error;
            QVERIFY(kal::test::openedBank(*engine, file("other.sf2"), &error));
            QVERIFY(kal::test::openedBank(*engine, file("mixed.sf2"), &error));
            QVERIFY(kal::test::openedBank(*engine, file("other.sf2"), &error));
            // Reopening other.sf2 moves it to the front instead of listing it twice.
            QCOMPARE(engine->recentBanks(), (QStringList{file("other.sf2"), file("mixed.sf2")}));
        }
        // With the variable cleared, the new engine can only find its bank in the settings the
        // first engine left behind.
        qunsetenv("KALIMBROSIA_SOUNDS");
        Engine engine;
        engine.start();
        QCOMPARE(engine.bankPath(), file("other.sf2"));
        QCOMPARE(engine.sounds().size(), size_t(3));
        // A bank named in the environment still goes first.
        qputenv("KALIMBROSIA_SOUNDS", QFile::encodeName(file("mixed.sf2")));
        // findBank is static and reads the variable when called, so setting it after start still
        // shows its precedence.
        QCOMPARE(Engine::findBank(), file("mixed.sf2"));
    }

    void bankOpenedBeforeAnyLoadIsPlayed()
    {
        // The bank found at start cannot be played: the one opened then is.
        qputenv("KALIMBROSIA_SOUNDS", QFile::encodeName(file("text.sf2")));
        Engine engine;
        engine.start();
        // The text file leaves the engine in BankError, from which opening a real bank still
        // brings it to Ready.
        QCOMPARE(engine.state(), Engine::BankError);
        QString error;
        QVERIFY(kal::test::openedBank(engine, file("other.sf2"), &error));
        QCOMPARE(engine.state(), Engine::Ready);
        QCOMPARE(engine.sounds().size(), size_t(3));
    }

    void recentList_data()
    {
        QTest::addColumn<QStringList>("recent");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first") << QStringList() << "a" << QStringList{"a"};
        // The chosen path moves to the front and the others keep their order.
        QTest::newRow("moves to the front")
            << QStringList{"b", "a", "c"} << "a" << QStringList{"a", "b", "c"};
        // The list holds at most six: adding a seventh pushes out the last.
        QTest::newRow("oldest drops out") << QStringList{"1", "2", "3", "4", "5", "6"} << "7"
                                          << QStringList{"7", "1", "2", "3", "4", "5"};
        // Empty entries and repeats are dropped, and an empty path adds nothing, so one entry
        // remains.
        QTest::newRow("blanks and repeats from a hand-edited file")
            << QStringList{"", "b", "b", ""} << QString() << QStringList{"b"};
    }

    void recentList()
    {
        QFETCH(QStringList, recent);
        QFETCH(QString, path);
        QFETCH(QStringList, expected);
        // withRecent depends only on the list and the path, so it is checked without an engine.
        QCOMPARE(kal::audio::withRecent(recent, path), expected);
    }
};

QTEST_GUILESS_MAIN(TestBankChange)
#include "tst_bankchange.moc"
