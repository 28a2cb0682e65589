// The playing panel: its controls set how the keys and pads are played and follow the setup,
// calibration listens to the strikes, and the plot draws the chosen curve.
#include "ui/PlayingPanel.h"
#include "ui/TouchPlot.h"

#include "tests/support/TestSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using kal::instrument::KeySplit;
using kal::instrument::PlayingSetup;
using kal::instrument::TouchCurve;

// init clears the settings, and each case builds its own PlayingSetup, so no case sees values
// stored by another.
class TestPlayingPanel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Finds a named child widget and aborts the whole run with qFatal if it is missing, so a
    // renamed widget fails loudly instead of being dereferenced as null.
    template <class W>
    static W *part(QWidget &panel, const char *name)
    {
        W *w = panel.findChild<W *>(QLatin1String(name));
        if (!w)
            qFatal("no %s in the panel", name);
        return w;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        kal::test::useSettingsFolder(m_dir.path());
    }
    void init() { QSettings().clear(); }

    void controlsSetAndFollowTheSetup()
    {
        PlayingSetup setup;
        // The panel edits the setup it is given and follows its changes. The setup is declared
        // first, so it outlives the panel.
        PlayingPanel panel(nullptr, &setup);
        part<QSpinBox>(panel, "transposeSpin")->setValue(-7);
        QCOMPARE(setup.layout().transpose, -7);
        // Combo indices equal the KeySplit values, so the cast selects the matching entry.
        part<QComboBox>(panel, "splitCombo")->setCurrentIndex(int(KeySplit::Split));
        QCOMPARE(setup.layout().split, KeySplit::Split);
        QVERIFY(part<QPushButton>(panel, "splitKeyButton")->isEnabled());
        part<QComboBox>(panel, "padsCurve")->setCurrentIndex(int(TouchCurve::Fixed));
        part<QSpinBox>(panel, "padsFixed")->setValue(33);
        QCOMPARE(setup.touch(true).curve, TouchCurve::Fixed);
        // The fixed curve ignores how hard the pad was struck: a strike of 120 gives the fixed 33.
        QCOMPARE(setup.padVelocity(120), 33);
        // Drawn as a flat line at 33.
        QCOMPARE(int(part<TouchPlot>(panel, "padsPlot")->table()[120]), 33);

        // The setup changed elsewhere: the panel shows it.
        setup.setTranspose(12);
        setup.setSplit(KeySplit::Off);
        setup.setSplitKey(48);
        // The setters on the setup update the panel at once, with no event loop needed.
        QCOMPARE(part<QSpinBox>(panel, "transposeSpin")->value(), 12);
        QCOMPARE(part<QComboBox>(panel, "splitCombo")->currentIndex(), int(KeySplit::Off));
        QVERIFY(!part<QPushButton>(panel, "splitKeyButton")->isEnabled());
        // Key 48 is named C3 here, and key 55 is named G3 in the split key test below.
        QVERIFY(part<QPushButton>(panel, "splitKeyButton")->text().contains("C3"));
    }

    // Soft strikes then hard ones, the keys' only: the pads' strikes meanwhile count for nothing.
    void calibrationFitsTheKeysCurve()
    {
        PlayingSetup setup;
        PlayingPanel panel(nullptr, &setup);
        QTest::mouseClick(part<QPushButton>(panel, "keysCalibrate"), Qt::LeftButton);
        auto *hint = part<QLabel>(panel, "hintLabel");
        QVERIFY(hint->text().contains("4"));
        // A velocity of 0 does not count as a strike, so the soft strikes are 20, 24, 22 and 26,
        // which average 23.
        for (int v : {20, 24, 0, 22, 26})
            panel.struck(false, v);
        // A pad strike in the middle of calibrating the keys is ignored, hard as it is.
        panel.struck(true, 127);
        QVERIFY(hint->text().contains("hard"));
        // The four hard strikes average (80 + 84 + 88 + 92) / 4 = 86, and the fourth one ends the
        // calibration.
        for (int v : {80, 84, 88, 92})
            panel.struck(false, v);
        QCOMPARE(setup.touch(false).curve, TouchCurve::Calibrated);
        QCOMPARE(setup.touch(false).soft, 23);
        QCOMPARE(setup.touch(false).hard, 86);
        QCOMPARE(setup.touch(true).curve, TouchCurve::Linear);
        QCOMPARE(part<QComboBox>(panel, "keysCurve")->currentIndex(), int(TouchCurve::Calibrated));
        // The calibrated curve maps the hard average of 86 to the full velocity of 127.
        QCOMPARE(setup.keyVelocity(86), 127);
        // Calibration over, strikes change nothing.
        panel.struck(false, 10);
        QCOMPARE(setup.touch(false).hard, 86);
    }

    void splitKeyIsTheNextKeyPressed()
    {
        PlayingSetup setup;
        PlayingPanel panel(nullptr, &setup);
        setup.setSplit(KeySplit::Split);
        QTest::mouseClick(part<QPushButton>(panel, "splitKeyButton"), Qt::LeftButton);
        QVERIFY(setup.awaitingSplitKey());
        // While the setup waits for a split key, the pressed key plays no notes and becomes the
        // split key instead.
        QCOMPARE(setup.keyPressed(55).count, 0);
        QVERIFY(setup.takeLearnedSplitKey());
        QCOMPARE(setup.layout().splitKey, 55);
        QVERIFY(part<QPushButton>(panel, "splitKeyButton")->text().contains("G3"));
        QVERIFY(part<QLabel>(panel, "hintLabel")->text().isEmpty());
    }
};

QTEST_MAIN(TestPlayingPanel)
#include "tst_playingpanel.moc"
