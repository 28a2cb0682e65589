// What the panels share in naming things: translated names the keyboard's display can show,
// and object names for style sheets and tests.
#pragma once

#include "device/OledText.h"

#include <QCoreApplication>
#include <QLatin1String>
#include <QString>

namespace kal::ui {

// The translation in `context`, or the English text when the keyboard's display cannot show the
// translation.
inline QString panelName(const char *context, const char *english, bool forDisplay)
{
    const QString name = QCoreApplication::translate(context, english);
    if (!forDisplay)
        return name;
    return QString::fromStdString(kal::device::oledChoice(name.toStdString(), english));
}

// Object names follow the members.
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace kal::ui
