// What the keyboard's display says: the texts come from above, in the interface's language,
// so the instrument decides when a screen is shown and never how it is worded.
#pragma once

#include "audio/Engine.h"
#include "audio/Looper.h"
#include "audio/Sounds.h"
#include "instrument/PlayingSetup.h"

#include <QColor>
#include <QString>

#include <vector>

namespace kal::instrument {

struct Screen {
    QString line1, line2;
};

class ScreenTexts
{
public:
    virtual ~ScreenTexts() = default;
    virtual Screen home(const std::vector<kal::audio::Sound> &sounds, int current,
                        kal::audio::Engine::State state) const = 0;
    // The keys split or layered: both their sounds.
    virtual Screen homeParts(const std::vector<kal::audio::Sound> &sounds, int first, int second,
                             KeySplit split) const = 0;
    // What changed in how the keys and pads are played, and its new value.
    virtual Screen setup(PlayingSetup::Changed what, const PlayingSetup &setup) const = 0;
    virtual Screen pad(int pad, int velocity) const = 0;
    virtual Screen bank(int bank) const = 0;
    virtual Screen noSounds() const = 0;
    virtual Screen transport(int csButton) const = 0;
    virtual Screen looper(int csButton, const QString &news) const = 0;
    virtual QString looperNews(kal::audio::Looper::State state, bool repeats,
                               int seconds) const = 0;
    virtual QString repeatNews(bool repeats) const = 0;
    virtual QString tempoNews(bool tapped, double bpm) const = 0;
    virtual QString clearedNews() const = 0;
    // What an undo or redo of a layer did, and the click's and count-in's switches.
    virtual QString undoNews(bool redo, bool done) const = 0;
    virtual QString switchNews(bool countIn, bool on) const = 0;
    // A line as the keyboard's 16 columns can show it, no number in it cut.
    virtual QString fitted(const QString &line) const = 0;
    virtual QString controlName(bool fader, int index) const = 0;
    virtual QColor padColor(int pad) const = 0;
};

} // namespace kal::instrument
