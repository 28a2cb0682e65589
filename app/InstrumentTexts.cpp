/*
 * Adapts the app's display-text functions to the instrument's ScreenTexts interface, so the
 * instrument can ask for its screens without depending on the app layer. Each override forwards
 * its arguments to the matching free function and, for whole screens, turns the app's Screen into
 * the instrument's Screen with screenOf. The adapter holds no state, so instrumentTexts can hand a
 * new one to each caller to own.
 */
#include "app/InstrumentTexts.h"

#include "app/DisplayTexts.h"
#include "app/PlayingTexts.h"

namespace kal::app {

namespace {

using kal::instrument::Screen;

// The two Screen types have the same two lines; the copy is field by field.
Screen screenOf(const kal::app::Screen &screen)
{
    return {screen.line1, screen.line2};
}

// Every override is const and stateless; the news functions are called fully qualified because the
// member names would otherwise hide the free functions.
class Texts : public kal::instrument::ScreenTexts
{
public:
    Screen home(const std::vector<kal::audio::Sound> &sounds, int current,
                kal::audio::Engine::State state) const override
    {
        return screenOf(homeScreen(sounds, current, state));
    }
    Screen homeParts(const std::vector<kal::audio::Sound> &sounds, int first, int second,
                     kal::instrument::KeySplit split) const override
    {
        return screenOf(partsScreen(sounds, first, second, split));
    }
    Screen setup(kal::instrument::PlayingSetup::Changed what,
                 const kal::instrument::PlayingSetup &setup) const override
    {
        // The setup screen takes the layout and both touch settings, touch(false) then
        // touch(true), read at call time from the live setup, plus what changed.
        return screenOf(setupScreen(what, setup.layout(), setup.touch(false), setup.touch(true)));
    }
    Screen pad(int pad, int velocity) const override { return screenOf(padScreen(pad, velocity)); }
    Screen bank(int bank) const override { return screenOf(bankScreen(bank)); }
    Screen noSounds() const override { return screenOf(noSoundsScreen()); }
    Screen transport(int csButton) const override { return screenOf(transportScreen(csButton)); }
    Screen looper(int csButton, const QString &news) const override
    {
        return screenOf(looperScreen(csButton, news));
    }
    QString looperNews(kal::audio::Looper::State state, bool repeats, int seconds) const override
    {
        return kal::app::looperNews(state, repeats, seconds);
    }
    QString repeatNews(bool repeats) const override { return kal::app::repeatNews(repeats); }
    QString tempoNews(bool tapped, double bpm) const override
    {
        return kal::app::tempoNews(tapped, bpm);
    }
    QString clearedNews() const override { return kal::app::clearedNews(); }
    QString undoNews(bool redo, bool done) const override { return kal::app::undoNews(redo, done); }
    QString switchNews(bool countIn, bool on) const override
    {
        return kal::app::switchNews(countIn, on);
    }
    // Trimming a line to fit the display is left to displayLine.
    QString fitted(const QString &line) const override { return displayLine(line); }
    QString controlName(bool fader, int index) const override
    {
        return kal::app::controlName(fader, index);
    }
    QColor padColor(int pad) const override { return kal::app::padColor(pad); }
};

} // namespace

// The caller owns the result; the window and the headless runner each get their own.
std::unique_ptr<kal::instrument::ScreenTexts> instrumentTexts()
{
    return std::make_unique<Texts>();
}

} // namespace kal::app
