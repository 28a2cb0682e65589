// The interface language: the saved choice and the one in effect.
#pragma once

#include <QString>

namespace Translation {

// The saved choice: a language code, or empty for the system's language.
QString setting();
void setSetting(const QString &code);
// The code of the language in effect.
QString current();
// Puts a resolved language into effect; false when its catalogue cannot be
// read, in which case English is used.
bool apply(const QString &code);

} // namespace Translation
