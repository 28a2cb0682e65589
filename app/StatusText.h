// The connection status line and the advice for connection problems.
#pragma once

#include <QString>

namespace kal::app {

// What the status line needs to know about the keyboard link.
struct LinkStatus {
    bool connected = false;
    bool wrongMode = false;
    QString modelName;
    bool hasIdentity = false;
    QString firmware;
    bool hasOutput = false;
    // A keyboard of no supported model, played without a display.
    bool playOnly = false;
};

QString statusText(const LinkStatus &link, const QString &problemText);
// The sentence shown for a problem reported by the link or by the start.
QString problemAdvice(const QString &message);

} // namespace kal::app
