// The keyboard to play, chosen in the Keyboard menu among every MIDI input listed.
#include "app/MainWindow.h"

#include "device/MiniLabDevice.h"
#include "instrument/Instrument.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

void MainWindow::buildKeyboardChoices()
{
    keyboardGroup = new QActionGroup(this);
    keyboardGroup->setExclusive(true);
    keyboardMenu->addSeparator();
    automaticKeyboardAction = keyboardMenu->addAction(QString());
    automaticKeyboardAction->setCheckable(true);
    keyboardGroup->addAction(automaticKeyboardAction);
    connect(keyboardGroup, &QActionGroup::triggered, this, [this](QAction *action) {
        instrument->chooseKeyboard(action == automaticKeyboardAction ? QString()
                                                                     : action->data().toString());
        refreshStatus();
    });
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
        keyboardGroup->addAction(action);
        keyboardActions << action;
    }
    automaticKeyboardAction->setChecked(wanted.isEmpty());
}

void MainWindow::retranslateKeyboardChoices()
{
    automaticKeyboardAction->setText(
        tr("&Automatic (a MiniLab or KeyLab first, else any keyboard)"));
}
