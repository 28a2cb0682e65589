// The output settings dialog on a running engine (the shared test sound server): what it shows,
// what OK applies, and the search for the lowest safe period with its measurements given.
#include "audio/Engine.h"
#include "ui/OutputSettingsDialog.h"
#include "ui/SoundPanel.h"

#include "SoundFontWriter.h"

#include "tests/support/TestSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QtTest>

using kal::audio::Engine;
using kal::audio::OutputChoice;
using kal::audio::StreamMeasure;

namespace {

StreamMeasure measured(uint64_t expected, uint64_t delivered)
{
    StreamMeasure m;
    m.opened = true;
    m.expected = expected;
    m.delivered = delivered;
    return m;
}

} // namespace

// Every case shares one Engine started in initTestCase. Each case that changes the output choice
// sets the default OutputChoice back at its end, so the next case starts from the same 2 x 256
// setup.
class TestOutputSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Created in initTestCase and released in cleanupTestCase. It is declared after m_dir, so even
    // without the reset it would be destroyed before the temporary folder it reads from.
    std::unique_ptr<Engine> m_engine;

private slots:
    void initTestCase()
    {
        // Test mode keeps QStandardPaths out of the user's own folders for the whole run.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        kal::test::useSettingsFolder(m_dir.filePath("settings"));
        // A sound bank is written into the temporary folder, and the variable pointing at it is
        // set before the Engine is built and started, so it is already in place when the engine
        // looks for its bank.
        const QString bank = m_dir.filePath("bank.sf2");
        QVERIFY(kal::test::writeFile(bank, kal::test::soundFont(kal::test::mixedPresets())));
        qputenv("KALIMBROSIA_SOUNDS", QFile::encodeName(bank));
        m_engine = std::make_unique<Engine>();
        m_engine->start();
        // Every later case needs a working output, so a missing sound server fails the run here
        // rather than in each test.
        QCOMPARE(m_engine->state(), Engine::Ready);
    }

    void cleanupTestCase() { m_engine.reset(); }

    // The dialog shows the stored choice and the latency obtained; OK hands the edited
    // choice to the engine, which runs it at once and the panel's status line says so.
    void showsAndApplies()
    {
        SoundPanel panel(m_engine.get());
        OutputSettingsDialog dialog(m_engine.get());
        QCOMPARE(dialog.choice(), m_engine->outputChoice());
        auto *latency = dialog.findChild<QLabel *>(QStringLiteral("latencyLabel"));
        // The requested figure is periods times period frames over the rate. The default 2 x 256 =
        // 512 frames gives 10.7 ms, and the edited 3 x 128 = 384 frames below gives 8.0 ms; both
        // match a 48 kHz rate.
        QVERIFY(latency->text().contains(QStringLiteral("Requested: 10.7 ms.")));
        // The obtained figure comes from the engine and is formatted to one decimal, as the label
        // does, so the check does not depend on the server's real buffering.
        const QString obtained = QString::number(m_engine->obtainedLatencyMs(), 'f', 1);
        QVERIFY2(latency->text().contains(
                     QStringLiteral("Obtained now, at 2 x 256 frames: %1 ms").arg(obtained)),
                 qPrintable(latency->text()));

        auto *backends = dialog.findChild<QComboBox *>(QStringLiteral("backendCombo"));
        // The index must be greater than zero, not just found: the first entry of each combo is
        // something else, and the wanted item must come after it.
        QVERIFY(backends->findData(QStringLiteral("ALSA")) > 0);
        auto *devices = dialog.findChild<QComboBox *>(QStringLiteral("deviceCombo"));
        QVERIFY(devices->findText(QStringLiteral("Null Output")) > 0);
        auto *period = dialog.findChild<QComboBox *>(QStringLiteral("periodCombo"));
        // The period combo holds frame counts as item data, so findData with an unsigned 128
        // selects that size.
        period->setCurrentIndex(period->findData(128u));
        dialog.findChild<QSpinBox *>(QStringLiteral("periodsSpin"))->setValue(3);
        dialog.findChild<QCheckBox *>(QStringLiteral("steadyCheck"))->setChecked(false);
        // The label follows the edited controls before OK is pressed.
        QVERIFY(latency->text().contains(QStringLiteral("Requested: 8.0 ms.")));
        devices->setCurrentIndex(devices->findText(QStringLiteral("Null Output")));

        // accept applies the choice synchronously, so the checks that follow need no waiting.
        dialog.accept();
        const OutputChoice applied = m_engine->outputChoice();
        QCOMPARE(applied.periodFrames, 128u);
        QCOMPARE(applied.periods, 3u);
        QVERIFY(!applied.steadyTiming);
        QCOMPARE(applied.device, std::string("Null Output"));
        QCOMPARE(m_engine->state(), Engine::Ready);
        QCOMPARE(m_engine->periodFrames(), 128u);
        auto *status = panel.findChild<QLabel *>(QStringLiteral("statusLabel"));
        // The status line shows the obtained latency rounded to whole milliseconds, so the
        // expected text uses the same llround.
        const QString shown = QString::number(std::llround(m_engine->obtainedLatencyMs()));
        QVERIFY2(status->text().contains(QStringLiteral("latency about %1 ms").arg(shown)),
                 qPrintable(status->text()));
        m_engine->setOutputChoice(OutputChoice{});
    }

    // The search keeps the engine off the card while it measures, offers the smallest size
    // that held with its figures, and the person's OK is what applies it.
    void probeOffersTheSmallestThatHolds()
    {
        OutputSettingsDialog dialog(m_engine.get());
        std::vector<Engine::State> seen;
        // The measure function runs on a thread other than the engine's, because a
        // BlockingQueuedConnection call from the engine's own thread would deadlock. It reads the
        // engine's state on the engine's thread and waits for the answer.
        dialog.setMeasureFunction([&](const OutputChoice &c, bool loaded) {
            QMetaObject::invokeMethod(
                m_engine.get(), [&] { seen.push_back(m_engine->state()); },
                Qt::BlockingQueuedConnection);
            // Loaded runs below 128 frames lose 300 of 1000 buffers, and every other run loses 10.
            // So 64 frames fails, and 128 is the smallest size that holds.
            return loaded && c.periodFrames < 128 ? measured(1000, 700) : measured(1000, 990);
        });
        QSignalSpy finished(&dialog, &OutputSettingsDialog::probeFinished);
        dialog.findChild<QPushButton *>(QStringLiteral("probeButton"))->click();
        // The search runs in the background. probing() is already true right after the click, and
        // the event loop keeps turning inside finished.wait.
        QVERIFY(dialog.probing());
        QVERIFY(finished.wait(10000));
        QVERIFY(!seen.empty());
        // Every recorded state is Off, so the engine stayed off the card for each measurement.
        QVERIFY(std::all_of(seen.begin(), seen.end(),
                            [](Engine::State s) { return s == Engine::Off; }));
        QCOMPARE(m_engine->state(), Engine::Ready);
        const QString text = dialog.findChild<QLabel *>(QStringLiteral("probeLabel"))->text();
        QVERIFY2(text.contains(QStringLiteral("64 frames: 300 of 1000 buffers missing")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("lowest safe period here is 128 frames")));
        QCOMPARE(dialog.choice().periodFrames, 128u);
        // The found size is only put into the dialog's choice. The engine keeps its 256 frames
        // until accept.
        QCOMPARE(m_engine->outputChoice().periodFrames, 256u);
        dialog.accept();
        QCOMPARE(m_engine->periodFrames(), 128u);
        m_engine->setOutputChoice(OutputChoice{});
    }

    // Closing the dialog during the search stops it and gives the engine its output back.
    void closingDuringTheSearch()
    {
        {
            OutputSettingsDialog dialog(m_engine.get());
            std::atomic<int> calls{0};
            // Each measurement takes 50 ms and returns an empty StreamMeasure, so the search is
            // still running when the dialog goes out of scope.
            dialog.setMeasureFunction([&](const OutputChoice &, bool) {
                ++calls;
                QThread::msleep(50);
                return StreamMeasure{};
            });
            dialog.startProbe();
            // Waits until a measurement has begun, so that the destruction happens mid-search.
            QTRY_VERIFY(calls.load() > 0);
        }
        // Destroying the dialog ended the search and put the engine back on its output.
        QCOMPARE(m_engine->state(), Engine::Ready);
    }

    // For the documentation: the dialog as the X server shows it (run under xvfb-run with
    // KAL_SCREENSHOT set to the file to write).
    void screenshot()
    {
        const QString path = qEnvironmentVariable("KAL_SCREENSHOT");
        // grabWindow needs a real X window, so the case runs only on the xcb platform and only
        // when a file path is given.
        if (path.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("no X server screenshot asked for");
        OutputSettingsDialog dialog(m_engine.get());
        dialog.setMeasureFunction([](const OutputChoice &choice, bool loaded) {
            return kal::audio::measureStream(choice, loaded,
                                             qgetenv("KALIMBROSIA_SOUNDS").toStdString(), 2.0);
        });
        dialog.resize(640, 480);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy finished(&dialog, &OutputSettingsDialog::probeFinished);
        dialog.startProbe();
        // Real measurements take far longer than the stubbed ones, so the wait allows up to two
        // minutes.
        QVERIFY(finished.wait(120000));
        // A short pause lets the final texts be painted before the window is grabbed.
        QTest::qWait(300);
        const QPixmap shot = dialog.screen()->grabWindow(dialog.winId());
        QVERIFY(shot.save(path));
    }
};

QTEST_MAIN(TestOutputSettings)
#include "tst_outputsettings.moc"
