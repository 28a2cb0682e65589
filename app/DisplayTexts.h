// What the keyboard's display and pads show, decided without a window.
#pragma once

#include "audio/Engine.h"
#include "audio/Looper.h"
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
// What a looper button did, over the button's name (which stays where it always was).
Screen looperScreen(int csButton, const QString &news);
// The looper's state: recording or adding a layer with the seconds so far, playing, stopped.
QString looperNews(kal::audio::Looper::State state, bool repeats, int seconds);
QString repeatNews(bool repeats);
// The tapped tempo, or a call for the next tap after the first.
QString tempoNews(bool tapped, double bpm);
QString clearedNews();
QString noLoopNews();
// What an undo or redo of a layer did, and the click's and count-in's switches.
QString undoNews(bool redo, bool done);
QString switchNews(bool countIn, bool on);
// The level a fader or knob sets, if any.
std::optional<kal::audio::Engine::Level> faderLevel(int fader);
std::optional<kal::audio::Engine::Level> knobLevel(int knob);
// The name shown with a fader's or knob's value.
QString controlName(bool fader, int index);

} // namespace kal::app
