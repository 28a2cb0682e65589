/*
 * Lets the person set transpose, the split or layer of a second sound, and the touch curves of
 * keys and pads. Each edit is written to PlayingSetup or to the Engine. showSetup repaints the
 * widgets from the setup whenever it reports a change, and the engine's signals repaint the
 * second-sound controls. The updating flag is raised with a scoped rollback while code sets
 * widgets, and it makes the widgets' own handlers ignore those changes, so nothing is written
 * back. Calibration lives in an optional TouchCalibration: Calibrate starts it, struck feeds it
 * strikes, and calibrationStep shows the next hint and applies the result when done.
 */
#include "ui/PlayingPanel.h"

#include "ui/PanelNames.h"

#include "audio/ControlMap.h"
#include "ui/TouchPlot.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QSpinBox>

using kal::audio::Engine;
using kal::instrument::KeySplit;
using kal::instrument::PlayingSetup;
using kal::instrument::Touch;
using kal::instrument::TouchCalibration;
using kal::instrument::TouchCurve;
using kal::ui::named;

namespace {

// The row order must follow the TouchCurve values, because curveName indexes by int(curve) and
// touchEdited casts a combo row back to TouchCurve. The assert below checks only the count.
constexpr const char *g_curveNames[] = {
    QT_TRANSLATE_NOOP("PlayingPanel", "Linear"),     QT_TRANSLATE_NOOP("PlayingPanel", "Soft"),
    QT_TRANSLATE_NOOP("PlayingPanel", "Hard"),       QT_TRANSLATE_NOOP("PlayingPanel", "Fixed"),
    QT_TRANSLATE_NOOP("PlayingPanel", "Calibrated"),
};
static_assert(std::size(g_curveNames) == kal::instrument::g_touchCurves);

// The order follows KeySplit, because the split combo's row index is cast to KeySplit.
constexpr const char *g_splitNames[] = {
    QT_TRANSLATE_NOOP("PlayingPanel", "One sound"),
    QT_TRANSLATE_NOOP("PlayingPanel", "Split"),
    QT_TRANSLATE_NOOP("PlayingPanel", "Layer"),
};

// Indexed by PlayingSetup::Changed.
constexpr const char *g_settingNames[] = {
    QT_TRANSLATE_NOOP("PlayingPanel", "Transpose"),
    QT_TRANSLATE_NOOP("PlayingPanel", "Keys"),
    QT_TRANSLATE_NOOP("PlayingPanel", "Split key"),
    QT_TRANSLATE_NOOP("PlayingPanel", "Keys touch"),
    QT_TRANSLATE_NOOP("PlayingPanel", "Pads touch"),
    QT_TRANSLATE_NOOP("PlayingPanel", "Encoder"),
};

// The context must match the one the QT_TRANSLATE_NOOP marks above use, or the lookups find no
// translation.
QString translatedName(const char *english, bool forDisplay)
{
    return kal::ui::panelName("PlayingPanel", english, forDisplay);
}

} // namespace

PlayingPanel::PlayingPanel(Engine *engine, PlayingSetup *setup, QWidget *parent)
    : QWidget(parent)
    , engine(engine)
    , setup(setup)
{
    keysBox = named(new QGroupBox(this), "keysBox");
    transposeLabel = new QLabel(keysBox);
    transposeSpin = named(new QSpinBox(keysBox), "transposeSpin");
    transposeSpin->setRange(kal::instrument::g_minTranspose, kal::instrument::g_maxTranspose);
    transposeLabel->setBuddy(transposeSpin);
    splitLabel = new QLabel(keysBox);
    splitCombo = named(new QComboBox(keysBox), "splitCombo");
    splitLabel->setBuddy(splitCombo);
    splitKeyButton = named(new QPushButton(keysBox), "splitKeyButton");
    secondLabel = new QLabel(keysBox);
    secondCombo = named(new QComboBox(keysBox), "secondCombo");
    secondLabel->setBuddy(secondCombo);
    secondVolume = named(new QSlider(Qt::Horizontal, keysBox), "secondVolume");
    secondVolume->setRange(0, 127);
    auto *keysGrid = new QGridLayout(keysBox);
    keysGrid->addWidget(transposeLabel, 0, 0);
    keysGrid->addWidget(transposeSpin, 0, 1);
    keysGrid->addWidget(splitLabel, 1, 0);
    keysGrid->addWidget(splitCombo, 1, 1);
    keysGrid->addWidget(splitKeyButton, 1, 2);
    keysGrid->addWidget(secondLabel, 2, 0);
    keysGrid->addWidget(secondCombo, 2, 1);
    keysGrid->addWidget(secondVolume, 2, 2);

    touchBox = named(new QGroupBox(this), "touchBox");
    auto *touchGrid = new QGridLayout(touchBox);
    // Row 0 holds the keys' touch and row 1 the pads'. The same index, as a bool, selects the
    // touch in the setup.
    for (int pads = 0; pads < 2; ++pads) {
        TouchRow &row = touchRows[size_t(pads)];
        buildTouch(row, pads == 1, touchBox);
        touchGrid->addWidget(row.label, pads, 0);
        touchGrid->addWidget(row.curve, pads, 1);
        touchGrid->addWidget(row.fixed, pads, 2);
        touchGrid->addWidget(row.calibrate, pads, 3);
        touchGrid->addWidget(row.plot, pads, 4);
    }
    hintLabel = named(new QLabel(this), "hintLabel");
    hintLabel->setWordWrap(true);

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(keysBox, 1);
    boxes->addWidget(touchBox, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(boxes);
    layout->addWidget(hintLabel);

    connect(transposeSpin, &QSpinBox::valueChanged, this, [this](int value) {
        // Each handler skips while updating is set, so values put into the widgets from the setup
        // or the engine are not written back.
        if (!updating && this->setup)
            this->setup->setTranspose(value);
    });
    connect(splitCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An emptied combo reports index -1, which has no KeySplit.
        if (!updating && index >= 0 && this->setup)
            this->setup->setSplit(KeySplit(index));
    });
    connect(splitKeyButton, &QPushButton::clicked, this, [this] {
        if (!this->setup)
            return;
        // The next key pressed becomes the split key. The hint is cleared when the setup reports a
        // SplitKey change.
        this->setup->awaitSplitKey();
        hintLabel->setText(tr("Press the key that starts the upper part."));
    });
    connect(secondCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (updating || !this->engine)
            return;
        this->engine->selectSecondSound(index);
        // Chosen here, the second sound is the one the encoder then changes.
        if (this->setup)
            this->setup->setEncoderPart(1);
    });
    connect(secondVolume, &QSlider::valueChanged, this, [this](int value) {
        if (!updating && this->engine)
            this->engine->setLevel(Engine::SecondVolume, value);
    });
    // Every change in the setup repaints all widgets through showSetup.
    connect(setup, &PlayingSetup::changed, this, [this](PlayingSetup::Changed what) {
        if (what == PlayingSetup::Changed::SplitKey)
            hintLabel->clear();
        showSetup();
    });
    if (engine) {
        connect(engine, &Engine::soundsLoaded, this, &PlayingPanel::fillSounds);
        connect(engine, &Engine::secondSoundChanged, this, [this](int index) {
            // The guard keeps this engine-driven selection from calling selectSecondSound and
            // setEncoderPart again.
            const QScopedValueRollback<bool> guard(updating, true);
            secondCombo->setCurrentIndex(index);
        });
        connect(engine, &Engine::levelChanged, this, [this](Engine::Level level, int value) {
            const QScopedValueRollback<bool> guard(updating, true);
            if (level == Engine::SecondVolume)
                secondVolume->setValue(value);
        });
    }
    // retranslate fills the split and curve combos and then calls showSetup. fillSounds then fills
    // the second-sound list.
    retranslate();
    fillSounds();
}

void PlayingPanel::buildTouch(TouchRow &row, bool pads, QWidget *box)
{
    row.label = new QLabel(box);
    row.curve = new QComboBox(box);
    row.curve->setObjectName(pads ? QStringLiteral("padsCurve") : QStringLiteral("keysCurve"));
    row.label->setBuddy(row.curve);
    row.fixed = new QSpinBox(box);
    row.fixed->setObjectName(pads ? QStringLiteral("padsFixed") : QStringLiteral("keysFixed"));
    row.fixed->setRange(1, 127);
    row.plot = new TouchPlot(box);
    row.plot->setObjectName(pads ? QStringLiteral("padsPlot") : QStringLiteral("keysPlot"));
    row.calibrate = new QPushButton(box);
    row.calibrate->setObjectName(pads ? QStringLiteral("padsCalibrate")
                                      : QStringLiteral("keysCalibrate"));
    // pads is captured by value, so each row's handlers edit only their own touch.
    connect(row.curve, &QComboBox::currentIndexChanged, this, [this, pads] { touchEdited(pads); });
    connect(row.fixed, &QSpinBox::valueChanged, this, [this, pads] { touchEdited(pads); });
    connect(row.calibrate, &QPushButton::clicked, this, [this, pads] {
        // emplace replaces any calibration under way with a fresh one, so pressing Calibrate again
        // starts over.
        calibration.emplace();
        calibratingPads = pads;
        calibrationStep();
    });
}

QString PlayingPanel::curveName(TouchCurve curve, bool forDisplay)
{
    const int index = int(curve);
    // An index outside the name table gives an empty string instead of reading past it.
    if (index < 0 || index >= kal::instrument::g_touchCurves)
        return {};
    return translatedName(g_curveNames[index], forDisplay);
}

QString PlayingPanel::splitName(KeySplit split, bool forDisplay)
{
    const int index = int(split);
    if (index < 0 || index >= int(std::size(g_splitNames)))
        return {};
    return translatedName(g_splitNames[index], forDisplay);
}

QString PlayingPanel::settingName(PlayingSetup::Changed what, bool forDisplay)
{
    const int index = int(what);
    if (index < 0 || index >= int(std::size(g_settingNames)))
        return {};
    return translatedName(g_settingNames[index], forDisplay);
}

// Octaves start at -1: note 60 gives 60 % 12 = 0, "C", and 60 / 12 - 1 = 4, so "C4". Note 0 gives
// "C-1" and note 127 gives "G9". Notes outside 0 to 127 give an empty string.
QString PlayingPanel::noteName(int note)
{
    static constexpr const char *names[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                            "F#", "G",  "G#", "A",  "A#", "B"};
    if (note < 0 || note > 127)
        return {};
    return QStringLiteral("%1%2").arg(QLatin1String(names[note % 12])).arg(note / 12 - 1);
}

QString PlayingPanel::transposeText(int semitones)
{
    // 3 gives "+3", 0 gives "0" and -2 gives "-2", since only positive values need an added sign.
    return semitones > 0 ? QStringLiteral("+%1").arg(semitones) : QString::number(semitones);
}

void PlayingPanel::struck(bool pad, int velocity)
{
    // Strikes count only while a calibration runs for that kind of input, keys or pads. Velocities
    // below 1 are dropped.
    if (!calibration || pad != calibratingPads || velocity < 1)
        return;
    calibration->strike(velocity);
    calibrationStep();
}

void PlayingPanel::calibrationStep()
{
    if (!calibration || !setup)
        return;
    switch (calibration->step()) {
    case TouchCalibration::Step::Soft:
        hintLabel->setText(
            tr("Calibration: strike softly (%1 to go).").arg(calibration->strikesLeft()));
        return;
    case TouchCalibration::Step::Hard:
        hintLabel->setText(
            tr("Calibration: now strike hard (%1 to go).").arg(calibration->strikesLeft()));
        return;
    case TouchCalibration::Step::Done:
        // The fitted touch goes to the setup before the calibration is cleared, and later strikes
        // are ignored from then on.
        setup->setTouch(calibratingPads, calibration->result());
        calibration.reset();
        hintLabel->setText(
            tr("Calibrated: soft strikes now play softly, hard ones reach the top."));
        return;
    }
}

void PlayingPanel::touchEdited(bool pads)
{
    if (updating || !setup)
        return;
    const TouchRow &row = touchRows[size_t(pads)];
    // Starts from the setup's touch, so fields other than curve and fixed keep the values the
    // setup has.
    Touch touch = setup->touch(pads);
    // max keeps a -1 index from a cleared combo from becoming a TouchCurve.
    touch.curve = TouchCurve(std::max(0, row.curve->currentIndex()));
    touch.fixed = row.fixed->value();
    setup->setTouch(pads, touch);
}

void PlayingPanel::showSetup()
{
    if (!setup)
        return;
    // With updating raised, setting the widgets below writes nothing back into the setup or the
    // engine.
    const QScopedValueRollback<bool> guard(updating, true);
    const kal::instrument::KeyLayout layout = setup->layout();
    transposeSpin->setValue(layout.transpose);
    splitCombo->setCurrentIndex(int(layout.split));
    splitKeyButton->setText(tr("Split key: %1 (press to set)").arg(noteName(layout.splitKey)));
    // The split key applies only to Split. The second sound and its volume are disabled when there
    // is one sound.
    splitKeyButton->setEnabled(layout.split == KeySplit::Split);
    secondCombo->setEnabled(layout.split != KeySplit::Off);
    secondVolume->setEnabled(layout.split != KeySplit::Off);
    if (engine)
        secondVolume->setValue(engine->level(Engine::SecondVolume));
    for (int pads = 0; pads < 2; ++pads) {
        const TouchRow &row = touchRows[size_t(pads)];
        const Touch touch = setup->touch(pads == 1);
        row.curve->setCurrentIndex(int(touch.curve));
        row.fixed->setValue(touch.fixed);
        // The fixed velocity is editable only while the curve is Fixed.
        row.fixed->setEnabled(touch.curve == TouchCurve::Fixed);
        row.plot->setTouch(touch);
    }
}

void PlayingPanel::fillSounds()
{
    // Clearing and refilling the list under the guard keeps selectSecondSound and setEncoderPart
    // from being called.
    const QScopedValueRollback<bool> guard(updating, true);
    secondCombo->clear();
    if (engine) {
        for (const kal::audio::Sound &sound : engine->sounds())
            secondCombo->addItem(QString::fromStdString(sound.name));
        secondCombo->setCurrentIndex(engine->currentSecondSound());
    }
}

void PlayingPanel::retranslate()
{
    {
        // The combos are cleared and refilled under the guard, so their index changes write
        // nothing into the setup. showSetup then restores their selections from it.
        const QScopedValueRollback<bool> guard(updating, true);
        keysBox->setTitle(tr("Keys"));
        touchBox->setTitle(tr("Touch"));
        transposeLabel->setText(tr("Transpose:"));
        transposeSpin->setSuffix(tr(" semitones"));
        splitLabel->setText(tr("Sounds:"));
        splitCombo->clear();
        for (int i = 0; i < int(std::size(g_splitNames)); ++i)
            splitCombo->addItem(splitName(KeySplit(i), false));
        secondLabel->setText(tr("Second sound:"));
        secondVolume->setToolTip(tr("Volume of the second sound"));
        secondVolume->setAccessibleName(tr("Volume of the second sound"));
        for (int pads = 0; pads < 2; ++pads) {
            TouchRow &row = touchRows[size_t(pads)];
            row.label->setText(pads ? tr("Pads:") : tr("Keys:"));
            row.curve->clear();
            for (int c = 0; c < kal::instrument::g_touchCurves; ++c)
                row.curve->addItem(curveName(TouchCurve(c), false));
            row.fixed->setToolTip(tr("Velocity of every strike with Fixed"));
            row.calibrate->setText(tr("Calibrate"));
            row.calibrate->setToolTip(
                tr("Strike softly a few times, then hard: the curve is fitted to your touch"));
        }
    }
    showSetup();
}

void PlayingPanel::changeEvent(QEvent *event)
{
    // A language change rewrites every text and restores the combos before the base class handles
    // the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
