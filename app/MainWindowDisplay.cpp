// What the keyboard's display and pads show, mirrored on the screen.
#include "app/MainWindow.h"

#include "app/DisplayTexts.h"

#include "audio/Engine.h"
#include "device/MiniLabDevice.h"
#include "device/OledText.h"
#include "ui/SurfaceView.h"

#include <QTimer>

namespace {

constexpr int g_padCount = 16;

// The view shows the text exactly as the keyboard's display will.
QString asOled(const QString &text)
{
    return QString::fromStdString(kal::device::toOledAscii(text.toUtf8().toStdString()));
}

} // namespace

void MainWindow::showHome()
{
    homeTimer->stop();
    const kal::app::Screen screen = kal::app::homeScreen(engine->sounds(), engine->currentSound(),
                                                         engine->state());
    sendDisplay(screen.line1, screen.line2);
}

void MainWindow::sendDisplay(const QString &line1, const QString &line2)
{
    const QString shown1 = kal::app::displayLine(line1);
    const QString shown2 = kal::app::displayLine(line2);
    keyboard->showText(shown1, shown2);
    surfaceView->setDisplayText(asOled(shown1), asOled(shown2));
}

void MainWindow::showValue(bool fader, int value, const QString &name)
{
    const QString number = QString::number(value);
    const QString shown = kal::app::displayLine(name);
    keyboard->showValue(fader, value, shown, number);
    surfaceView->setDisplayText(asOled(shown), number);
    showBriefly();
}

void MainWindow::showBriefly()
{
    homeTimer->start();
}

QString MainWindow::oled(const char *source) const
{
    return kal::app::oledText(source);
}

QString MainWindow::transportName(int csButton) const
{
    return kal::app::transportName(csButton);
}

void MainWindow::lightPads()
{
    for (int pad = 0; pad < g_padCount; ++pad) {
        const QColor color = kal::app::padColor(pad);
        keyboard->setPadColor(pad, color);
        surfaceView->setPadColor(pad, color);
    }
}
