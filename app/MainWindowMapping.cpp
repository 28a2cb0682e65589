// The window as a view of the instrument: the on-screen keyboard follows what is played and
// shown on the keyboard, the header follows the link.
#include "app/MainWindow.h"

#include "app/DisplayTexts.h"
#include "app/StatusText.h"

#include "device/MiniLabDevice.h"
#include "device/OledText.h"
#include "instrument/Instrument.h"
#include "instrument/PlayingSetup.h"
#include "ui/DiagnosticDialog.h"
#include "ui/PlayingPanel.h"
#include "ui/SurfaceView.h"

#include <QLabel>
#include <QPushButton>

namespace {

using kal::device::MiniLabDevice;
using kal::instrument::Instrument;

// The view shows the text exactly as the keyboard's display will.
QString asOled(const QString &text)
{
    // The text goes through UTF-8 into toOledAscii and back, so the view receives only what the
    // conversion produces.
    return QString::fromStdString(kal::device::toOledAscii(text.toUtf8().toStdString()));
}

} // namespace

void MainWindow::connectKeyboard()
{
    // The reconnect button only asks the keyboard to look for its ports again; the outcome arrives
    // through connectedChanged.
    connect(reconnectButton, &QPushButton::clicked, keyboard, &MiniLabDevice::rescan);
    connect(keyboard, &MiniLabDevice::connectedChanged, this, &MainWindow::connectionChanged);
    // Identity replies and changes of mode change only the status line, so they go straight to
    // refreshStatus.
    connect(keyboard, &MiniLabDevice::identityReceived, this, &MainWindow::refreshStatus);
    connect(keyboard, &MiniLabDevice::wrongModeChanged, this, &MainWindow::refreshStatus);
    connect(keyboard, &MiniLabDevice::problem, this, &MainWindow::showProblem);
    // Slow notes only add a line to the diagnostic log.
    connect(instrument, &Instrument::noteSlow, this, &MainWindow::noteSlow);
}

void MainWindow::connectView()
{
    // The local pointer is captured by value in the lambdas below.
    SurfaceView *view = surfaceView;
    // The same notePlayed signal drives both the on-screen key and the calibration in the playing
    // panel.
    connect(instrument, &Instrument::notePlayed, view, &SurfaceView::setNote);
    // Calibration hears the strikes as the keyboard sent them.
    connect(instrument, &Instrument::notePlayed, playingPanel,
            [this](int, int velocity) { playingPanel->struck(false, velocity); });
    // Pads are reported with true and keys with false, each with the velocity as sent.
    connect(instrument, &Instrument::padPlayed, playingPanel,
            [this](int, int velocity) { playingPanel->struck(true, velocity); });
    connect(instrument, &Instrument::padPlayed, view, &SurfaceView::setPad);
    connect(instrument, &Instrument::knobMoved, view, &SurfaceView::setKnob);
    connect(instrument, &Instrument::faderMoved, view, &SurfaceView::setFader);
    connect(instrument, &Instrument::encoderTurned, view, &SurfaceView::encoderTurned);
    connect(instrument, &Instrument::encoderPressed, view, &SurfaceView::setEncoderPressed);
    connect(instrument, &Instrument::pitchBendMoved, view, &SurfaceView::setPitchBend);
    connect(instrument, &Instrument::modulationMoved, view, &SurfaceView::setModulation);
    connect(instrument, &Instrument::sustainMoved, view, &SurfaceView::setSustain);
    connect(instrument, &Instrument::padColorChanged, view, &SurfaceView::setPadColor);
    // Transport buttons arrive as numbers and are shown on screen by their names.
    connect(instrument, &Instrument::transportPressed, view,
            [view](int csButton) { view->setTransport(kal::app::transportName(csButton)); });
    // Both display lines are converted the same way before the view shows them.
    connect(instrument, &Instrument::displayChanged, view,
            [view](const QString &line1, const QString &line2) {
                view->setDisplayText(asOled(line1), asOled(line2));
            });
    using kal::instrument::PlayingSetup;
    PlayingSetup *setup = instrument->setup();
    // The layout is set now because changed fires only on later changes; the lambda reads the
    // layout afresh each time.
    view->setKeyLayout(setup->layout());
    connect(setup, &PlayingSetup::changed, view,
            [view, setup] { view->setKeyLayout(setup->layout()); });
}

void MainWindow::connectionChanged(bool connected)
{
    // The view follows the link whether the keyboard appears or goes away.
    surfaceView->setConnected(connected);
    // A new connection clears the old advice, so it no longer shows in the status line.
    if (connected)
        problemText.clear();
    // The diagnostic window may not exist; notes are only written while it does.
    if (diagnostic) {
        diagnostic->note(connected ? QStringLiteral("Connected: %1")
                                         .arg(QString::fromStdString(keyboard->ports().inputName))
                                   : QStringLiteral("Disconnected"));
    }
    refreshStatus();
}

void MainWindow::noteSlow(int note, qint64 nanoseconds)
{
    if (diagnostic) {
        // Nanoseconds become milliseconds with one decimal: 2,450,000 ns shows as 2.5 ms.
        diagnostic->note(QStringLiteral("Synthesizer slow to take note %1: %2 ms")
                             .arg(note)
                             .arg(double(nanoseconds) / 1e6, 0, 'f', 1));
    }
}

void MainWindow::refreshStatus()
{
    // The link state is read fresh from the keyboard on every call, so each signal can simply call
    // this.
    kal::app::LinkStatus link;
    link.connected = keyboard->isConnected();
    link.wrongMode = keyboard->isWrongMode();
    link.modelName = keyboard->modelName();
    const kal::device::DeviceIdentity identity = keyboard->identity();
    link.hasIdentity = identity.valid;
    link.firmware = QString::fromStdString(identity.versionString());
    link.hasOutput = keyboard->hasOutput();
    link.playOnly = keyboard->isPlayOnly();
    const QString text = kal::app::statusText(link, problemText);
    // The same text serves as the accessible name, so screen readers hear the status too.
    connectionLabel->setText(text);
    connectionLabel->setAccessibleName(text);
}

void MainWindow::showProblem(const QString &message)
{
    // The advice is kept in problemText and shown in each status line until the next connection
    // clears it.
    problemText = kal::app::problemAdvice(message);
    if (diagnostic)
        diagnostic->note(QStringLiteral("Problem: %1").arg(message));
    refreshStatus();
}
