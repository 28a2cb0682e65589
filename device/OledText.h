// Transliteration of UTF-8 text into what the keyboard's display can show.
#pragma once

#include <string>

namespace kal::device {

// Readable ASCII for `text`; `unknown` receives the number of "?" standing
// for characters without a representation.
std::string toOledAscii(const std::string &text, int *unknown = nullptr);
// True when the text survives transliteration without unknown characters.
bool readsOnOled(const std::string &text);
// What the display gets for an interface text: its translation when the display can show
// that, otherwise the English source.
const std::string &oledChoice(const std::string &translated, const std::string &source);

} // namespace kal::device
