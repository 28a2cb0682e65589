// The message boxes and the window's about box, quit and teardown.
#include "core/BuildInfo.h"
#include "ui/Dialogs.h"
#include "app/MainWindow.h"

#include "SimMidiSystem.h"
#include "VirtualMiniLab3.h"

#include "device/MiniLabDevice.h"

#include "tests/support/TestSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// What a modal message box showed, read while it was open.
struct Seen {
    // found stays false when no visible box existed as the timer fired; defaultIsEscape needs a
    // default button that is also the escape button.
    bool found = false;
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool defaultIsEscape = false;
    bool closedByEscape = false;
};

QMessageBox *openBox()
{
    // The first visible message box among the top-level windows.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Runs `open`, which shows a modal box, reads the box and closes it with Escape.
Seen inspectModal(const std::function<void()> &open)
{
    Seen seen;
    // A zero-delay timer fires once an event loop runs, here the modal box's own loop started
    // inside open(), so the box is already showing when read; Escape then closes it and lets
    // open() return.
    QTimer::singleShot(0, [&seen] {
        QMessageBox *box = openBox();
        if (!box)
            return;
        seen.found = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.format = box->textFormat();
        seen.icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        seen.defaultIsEscape = box->defaultButton() && box->defaultButton() == box->escapeButton();
        QTest::keyClick(box, Qt::Key_Escape);
        // Read straight after the key click: Escape must close the box at once.
        seen.closedByEscape = !box->isVisible();
    });
    open();
    return seen;
}

QAction *actionNamed(QMenuBar *bar, const QString &text)
{
    for (QAction *menu : bar->actions()) {
        // Searches the items of every top-level menu for the exact text, ampersand included.
        for (QAction *action : menu->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

} // namespace

class DialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void messageBoxes_data();
    void messageBoxes();
    void aboutBox();
    void menuEntries();
    void quitClosesWindow();
    void teardownGivesDisplayBack();

private:
    QTemporaryDir settingsDir;
};

void DialogsTest::initTestCase()
{
    QVERIFY(settingsDir.isValid());
    kal::test::useSettingsFolder(settingsDir.path());
}

void DialogsTest::messageBoxes_data()
{
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("text");

    QTest::newRow("information") << false << QStringLiteral("The log was saved.");
    // Tags and an ampersand that must come through unchanged, since the box shows its text as
    // plain text.
    QTest::newRow("warning with tags shown literally")
        << true << QStringLiteral("<b>bold</b> & <a href=\"x\">link</a>");
}

void DialogsTest::messageBoxes()
{
    QFETCH(bool, warning);
    QFETCH(QString, text);
    const Seen seen = inspectModal([&] {
        if (warning)
            Dialogs::warning(nullptr, QStringLiteral("Title"), text);
        else
            Dialogs::information(nullptr, QStringLiteral("Title"), text);
    });
    QVERIFY(seen.found);
    QCOMPARE(seen.title, QStringLiteral("Title"));
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.icon, warning ? QMessageBox::Warning : QMessageBox::Information);
    // One OK button, which must be both the default and the escape button.
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(seen.defaultIsEscape);
    QVERIFY(seen.closedByEscape);
}

void DialogsTest::aboutBox()
{
    MainWindow window(std::make_shared<kal::sim::SimMidiSystem>());
    QAction *about = actionNamed(window.menuBar(), QStringLiteral("&About Kalimbrosia"));
    QVERIFY(about);
    // AboutRole lets Qt move the entry into the platform's application menu where it has one.
    QCOMPARE(about->menuRole(), QAction::AboutRole);
    const Seen seen = inspectModal([about] { about->trigger(); });
    QVERIFY(seen.found);
    QCOMPARE(seen.title, QStringLiteral("About Kalimbrosia"));
    // Unlike the message boxes, the about box uses rich text, opening with a heading that carries
    // the build's version label.
    QCOMPARE(seen.format, Qt::RichText);
    QVERIFY2(seen.text.startsWith(QStringLiteral("<h3>Kalimbrosia %1</h3>")
                                      .arg(QString::fromUtf8(kal::build::g_versionLabel))),
             qPrintable(seen.text));
    for (const char *credit : {"Qt", "FluidSynth", "RtMidi", "RtAudio", "SoundFont"})
        QVERIFY2(seen.text.contains(QLatin1String(credit)), credit);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("Close")});
    QVERIFY(seen.defaultIsEscape);
    QVERIFY(seen.closedByEscape);
}

void DialogsTest::menuEntries()
{
    // Removing the stored choice tests the default: checking at start-up is on when nothing is
    // stored.
    QSettings().remove(QStringLiteral("update/autoCheck"));
    auto window = std::make_unique<MainWindow>(std::make_shared<kal::sim::SimMidiSystem>());
    QAction *diagnostic = actionNamed(window->menuBar(), QStringLiteral("MIDI &diagnostic..."));
    QVERIFY(diagnostic);
    QCOMPARE(diagnostic->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    QAction *quit = actionNamed(window->menuBar(), QStringLiteral("&Quit"));
    QVERIFY(quit);
    QCOMPARE(quit->shortcut(), QKeySequence(QKeySequence::Quit));

    QAction *check = actionNamed(window->menuBar(), QStringLiteral("Check for &updates..."));
    QVERIFY(check);
    QVERIFY(check->isEnabled());
    QAction *atStart = actionNamed(window->menuBar(),
                                   QStringLiteral("Check for updates at start-up"));
    QVERIFY(atStart);
    QVERIFY(atStart->isEnabled());
    QVERIFY(atStart->isCheckable());
    QVERIFY(atStart->isChecked());
    // Unchecking stores false at once, without closing the window.
    atStart->trigger();
    QVERIFY(QSettings().contains(QStringLiteral("update/autoCheck")));
    QCOMPARE(QSettings().value(QStringLiteral("update/autoCheck")).toBool(), false);

    // The next window starts from the stored choice.
    window = std::make_unique<MainWindow>(std::make_shared<kal::sim::SimMidiSystem>());
    atStart = actionNamed(window->menuBar(), QStringLiteral("Check for updates at start-up"));
    QVERIFY(!atStart->isChecked());
    atStart->trigger();
    QCOMPARE(QSettings().value(QStringLiteral("update/autoCheck")).toBool(), true);
}

void DialogsTest::quitClosesWindow()
{
    MainWindow window(std::make_shared<kal::sim::SimMidiSystem>());
    window.show();
    // Waiting until the window is exposed, so that quitting acts on a window actually shown.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAction *quit = actionNamed(window.menuBar(), QStringLiteral("&Quit"));
    QVERIFY(quit);
    quit->trigger();
    QVERIFY(!window.isVisible());
}

void DialogsTest::teardownGivesDisplayBack()
{
    auto system = std::make_shared<kal::sim::SimMidiSystem>();
    kal::sim::VirtualMiniLab3 &miniLab = system->addMiniLab3(24);
    auto window = std::make_unique<MainWindow>(system);
    window->keyboardLink()->start();
    // Delivering the messages and running events lets the take-over message reach the virtual
    // MiniLab before it is checked.
    system->waitDelivered();
    QCoreApplication::processEvents();
    QVERIFY(miniLab.displayTaken());
    // Destroying the window must give the display back and close every input port it had opened.
    window.reset();
    QVERIFY(!miniLab.displayTaken());
    QCOMPARE(system->openInputCount(), 0);
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
