/*
 * Keeps the saved language choice in QSettings and installs the matching TsTranslator. The
 * module-level translator and current code are shared between apply and current.
 */
#include "app/Translation.h"

#include "core/Languages.h"
#include "core/TsTranslator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QSettings>

#include <memory>

namespace {

const char g_key[] = "ui/language";

QString g_current = QStringLiteral("en");
// Owns the installed translator; removeInstalled takes it out of Qt before destroying it, so Qt
// never holds a freed translator.
std::unique_ptr<kal::core::TsTranslator> g_translator;

void removeInstalled()
{
    if (!g_translator)
        return;
    QCoreApplication::removeTranslator(g_translator.get());
    g_translator.reset();
}

} // namespace

namespace Translation {

QString setting()
{
    return QSettings().value(QLatin1String(g_key), QString()).toString();
}

void setSetting(const QString &code)
{
    QSettings().setValue(QLatin1String(g_key), code);
}

QString current()
{
    return g_current;
}

bool apply(const QString &code)
{
    const QString path = kal::core::translationResource(code);
    bool inEffect = true;
    QString language = code;
    // No catalogue path (English): any previous translator goes and the code is kept as given.
    if (path.isEmpty()) {
        removeInstalled();
    } else {
        auto translator = std::make_unique<kal::core::TsTranslator>();
        // A load that fails still removes the previous translator, so English is what shows.
        if (translator->loadTs(path)) {
            removeInstalled();
            QCoreApplication::installTranslator(translator.get());
            g_translator = std::move(translator);
        } else {
            removeInstalled();
            language = QStringLiteral("en");
            inEffect = false;
        }
    }
    g_current = language;
    QLocale::setDefault(QLocale(g_current));
    // Without a translator Qt sends no change event of its own, yet windows
    // must still drop the texts of the language they had.
    if (!g_translator && QCoreApplication::instance()) {
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
    }
    return inEffect;
}

} // namespace Translation
