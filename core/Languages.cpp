/*
 * Holds the table of offered interface languages and picks one, either from a saved setting or
 * from the system's list of preferred languages. resolveLanguage uses the setting only when it is
 * exactly a table code. Otherwise it passes the system's list to bestLanguage, which maps the
 * entries, in order of preference, onto table codes. translationResource turns the chosen code
 * into a catalogue path.
 */
#include "core/Languages.h"

#include <QLocale>

namespace kal::core {

namespace {

struct LanguageRow {
    const char *code;
    const char *nativeName; // UTF-8
};

const LanguageRow g_languageRows[] = {
    {"en", "English"}, {"fr", "Français"},    {"de", "Deutsch"},
    {"es", "Español"}, {"it", "Italiano"},    {"pt_BR", "Português (Brasil)"},
    {"ru", "Русский"}, {"zh_CN", "简体中文"}, {"ja", "日本語"},
};

// The match is exact and case-sensitive, so neither "pt" nor "pt_br" is a table code.
bool isTableCode(const QString &code)
{
    for (const Language &language : languages()) {
        if (language.code == code)
            return true;
    }
    return false;
}

// Chinese written in the simplified script: plain "zh", Hans, or mainland and Singapore.
bool isSimplifiedChinese(const QString &normalised)
{
    // Expects the lowercased, hyphenated form built in bestLanguage: "zh-hans-hk" and "zh-sg"
    // pass, "zh-tw" does not.
    return normalised == QLatin1String("zh") || normalised.contains(QLatin1String("hans"))
           || normalised.endsWith(QLatin1String("-cn"))
           || normalised.endsWith(QLatin1String("-sg"));
}

} // namespace

const QList<Language> &languages()
{
    // A function-local static is initialised exactly once, even with threads racing.
    static const QList<Language> table = [] {
        QList<Language> rows;
        for (const LanguageRow &row : g_languageRows)
            rows.append({QString::fromUtf8(row.code), QString::fromUtf8(row.nativeName)});
        return rows;
    }();
    return table;
}

QString translationResource(const QString &code)
{
    if (code.isEmpty() || code == QLatin1String("en"))
        return QString();
    return QStringLiteral(":/i18n/kalimbrosia_%1.ts").arg(code);
}

QString bestLanguage(const QList<QString> &uiLanguages)
{
    for (const QString &entry : uiLanguages) {
        // Apart from Chinese, only the first subtag decides: "fr_CA" becomes "fr-ca" with the base
        // "fr", which the table has.
        const QString normalised = entry.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
        const QString base = normalised.section(QLatin1Char('-'), 0, 0);
        if (base == QLatin1String("zh")) {
            if (isSimplifiedChinese(normalised))
                return QStringLiteral("zh_CN");
            continue; // traditional Chinese has no catalogue; never fall through to the table
        }
        // Every Portuguese variant, "pt-PT" included, maps to the Brazilian catalogue.
        if (base == QLatin1String("pt"))
            return QStringLiteral("pt_BR");
        if (isTableCode(base))
            return base;
    }
    return QStringLiteral("en");
}

QString resolveLanguage(const QString &setting)
{
    // An unknown or stale saved code falls back to the system's choice.
    if (!setting.isEmpty() && isTableCode(setting))
        return setting;
    return bestLanguage(QLocale::system().uiLanguages());
}

} // namespace kal::core
