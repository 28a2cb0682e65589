/*
 * Tests the table of interface languages and the choices made from it. Four threads reach the
 * table at once and must all get the same object, which holds nine entries whose codes and native
 * names are checked in order. Each code maps to a translation resource path, except English, which
 * has none. A list of preferred locale names is matched in order to a table code, falling back to
 * English, and a stored setting is kept only when it is exactly a table code, else the system's
 * choice replaces it.
 */
#include "core/Languages.h"

#include <QLocale>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

using kal::core::bestLanguage;
using kal::core::languages;
using kal::core::resolveLanguage;
using kal::core::translationResource;

class TestLanguages : public QObject
{
    Q_OBJECT

private slots:
    // First, so that the table is built while threads race for it.
    void tableBuiltOnceAcrossThreads();
    void table();
    void resource_data();
    void resource();
    void best_data();
    void best();
    void resolve_data();
    void resolve();
};

void TestLanguages::tableBuiltOnceAcrossThreads()
{
    std::vector<const void *> seen(4, nullptr);
    std::vector<std::unique_ptr<QThread>> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        // Each thread writes only its own slot of seen, so no element is shared between threads.
        threads.emplace_back(QThread::create([&seen, i] { seen[i] = &languages(); }));
        threads.back()->start();
    }
    // A hung thread fails the test after 10 s instead of blocking the run.
    for (auto &thread : threads)
        QVERIFY(thread->wait(10000));
    // All four threads and the main thread see one table at one address.
    for (const void *table : seen)
        QCOMPARE(table, static_cast<const void *>(&languages()));
    QCOMPARE(languages().size(), 9);
}

void TestLanguages::table()
{
    // Codes and native names must match in this order, index by index.
    const QList<QPair<QString, QString>> expected{
        {"en", "English"},
        {"fr", QString::fromUtf8("Français")},
        {"de", "Deutsch"},
        {"es", QString::fromUtf8("Español")},
        {"it", "Italiano"},
        {"pt_BR", QString::fromUtf8("Português (Brasil)")},
        {"ru", QString::fromUtf8("Русский")},
        {"zh_CN", QString::fromUtf8("简体中文")},
        {"ja", QString::fromUtf8("日本語")},
    };
    QCOMPARE(languages().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(languages().at(i).code, expected.at(i).first);
        QCOMPARE(languages().at(i).nativeName, expected.at(i).second);
    }
}

void TestLanguages::resource_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("path");

    // English has no resource; other codes go into the path as given, so EN gets one of its own.
    QTest::newRow("english has none") << "en"
                                      << "";
    QTest::newRow("empty has none") << ""
                                    << "";
    QTest::newRow("case-sensitive english") << "EN"
                                            << ":/i18n/kalimbrosia_EN.ts";
    QTest::newRow("brazilian") << "pt_BR"
                               << ":/i18n/kalimbrosia_pt_BR.ts";
    QTest::newRow("french") << "fr"
                            << ":/i18n/kalimbrosia_fr.ts";
}

void TestLanguages::resource()
{
    QFETCH(QString, code);
    QFETCH(QString, path);
    QCOMPARE(translationResource(code), path);
    QCOMPARE(translationResource(code).isEmpty(), path.isEmpty());
}

void TestLanguages::best_data()
{
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("code");

    // The first preferred entry that maps to the table wins; dashes and underscores, upper and
    // lower case, are treated alike.
    QTest::newRow("first match wins") << QStringList{"fr-CA", "en-US"} << "fr";
    QTest::newRow("traditional chinese skipped") << QStringList{"zh-TW", "ja-JP"} << "ja";
    // Simplified Chinese by script, region or plain zh maps to zh_CN, while a traditional tag such
    // as zh-TW or zh-Hant-HK is skipped.
    QTest::newRow("hans in hong kong") << QStringList{"zh-Hans-HK"} << "zh_CN";
    QTest::newRow("singapore underscore") << QStringList{"zh_SG"} << "zh_CN";
    QTest::newRow("plain zh") << QStringList{"zh"} << "zh_CN";
    QTest::newRow("mainland") << QStringList{"ZH-cn"} << "zh_CN";
    QTest::newRow("hant hong kong only") << QStringList{"zh-Hant-HK"} << "en";
    QTest::newRow("hant then hans") << QStringList{"zh-Hant-TW", "zh-Hans"} << "zh_CN";
    QTest::newRow("traditional then mainland") << QStringList{"zh-TW", "zh_CN"} << "zh_CN";
    // Any Portuguese maps to pt_BR.
    QTest::newRow("portugal") << QStringList{"pt-PT"} << "pt_BR";
    QTest::newRow("brazil underscore") << QStringList{"pt_BR"} << "pt_BR";
    QTest::newRow("plain pt") << QStringList{"pt"} << "pt_BR";
    QTest::newRow("unknown only") << QStringList{"nl-NL"} << "en";
    QTest::newRow("unknown then known") << QStringList{"nl-NL", "it-IT"} << "it";
    QTest::newRow("empty list") << QStringList{} << "en";
    // An empty entry, or an empty language before the dash, matches nothing.
    QTest::newRow("empty entry") << QStringList{"", "-de"} << "en";
    QTest::newRow("region variant") << QStringList{"de-AT"} << "de";
    QTest::newRow("upper case") << QStringList{"EN-us"} << "en";
    QTest::newRow("japanese") << QStringList{"ja-JP"} << "ja";
    QTest::newRow("latin american spanish") << QStringList{"es-419"} << "es";
    QTest::newRow("russian") << QStringList{"ru_RU"} << "ru";
    // The language part must match whole: zhx and frr are not zh and fr.
    QTest::newRow("similar prefix") << QStringList{"zhx-CN", "frr"} << "en";
}

void TestLanguages::best()
{
    QFETCH(QStringList, preferred);
    QFETCH(QString, code);
    QCOMPARE(bestLanguage(preferred), code);
}

void TestLanguages::resolve_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("kept");

    // A setting is kept only when it equals a table code exactly; wrong case, a dash or an unknown
    // code gives way to the system's choice.
    QTest::newRow("table code") << "de" << true;
    QTest::newRow("brazilian code") << "pt_BR" << true;
    QTest::newRow("english") << "en" << true;
    QTest::newRow("wrong case") << "DE" << false;
    QTest::newRow("dash form") << "pt-BR" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("unknown") << "nl" << false;
}

void TestLanguages::resolve()
{
    QFETCH(QString, setting);
    QFETCH(bool, kept);

    // The test runs with LANGUAGE=it_IT:de_DE, so the system's choice is Italian.
    const QStringList system = QLocale::system().uiLanguages();
    // Checks the environment first, so a different system language fails here with the list shown,
    // not in the comparison below.
    QVERIFY2(bestLanguage(system) == QLatin1String("it"), qPrintable(system.join(',')));
    QCOMPARE(resolveLanguage(setting), kept ? setting : QStringLiteral("it"));
}

QTEST_GUILESS_MAIN(TestLanguages)
#include "tst_languages.moc"
