// A sound list as one line of "bank/program/name" entries, for comparing lists in tests.
#pragma once

#include "audio/Sounds.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kal::test {

inline QString describe(const std::vector<kal::audio::Sound> &list)
{
    QStringList parts;
    for (const kal::audio::Sound &s : list)
        parts << QStringLiteral("%1/%2/%3")
                     .arg(s.bank)
                     .arg(s.program)
                     .arg(QString::fromStdString(s.name));
    return parts.join(QLatin1Char(' '));
}

} // namespace kal::test
