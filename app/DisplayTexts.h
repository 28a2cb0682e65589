// What the keyboard's display and pads show, decided without a window.
#pragma once

#include "audio/Engine.h"
#include "audio/Sounds.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace kal::app {

struct Screen {
    QString line1, line2;
    bool operator==(const Screen &) const = default;
};

// The translation of a window text when the display can show it, else the English source.
QString oledText(const char *source);
// A pad's own light: bank A orange to red, bank B blue to cyan.
QColor padColor(int pad);
QString transportName(int csButton);
// The current sound with its family and number, or the engine's readiness.
Screen homeScreen(const std::vector<kal::audio::Sound> &sounds, int current,
                  kal::audio::Engine::State state);
Screen padScreen(int pad, int velocity);
Screen bankScreen(int bank);
Screen noSoundsScreen();
Screen transportScreen(int csButton);
// The level a fader or knob sets, if any.
std::optional<kal::audio::Engine::Level> faderLevel(int fader);
std::optional<kal::audio::Engine::Level> knobLevel(int knob);
// The name shown with a fader's or knob's value.
QString controlName(bool fader, int index);

} // namespace kal::app
