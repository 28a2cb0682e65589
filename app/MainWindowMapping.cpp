// What the keyboard's events do: sound, on-screen view and keyboard feedback.
#include "app/MainWindow.h"

#include "app/DisplayTexts.h"
#include "app/StatusText.h"

#include "audio/ControlMap.h"
#include "audio/Engine.h"
#include "audio/Looper.h"
#include "audio/Sounds.h"
#include "core/CaptureBuffer.h"
#include "core/PlayedEvent.h"
#include "device/MiniLabDevice.h"
#include "ui/DiagnosticDialog.h"
#include "ui/SurfaceView.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

using kal::core::PlayedEvent;
using kal::device::MiniLabDevice;

using kal::audio::controls::g_modulation;
using kal::audio::controls::g_padInputChannel;
using kal::audio::controls::g_sustain;

// A note that takes longer than this to reach the synthesizer is reported in the diagnostic.
constexpr qint64 g_slowNoteNs = 2'000'000;

} // namespace

void MainWindow::connectKeyboard()
{
    connect(homeTimer, &QTimer::timeout, this, &MainWindow::showHome);
    connect(reconnectButton, &QPushButton::clicked, keyboard, &MiniLabDevice::rescan);
    connect(keyboard, &MiniLabDevice::connectedChanged, this, &MainWindow::connectionChanged);
    connect(keyboard, &MiniLabDevice::identityReceived, this, &MainWindow::refreshStatus);
    connect(keyboard, &MiniLabDevice::wrongModeChanged, this, &MainWindow::refreshStatus);
    connect(keyboard, &MiniLabDevice::problem, this, &MainWindow::showProblem);
    connect(keyboard, &MiniLabDevice::padChanged, this, &MainWindow::padHit);
    connect(keyboard, &MiniLabDevice::padBankChanged, this, &MainWindow::padBankChanged);
    connect(keyboard, &MiniLabDevice::knobChanged, this,
            [this](int knob, int value, int) { knobTurned(knob, value); });
    connect(keyboard, &MiniLabDevice::faderChanged, this, &MainWindow::faderMoved);
    connect(keyboard, &MiniLabDevice::encoderTurned, this, &MainWindow::encoderTurned);
    connect(keyboard, &MiniLabDevice::encoderClicked, this, &MainWindow::encoderClicked);
    connect(keyboard, &MiniLabDevice::buttonChanged, this, &MainWindow::buttonPressed);
    connect(keyboard, &MiniLabDevice::noteChanged, this, &MainWindow::keyPlayed);
    connect(keyboard, &MiniLabDevice::pitchBendChanged, this, &MainWindow::pitchBent);
    connect(keyboard, &MiniLabDevice::controlChanged, this,
            [this](int, int controller, int value) { controlMoved(controller, value); });
    connect(engine, &kal::audio::Engine::soundChanged, this, &MainWindow::showHome);
    connect(engine, &kal::audio::Engine::stateChanged, this, &MainWindow::showHome);
}

void MainWindow::connectionChanged(bool connected)
{
    surfaceView->setConnected(connected);
    if (connected) {
        problemText.clear();
        lightPads();
        showHome();
    } else {
        // Nothing keeps sounding once the cable is pulled, and the strips' return to rest will
        // never arrive: the keys go back to pitch and lose their vibrato, as the view does.
        // Volume and pan stay: the knobs set them on purpose.
        engine->allNotesOff();
        engine->pitchBend(0);
        engine->control(g_modulation, 0);
        // A recording ends where the keyboard went; the loop is kept, silent. What is kept and
        // what is looped next start from the same rest as the engine.
        const qint64 now = arrivalTime();
        if (capturing) {
            capture->releaseHeld(now);
            for (const PlayedEvent &rest : kal::core::controlsAtRest(now))
                looper->played(rest);
        }
        looper->halt(now);
    }
    if (diagnostic) {
        diagnostic->note(connected ? QStringLiteral("Connected: %1")
                                         .arg(QString::fromStdString(keyboard->ports().inputName))
                                   : QStringLiteral("Disconnected"));
    }
    refreshStatus();
}

void MainWindow::padHit(int pad, int velocity)
{
    const qint64 at = arrivalTime();
    engine->pad(pad, velocity);
    played({at, PlayedEvent::Drum, uint8_t(kal::audio::padDrumNote(pad)), uint8_t(velocity), 0});
    surfaceView->setPad(pad, velocity);
    if (velocity > 0) {
        keyboard->setPadColor(pad, Qt::white);
        const kal::app::Screen screen = kal::app::padScreen(pad, velocity);
        sendDisplay(screen.line1, screen.line2);
        showBriefly();
    } else {
        keyboard->setPadColor(pad, kal::app::padColor(pad));
    }
}

void MainWindow::padBankChanged(int bank)
{
    const kal::app::Screen screen = kal::app::bankScreen(bank);
    sendDisplay(screen.line1, screen.line2);
    showBriefly();
}

void MainWindow::knobTurned(int knob, int value)
{
    surfaceView->setKnob(knob, value);
    if (const auto level = kal::app::knobLevel(knob))
        engine->setLevel(*level, value);
    showValue(false, value, kal::app::controlName(false, knob));
}

void MainWindow::faderMoved(int fader, int value)
{
    surfaceView->setFader(fader, value);
    if (const auto level = kal::app::faderLevel(fader))
        engine->setLevel(*level, value);
    showValue(true, value, kal::app::controlName(true, fader));
}

void MainWindow::encoderTurned(int steps)
{
    surfaceView->encoderTurned(steps);
    if (!engine->sounds().empty()) {
        // The new sound reaches the display through soundChanged.
        engine->step(steps);
        return;
    }
    const kal::app::Screen screen = kal::app::noSoundsScreen();
    sendDisplay(screen.line1, screen.line2);
    showBriefly();
}

void MainWindow::encoderClicked(bool down)
{
    surfaceView->setEncoderPressed(down);
    if (down)
        engine->nextCategory();
}

void MainWindow::buttonPressed(int csButton, bool down)
{
    if (loopCombination(csButton, down, arrivalTime()) || !down)
        return;
    const kal::app::Screen screen = kal::app::transportScreen(csButton);
    surfaceView->setTransport(screen.line2);
    // The looper's buttons write what they did over their name.
    if (transport(csButton, arrivalTime()))
        return;
    sendDisplay(screen.line1, screen.line2);
    showBriefly();
}

void MainWindow::keyPlayed(int note, int velocity, int channel)
{
    // The pads have their own handler.
    if (channel == g_padInputChannel)
        return;
    // The engine first: this is the path from key to sound. The time is taken before it,
    // so that the synthesizer's lock does not move the note in the recording.
    const qint64 at = arrivalTime();
    QElapsedTimer clock;
    clock.start();
    engine->keyNote(note, velocity);
    if (diagnostic && clock.nsecsElapsed() > g_slowNoteNs) {
        diagnostic->note(QStringLiteral("Synthesizer slow to take note %1: %2 ms")
                             .arg(note)
                             .arg(double(clock.nsecsElapsed()) / 1e6, 0, 'f', 1));
    }
    played({at, PlayedEvent::Key, uint8_t(note), uint8_t(velocity), 0});
    surfaceView->setNote(note, velocity);
}

void MainWindow::pitchBent(int value)
{
    const qint64 at = arrivalTime();
    engine->pitchBend(value);
    played({at, PlayedEvent::Bend, 0, 0, int16_t(value)});
    surfaceView->setPitchBend(value);
}

void MainWindow::controlMoved(int controller, int value)
{
    const qint64 at = arrivalTime();
    engine->control(controller, value);
    if (controller == g_modulation || controller == g_sustain)
        played({at, PlayedEvent::Control, uint8_t(controller), uint8_t(value), 0});
    if (controller == g_modulation)
        surfaceView->setModulation(value);
    else if (controller == g_sustain)
        surfaceView->setSustain(value > 63);
}

void MainWindow::refreshStatus()
{
    kal::app::LinkStatus link;
    link.connected = keyboard->isConnected();
    link.wrongMode = keyboard->isWrongMode();
    link.modelName = keyboard->modelName();
    const kal::device::DeviceIdentity identity = keyboard->identity();
    link.hasIdentity = identity.valid;
    link.firmware = QString::fromStdString(identity.versionString());
    link.hasOutput = keyboard->hasOutput();
    const QString text = kal::app::statusText(link, problemText);
    connectionLabel->setText(text);
    connectionLabel->setAccessibleName(text);
}

void MainWindow::showProblem(const QString &message)
{
    problemText = kal::app::problemAdvice(message);
    if (diagnostic)
        diagnostic->note(QStringLiteral("Problem: %1").arg(message));
    refreshStatus();
}
