// How the keys and pads are played: the notes a key sounds under transpose, split and layer,
// what its release ends after a change, the touch curves and their calibration, and the
// settings they are kept in.
#include "instrument/KeyParts.h"
#include "instrument/PlayingSetup.h"
#include "instrument/Touch.h"

#include "tests/support/TestSettings.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kal::instrument;

Q_DECLARE_METATYPE(kal::instrument::KeyNotes)

namespace {

// Builds a KeyNotes by copying the list into notes in order and counting them; the list may hold
// no more entries than notes has room for.
KeyNotes notes(std::initializer_list<PartNote> list)
{
    KeyNotes result;
    for (const PartNote &n : list)
        result.notes[result.count++] = n;
    return result;
}

// Renders the first count notes as space-separated "part:note" pairs, e.g. part 0 note 48 then
// part 1 note 48 gives "0:48 1:48"; a key that sounds nothing gives an empty string, which the
// rows write as "".
QString text(const KeyNotes &k)
{
    QStringList parts;
    for (int i = 0; i < k.count; ++i)
        parts << QStringLiteral("%1:%2").arg(k.notes[size_t(i)].part).arg(k.notes[size_t(i)].note);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class PlayingTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Stops the whole run if the temporary folder could not be made, since every later
        // QSettings is pointed at its path.
        QVERIFY(m_dir.isValid());
        kal::test::useSettingsFolder(m_dir.path());
    }
    // Clears the settings before each test function so values stored by one PlayingSetup cannot
    // seed the next test.
    void init() { QSettings().clear(); }

    // Split is the KeySplit value as an int: 0 plays everything on part 0, 1 sends keys below
    // splitKey to part 1, 2 sounds both parts.
    void keyNotes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("transpose");
        QTest::addColumn<int>("split");
        QTest::addColumn<int>("splitKey");
        QTest::addColumn<QString>("sounded"); // part:note ...

        QTest::newRow("as it is") << 60 << 0 << 0 << 60 << "0:60";
        QTest::newRow("up an octave") << 60 << 12 << 0 << 60 << "0:72";
        QTest::newRow("down two octaves") << 60 << -24 << 0 << 60 << "0:36";
        // 60 + 30 would be 90, yet the result is 84, as though the transpose were held at 24.
        QTest::newRow("beyond the limit is the limit") << 60 << 30 << 0 << 60 << "0:84";
        // 120 + 12 = 132 and 5 - 12 = -7 both fall outside the MIDI range 0..127, so the key
        // sounds nothing rather than a clipped note.
        QTest::newRow("off the top: nothing") << 120 << 12 << 0 << 60 << "";
        QTest::newRow("off the bottom: nothing") << 5 << -12 << 0 << 60 << "";
        QTest::newRow("split, upper") << 60 << 0 << 1 << 60 << "0:60";
        // 59 lies below the split key 60, so it goes to part 1; the split key itself belongs to
        // the upper part 0.
        QTest::newRow("split, lower") << 59 << 0 << 1 << 60 << "1:59";
        // The split follows the hand, not the transposed note.
        QTest::newRow("split, lower, transposed") << 59 << 5 << 1 << 60 << "1:64";
        QTest::newRow("split, upper, transposed") << 60 << -5 << 1 << 60 << "0:55";
        // A layered key sounds the same note on both parts, part 0 first.
        QTest::newRow("layer") << 48 << 0 << 2 << 60 << "0:48 1:48";
        QTest::newRow("layer, transposed") << 48 << 2 << 2 << 60 << "0:50 1:50";
    }

    void keyNotes()
    {
        QFETCH(int, key);
        QFETCH(int, transpose);
        QFETCH(int, split);
        QFETCH(int, splitKey);
        QFETCH(QString, sounded);
        const KeyNotes result = kal::instrument::keyNotes(key,
                                                          {transpose, KeySplit(split), splitKey});
        QCOMPARE(text(result), sounded);
    }

    // A key held across a change of transpose or split ends the notes it started, and a key
    // taken as the split key sounds nothing, then or on its release.
    void heldKeysEndWhatTheyStarted()
    {
        // A release returns what the press sounded, not what the new settings would give: 60 was
        // pressed at transpose 0 and before layering, so it releases "0:60" rather than "0:67
        // 1:67".
        PlayingSetup setup;
        QCOMPARE(text(setup.keyPressed(60)), QStringLiteral("0:60"));
        setup.setTranspose(7);
        QCOMPARE(text(setup.keyPressed(62)), QStringLiteral("0:69"));
        setup.setSplit(KeySplit::Layer);
        QCOMPARE(text(setup.keyReleased(60)), QStringLiteral("0:60"));
        QCOMPARE(text(setup.keyReleased(62)), QStringLiteral("0:69"));
        // The second release of 62 finds no held key and ends nothing.
        QCOMPARE(text(setup.keyReleased(62)), QString());
        // 40 + 7 = 47 on both layered parts; after the split is switched off the release still
        // ends both.
        QCOMPARE(text(setup.keyPressed(40)), QStringLiteral("0:47 1:47"));
        setup.setSplit(KeySplit::Off);
        QCOMPARE(text(setup.keyReleased(40)), QStringLiteral("0:47 1:47"));

        setup.setSplit(KeySplit::Split);
        // After awaitSplitKey the next pressed key is learned rather than played, so 53 sounds
        // nothing on press or release and the layout keeps 60 until the learned key is taken.
        setup.awaitSplitKey();
        QCOMPARE(text(setup.keyPressed(53)), QString());
        QCOMPARE(text(setup.keyReleased(53)), QString());
        QCOMPARE(setup.layout().splitKey, 60);
        QSignalSpy changed(&setup, &PlayingSetup::changed);
        // takeLearnedSplitKey applies 53 and emits changed once; the second call finds nothing
        // left to take.
        QVERIFY(setup.takeLearnedSplitKey());
        QVERIFY(!setup.takeLearnedSplitKey());
        QCOMPARE(setup.layout().splitKey, 53);
        QCOMPARE(changed.count(), 1);
        // With split key 53 and transpose 7, key 52 goes to part 1 as 59 and key 53 to part 0 as
        // 60; encoderPart follows the part of the last pressed key.
        QCOMPARE(text(setup.keyPressed(52)), QStringLiteral("1:59"));
        QCOMPARE(setup.encoderPart(), 1);
        QCOMPARE(text(setup.keyPressed(53)), QStringLiteral("0:60"));
        QCOMPARE(setup.encoderPart(), 0);
    }

    void curves_data()
    {
        QTest::addColumn<int>("curve");
        QTest::addColumn<int>("fixed");
        QTest::addColumn<int>("soft");
        QTest::addColumn<int>("hard");
        QTest::addColumn<QList<int>>("in");
        QTest::addColumn<QList<int>>("out");
        const QList<int> in{0, 1, 32, 64, 100, 127};
        QTest::newRow("linear") << 0 << 100 << 32 << 127 << in
                                << QList<int>{0, 1, 32, 64, 100, 127};
        QTest::newRow("soft") << 1 << 100 << 32 << 127 << in << QList<int>{0, 7, 56, 84, 110, 127};
        QTest::newRow("hard") << 2 << 100 << 32 << 127 << in << QList<int>{0, 1, 12, 40, 85, 127};
        // A fixed curve gives every strike above 0 the fixed value 90, while 0 stays 0.
        QTest::newRow("fixed") << 3 << 90 << 32 << 127 << in << QList<int>{0, 90, 90, 90, 90, 90};
        // Soft strikes of 50 land at 32, hard ones of 90 and above reach the top.
        QTest::newRow("calibrated") << 4 << 100 << 50 << 90 << QList<int>{0, 1, 50, 90, 100, 127}
                                    << QList<int>{0, 1, 32, 127, 127, 127};
        // Soft and hard strikes alike: as steep as the curve may go, still reaching the top.
        QTest::newRow("calibrated, no difference")
            << 4 << 100 << 80 << 81 << QList<int>{1, 40, 81} << QList<int>{1, 8, 127};
    }

    void curves()
    {
        QFETCH(int, curve);
        QFETCH(int, fixed);
        QFETCH(int, soft);
        QFETCH(int, hard);
        QFETCH(QList<int>, in);
        QFETCH(QList<int>, out);
        const VelocityTable table = velocityTable({TouchCurve(curve), fixed, soft, hard});
        for (qsizetype i = 0; i < in.size(); ++i)
            QCOMPARE(int(table[size_t(in[i])]), out[i]);
        // Never quieter for a harder strike, and no strike silent.
        for (int v = 2; v < 128; ++v) {
            QVERIFY(table[size_t(v)] >= table[size_t(v - 1)]);
            QVERIFY(table[size_t(v)] >= 1);
        }
    }

    void calibration()
    {
        TouchCalibration calibration;
        QCOMPARE(calibration.step(), TouchCalibration::Step::Soft);
        // Four real strikes average (30 + 40 + 36 + 34) / 4 = 35; the 0 is skipped.
        for (int v : {30, 0, 40, 36, 34}) // a release is no strike
            calibration.strike(v);
        QCOMPARE(calibration.step(), TouchCalibration::Step::Hard);
        // Moving on to the hard step starts a fresh count of Strikes.
        QCOMPARE(calibration.strikesLeft(), TouchCalibration::Strikes);
        for (int v : {88, 96, 92})
            calibration.strike(v);
        // After three of the four hard strikes one is left; 88, 96, 92 and 100 average 94.
        QCOMPARE(calibration.strikesLeft(), 1);
        calibration.strike(100);
        QCOMPARE(calibration.step(), TouchCalibration::Step::Done);
        const Touch touch = calibration.result();
        QCOMPARE(touch.curve, TouchCurve::Calibrated);
        QCOMPARE(touch.soft, 35);
        QCOMPARE(touch.hard, 94);
        const VelocityTable table = velocityTable(touch);
        // The calibrated table puts the soft point at g_calibratedSoft and the hard point at the
        // top, as in the "calibrated" curve row.
        QCOMPARE(int(table[35]), g_calibratedSoft);
        QCOMPARE(int(table[94]), 127);
    }

    // Kept in the settings, and a bad value read back as the nearest good one.
    void keptInTheSettings()
    {
        {
            // Kept in its own scope so this setup is gone before the next one reads the settings
            // back.
            PlayingSetup setup;
            QSignalSpy changed(&setup, &PlayingSetup::changed);
            setup.setTranspose(-30);
            setup.setSplit(KeySplit::Split);
            setup.setSplitKey(48);
            setup.setTouch(true, {TouchCurve::Fixed, 77, 32, 127});
            setup.setTouch(false, {TouchCurve::Calibrated, 100, 40, 90});
            setup.setTranspose(-24);
            // Six calls but five signals: -30 is taken as -24, so the last setTranspose(-24)
            // changes nothing and emits nothing.
            QCOMPARE(changed.count(), 5);
        }
        PlayingSetup again;
        QCOMPARE(again.layout().transpose, -24);
        QCOMPARE(again.layout().split, KeySplit::Split);
        QCOMPARE(again.layout().splitKey, 48);
        QCOMPARE(again.touch(true), (Touch{TouchCurve::Fixed, 77, 32, 127}));
        // padVelocity follows touch(true), fixed at 77, and keyVelocity follows the calibrated
        // touch(false) with hard 90.
        QCOMPARE(again.padVelocity(10), 77);
        QCOMPARE(again.keyVelocity(90), 127);
        QCOMPARE(again.keyVelocity(0), 0);

        // Out-of-range and unparsable stored values: 99 reads back as g_maxTranspose, split 7 as
        // Layer, and the keys touch as a default Touch.
        QSettings().setValue("playing/transpose", 99);
        QSettings().setValue("playing/split", 7);
        QSettings().setValue("playing/keysTouch", "9 500 x");
        PlayingSetup bad;
        QCOMPARE(bad.layout().transpose, g_maxTranspose);
        QCOMPARE(bad.layout().split, KeySplit::Layer);
        QCOMPARE(bad.touch(false), Touch{});
    }
};

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(PlayingTest)
#include "tst_playing.moc"
