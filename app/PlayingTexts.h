// What the keyboard's display says about how the keys and pads are played.
#pragma once

#include "app/DisplayTexts.h"
#include "audio/Sounds.h"
#include "instrument/PlayingSetup.h"

#include <vector>

namespace kal::app {

// Both sounds of split or layered keys: the keys' own over the second (marked as below the
// split, or layered over it).
Screen partsScreen(const std::vector<kal::audio::Sound> &sounds, int first, int second,
                   kal::instrument::KeySplit split);
// A change in how the keys and pads are played: its name over its new value.
Screen setupScreen(kal::instrument::PlayingSetup::Changed what,
                   const kal::instrument::KeyLayout &layout, const kal::instrument::Touch &keys,
                   const kal::instrument::Touch &pads);

} // namespace kal::app
