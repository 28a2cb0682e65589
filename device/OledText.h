// Transliteration of UTF-8 text into what the keyboard's display can show.
#pragma once

#include <cstddef>
#include <string>

namespace kal::device {

// Readable ASCII for `text`; `unknown` receives the number of "?" standing
// for characters without a representation.
std::string toOledAscii(const std::string &text, int *unknown = nullptr);
// True when the text survives transliteration without unknown characters.
bool readsOnOled(const std::string &text);
// `text` as a display of `columns` columns shows it: transliterated, and when longer,
// shortened so that no number is cut. The last word holding a number keeps its place with
// what follows it ("v2.3", "127", "300 s"), the words before it give way; a word cut in
// two is dropped when it holds a digit, since a number shown in part reads as another.
std::string fitOled(const std::string &text, size_t columns);
// What the display gets for an interface text: its translation when the display can show
// that, otherwise the English source.
const std::string &oledChoice(const std::string &translated, const std::string &source);

} // namespace kal::device
