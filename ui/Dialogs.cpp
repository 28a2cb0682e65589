/*
 * Shows modal message boxes whose bodies are plain text. information and warning share one helper
 * that adds a single translated OK button. confirm adds the caller's accept button and a Cancel,
 * and reports which one was pressed.
 */
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Texts come from files and the network: never let them be read as markup.
void plain(QMessageBox &box)
{
    box.setTextFormat(Qt::PlainText);
}

void show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    plain(box);
    // The box is built with no standard buttons, so this translated OK is its only button.
    QPushButton *ok = box.addButton(QCoreApplication::translate("Dialogs", "OK"),
                                    QMessageBox::AcceptRole);
    // OK is both the default and the escape button, so Enter, Esc and closing the window all end
    // the box the same way.
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace

namespace Dialogs {

void information(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Information, title, text);
}

void warning(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Warning, title, text);
}

bool confirm(QWidget *parent, const QString &title, const QString &text, const QString &acceptText)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    plain(box);
    QPushButton *yes = box.addButton(acceptText, QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QCoreApplication::translate("Dialogs", "Cancel"),
                                        QMessageBox::RejectRole);
    // Nothing is lost by a stray Enter.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Esc and closing the window count as Cancel, so only a click on the accept button returns
    // true.
    return box.clickedButton() == yes;
}

} // namespace Dialogs
