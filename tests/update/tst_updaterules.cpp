// The updater's decisions without network or window: version labels, the
// notes shown, which releases may be installed, where the new file goes,
// which pages may open and the progress shown.
#include "update/UpdateRules.h"
#include "update/Updater.h"

#include <QTest>

using kal::core::ReleaseInfo;
using kal::core::Version;

class UpdateRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void versionLabel_data();
    void versionLabel();
    void notes_data();
    void notes();
    void shownTag_data();
    void shownTag();
    void releaseAddress();
    void verifiableInstaller_data();
    void verifiableInstaller();
    void newFilePath_data();
    void newFilePath();
    void pages_data();
    void pages();
    void progress_data();
    void progress();
};

void UpdateRulesTest::versionLabel_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("patch");
    QTest::addColumn<QString>("label");

    QTest::newRow("running") << 0 << 0 << 2 << "alpha 0.02";
    QTest::newRow("two digits") << 0 << 0 << 15 << "alpha 0.15";
    QTest::newRow("three digits") << 0 << 0 << 100 << "alpha 0.100";
    QTest::newRow("minor") << 0 << 1 << 0 << "0.1.0";
    QTest::newRow("release") << 1 << 2 << 0 << "1.2.0";
}

void UpdateRulesTest::versionLabel()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, patch);
    QFETCH(QString, label);
    const Updater updater(nullptr, {});
    QCOMPARE(updater.label(Version{major, minor, patch}), label);
}

void UpdateRulesTest::notes_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("shown");

    const QString limit(kal::update::g_notesLimit, QLatin1Char('a'));
    const QString ellipsis = QStringLiteral("\n\u2026");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blank") << " \n\t "
                           << "";
    QTest::newRow("trimmed") << "\n  * Fixed\n\n"
                             << "* Fixed";
    QTest::newRow("at the limit") << limit << limit;
    QTest::newRow("limit after trimming") << "  " + limit + "\n" << limit;
    QTest::newRow("one over") << limit + "b" << limit + ellipsis;
    QTest::newRow("5000") << QString(5000, QLatin1Char('x'))
                          << QString(kal::update::g_notesLimit, QLatin1Char('x')) + ellipsis;
    // A character outside the basic plane that the limit would split is left out whole.
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");
    QTest::newRow("no half character") << limit.left(kal::update::g_notesLimit - 1) + clef + "tail"
                                       << limit.left(kal::update::g_notesLimit - 1) + ellipsis;
}

void UpdateRulesTest::notes()
{
    QFETCH(QString, notes);
    QFETCH(QString, shown);
    QCOMPARE(kal::update::offerNotes(notes), shown);
}

void UpdateRulesTest::shownTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain number") << "v1.2.3"
                                  << "";
    QTest::newRow("without v") << "1.2.3"
                               << "";
    QTest::newRow("pre-release") << "v1.2.3-rc1"
                                 << "v1.2.3-rc1";
    QTest::newRow("leading zeros") << "v01.2.3"
                                   << "v01.2.3";
    const QString forty = QStringLiteral("v1.2.3-") + QString(33, QLatin1Char('a'));
    QTest::newRow("at the limit") << forty << forty;
    QTest::newRow("over the limit") << forty + "b" << forty + QStringLiteral("\u2026");
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");
    QTest::newRow("no half character")
        << forty.left(39) + clef + "tail" << forty.left(39) + QStringLiteral("\u2026");
}

void UpdateRulesTest::shownTag()
{
    QFETCH(QString, tag);
    QFETCH(QString, shown);
    QCOMPARE(kal::update::shownTag(tag, kal::core::parseVersion(tag)), shown);
}

void UpdateRulesTest::releaseAddress()
{
    QCOMPARE(kal::update::releaseUrl(QString(), QStringLiteral("owner/name")),
             QUrl(QStringLiteral("https://api.github.com/repos/owner/name/releases/latest")));
    QCOMPARE(kal::update::releaseUrl(QStringLiteral("https://127.0.0.1:8443/latest"),
                                     QStringLiteral("owner/name")),
             QUrl(QStringLiteral("https://127.0.0.1:8443/latest")));
    QVERIFY(kal::update::isSecure(QUrl(QStringLiteral("https://127.0.0.1:8443/latest"))));
    for (const char *address : {"http://127.0.0.1/latest", "ftp://example.org/x",
                                "file:///etc/passwd", "https:///no-host", "not an address", ""})
        QVERIFY2(!kal::update::isSecure(QUrl(QString::fromUtf8(address))), address);
}

void UpdateRulesTest::verifiableInstaller_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("sha256");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("installable");

    const QString digest(64, QLatin1Char('a'));
    const QString name = QStringLiteral("Kalimbrosia-1.0.0-x86_64.AppImage");
    const QString url = QStringLiteral("https://example.org/d/") + name;
    const qint64 size = 100 << 20;
    QTest::newRow("https with digest") << name << url << digest << size << true;
    QTest::newRow("no digest") << name << url << "" << size << false;
    QTest::newRow("plain http") << name << "http://example.org/d/" + name << digest << size
                                << false;
    QTest::newRow("no address") << name << "" << digest << size << false;
    QTest::newRow("no file") << ""
                             << ""
                             << "" << size << false;
    // The stated size bounds the download: without a sane one nothing does.
    QTest::newRow("no size") << name << url << digest << qint64(0) << false;
    QTest::newRow("negative size") << name << url << digest << qint64(-1) << false;
    QTest::newRow("largest size") << name << url << digest << kal::update::g_installerSizeLimit
                                  << true;
    QTest::newRow("size over the limit")
        << name << url << digest << kal::update::g_installerSizeLimit + 1 << false;
}

void UpdateRulesTest::verifiableInstaller()
{
    QFETCH(QString, name);
    QFETCH(QString, url);
    QFETCH(QString, sha256);
    QFETCH(qint64, size);
    QFETCH(bool, installable);
    ReleaseInfo info;
    info.assetName = name;
    info.assetUrl = url;
    info.assetSha256 = sha256;
    info.assetSize = size;
    QCOMPARE(kal::update::hasVerifiableInstaller(info), installable);
}

void UpdateRulesTest::newFilePath_data()
{
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("asset");
    QTest::addColumn<QString>("path");

    const QString running = QStringLiteral("/opt/k/Kalimbrosia-0.0.2-x86_64.AppImage");
    QTest::newRow("beside") << running << "Kalimbrosia-0.0.3-x86_64.AppImage"
                            << "/opt/k/Kalimbrosia-0.0.3-x86_64.AppImage";
    QTest::newRow("same name") << running << "Kalimbrosia-0.0.2-x86_64.AppImage" << running;
    QTest::newRow("untidy folder") << "/opt/./k/../k/K.AppImage"
                                   << "Kalimbrosia-New-x86_64.AppImage"
                                   << "/opt/k/Kalimbrosia-New-x86_64.AppImage";
    QTest::newRow("up") << running << "Kalimbrosia-/../evil-x86_64.AppImage"
                        << "";
    QTest::newRow("absolute") << running << "/tmp/Kalimbrosia-evil-x86_64.AppImage"
                              << "";
    QTest::newRow("backslash") << running << "Kalimbrosia-..\\evil-x86_64.AppImage"
                               << "";
    // Beside the running AppImage may lie another program's: only this program's name goes there.
    QTest::newRow("another program's name") << running << "OtherTool-x86_64.AppImage"
                                            << "";
    const QString longest = QStringLiteral("Kalimbrosia-") + QString(255 - 28, QLatin1Char('x'))
                            + "-x86_64.AppImage";
    QTest::newRow("longest file name") << running << longest << "/opt/k/" + longest;
    QTest::newRow("one byte too long") << running << longest.left(12) + "x" + longest.mid(12) << "";
    QTest::newRow("too long in bytes")
        << running
        << QStringLiteral("Kalimbrosia-") + QString(120, QChar(0xe9)) + "-x86_64.AppImage"
        << "";
    QTest::newRow("dot dot") << running << ".."
                             << "";
    QTest::newRow("dot") << running << "."
                         << "";
    QTest::newRow("empty name") << running << ""
                                << "";
    QTest::newRow("nul") << running << QStringLiteral("a") + QChar(0) + QStringLiteral("/b") << "";
    QTest::newRow("not from an AppImage") << ""
                                          << "Kalimbrosia-0.0.3-x86_64.AppImage"
                                          << "";
}

void UpdateRulesTest::newFilePath()
{
    QFETCH(QString, running);
    QFETCH(QString, asset);
    QFETCH(QString, path);
    QCOMPARE(kal::update::installerPath(running, asset), path);
}

void UpdateRulesTest::pages_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");

    QTest::newRow("https") << "https://example.org/releases/v1.0.0" << true;
    QTest::newRow("http") << "http://example.org/releases/v1.0.0" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("command scheme") << "x-launch:rm -rf" << false;
    QTest::newRow("relative") << "releases/v1.0.0" << false;
}

void UpdateRulesTest::pages()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    const QUrl page = kal::update::webPage(address);
    QCOMPARE(page.isValid(), opens);
    if (opens)
        QCOMPARE(page, QUrl(address));
}

void UpdateRulesTest::progress_data()
{
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("stated");
    QTest::addColumn<int>("percent");

    QTest::newRow("from the transfer") << qint64(50) << qint64(200) << qint64(0) << 25;
    QTest::newRow("transfer before release") << qint64(50) << qint64(200) << qint64(100) << 25;
    QTest::newRow("from the release") << qint64(30) << qint64(-1) << qint64(120) << 25;
    QTest::newRow("unknown") << qint64(30) << qint64(-1) << qint64(0) << -1;
    QTest::newRow("big file") << qint64(3000000000) << qint64(4000000000) << qint64(0) << 75;
    QTest::newRow("more than announced") << qint64(300) << qint64(-1) << qint64(100) << 100;
    QTest::newRow("nothing yet") << qint64(0) << qint64(-1) << qint64(100) << 0;
    QTest::newRow("huge stated size")
        << qint64(1000000000000000000) << qint64(-1) << qint64(9000000000000000000) << 11;
}

void UpdateRulesTest::progress()
{
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(qint64, stated);
    QFETCH(int, percent);
    QCOMPARE(kal::update::progressPercent(received, total, stated), percent);
}

QTEST_MAIN(UpdateRulesTest)
#include "tst_updaterules.moc"
