// What the MIDI diagnostic's tests share: a message logged now, and the log's lines.
#pragma once

#include "device/MidiLogEntry.h"
#include "ui/DiagnosticDialog.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kal::test {

inline kal::device::MidiLogEntry logged(bool incoming, const QByteArray &bytes,
                                        const QString &meaning)
{
    return {kal::device::steadyNs(), incoming, bytes, meaning};
}

// The whole log, lines not yet shown included.
inline QStringList logLines(DiagnosticDialog &dialog)
{
    const QString text = dialog.logText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

} // namespace kal::test
