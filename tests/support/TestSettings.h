// The program's settings, under its organisation and name as main() sets them, kept in a
// folder of the test's own and never the user's.
#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QString>

namespace kal::test {

inline void useSettingsFolder(const QString &folder)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Kalimbrosia"));
    QCoreApplication::setApplicationName(QStringLiteral("Kalimbrosia"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

} // namespace kal::test
