// The plain message boxes used for notices and errors.
#pragma once

#include <QString>

class QWidget;

namespace Dialogs {

void information(QWidget *parent, const QString &title, const QString &text);
void warning(QWidget *parent, const QString &title, const QString &text);
// Asks before something that cannot be undone; true when the person chose `acceptText`.
bool confirm(QWidget *parent, const QString &title, const QString &text, const QString &acceptText);

} // namespace Dialogs
