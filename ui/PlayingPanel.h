// How the keys and pads are played: transpose, split or layer with a second sound and its
// volume, and the touch of keys and pads with a plot of each curve and a calibration.
#pragma once

#include "audio/Engine.h"
#include "instrument/PlayingSetup.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class TouchPlot;

class PlayingPanel : public QWidget
{
    Q_OBJECT

public:
    PlayingPanel(kal::audio::Engine *engine, kal::instrument::PlayingSetup *setup,
                 QWidget *parent = nullptr);

    // Translated names; forDisplay falls back to English when the keyboard cannot show them.
    static QString curveName(kal::instrument::TouchCurve curve, bool forDisplay);
    static QString splitName(kal::instrument::KeySplit split, bool forDisplay);
    static QString settingName(kal::instrument::PlayingSetup::Changed what, bool forDisplay);
    // "C4" for note 60.
    static QString noteName(int note);
    static QString transposeText(int semitones);

    // A strike of a key or pad, as the keyboard sent it: calibration listens to these.
    void struck(bool pad, int velocity);
    void retranslate();

protected:
    void changeEvent(QEvent *event) override;

private:
    struct TouchRow {
        QLabel *label = nullptr;
        QComboBox *curve = nullptr;
        QSpinBox *fixed = nullptr;
        TouchPlot *plot = nullptr;
        QPushButton *calibrate = nullptr;
    };
    void buildTouch(TouchRow &row, bool pads, QWidget *box);
    void touchEdited(bool pads);
    void calibrationStep();
    void showSetup();
    void fillSounds();

    QPointer<kal::audio::Engine> engine;
    QPointer<kal::instrument::PlayingSetup> setup;
    QGroupBox *keysBox = nullptr;
    QGroupBox *touchBox = nullptr;
    QLabel *transposeLabel = nullptr;
    QSpinBox *transposeSpin = nullptr;
    QLabel *splitLabel = nullptr;
    QComboBox *splitCombo = nullptr;
    QPushButton *splitKeyButton = nullptr;
    QLabel *secondLabel = nullptr;
    QComboBox *secondCombo = nullptr;
    QSlider *secondVolume = nullptr;
    QLabel *hintLabel = nullptr;
    std::array<TouchRow, 2> touchRows{};
    // The calibration under way and for keys or pads.
    std::optional<kal::instrument::TouchCalibration> calibration;
    bool calibratingPads = false;
    bool updating = false;
};
