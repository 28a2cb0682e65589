// What the keyboard's display shows, in the window's words.
#include "app/MainWindow.h"

#include "app/DisplayTexts.h"

#include "instrument/Instrument.h"

void MainWindow::showHome()
{
    instrument->showHome();
}

QString MainWindow::oled(const char *source) const
{
    return kal::app::oledText(source);
}

QString MainWindow::transportName(int csButton) const
{
    return kal::app::transportName(csButton);
}
