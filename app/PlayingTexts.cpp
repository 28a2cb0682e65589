/*
 * Builds the two-line screens that the keyboard's display shows about playing. partsScreen pairs
 * the names of the first and second sounds of a split or layer. setupScreen puts a setting's name
 * over its new value, and takes its names and value texts from PlayingPanel's helpers. A missing
 * sound or value leaves that part of a line blank rather than failing.
 */
#include "app/PlayingTexts.h"

#include "ui/PlayingPanel.h"

namespace kal::app {

namespace {

using kal::instrument::KeySplit;
using kal::instrument::PlayingSetup;
using kal::instrument::Touch;
using kal::instrument::TouchCurve;

QString soundName(const std::vector<kal::audio::Sound> &sounds, int index)
{
    // An index outside the list, such as -1 for no sound, gives an empty name, so that line of the
    // screen is blank.
    if (index < 0 || index >= int(sounds.size()))
        return {};
    const std::string &name = sounds[size_t(index)].name;
    // The name is read as UTF-8 with its explicit length, so an embedded zero byte does not cut it
    // short.
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

QString touchText(const Touch &touch)
{
    const QString name = PlayingPanel::curveName(touch.curve, true);
    // Only a fixed curve shows a number: its velocity follows the curve's name after a space.
    return touch.curve == TouchCurve::Fixed ? QStringLiteral("%1 %2").arg(name).arg(touch.fixed)
                                            : name;
}

} // namespace

Screen partsScreen(const std::vector<kal::audio::Sound> &sounds, int first, int second,
                   KeySplit split)
{
    // "+" layers the second sound over the first, "<" plays it below the split key.
    const QString mark = split == KeySplit::Layer ? QStringLiteral("+ ") : QStringLiteral("< ");
    // With first 0 and second out of range, the lines are the first sound's name and the mark
    // alone, such as "< ".
    return {soundName(sounds, first), mark + soundName(sounds, second)};
}

Screen setupScreen(PlayingSetup::Changed what, const kal::instrument::KeyLayout &layout,
                   const Touch &keys, const Touch &pads)
{
    const QString name = PlayingPanel::settingName(what, true);
    switch (what) {
    case PlayingSetup::Changed::Transpose:
        return {name, PlayingPanel::transposeText(layout.transpose)};
    case PlayingSetup::Changed::Split:
        return {name, PlayingPanel::splitName(layout.split, true)};
    case PlayingSetup::Changed::SplitKey:
        return {name, PlayingPanel::noteName(layout.splitKey)};
    case PlayingSetup::Changed::KeysTouch:
        return {name, touchText(keys)};
    case PlayingSetup::Changed::PadsTouch:
        return {name, touchText(pads)};
    // EncoderPart has no value here; it falls through to the name over an empty second line.
    case PlayingSetup::Changed::EncoderPart:
        break;
    }
    return {name, QString()};
}

} // namespace kal::app
