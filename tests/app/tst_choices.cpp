// The window's choices of keyboard and sound bank: the Keyboard menu lists every input and
// keeps the one chosen; the File menu opens a bank, lists the recent ones and refuses a file
// that is no bank.
#include "app/MainWindow.h"

#include "SimMidiSystem.h"
#include "SoundFontWriter.h"
#include "VirtualMiniLab3.h"
#include "VirtualPlainKeyboard.h"

#include "audio/Engine.h"
#include "device/MiniLabDevice.h"
#include "instrument/Instrument.h"

#include "tests/support/TestSettings.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// The port as the Keyboard menu lists it, client name and port name joined by a colon, built from
// the two names given to addPlainKeyboard below; the same text is what the choice stores under
// keyboard/input.
const QString g_keystation = QStringLiteral("Keystation 49 MK3:Keystation 49 MK3 MIDI 1");

// Compares the full action text, ampersand included, so callers pass "&Keyboard" rather than
// "Keyboard"; gives nullptr when no top-level menu has that title, which the callers check.
QMenu *menuTitled(MainWindow &window, const QString &title)
{
    for (QAction *action : window.menuBar()->actions()) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// The entries of a menu as it opens.
QList<QAction *> opened(QMenu *menu)
{
    // Emitting aboutToShow by hand makes a menu that fills itself on opening rebuild its entries
    // without being shown, so callers look entries up again after each change instead of keeping
    // older pointers.
    emit menu->aboutToShow();
    return menu->actions();
}

// Reopens the menu on every lookup, so the result reflects the menu as it stands now; nullptr when
// no entry has exactly this text.
QAction *entry(QMenu *menu, const QString &text)
{
    for (QAction *action : opened(menu)) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QString status(MainWindow &window)
{
    // The text of the window's label named connectionLabel, which the test compares word for word.
    return window.findChild<QLabel *>(QStringLiteral("connectionLabel"))->text();
}

} // namespace

class ChoicesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Settings go to a folder inside the temporary directory, so the stored keyboard and bank
        // choices never reach the user's own settings.
        kal::test::useSettingsFolder(m_dir.filePath(QStringLiteral("settings")));
        qunsetenv("PULSE_SERVER");
    }
    // Clearing before each test keeps a keyboard or bank stored by one test from being picked up
    // by the next.
    void init() { QSettings().clear(); }

    void keyboardMenuChoosesAndKeeps()
    {
        auto system = std::make_shared<kal::sim::SimMidiSystem>();
        system->addPlainKeyboard("Keystation 49 MK3", "Keystation 49 MK3 MIDI 1", 20);
        system->addMiniLab3(24);
        {
            MainWindow window(system);
            // Started before checking: with both keyboards present, the automatic choice lands on
            // the MiniLab, as the Automatic entry's text promises.
            window.instrumentCore()->start();
            QCOMPARE(window.keyboardLink()->modelName(), QStringLiteral("MiniLab 3"));
            QMenu *menu = menuTitled(window, QStringLiteral("&Keyboard"));
            QVERIFY(menu);
            QAction *automatic = entry(
                menu, QStringLiteral("&Automatic (a MiniLab or KeyLab first, else any keyboard)"));
            QVERIFY(automatic && automatic->isChecked());
            QVERIFY(entry(menu, QStringLiteral("Minilab3:Minilab3 MIDI")));
            QVERIFY(!entry(menu, QStringLiteral("Midi Through:Midi Through Port-0")));
            // Listed afresh each time the menu opens: taken from its last opening.
            QAction *other = entry(menu, g_keystation);
            QVERIFY(other && !other->isChecked());

            // Triggering switches the link at once, rewrites the status label for a keyboard
            // without a display and stores the port name; the entry is then checked when the menu
            // next opens.
            other->trigger();
            QCOMPARE(window.keyboardLink()->modelName(), QStringLiteral("Keystation 49 MK3"));
            QCOMPARE(status(window),
                     QStringLiteral("Keystation 49 MK3 plays the sounds. It has no display: the "
                                    "sound and the controls are shown here."));
            QCOMPARE(QSettings().value(QStringLiteral("keyboard/input")).toString(), g_keystation);
            QVERIFY(entry(menu, g_keystation)->isChecked());
        }
        {
            // Kept for the next start, beside the MiniLab.
            MainWindow window(system);
            // A new window over the same system reads keyboard/input on start, so the stored
            // Keystation wins over the MiniLab although both are still plugged in.
            window.instrumentCore()->start();
            QCOMPARE(window.keyboardLink()->modelName(), QStringLiteral("Keystation 49 MK3"));
            QMenu *menu = menuTitled(window, QStringLiteral("&Keyboard"));
            entry(menu, QStringLiteral("&Automatic (a MiniLab or KeyLab first, else any keyboard)"))
                ->trigger();
            // Going back to Automatic returns to the MiniLab and leaves keyboard/input reading
            // back empty.
            QCOMPARE(window.keyboardLink()->modelName(), QStringLiteral("MiniLab 3"));
            QCOMPARE(QSettings().value(QStringLiteral("keyboard/input")).toString(), QString());
        }
    }

    void fileMenuOpensBanksAndRefusesOthers()
    {
        const QString bank = m_dir.filePath(QStringLiteral("Organs.sf2"));
        QVERIFY(kal::test::writeFile(bank, kal::test::soundFont({{"Organ", 0, 16}})));
        const QString text = m_dir.filePath(QStringLiteral("notes.sf2"));
        // A text file with the bank suffix, so the refusal has to come from the file's content,
        // not its name.
        QVERIFY(kal::test::writeFile(text, "no bank here"));

        MainWindow window(std::make_shared<kal::sim::SimMidiSystem>());
        QMenu *file = menuTitled(window, QStringLiteral("&File"));
        QVERIFY(file);
        QVERIFY(entry(file, QStringLiteral("&Open sound bank...")));
        // The recent list starts disabled because init cleared the settings, leaving no bank to
        // list.
        QMenu *recent = entry(file, QStringLiteral("Recent sound &banks"))->menu();
        QVERIFY(!recent->isEnabled());

        // Refused with a message; the window answers meanwhile.
        QString message;
        // Whenever the refusal box shows, this timer, firing every 10 ms, finds any visible
        // message box, records its text and rejects it, so the test never waits on a person.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
                    message = box->text();
                    box->reject();
                }
        });
        closer.start(10);
        window.openBank(text);
        QTRY_VERIFY_WITH_TIMEOUT(!message.isEmpty(), 20000);
        QVERIFY2(message.startsWith(QStringLiteral("notes.sf2 is not a sound bank")),
                 qPrintable(message));
        // A refused file is not added to the recent banks.
        QVERIFY(opened(recent).isEmpty());
        window.openBank(bank);
        // Scans every label for the loading notice; checked right after openBank returns, it shows
        // the notice appears before the bank is ready, and once bankPath reports the bank it must
        // be gone.
        const auto loadingShown = [&window] {
            const QList<QLabel *> labels = window.findChildren<QLabel *>();
            return std::any_of(labels.begin(), labels.end(), [](const QLabel *label) {
                return label->text() == QStringLiteral("Loading the sound bank Organs.sf2...");
            });
        };
        QVERIFY(loadingShown());
        QTRY_COMPARE_WITH_TIMEOUT(window.soundEngine()->bankPath(), bank, 20000);
        // The list shows the file name only, with the current bank checked, and enabling the
        // submenu follows from the list no longer being empty.
        const QList<QAction *> banks = opened(recent);
        QCOMPARE(banks.size(), 1);
        QCOMPARE(banks.first()->text(), QStringLiteral("Organs.sf2"));
        QVERIFY(banks.first()->isChecked());
        QVERIFY(recent->isEnabled());
        QVERIFY(!loadingShown());
    }

private:
    // Holds the settings folder and both bank files for the whole test case.
    QTemporaryDir m_dir;
};

QTEST_MAIN(ChoicesTest)
#include "tst_choices.moc"
