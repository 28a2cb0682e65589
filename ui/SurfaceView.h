// The on-screen MiniLab 3: draws what the player does on the keyboard.
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <array>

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
    void updateDescription();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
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
};
