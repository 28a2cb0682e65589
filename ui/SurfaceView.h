// The on-screen MiniLab 3: draws what the player does on the keyboard.
#pragma once

#include "instrument/KeyParts.h"

#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QSet>
#include <QString>
#include <QWidget>

#include <array>

class QPainter;

class SurfaceView : public QWidget
{
    Q_OBJECT

public:
    explicit SurfaceView(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void setConnected(bool on);
    void clearPlaying();
    void setNote(int note, int velocity);
    void setPad(int pad, int velocity);
    void setPadColor(int pad, const QColor &color);
    void setKnob(int knob, int value);
    void setFader(int fader, int value);
    void encoderTurned(int steps);
    void setEncoderPressed(bool pressed);
    void setPitchBend(int value);
    void setModulation(int value);
    void setSustain(bool down);
    void setDisplayText(const QString &line1, const QString &line2);
    void setTransport(const QString &name);
    // The looper's state (kal::audio::Looper::State), its mode, the seconds recorded or
    // played, and the loop's length.
    // Marks the split key and tints the keys below it; shows a transpose other than 0.
    void setKeyLayout(const kal::instrument::KeyLayout &layout);
    QString transposeText() const;
    void setLooper(int state, bool repeats, int seconds, double lengthSeconds);
    QString looperText() const;
    // As the looper's pill shows it: cut short, with an ellipsis, where it is too wide.
    QString shownLooperText() const;
    void updateDescription();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintCanvas(QPainter &painter, const QRect &target, bool transportVisible,
                     bool heldKeys) const;
    bool transportVisibleNow() const;
    QRegion refreshFrame(bool transportVisible);
    QRegion refreshKeyboard(QPainter &painter, bool transportVisible);
    void invalidateFrame();
    bool redrawsParts() const;
    void changed(const QRectF &canvasArea);
    void markStale(const QRect &pixels);
    void movedKeyboard();
    void changedKey(int note);
    QRectF sustainArea() const;
    QRectF padLabelArea() const;
    QRectF transportArea() const;
    QRectF transposeArea() const;

    bool connected = false;
    std::array<int, 16> padVelocity{};
    std::array<QColor, 16> padColor{};
    std::array<int, 8> knobValue{};
    std::array<int, 4> faderValue{};
    int padBank = 0;
    int encoderAngle = 0;
    bool encoderPressed = false;
    QSet<int> heldNotes;
    int lowestNote = 48;
    int pitchBend = 0;
    int modulation = 0;
    bool sustain = false;
    QString displayLine1, displayLine2;
    QString transportText;
    QElapsedTimer transportTimer;
    int looperState = 0;
    bool looperRepeats = true;
    int looperSeconds = 0;
    double looperLength = 0;
    kal::instrument::KeyLayout keyLayout;

    // The picture as last drawn while connected, over transparency; a paint brings the
    // stale parts up to date and copies it out, so unchanged parts are never drawn twice.
    QImage frame;
    QList<QRect> stale; // widget pixels of `frame` behind the state
    bool frameValid = false;
    bool transportInFrame = false;
    bool keyboardMoved = false;       // the keys of a new window are still to be put in
    QHash<int, QImage> idleKeyboards; // keys with none held, by window, as in `frame`
};
