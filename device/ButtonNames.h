// The keyboard's transport buttons by name: the log names every one; the window shows the
// marked ones on the keyboard's display, translated in the "MainWindow" context.
#pragma once

#include "labsupport/labsupport.h"

#include <QtGlobal>

namespace kal::device {

struct ButtonName {
    int csButton;
    const char *name; // English
    bool shown;
};

inline constexpr ButtonName g_buttonNames[] = {
    {CS_BUTTON_PLAY, QT_TRANSLATE_NOOP("MainWindow", "Play"), true},
    {CS_BUTTON_STOP, QT_TRANSLATE_NOOP("MainWindow", "Stop"), true},
    {CS_BUTTON_RECORD, QT_TRANSLATE_NOOP("MainWindow", "Record"), true},
    {CS_BUTTON_LOOP, QT_TRANSLATE_NOOP("MainWindow", "Loop"), true},
    {CS_BUTTON_REWIND, "Rewind", false},
    {CS_BUTTON_FORWARD, "Forward", false},
    {CS_BUTTON_TAP, QT_TRANSLATE_NOOP("MainWindow", "Tap tempo"), true},
};

// The button's row, or null for a button without a name.
inline const ButtonName *buttonNamed(int csButton)
{
    for (const ButtonName &button : g_buttonNames) {
        if (button.csButton == csButton)
            return &button;
    }
    return nullptr;
}

} // namespace kal::device
