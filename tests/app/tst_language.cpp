// The interface language with the program's own catalogues: applying one, falling
// back to English, the first run on a German system, the Language menu, the
// window's retranslation and the menus' accelerators in every language.
#include "app/MainWindow.h"
#include "app/Translation.h"

#include "core/Languages.h"
#include "core/TsTranslator.h"

#include "tests/support/TestSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QMenu>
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
    // Incremented once per LanguageChange event, so a test can tell whether applying a language
    // reached a widget that exists at the time.
    int changes = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        // Other change events are ignored but still passed on to the base class below.
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        QWidget::changeEvent(event);
    }
};

// The window's "Reconnect" text in whatever translator is installed now, so comparing it with the
// English source shows whether a catalogue is in effect.
QString reconnectText()
{
    return QCoreApplication::translate("MainWindow", "Reconnect");
}

// Reports the code of the checked Language entry, with *any telling whether any entry is checked
// at all. An empty result with *any true is the Automatic entry, whose code is empty; an empty
// result with *any false means nothing is checked.
QString checkedCode(MainWindow &window, bool *any)
{
    const auto groups = window.findChildren<QActionGroup *>();
    *any = false;
    // The window must hold exactly one action group; otherwise a text like "<2 groups>" comes
    // back, which never equals a language code and so fails the caller's comparison with a
    // readable reason.
    if (groups.size() != 1)
        return QStringLiteral("<%1 groups>").arg(groups.size());
    QAction *checked = groups.first()->checkedAction();
    *any = checked != nullptr;
    return checked ? checked->data().toString() : QString();
}

// Finds the entry of the first action group whose data matches the code exactly; an empty code
// finds the Automatic entry, and nullptr means no entry carries that code.
QAction *languageAction(MainWindow &window, const QString &code)
{
    for (QAction *action : window.findChildren<QActionGroup *>().first()->actions()) {
        if (action->data().toString() == code)
            return action;
    }
    return nullptr;
}

// The character after a single "&", lower-cased; null when there is none.
QChar mnemonic(const QString &text)
{
    // Stops one short of the end, so a trailing lone "&" yields no accelerator.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        // For "&&x&Y": at 0 the next character is also "&", so the pair is skipped as a literal
        // ampersand; "x" is passed over, and at 3 the result is "y", case-folded so "Y" and "y"
        // count as the same key.
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toCaseFolded();
        ++i;
    }
    return {};
}

// Texts of one keyboard scope whose accelerators collide.
QStringList clashes(const QStringList &texts, const QString &scope)
{
    // Maps each accelerator key to the latest text that used it; insert overwrites, so with three
    // texts sharing a key the third is reported against the second, and every collision after the
    // first still yields one line.
    QHash<QChar, QString> owner;
    QStringList found;
    for (const QString &text : texts) {
        const QChar key = mnemonic(text);
        // Texts without an accelerator cannot collide and are left out.
        if (key.isNull())
            continue;
        if (owner.contains(key))
            found << QStringLiteral("%1: \"%2\" and \"%3\"").arg(scope, owner.value(key), text);
        owner.insert(key, text);
    }
    return found;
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
    void everyLanguageApplies_data();
    void everyLanguageApplies();
    void firstRunFollowsTheSystem();
    void automaticEntryFollowsTheSystem();
    void unreadableCatalogueFallsBackToEnglish_data();
    void unreadableCatalogueFallsBackToEnglish();
    void menuChecksSavedChoice_data();
    void menuChecksSavedChoice();
    void menuListsLanguagesInOrder();
    void choosingRetranslatesWindow();
    void acceleratorsUniqueWithinMenus_data();
    void acceleratorsUniqueWithinMenus();

private:
    // Kept for the whole run so every test's settings live in one throwaway folder instead of the
    // user's own.
    QTemporaryDir settingsDir;
};

void LanguageTest::initTestCase()
{
    QVERIFY(settingsDir.isValid());
    kal::test::useSettingsFolder(settingsDir.path());
}

void LanguageTest::init()
{
    // Each test starts with nothing saved, as on a first run, so Translation::setting() begins
    // empty.
    QSettings().clear();
}

void LanguageTest::cleanup()
{
    // Puts the interface back in English after each test, so a catalogue one test applied cannot
    // leak into the next one's texts.
    Translation::apply(QStringLiteral("en"));
}

void LanguageTest::settingRoundTrip()
{
    QCOMPARE(Translation::setting(), QString());
    Translation::setSetting(QStringLiteral("fr"));
    QCOMPARE(Translation::setting(), QStringLiteral("fr"));
    // The choice is stored in QSettings under "ui/language", the key the window reads when it
    // checks its menu.
    QCOMPARE(QSettings().value(QStringLiteral("ui/language")).toString(), QStringLiteral("fr"));
    Translation::setSetting(QString());
    QCOMPARE(Translation::setting(), QString());
}

void LanguageTest::applyEnglishRetranslates()
{
    // Created before apply, so it is among the widgets that receive the LanguageChange event;
    // processEvents delivers it.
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
    // Constructed before switching back to English, so its count proves the removal of the German
    // translator was announced.
    Listener window;
    QVERIFY(Translation::apply(QStringLiteral("en")));
    QCoreApplication::processEvents();
    QCOMPARE(reconnectText(), QStringLiteral("Reconnect"));
    QCOMPARE(Translation::current(), QStringLiteral("en"));
    QVERIFY(window.changes >= 1);
}

void LanguageTest::everyLanguageApplies_data()
{
    QTest::addColumn<QString>("code");
    // English is the source language and has no catalogue to load, so only the other languages get
    // a row.
    for (const kal::core::Language &language : kal::core::languages()) {
        if (language.code != QLatin1String("en"))
            QTest::newRow(qPrintable(language.code)) << language.code;
    }
}

void LanguageTest::everyLanguageApplies()
{
    QFETCH(QString, code);
    Listener window;
    QVERIFY(Translation::apply(code));
    QCoreApplication::processEvents();
    QCOMPARE(Translation::current(), code);
    // The locale follows the code too, so numbers and dates match the interface language.
    QCOMPARE(QLocale(), QLocale(code));
    QVERIFY(reconnectText() != QStringLiteral("Reconnect"));
    QVERIFY(window.changes >= 1);
}

void LanguageTest::firstRunFollowsTheSystem()
{
    // Start-up's step before the first window, with nothing saved yet.
    Translation::apply(kal::core::resolveLanguage(Translation::setting()));
    MainWindow window;
    QCOMPARE(Translation::current(), QStringLiteral("de"));
    QCOMPARE(QLocale().language(), QLocale::German);
    QCOMPARE(Translation::setting(), QString());
    bool any = false;
    QCOMPARE(checkedCode(window, &any), QString());
    QVERIFY(any);

    // A separate translator loaded from the German catalogue supplies the expected texts, so the
    // test does not hard-code any German wording.
    kal::core::TsTranslator german;
    QVERIFY(german.loadTs(kal::core::translationResource(QStringLiteral("de"))));
    auto *reconnect = window.findChild<QPushButton *>(QStringLiteral("reconnectButton"));
    QVERIFY(reconnect);
    QCOMPARE(reconnect->text(), german.translate("MainWindow", "Reconnect"));
    QVERIFY(reconnect->text() != QStringLiteral("Reconnect"));
    // The fourth menu-bar entry is the Language menu's title.
    QCOMPARE(window.menuBar()->actions().at(3)->text(),
             german.translate("MainWindow", "&Language"));
}

void LanguageTest::automaticEntryFollowsTheSystem()
{
    // Saving French first makes the Automatic entry start unchecked, so triggering it is a real
    // change.
    Translation::setSetting(QStringLiteral("fr"));
    QVERIFY(Translation::apply(QStringLiteral("fr")));
    MainWindow window;
    QAction *automatic = languageAction(window, QString());
    QVERIFY(automatic);
    QVERIFY(!automatic->isChecked());
    automatic->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(Translation::setting(), QString());
    // Choosing Automatic clears the saved choice and yet applies German, the system's language
    // here.
    QCOMPARE(Translation::current(), QStringLiteral("de"));
    QVERIFY(automatic->isChecked());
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
    // German is installed first, so falling back must also remove an already installed catalogue,
    // not just decline to add one.
    QVERIFY(Translation::apply(QStringLiteral("de")));
    Listener window;
    // apply reports failure for a code whose catalogue cannot be read, yet still switches to
    // English.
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
    // An invalid QVariant means nothing is saved; an empty string is the saved Automatic choice.
    QTest::addColumn<QVariant>("saved"); // invalid: never saved
    QTest::addColumn<bool>("anyChecked");
    QTest::addColumn<QString>("checked");

    QTest::newRow("first run") << QVariant() << true << QString();
    QTest::newRow("automatic") << QVariant(QString()) << true << QString();
    QTest::newRow("French") << QVariant(QStringLiteral("fr")) << true << QStringLiteral("fr");
    QTest::newRow("Brazilian") << QVariant(QStringLiteral("pt_BR")) << true
                               << QStringLiteral("pt_BR");
    // "DE" matches no listed code, so the menu is expected to leave every entry unchecked.
    QTest::newRow("unknown code checks nothing")
        << QVariant(QStringLiteral("DE")) << false << QString();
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
    // Exclusive, so checking one language unchecks the one before.
    QVERIFY(groups.first()->isExclusive());
    const QList<QAction *> actions = groups.first()->actions();
    QStringList codes, names;
    for (QAction *action : actions) {
        codes << action->data().toString();
        names << action->text();
    }
    // The Automatic entry comes first with an empty code, followed by every language in the order
    // of languages(), each under its native name.
    QStringList expectedCodes{QString()},
        expectedNames{QStringLiteral("Automatic (language of the system)")};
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

    // chooseLanguage both saves the code and applies it, as checked by the two comparisons that
    // follow.
    window.chooseLanguage(QStringLiteral("de"));
    QCoreApplication::processEvents();
    QCOMPARE(Translation::setting(), QStringLiteral("de"));
    QCOMPARE(Translation::current(), QStringLiteral("de"));
    QVERIFY(reconnect->text() != QStringLiteral("Reconnect"));
    QVERIFY(window.menuBar()->actions().at(3)->text() != QStringLiteral("&Language"));

    // Through the menu: the English entry.
    QAction *english = languageAction(window, QStringLiteral("en"));
    QVERIFY(english);
    english->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(Translation::setting(), QStringLiteral("en"));
    QCOMPARE(reconnect->text(), QStringLiteral("Reconnect"));
    QCOMPARE(window.menuBar()->actions().at(3)->text(), QStringLiteral("&Language"));
    QVERIFY(english->isChecked());
}

void LanguageTest::acceleratorsUniqueWithinMenus_data()
{
    QTest::addColumn<QString>("code");
    for (const kal::core::Language &language : kal::core::languages())
        QTest::newRow(qPrintable(language.code)) << language.code;
}

void LanguageTest::acceleratorsUniqueWithinMenus()
{
    QFETCH(QString, code);
    MainWindow window;
    // The window is built before the language changes, so the texts checked below are the ones it
    // produces when it retranslates itself.
    QVERIFY(Translation::apply(code));
    QCoreApplication::processEvents();

    // Alt with a menu title's letter and with a label's letter both act on the whole window.
    QStringList windowWide;
    const QList<QAction *> menus = window.menuBar()->actions();
    for (QAction *menu : menus)
        windowWide << menu->text();
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (label->buddy())
            windowWide << label->text();
    }
    QStringList problems = clashes(windowWide, QStringLiteral("window"));
    for (QAction *menu : menus) {
        QVERIFY(menu->menu());
        QStringList entries;
        for (QAction *action : menu->menu()->actions())
            entries << action->text();
        problems += clashes(entries, menu->text());
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    // Guards against a translation that drops every accelerator, which would otherwise pass the
    // clash check without testing anything.
    QVERIFY(!mnemonic(menus.first()->text()).isNull());
}

// The whole test runs on a German system, where a first run must come up German.
int main(int argc, char **argv)
{
    // Set before QApplication is created so that the application's locale and the resolved system
    // language are German.
    qputenv("LANGUAGE", "de");
    qputenv("LANG", "de_DE.UTF-8");
    // LC_ALL and LC_MESSAGES would otherwise override LANG, so they are removed to make the German
    // setting the one in force.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    QApplication application(argc, argv);
    LanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_language.moc"
