// The interface languages and how a setting or the system picks one.
#pragma once

#include <QList>
#include <QString>

namespace kal::core {

struct Language {
    QString code, nativeName;
};

// The offered languages, in menu order; English first.
const QList<Language> &languages();
// ":/i18n/kalimbrosia_<code>.ts", or empty for English and an empty code.
QString translationResource(const QString &code);
// The table code matching the user's preferred languages best; "en" by default.
QString bestLanguage(const QList<QString> &uiLanguages);
// The saved setting when it names a language, else the system's choice.
QString resolveLanguage(const QString &setting);

} // namespace kal::core
