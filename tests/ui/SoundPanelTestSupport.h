// Shared pieces of the sound panel tests: private settings and a translator built from a table.
#pragma once

#include "tests/support/TestSettings.h"

#include <QCoreApplication>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTranslator>

namespace kal::test {

// Points the application's settings at a folder of the test's own, never the user's.
inline void useSettingsIn(const QTemporaryDir &dir)
{
    QStandardPaths::setTestModeEnabled(true);
    kal::test::useSettingsFolder(dir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir.path() + "/system");
}

// Translates the SoundPanel context from a table; anything else stays English.
class TableTranslator : public QTranslator
{
public:
    explicit TableTranslator(QHash<QString, QString> table)
        : m_table(std::move(table))
    {}

    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        if (qstrcmp(context, "SoundPanel") != 0)
            return {};
        return m_table.value(QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return false; }

private:
    QHash<QString, QString> m_table;
};

} // namespace kal::test
