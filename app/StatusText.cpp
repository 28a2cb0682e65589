/*
 * Builds the connection status sentence from a LinkStatus and turns raw MIDI problem messages into
 * advice. Both translate in the "MainWindow" context, so their texts share that window's
 * catalogue.
 */
#include "app/StatusText.h"

#include <QCoreApplication>

#include <array>

namespace kal::app {

namespace {

// The text is only marked for extraction by QT_TRANSLATE_NOOP and is translated when problemAdvice
// returns it.
struct Advice {
    const char *marker;
    const char *text;
};

// Tried in order; the first marker found in the message wins.
const std::array<Advice, 2> g_advice = {{
    {"openPort",
     QT_TRANSLATE_NOOP("MainWindow",
                       "The keyboard seems to be used by another program: close the other music "
                       "software (Analog Lab, your DAW...) then click Reconnect.")},
    {"No MIDI system",
     QT_TRANSLATE_NOOP("MainWindow", "No MIDI system is available on this computer.")},
}};

} // namespace

QString statusText(const LinkStatus &link, const QString &problemText)
{
    // A problem text is added on its own line only when it is not empty.
    if (!link.connected) {
        QString text = QCoreApplication::translate(
            "MainWindow", "Looking for your MiniLab 3... Plug it in with its USB cable.");
        if (!problemText.isEmpty())
            text += QLatin1Char('\n') + problemText;
        return text;
    }
    // Checked before wrongMode, so a play-only keyboard never gets the DAW-mode advice; both cases
    // return without the firmware or output notes.
    if (link.playOnly)
        return QCoreApplication::translate("MainWindow",
                                           "%1 plays the sounds. It has no display: the sound and "
                                           "the controls are shown here.")
            .arg(link.modelName);
    if (link.wrongMode)
        return QCoreApplication::translate("MainWindow",
                                           "Your %1 is not in DAW mode: press Shift + Pad 3 until "
                                           "its display shows DAW.")
            .arg(link.modelName);
    QString text = QCoreApplication::translate("MainWindow", "%1 connected.").arg(link.modelName);
    // The notes are appended as extra sentences, e.g. "%1 connected. Firmware X. Its display and
    // lights cannot be reached…".
    if (link.hasIdentity)
        text += QLatin1Char(' ')
                + QCoreApplication::translate("MainWindow", "Firmware %1.").arg(link.firmware);
    if (!link.hasOutput)
        text += QLatin1Char(' ')
                + QCoreApplication::translate(
                    "MainWindow", "Its display and lights cannot be reached (no MIDI output).");
    return text;
}

QString problemAdvice(const QString &message)
{
    for (const Advice &advice : g_advice) {
        // A substring match ignoring case, so "OpenPort failed" also matches.
        if (message.contains(QLatin1String(advice.marker), Qt::CaseInsensitive))
            return QCoreApplication::translate("MainWindow", advice.text);
    }
    // No marker matched: the raw message is shown behind a generic prefix.
    return QCoreApplication::translate("MainWindow", "MIDI problem: %1").arg(message);
}

} // namespace kal::app
