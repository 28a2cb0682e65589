// The interface language: applying a catalogue, falling back to English, the
// Language menu and the window's retranslation.
#include "app/MainWindow.h"
#include "app/Translation.h"

#include "core/Languages.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Counts the language-change events a window receives.
class Listener : public QWidget
{
public:
    int changes = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        QWidget::changeEvent(event);
    }
};

QString reconnectText()
{
    return QCoreApplication::translate("MainWindow", "Reconnect");
}

QString checkedCode(MainWindow &window, bool *any)
{
    const auto groups = window.findChildren<QActionGroup *>();
    *any = false;
    if (groups.size() != 1)
        return QStringLiteral("<%1 groups>").arg(groups.size());
    QAction *checked = groups.first()->checkedAction();
    *any = checked != nullptr;
    return checked ? checked->data().toString() : QString();
}

} // namespace

class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void settingRoundTrip();
    void applyEnglishRetranslates();
    void applyCatalogue();
    void unreadableCatalogueFallsBackToEnglish_data();
    void unreadableCatalogueFallsBackToEnglish();
    void menuChecksSavedChoice_data();
    void menuChecksSavedChoice();
    void menuListsLanguagesInOrder();
    void choosingRetranslatesWindow();

private:
    QTemporaryDir settingsDir;
};

void LanguageTest::initTestCase()
{
    QVERIFY(settingsDir.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Kalimbrosia"));
    QCoreApplication::setApplicationName(QStringLiteral("Kalimbrosia"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
}

void LanguageTest::init()
{
    QSettings().clear();
}

void LanguageTest::cleanup()
{
    Translation::apply(QStringLiteral("en"));
}

void LanguageTest::settingRoundTrip()
{
    QCOMPARE(Translation::setting(), QString());
    Translation::setSetting(QStringLiteral("fr"));
    QCOMPARE(Translation::setting(), QStringLiteral("fr"));
    QCOMPARE(QSettings().value(QStringLiteral("ui/language")).toString(), QStringLiteral("fr"));
    Translation::setSetting(QString());
    QCOMPARE(Translation::setting(), QString());
}

void LanguageTest::applyEnglishRetranslates()
{
    Listener window;
    QVERIFY(Translation::apply(QStringLiteral("en")));
    QCoreApplication::processEvents();
    QCOMPARE(Translation::current(), QStringLiteral("en"));
    QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
    // No translator was installed or removed, yet the window is told.
    QCOMPARE(window.changes, 1);
}

void LanguageTest::applyCatalogue()
{
    QVERIFY(Translation::apply(QStringLiteral("de")));
    QCOMPARE(Translation::current(), QStringLiteral("de"));
    QCOMPARE(QLocale().language(), QLocale::German);
    QVERIFY(reconnectText() != QStringLiteral("Reconnect"));

    // Applying again reloads; English removes the translator.
    QVERIFY(Translation::apply(QStringLiteral("de")));
    QVERIFY(reconnectText() != QStringLiteral("Reconnect"));
    Listener window;
    QVERIFY(Translation::apply(QStringLiteral("en")));
    QCoreApplication::processEvents();
    QCOMPARE(reconnectText(), QStringLiteral("Reconnect"));
    QCOMPARE(Translation::current(), QStringLiteral("en"));
    QVERIFY(window.changes >= 1);
}

void LanguageTest::unreadableCatalogueFallsBackToEnglish_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("missing") << QStringLiteral("yy");
    QTest::newRow("malformed") << QStringLiteral("xx");
}

void LanguageTest::unreadableCatalogueFallsBackToEnglish()
{
    QFETCH(QString, code);
    QVERIFY(Translation::apply(QStringLiteral("de")));
    Listener window;
    QVERIFY(!Translation::apply(code));
    QCoreApplication::processEvents();
    QCOMPARE(Translation::current(), QStringLiteral("en"));
    QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
    // The German translator is gone too: the interface is back in English.
    QCOMPARE(reconnectText(), QStringLiteral("Reconnect"));
    QVERIFY(window.changes >= 1);
}

void LanguageTest::menuChecksSavedChoice_data()
{
    QTest::addColumn<QVariant>("saved"); // invalid: never saved
    QTest::addColumn<bool>("anyChecked");
    QTest::addColumn<QString>("checked");

    QTest::newRow("first run") << QVariant() << true << QString();
    QTest::newRow("automatic") << QVariant(QString()) << true << QString();
    QTest::newRow("French") << QVariant(QStringLiteral("fr")) << true << QStringLiteral("fr");
    QTest::newRow("Brazilian") << QVariant(QStringLiteral("pt_BR")) << true
                               << QStringLiteral("pt_BR");
    QTest::newRow("unknown code checks nothing") << QVariant(QStringLiteral("DE")) << false
                                                 << QString();
}

void LanguageTest::menuChecksSavedChoice()
{
    QFETCH(QVariant, saved);
    QFETCH(bool, anyChecked);
    QFETCH(QString, checked);
    if (saved.isValid())
        Translation::setSetting(saved.toString());
    MainWindow window;
    bool any = false;
    QCOMPARE(checkedCode(window, &any), checked);
    QCOMPARE(any, anyChecked);
}

void LanguageTest::menuListsLanguagesInOrder()
{
    MainWindow window;
    const auto groups = window.findChildren<QActionGroup *>();
    QCOMPARE(groups.size(), 1);
    QVERIFY(groups.first()->isExclusive());
    const QList<QAction *> actions = groups.first()->actions();
    QStringList codes, names;
    for (QAction *action : actions) {
        codes << action->data().toString();
        names << action->text();
    }
    QStringList expectedCodes{QString()}, expectedNames{
        QStringLiteral("Automatic (language of the system)")};
    for (const kal::core::Language &language : kal::core::languages()) {
        expectedCodes << language.code;
        expectedNames << language.nativeName;
    }
    QCOMPARE(codes, expectedCodes);
    QCOMPARE(names, expectedNames);
}

void LanguageTest::choosingRetranslatesWindow()
{
    MainWindow window;
    auto *reconnect = window.findChild<QPushButton *>(QStringLiteral("reconnectButton"));
    QVERIFY(reconnect);
    QCOMPARE(reconnect->text(), QStringLiteral("Reconnect"));

    window.chooseLanguage(QStringLiteral("de"));
    QCoreApplication::processEvents();
    QCOMPARE(Translation::setting(), QStringLiteral("de"));
    QCOMPARE(Translation::current(), QStringLiteral("de"));
    QVERIFY(reconnect->text() != QStringLiteral("Reconnect"));
    QVERIFY(window.menuBar()->actions().at(2)->text() != QStringLiteral("&Language"));

    // Through the menu: the English entry.
    QActionGroup *group = window.findChildren<QActionGroup *>().first();
    QAction *english = nullptr;
    for (QAction *action : group->actions()) {
        if (action->data().toString() == QLatin1String("en"))
            english = action;
    }
    QVERIFY(english);
    english->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(Translation::setting(), QStringLiteral("en"));
    QCOMPARE(reconnect->text(), QStringLiteral("Reconnect"));
    QCOMPARE(window.menuBar()->actions().at(2)->text(), QStringLiteral("&Language"));
    QVERIFY(english->isChecked());
}

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
