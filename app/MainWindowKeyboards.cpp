// The keyboard to play, chosen in the Keyboard menu among every MIDI input listed.
#include "app/MainWindow.h"

#include "device/MiniLabDevice.h"
#include "instrument/Instrument.h"

#include <QAction>
#include <QMenu>

void MainWindow::buildKeyboardChoices()
{
    keyboardMenu->addSeparator();
    // One entry checked at a time, as in a group; the entries are made anew at each opening.
    automaticKeyboardAction = keyboardMenu->addAction(QString());
    automaticKeyboardAction->setCheckable(true);
    connect(automaticKeyboardAction, &QAction::triggered, this,
            [this] { chooseKeyboard(QString()); });
    // The inputs come and go with the keyboards: listed afresh each time the menu opens.
    connect(keyboardMenu, &QMenu::aboutToShow, this, &MainWindow::listKeyboards);
    listKeyboards();
}

void MainWindow::listKeyboards()
{
    for (QAction *action : std::as_const(keyboardActions))
        delete action;
    keyboardActions.clear();
    QStringList keys = keyboard->keyboardChoices();
    const QString wanted = keyboard->wantedKeyboard();
    // The one chosen stays in the list while it is away, so that it can be seen and changed.
    if (!wanted.isEmpty() && !keys.contains(wanted))
        keys << wanted;
    for (const QString &key : std::as_const(keys)) {
        QAction *action = keyboardMenu->addAction(key);
        action->setCheckable(true);
        action->setData(key);
        action->setChecked(key == wanted);
        connect(action, &QAction::triggered, this, [this, key] { chooseKeyboard(key); });
        keyboardActions << action;
    }
    automaticKeyboardAction->setChecked(wanted.isEmpty());
}

void MainWindow::chooseKeyboard(const QString &key)
{
    instrument->chooseKeyboard(key);
    // The entries stay: the one triggered is still delivering its signal.
    for (QAction *action : std::as_const(keyboardActions))
        action->setChecked(action->data().toString() == key);
    automaticKeyboardAction->setChecked(key.isEmpty());
    refreshStatus();
}

void MainWindow::retranslateKeyboardChoices()
{
    automaticKeyboardAction->setText(
        tr("&Automatic (a MiniLab or KeyLab first, else any keyboard)"));
}
