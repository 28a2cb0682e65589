/*
 * Builds every text and colour the keyboard's two-line display and pad lights show, as plain
 * functions with no window or device state. Each text passes through oledText, which looks the
 * English source up in the "MainWindow" translation context and hands both forms to
 * kal::device::oledChoice to pick the one the display can show. The screen builders pair a first
 * and second line in a Screen, and the looper, tempo, undo and switch functions give the short
 * second-line news that a caller places under a button name with looperScreen.
 */
#include "app/DisplayTexts.h"

#include "audio/ControlMap.h"
#include "device/ButtonNames.h"
#include "device/OledText.h"
#include "ui/SoundPanel.h"

#include <QCoreApplication>

#include <array>

namespace kal::app {

namespace {

using Level = kal::audio::Engine::Level;

// The two ends of one bank's colour ramp, mixed per pad in padColor.
struct Gradient {
    QColor first, last;
};

// Index 0 serves pads 0 to 7 and index 1 every pad from 8 up.
const std::array<Gradient, 2> g_padBanks = {{
    {QColor(255, 160, 31), QColor(255, 60, 32)},
    {QColor(47, 107, 255), QColor(31, 208, 255)},
}};

const char g_title[] = "Kalimbrosia";

} // namespace

// The literals passed in are marked with QT_TRANSLATE_NOOP under "MainWindow", so this lookup must
// use that same context or no translation is found.
QString oledText(const char *source)
{
    const QString translated = QCoreApplication::translate("MainWindow", source);
    return QString::fromStdString(kal::device::oledChoice(translated.toStdString(), source));
}

QColor padColor(int pad)
{
    // The pad's place within its bank of eight sets the mix: pad 0 gets the first colour exactly
    // and pad 7 the last, while pad 3 (or 11) gets t = 3/7, so bank A's green runs from 160 down
    // to about 117.
    const double t = double(pad % 8) / 7.0;
    const Gradient &bank = g_padBanks[pad < 8 ? 0 : 1];
    const auto mix = [t](double from, double to) { return from + (to - from) * t; };
    return QColor::fromRgbF(float(mix(bank.first.redF(), bank.last.redF())),
                            float(mix(bank.first.greenF(), bank.last.greenF())),
                            float(mix(bank.first.blueF(), bank.last.blueF())), 1.0f);
}

QString transportName(int csButton)
{
    // A button not in the name table, or one marked as not shown, falls back to its bare number.
    const kal::device::ButtonName *button = kal::device::buttonNamed(csButton);
    return button && button->shown ? oledText(button->name) : QString::number(csButton);
}

Screen homeScreen(const std::vector<kal::audio::Sound> &sounds, int current,
                  kal::audio::Engine::State state)
{
    // Any index outside the list, including -1, skips to the title screen.
    if (current >= 0 && current < int(sounds.size())) {
        const kal::audio::Sound &sound = sounds[size_t(current)];
        // The number is 1-based: current 4 shows the family name followed by "5".
        const QString family = SoundPanel::familyName(kal::audio::familyOf(sound), true);
        // The name is read with its explicit byte count, so it needs no terminating zero.
        return {QStringLiteral("%1 %2").arg(family).arg(current + 1),
                QString::fromUtf8(sound.name.data(), qsizetype(sound.name.size()))};
    }
    // Only Off and Ready read as fine; every other engine state shows "No sound output".
    const bool fine = state == kal::audio::Engine::Off || state == kal::audio::Engine::Ready;
    return {QString::fromLatin1(g_title),
            fine ? oledText(QT_TRANSLATE_NOOP("MainWindow", "Ready to play"))
                 : oledText(QT_TRANSLATE_NOOP("MainWindow", "No sound output"))};
}

Screen padScreen(int pad, int velocity)
{
    return {SoundPanel::drumName(kal::audio::padDrumNote(pad), true),
            oledText(QT_TRANSLATE_NOOP("MainWindow", "Pad %1, velocity %2"))
                .arg(pad + 1)
                .arg(velocity)};
}

Screen bankScreen(int bank)
{
    return {oledText(QT_TRANSLATE_NOOP("MainWindow", "Pads")),
            bank == 0 ? oledText(QT_TRANSLATE_NOOP("MainWindow", "Bank A: basic kit"))
                      : oledText(QT_TRANSLATE_NOOP("MainWindow", "Bank B: extra drums"))};
}

Screen noSoundsScreen()
{
    return {QString::fromLatin1(g_title), oledText(QT_TRANSLATE_NOOP("MainWindow", "No sounds"))};
}

Screen transportScreen(int csButton)
{
    return {QString::fromLatin1(g_title), transportName(csButton)};
}

Screen looperScreen(int csButton, const QString &news)
{
    return {news, transportName(csButton)};
}

QString looperNews(kal::audio::Looper::State state, bool repeats, int seconds)
{
    using kal::audio::Looper;
    switch (state) {
    case Looper::Recording:
        return oledText(QT_TRANSLATE_NOOP("MainWindow", "Rec %1 s")).arg(seconds);
    case Looper::Overdubbing:
        return oledText(QT_TRANSLATE_NOOP("MainWindow", "Overdub %1 s")).arg(seconds);
    case Looper::Playing:
        return repeats ? oledText(QT_TRANSLATE_NOOP("MainWindow", "Playing, looped"))
                       : oledText(QT_TRANSLATE_NOOP("MainWindow", "Playing once"));
    case Looper::Stopped:
        return oledText(QT_TRANSLATE_NOOP("MainWindow", "Stopped"));
    case Looper::CountingIn:
        return oledText(QT_TRANSLATE_NOOP("MainWindow", "Count-in"));
    // Empty, and any state the switch does not list, ends up at "No loop yet".
    case Looper::Empty:
        break;
    }
    return noLoopNews();
}

QString repeatNews(bool repeats)
{
    return repeats ? oledText(QT_TRANSLATE_NOOP("MainWindow", "Loop: repeat"))
                   : oledText(QT_TRANSLATE_NOOP("MainWindow", "Loop: play once"));
}

QString tempoNews(bool tapped, double bpm)
{
    if (!tapped)
        return oledText(QT_TRANSLATE_NOOP("MainWindow", "Tap again"));
    return oledText(QT_TRANSLATE_NOOP("MainWindow", "%1 BPM")).arg(qRound(bpm));
}

QString clearedNews()
{
    return oledText(QT_TRANSLATE_NOOP("MainWindow", "Loop cleared"));
}

QString noLoopNews()
{
    return oledText(QT_TRANSLATE_NOOP("MainWindow", "No loop yet"));
}

QString undoNews(bool redo, bool done)
{
    // clang-format off
    static constexpr const char *news[2][2] = {
        {QT_TRANSLATE_NOOP("MainWindow", "Nothing to undo"),
         QT_TRANSLATE_NOOP("MainWindow", "Layer undone")},
        {QT_TRANSLATE_NOOP("MainWindow", "Nothing to redo"),
         QT_TRANSLATE_NOOP("MainWindow", "Layer redone")},
    };
    // clang-format on
    return oledText(news[redo][done]);
}

QString switchNews(bool countIn, bool on)
{
    // clang-format off
    static constexpr const char *news[2][2] = {
        {QT_TRANSLATE_NOOP("MainWindow", "Click: off"),
         QT_TRANSLATE_NOOP("MainWindow", "Click: on")},
        {QT_TRANSLATE_NOOP("MainWindow", "Count-in: off"),
         QT_TRANSLATE_NOOP("MainWindow", "Count-in: on")},
    };
    // clang-format on
    return oledText(news[countIn][on]);
}

std::optional<kal::audio::Engine::Level> faderLevel(int fader)
{
    using kal::audio::controls::g_faderLevels;
    // The bounds check comes before the size_t cast, so a negative index returns nullopt instead
    // of wrapping to a huge one.
    if (fader < 0 || fader >= int(g_faderLevels.size()))
        return std::nullopt;
    return g_faderLevels[size_t(fader)];
}

std::optional<kal::audio::Engine::Level> knobLevel(int knob)
{
    using kal::audio::controls::g_knobLevels;
    if (knob < 0 || knob >= int(g_knobLevels.size()))
        return std::nullopt;
    return g_knobLevels[size_t(knob)];
}

QString controlName(bool fader, int index)
{
    // An index with no level gets a 1-based numbered name instead, so knob index 2 would read
    // "Knob 3".
    if (const auto level = fader ? faderLevel(index) : knobLevel(index))
        return SoundPanel::levelName(*level, true);
    return fader ? oledText(QT_TRANSLATE_NOOP("MainWindow", "Fader %1")).arg(index + 1)
                 : oledText(QT_TRANSLATE_NOOP("MainWindow", "Knob %1")).arg(index + 1);
}

} // namespace kal::app
