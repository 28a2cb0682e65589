// The window's display texts, for the instrument, with or without the window.
#pragma once

#include "instrument/ScreenTexts.h"

#include <memory>

namespace kal::app {

std::unique_ptr<kal::instrument::ScreenTexts> instrumentTexts();

} // namespace kal::app
