// The updater against a real HTTPS server on 127.0.0.1 (release-server.py with
// a certificate only this process trusts). The running "AppImage" is a small
// script in a temporary folder; the "new version" is a script that leaves a
// marker beside itself when it starts. Every message box and offer the user
// would see is read and answered as it opens.
#include "update/Updater.h"

#include "ReleaseServer.h"

#include "tests/support/TestSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>

using kal::core::ReleaseInfo;
using kal::sim::digestOf;
using kal::sim::releaseAnswer;

namespace {

const QString g_runningName = QStringLiteral("Kalimbrosia-0.0.2-x86_64.AppImage");
const QString g_newName = QStringLiteral("Kalimbrosia-0.0.3-x86_64.AppImage");
const QByteArray g_oldProgram = "#!/bin/sh\nexit 0\n";
// The new version proves it ran by leaving "started" beside itself.
const QByteArray g_newProgram = "#!/bin/sh\necho \"$0\" > \"$(dirname \"$0\")/started\"\n";
const QString g_offerHeading = QStringLiteral(
    "<b>Kalimbrosia alpha 0.03</b> is available.<br>You have version alpha 0.02.");
const QString g_userAgent = QStringLiteral("Kalimbrosia/0.0.2");

// Root passes every permission check, so an unwritable folder would not be
// one: the test gives up that privilege, as an ordinary user never had it.
bool withoutRootFileAccess()
{
    if (geteuid() != 0)
        return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        const __u32 bit = 1u << (capability % 32);
        data[capability / 32].effective &= ~bit;
        data[capability / 32].permitted &= ~bit;
        data[capability / 32].inheritable &= ~bit;
    }
    return syscall(SYS_capset, &header, data) == 0;
}

// What one modal window showed, read while it was open.
struct Shown {
    QString kind; // "information", "warning" or "offer"
    QString title, text;
    // Offers only.
    QString notes, question, accept, reject;
    bool acceptEnabled = false, skipTicked = false, acceptDefault = false;
    int notesHeight = 0, width = 0;
    // After the skip box was clicked, when it was.
    bool acceptEnabledAfter = false;
    QString rejectAfter;
};

enum class Answer { Later, Accept, TickAndClose, UntickAndLater, TickAndCloseWindow, FollowLinks };

// Watches for modal windows and answers them: message boxes with their one
// button, offers as `answer` says.
class Responder : public QObject
{
public:
    Responder()
    {
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, &Responder::look);
        timer.start();
    }

    Answer answer = Answer::Later;
    QList<Shown> shown;

private:
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            Shown seen;
            seen.kind = box->icon() == QMessageBox::Warning ? QStringLiteral("warning")
                                                            : QStringLiteral("information");
            seen.title = box->windowTitle();
            seen.text = box->text();
            shown << seen;
            box->buttons().constFirst()->click();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal);
                   dialog && dialog->objectName() == QLatin1String("updateOffer")) {
            respond(dialog);
        }
    }

    void respond(QDialog *dialog)
    {
        Shown seen;
        seen.kind = QStringLiteral("offer");
        seen.title = dialog->windowTitle();
        seen.width = dialog->minimumWidth();
        seen.text = dialog->findChild<QLabel *>(QStringLiteral("offerHeading"))->text();
        if (auto *notes = dialog->findChild<QTextBrowser *>(QStringLiteral("offerNotes"))) {
            seen.notes = notes->toPlainText();
            seen.notesHeight = notes->minimumHeight();
        }
        seen.question = dialog->findChild<QLabel *>(QStringLiteral("offerQuestion"))->text();
        auto *skip = dialog->findChild<QCheckBox *>(QStringLiteral("offerSkip"));
        seen.skipTicked = skip->isChecked();
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        QPushButton *accept = nullptr, *reject = nullptr;
        for (QAbstractButton *button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                accept = qobject_cast<QPushButton *>(button);
            else if (buttons->buttonRole(button) == QDialogButtonBox::RejectRole)
                reject = qobject_cast<QPushButton *>(button);
        }
        seen.accept = accept->text();
        seen.acceptEnabled = accept->isEnabled();
        seen.acceptDefault = accept->isDefault();
        seen.reject = reject->text();
        switch (answer) {
        case Answer::FollowLinks:
            // The links a user could click in the notes, then "Later".
            if (auto *notes = dialog->findChild<QTextBrowser *>(QStringLiteral("offerNotes"))) {
                emit notes->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
                emit notes->anchorClicked(QUrl(QStringLiteral("https://example.org/notes")));
            }
            shown << seen;
            reject->click();
            return;
        case Answer::Later:
            shown << seen;
            reject->click();
            return;
        case Answer::Accept:
            shown << seen;
            accept->click();
            return;
        case Answer::TickAndClose:
        case Answer::UntickAndLater:
        case Answer::TickAndCloseWindow:
            skip->click();
            seen.acceptEnabledAfter = accept->isEnabled();
            seen.rejectAfter = reject->text();
            shown << seen;
            if (answer == Answer::TickAndCloseWindow)
                dialog->close();
            else
                reject->click();
            return;
        }
    }

    QTimer timer;
};

// Stands in for the desktop's browser.
class Browser : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

QStringList listing(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot
                                               | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

bool writeFile(const QString &path, const QByteArray &content, bool executable = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(content) != content.size())
        return false;
    file.close();
    if (executable)
        return file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup
                                   | QFile::ExeOther);
    return true;
}

// `pattern` with "*" standing for any text, over the whole of `text`.
bool matches(const QString &text, const QString &pattern)
{
    QStringList pieces = pattern.split(QLatin1Char('*'));
    for (QString &piece : pieces)
        piece = QRegularExpression::escape(piece);
    const QRegularExpression expression(
        QRegularExpression::anchoredPattern(pieces.join(QLatin1String(".*"))),
        QRegularExpression::DotMatchesEverythingOption);
    return expression.match(text).hasMatch();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

Q_DECLARE_METATYPE(Answer)

class UpdaterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void checkOutcomes_data();
    void checkOutcomes();
    void startupCheckFollowsTheSetting();
    void oneCheckAtATime();
    void offer_data();
    void offer();
    void install_data();
    void install();
    void acceptedOfferInstalls();
    void cancelDuringDownload();

private:
    void makeUpdater(std::function<bool()> canRestart = {});
    // The request replies the updater has finished so far.
    int finished() const { return finishedCount; }
    int openReplies() const;
    ReleaseInfo release(const QString &assetName, const QString &route, qint64 size,
                        const QString &digest) const;

    kal::sim::ReleaseServer server;
    QTemporaryDir settingsDir;
    std::unique_ptr<QTemporaryDir> root;
    QString folder, running;
    std::unique_ptr<QWidget> window;
    Updater *updater = nullptr;
    int finishedCount = 0;
    std::unique_ptr<Responder> responder;
    Browser browser;
};

void UpdaterTest::initTestCase()
{
    QVERIFY2(withoutRootFileAccess(), "could not give up root's file access");
    QVERIFY(settingsDir.isValid());
    kal::test::useSettingsFolder(settingsDir.path());
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    server.trust();
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
}

void UpdaterTest::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

void UpdaterTest::init()
{
    QSettings().clear();
    qunsetenv("APPIMAGE");
    qunsetenv("KALIMBROSIA_UPDATE_URL");
    server.clearRequests();
    browser.opened.clear();
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    folder = root->filePath(QStringLiteral("app"));
    QVERIFY(QDir().mkdir(folder));
    running = folder + QLatin1Char('/') + g_runningName;
    QVERIFY(writeFile(running, g_oldProgram, true));
    responder = std::make_unique<Responder>();
    makeUpdater();
}

void UpdaterTest::cleanup()
{
    window.reset();
    responder.reset();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Nothing was written beside the stand-in's folder.
    QCOMPARE(listing(root->path()), QStringList{QStringLiteral("app")});
    root.reset();
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible(), widget->metaObject()->className());
}

void UpdaterTest::makeUpdater(std::function<bool()> canRestart)
{
    window = std::make_unique<QWidget>();
    updater = new Updater(window.get(), std::move(canRestart));
    finishedCount = 0;
    auto *network = updater->findChild<QNetworkAccessManager *>();
    QVERIFY(network);
    connect(network, &QNetworkAccessManager::finished, updater, [this] { ++finishedCount; });
}

int UpdaterTest::openReplies() const
{
    return int(updater->findChildren<QNetworkReply *>().size());
}

ReleaseInfo UpdaterTest::release(const QString &assetName, const QString &route, qint64 size,
                                 const QString &digest) const
{
    ReleaseInfo info;
    const QByteArray answer = releaseAnswer(QStringLiteral("v0.0.3"), QStringLiteral("Notes"),
                                            assetName, server.url(route), size, digest);
    kal::core::parseRelease(answer, kal::core::Platform::Linux, info);
    return info;
}

void UpdaterTest::checkOutcomes_data()
{
    QTest::addColumn<QString>("address"); // a path on the server, or a whole address
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("skipped");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text"); // a wildcard pattern
    QTest::addColumn<bool>("lastCheck");

    const QString newName = g_newName;
    const QByteArray current = releaseAnswer("v0.0.2", "", newName, "https://example.org/a", 3, "");
    const QByteArray older = releaseAnswer("v0.0.1", "", newName, "https://example.org/a", 3, "");
    const QByteArray newer = releaseAnswer("v0.0.3", "", newName, "https://example.org/a", 3, "");
    const QByteArray draft = releaseAnswer("v0.0.3", "", newName, "https://example.org/a", 3, "",
                                           {{"draft", true}});
    const QByteArray preRelease = releaseAnswer("v0.0.3", "", newName, "https://example.org/a", 3,
                                                "", {{"prerelease", true}});
    const QByteArray malformed = newer.left(newer.size() / 2);
    const QString latest = QStringLiteral("files/latest.json");
    const QString upToDate = QStringLiteral("Kalimbrosia is up to date (version alpha 0.02).");
    const QString unreadable = QStringLiteral("The server's answer could not be read: ");
    const QString couldNot = QStringLiteral("Could not check for updates: ");

    for (bool quiet : {false, true}) {
        const auto row = [quiet](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(
                QString::fromLatin1(name)
                + (quiet ? QLatin1String(", at start-up") : QLatin1String(", from the menu"))));
        };
        const QString none;
        const auto manual = [quiet](const QString &text) { return quiet ? QString() : text; };
        const auto kind = [quiet](const char *text) {
            return quiet ? QString() : QString::fromLatin1(text);
        };
        row("up to date") << latest << current << none << quiet << true << kind("information")
                          << manual(upToDate) << true;
        row("older") << latest << older << none << quiet << true << kind("information")
                     << manual(upToDate) << true;
        row("newer") << latest << newer << none << quiet << true << "offer" << g_offerHeading
                     << true;
        row("skipped") << latest << newer << "v0.0.3" << quiet << true << kind("offer")
                       << manual(g_offerHeading) << true;
        row("skipped another") << latest << newer << "v0.0.4" << quiet << true << "offer"
                               << g_offerHeading << true;
        row("draft") << latest << draft << none << quiet << true << kind("warning")
                     << manual(unreadable + "draft release") << true;
        row("pre-release") << latest << preRelease << none << quiet << true << kind("warning")
                           << manual(unreadable + "pre-release") << true;
        row("malformed JSON") << latest << malformed << none << quiet << true << kind("warning")
                              << manual(unreadable + "unreadable answer (*)") << true;
        row("404") << "status/404" << QByteArray() << none << quiet << true << kind("warning")
                   << manual(couldNot + "no version has been published yet.") << false;
        row("connection refused") << "https://127.0.0.1:1/latest" << QByteArray() << none << quiet
                                  << true << kind("warning")
                                  << manual(couldNot + "Connection refused") << false;
        row("untrusted certificate") << latest << newer << none << quiet << false << kind("warning")
                                     << manual(couldNot + "*certificate*") << false;
    }
    QTest::newRow("server error, from the menu")
        << "status/500" << QByteArray() << QString() << false << true << "warning"
        << couldNot + "*Internal Server Error*" << false;
    QTest::newRow("redirect to http, from the menu")
        << "redirect/latest.json" << newer << QString() << false << true << "warning"
        << couldNot + "Insecure redirect" << false;
    QTest::newRow("plain http address, from the menu")
        << "http://127.0.0.1:1/latest" << QByteArray() << QString() << false << true << "warning"
        << couldNot + "http://127.0.0.1:1/latest is not a secure (HTTPS) address." << false;
    QTest::newRow("stall past the time-out, from the menu")
        << "stall" << QByteArray() << QString() << false << true << "warning"
        << couldNot + "Operation canceled" << false;
}

void UpdaterTest::checkOutcomes()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, answer);
    QFETCH(QString, skipped);
    QFETCH(bool, quiet);
    QFETCH(bool, trusted);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, lastCheck);

    if (!answer.isEmpty())
        server.put(QStringLiteral("latest.json"), answer);
    if (!skipped.isEmpty())
        QSettings().setValue(QStringLiteral("update/skipped"), skipped);
    const bool onServer = !address.contains(QLatin1String("://"));
    qputenv("KALIMBROSIA_UPDATE_URL", (onServer ? server.url(address) : address).toUtf8());
    const bool sent = address.startsWith(QLatin1String("https")) || onServer;
    if (!trusted)
        server.distrust();

    updater->check(quiet);
    QCOMPARE(openReplies(), sent ? 1 : 0);
    // The stalled server holds the request until the 30 s transfer time-out.
    QTRY_COMPARE_WITH_TIMEOUT(finished(), sent ? 1 : 0, 60000);
    server.trust();

    QCOMPARE(responder->shown.size(), kind.isEmpty() ? 0 : 1);
    if (!kind.isEmpty()) {
        const Shown &seen = responder->shown.constFirst();
        QCOMPARE(seen.kind, kind);
        QCOMPARE(seen.title, kind == QLatin1String("offer") ? QStringLiteral("Update available")
                                                            : QStringLiteral("Updates"));
        QVERIFY2(matches(seen.text, text), qPrintable(seen.text));
        // An offer of a skipped release opens with the skip box ticked.
        if (kind == QLatin1String("offer"))
            QCOMPARE(seen.skipTicked, skipped == QLatin1String("v0.0.3"));
    }
    QCOMPARE(QSettings().contains(QStringLiteral("update/lastCheck")), lastCheck);
    if (lastCheck)
        QVERIFY(qAbs(QSettings()
                         .value(QStringLiteral("update/lastCheck"))
                         .toDateTime()
                         .secsTo(QDateTime::currentDateTime()))
                < 60);
    // Closing an offer with "Later" leaves the skip as it was.
    QCOMPARE(QSettings().value(QStringLiteral("update/skipped")).toString(), skipped);
    if (onServer && trusted) {
        const QList<kal::sim::ServedRequest> requests = server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.constFirst().path, QStringLiteral("/") + address);
        QCOMPARE(requests.constFirst().accept, QStringLiteral("application/vnd.github+json"));
        QCOMPARE(requests.constFirst().userAgent, g_userAgent);
    }
    QVERIFY(browser.opened.isEmpty());
}

void UpdaterTest::startupCheckFollowsTheSetting()
{
    server.put(QStringLiteral("latest.json"),
               releaseAnswer("v0.0.2", "", g_newName, "https://example.org/a", 3, ""));
    qputenv("KALIMBROSIA_UPDATE_URL", server.url(QStringLiteral("files/latest.json")).toUtf8());

    QVERIFY(Updater::autoCheckEnabled());
    Updater::setAutoCheckEnabled(false);
    QVERIFY(!Updater::autoCheckEnabled());
    QCOMPARE(QSettings().value(QStringLiteral("update/autoCheck")).toBool(), false);
    updater->checkAtStartup();
    QCOMPARE(openReplies(), 0);

    // The menu still checks, and reports.
    updater->check(false);
    QTRY_COMPARE(finished(), 1);
    QCOMPARE(responder->shown.size(), 1);
    QCOMPARE(responder->shown.constFirst().text,
             QStringLiteral("Kalimbrosia is up to date (version alpha 0.02)."));

    Updater::setAutoCheckEnabled(true);
    updater->checkAtStartup();
    QCOMPARE(openReplies(), 1);
    QTRY_COMPARE(finished(), 2);
    QCOMPARE(responder->shown.size(), 1);
    QCOMPARE(server.requestsFor(QStringLiteral("/files/latest.json")).size(), 2);
}

void UpdaterTest::oneCheckAtATime()
{
    server.put(QStringLiteral("latest.json"),
               releaseAnswer("v0.0.2", "", g_newName, "https://example.org/a", 3, ""));
    qputenv("KALIMBROSIA_UPDATE_URL", server.url(QStringLiteral("files/latest.json")).toUtf8());
    updater->check(false);
    updater->check(false);
    updater->check(true);
    QCOMPARE(openReplies(), 1);
    QTRY_COMPARE(finished(), 1);
    QCOMPARE(responder->shown.size(), 1);
    QCOMPARE(server.requests().size(), 1);
    // Once the answer is in, the next check goes out.
    updater->check(false);
    QTRY_COMPARE(finished(), 2);
    QCOMPARE(responder->shown.size(), 2);
}

void UpdaterTest::offer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("wasSkipped");
    QTest::addColumn<Answer>("response");
    QTest::addColumn<QString>("notes"); // wildcard pattern of the notes shown; empty: none
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("accept");
    QTest::addColumn<QString>("reject");
    QTest::addColumn<QString>("rejectAfter");
    QTest::addColumn<QString>("skippedAfter");
    QTest::addColumn<QString>("opened"); // the page the browser was asked for

    const QString digest = digestOf(g_newProgram);
    const QString assetUrl = QStringLiteral("https://127.0.0.1:1/") + g_newName;
    const QString install = QStringLiteral("Install now? Kalimbrosia will close and start again.");
    const QString openPage = QStringLiteral("Open the download page?");
    const QString page = QStringLiteral("https://example.org/releases/v0.0.3");
    const QByteArray installable = releaseAnswer("v0.0.3", "* Faster start", g_newName, assetUrl,
                                                 g_newProgram.size(), digest);

    QTest::newRow("installer, later")
        << installable << false << Answer::Later << "Faster start" << install << "Install"
        << "Later"
        << ""
        << ""
        << "";
    QTest::newRow("no asset for this platform")
        << releaseAnswer("v0.0.3", "", "Kalimbrosia-Setup-0.0.3.exe", assetUrl, 3, digest) << false
        << Answer::Accept << "" << openPage << "Open the page"
        << "Later"
        << ""
        << "" << page;
    QTest::newRow("missing digest") << releaseAnswer("v0.0.3", "", g_newName, assetUrl, 3, "")
                                    << false << Answer::Accept << "" << openPage << "Open the page"
                                    << "Later"
                                    << ""
                                    << "" << page;
    QTest::newRow("installer over plain http")
        << releaseAnswer("v0.0.3", "", g_newName, "http://127.0.0.1:1/" + g_newName, 3, digest)
        << false << Answer::Accept << "" << openPage << "Open the page"
        << "Later"
        << ""
        << "" << page;
    const QString limit(1200, QLatin1Char('x'));
    QTest::newRow("notes over the length limit")
        << releaseAnswer("v0.0.3", QString(5000, QLatin1Char('x')), g_newName, assetUrl, 3, digest)
        << false << Answer::Later << limit + "*\u2026" << install << "Install"
        << "Later"
        << ""
        << ""
        << "";
    QTest::newRow("tick the skip box, Close")
        << installable << false << Answer::TickAndClose << "Faster start" << install << "Install"
        << "Later"
        << "Close"
        << "v0.0.3"
        << "";
    QTest::newRow("tick the skip box, window closed")
        << installable << false << Answer::TickAndCloseWindow << "Faster start" << install
        << "Install"
        << "Later"
        << "Close"
        << "v0.0.3"
        << "";
    QTest::newRow("skipped before, cleared, Later")
        << installable << true << Answer::UntickAndLater << "Faster start" << install << "Install"
        << "Close"
        << "Later"
        << ""
        << "";
    // A picture from an endless device would hang the window; a local file's link opens nothing.
    QTest::newRow("notes with links and a local picture")
        << releaseAnswer("v0.0.3",
                         "![zero](/dev/zero)\n\n[passwords](file:///etc/passwd) and "
                         "[the notes](https://example.org/notes)",
                         g_newName, assetUrl, 3, digest)
        << false << Answer::FollowLinks << "*passwords and the notes*" << install << "Install"
        << "Later"
        << ""
        << ""
        << "https://example.org/notes";
}

void UpdaterTest::offer()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, wasSkipped);
    QFETCH(Answer, response);
    QFETCH(QString, notes);
    QFETCH(QString, question);
    QFETCH(QString, accept);
    QFETCH(QString, reject);
    QFETCH(QString, rejectAfter);
    QFETCH(QString, skippedAfter);
    QFETCH(QString, opened);

    // Running from an AppImage: only the release decides between install and page.
    qputenv("APPIMAGE", running.toLocal8Bit());
    server.put(QStringLiteral("latest.json"), answer);
    qputenv("KALIMBROSIA_UPDATE_URL", server.url(QStringLiteral("files/latest.json")).toUtf8());
    if (wasSkipped)
        QSettings().setValue(QStringLiteral("update/skipped"), QStringLiteral("v0.0.3"));
    responder->answer = response;

    updater->check(false);
    QTRY_COMPARE(finished(), 1);
    QCOMPARE(responder->shown.size(), 1);
    const Shown &seen = responder->shown.constFirst();
    QCOMPARE(seen.kind, QStringLiteral("offer"));
    QCOMPARE(seen.title, QStringLiteral("Update available"));
    QCOMPARE(seen.width, 520);
    QCOMPARE(seen.text, g_offerHeading);
    if (notes.isEmpty()) {
        QVERIFY(seen.notes.isEmpty());
    } else {
        QVERIFY2(matches(seen.notes, notes), qPrintable(seen.notes));
        QCOMPARE(seen.notesHeight, 220);
        QVERIFY(seen.notes.count(QLatin1Char('x')) <= 1200);
    }
    QCOMPARE(seen.question, question);
    QCOMPARE(seen.accept, accept);
    QVERIFY(seen.acceptDefault);
    QCOMPARE(seen.skipTicked, wasSkipped);
    QCOMPARE(seen.acceptEnabled, !wasSkipped);
    QCOMPARE(seen.reject, reject);
    if (!rejectAfter.isEmpty()) {
        QCOMPARE(seen.rejectAfter, rejectAfter);
        QCOMPARE(seen.acceptEnabledAfter, wasSkipped);
    }
    QCOMPARE(QSettings().value(QStringLiteral("update/skipped")).toString(), skippedAfter);
    QCOMPARE(browser.opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    // Nothing was downloaded: the only request was the check.
    QCOMPARE(openReplies(), 0);
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(listing(folder), QStringList{g_runningName});
}

void UpdaterTest::install_data()
{
    QTest::addColumn<bool>("appImage");
    QTest::addColumn<QString>("asset");
    QTest::addColumn<QString>("route"); // where the file is served, before its name
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("sizeChange");   // stated size minus the content's
    QTest::addColumn<QString>("digest");      // "right", "wrong" or "none"
    QTest::addColumn<QByteArray>("existing"); // already at the new file's name
    QTest::addColumn<bool>("canRestart");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text"); // wildcard; %folder% and %new% stand for the paths
    QTest::addColumn<bool>("pageOpened");
    QTest::addColumn<QStringList>("after"); // the folder's files afterwards
    QTest::addColumn<bool>("ran");

    const QString files = QStringLiteral("files/");
    const QString started = QStringLiteral("started");
    const QStringList untouched{g_runningName};
    const QString incomplete = QStringLiteral("Incomplete download (%1). Nothing was changed.");
    const qint64 size = g_newProgram.size();

    QTest::newRow("newer version installed")
        << true << g_newName << files << g_newProgram << qint64(0) << "right" << QByteArray()
        << true << true << ""
        << "" << false << QStringList{g_newName, started} << true;
    QTest::newRow("existing file replaced")
        << true << g_newName << files << g_newProgram << qint64(0) << "right"
        << QByteArray("an older download\n") << true << true << ""
        << "" << false << QStringList{g_newName, started} << true;
    QTest::newRow("same path as the running file")
        << true << g_runningName << files << g_newProgram << qint64(0) << "right" << QByteArray()
        << true << true << ""
        << "" << false << QStringList{g_runningName, started} << true;
    QTest::newRow("size mismatch, short")
        << true << g_newName << files << g_newProgram << qint64(10) << "right" << QByteArray()
        << true << true << "warning"
        << incomplete.arg(QStringLiteral("%1 bytes received out of %2").arg(size).arg(size + 10))
        << false << untouched << false;
    QTest::newRow("size mismatch, long")
        << true << g_newName << files << g_newProgram << qint64(-10) << "right" << QByteArray()
        << true << true << "warning"
        << incomplete.arg(QStringLiteral("* bytes received out of %1").arg(size - 10)) << false
        << untouched << false;
    QTest::newRow("digest mismatch")
        << true << g_newName << files << g_newProgram << qint64(0) << "wrong" << QByteArray()
        << true << true << "warning"
        << incomplete.arg(QStringLiteral("the SHA-256 checksum does not match the release"))
        << false << untouched << false;
    QTest::newRow("digest mismatch keeps an existing file")
        << true << g_newName << files << g_newProgram << qint64(0) << "wrong"
        << QByteArray("an older download\n") << true << true << "warning" << incomplete.arg("*")
        << false << QStringList{g_runningName, g_newName} << false;
    QTest::newRow("missing digest") << true << g_newName << files << g_newProgram << qint64(0)
                                    << "none" << QByteArray() << true << true << ""
                                    << "" << true << untouched << false;
    QTest::newRow("not from an AppImage")
        << false << g_newName << files << g_newProgram << qint64(0) << "right" << QByteArray()
        << true << true << ""
        << "" << true << untouched << false;
    QTest::newRow("404") << true << g_newName << QStringLiteral("status/404/") << g_newProgram
                         << qint64(0) << "right" << QByteArray() << true << true << "warning"
                         << incomplete.arg("*Not Found*") << false << untouched << false;
    QTest::newRow("redirect to http")
        << true << g_newName << QStringLiteral("redirect/") << g_newProgram << qint64(0) << "right"
        << QByteArray() << true << true << "warning" << incomplete.arg("Insecure redirect") << false
        << untouched << false;
    QTest::newRow("unwritable folder")
        << true << g_newName << files << g_newProgram << qint64(0) << "right" << QByteArray()
        << true << false << "warning"
        << "The folder of Kalimbrosia (%folder%) cannot be written to: download the new version "
           "from the page that will open."
        << true << untouched << false;
    QTest::newRow("new version cannot start")
        << true << g_newName << files << QByteArray("not a program\n") << qint64(0) << "right"
        << QByteArray() << true << true << "warning"
        << "New version downloaded but it could not be started: %new%" << false
        << QStringList{g_runningName, g_newName} << false;
    QTest::newRow("hand-over refused") << true << g_newName << files << g_newProgram << qint64(0)
                                       << "right" << QByteArray() << false << true << "information"
                                       << "Installation postponed. The file is ready: %new%"
                                       << false << QStringList{g_runningName, g_newName} << false;
}

void UpdaterTest::install()
{
    QFETCH(bool, appImage);
    QFETCH(QString, asset);
    QFETCH(QString, route);
    QFETCH(QByteArray, content);
    QFETCH(qint64, sizeChange);
    QFETCH(QString, digest);
    QFETCH(QByteArray, existing);
    QFETCH(bool, canRestart);
    QFETCH(bool, writable);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, pageOpened);
    QFETCH(QStringList, after);
    QFETCH(bool, ran);

    const QString newPath = folder + QLatin1Char('/') + asset;
    text.replace(QLatin1String("%folder%"), folder).replace(QLatin1String("%new%"), newPath);
    makeUpdater([canRestart] { return canRestart; });
    if (appImage)
        qputenv("APPIMAGE", running.toLocal8Bit());
    server.put(asset, content);
    if (!existing.isEmpty())
        QVERIFY(writeFile(newPath, existing));
    if (!writable)
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const QString stated = digest == QLatin1String("right")   ? digestOf(content)
                           : digest == QLatin1String("wrong") ? digestOf(content + "!")
                                                              : QString();
    const ReleaseInfo info = release(asset, route + asset, content.size() + sizeChange, stated);
    QCOMPARE(info.assetName, asset);

    updater->install(info);
    const bool downloads = appImage && writable && digest != QLatin1String("none");
    QCOMPARE(openReplies(), downloads ? 1 : 0);
    if (downloads) {
        QTRY_COMPARE(finished(), 1);
        const QList<kal::sim::ServedRequest> requests = server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.constFirst().path, QStringLiteral("/") + route + asset);
        QCOMPARE(requests.constFirst().accept, QStringLiteral("application/octet-stream"));
        QCOMPARE(requests.constFirst().userAgent, g_userAgent);
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The file is saved and handed over on a worker thread; its verdict comes a moment later.
    if (!kind.isEmpty())
        QTRY_COMPARE(responder->shown.size(), 1);
    QCOMPARE(responder->shown.size(), kind.isEmpty() ? 0 : 1);
    if (!kind.isEmpty()) {
        const Shown &seen = responder->shown.constFirst();
        QCOMPARE(seen.kind, kind);
        QCOMPARE(seen.title, QStringLiteral("Update"));
        QVERIFY2(matches(seen.text, text), qPrintable(seen.text));
    }
    if (pageOpened)
        QCOMPARE(browser.opened,
                 QList<QUrl>{QUrl(QStringLiteral("https://example.org/releases/v0.0.3"))});
    else
        QVERIFY(browser.opened.isEmpty());

    if (ran) {
        // The new version started from its place, and only then did the old one go.
        QTRY_VERIFY(QFile::exists(folder + QStringLiteral("/started")));
        QCOMPARE(readFile(folder + QStringLiteral("/started")).trimmed(), newPath.toLocal8Bit());
    }
    QCOMPARE(listing(folder), after);
    const bool arrived = downloads && !text.startsWith(QLatin1String("Incomplete"));
    if (arrived) {
        QCOMPARE(readFile(newPath), content);
        const QFile::Permissions executable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        QCOMPARE(QFile::permissions(newPath) & executable,
                 canRestart ? executable : QFile::Permissions());
    } else if (!existing.isEmpty()) {
        QCOMPARE(readFile(newPath), existing);
    }
    if (after.contains(g_runningName) && asset != g_runningName)
        QCOMPARE(readFile(running), g_oldProgram);
}

void UpdaterTest::acceptedOfferInstalls()
{
    qputenv("APPIMAGE", running.toLocal8Bit());
    server.put(g_newName, g_newProgram);
    server.put(QStringLiteral("latest.json"),
               releaseAnswer("v0.0.3", "* New", g_newName, server.url("files/" + g_newName),
                             g_newProgram.size(), digestOf(g_newProgram)));
    qputenv("KALIMBROSIA_UPDATE_URL", server.url(QStringLiteral("files/latest.json")).toUtf8());
    responder->answer = Answer::Accept;

    updater->check(true);
    QTRY_COMPARE(finished(), 2);
    QCOMPARE(responder->shown.size(), 1);
    QCOMPARE(responder->shown.constFirst().kind, QStringLiteral("offer"));
    QTRY_VERIFY(QFile::exists(folder + QStringLiteral("/started")));
    QCOMPARE(listing(folder), (QStringList{g_newName, QStringLiteral("started")}));
    QCOMPARE(server.requests().size(), 2);
}

void UpdaterTest::cancelDuringDownload()
{
    qputenv("APPIMAGE", running.toLocal8Bit());
    // An even size: half of it is exactly 50 %.
    const QByteArray content = g_newProgram + QByteArray(200000 - g_newProgram.size(), '#');
    server.put(g_newName, content);
    const ReleaseInfo info = release(g_newName, "partial/" + g_newName, content.size(),
                                     digestOf(content));

    updater->install(info);
    QProgressDialog *progress = nullptr;
    QTRY_VERIFY((progress = window->findChild<QProgressDialog *>()) && progress->isVisible());
    QCOMPARE(progress->windowTitle(), QStringLiteral("Update"));
    QCOMPARE(progress->labelText(), QStringLiteral("Downloading Kalimbrosia alpha 0.03..."));
    QVERIFY(progress->windowModality() == Qt::WindowModal);
    // Half of the file has come: the bar shows it while the rest is awaited.
    QTRY_COMPARE(progress->value(), 50);
    QCOMPARE(finished(), 0);
    auto *cancel = progress->findChild<QPushButton *>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(cancel, Qt::LeftButton);

    QTRY_COMPARE(finished(), 1);
    QTRY_VERIFY(!window->findChild<QProgressDialog *>());
    QVERIFY(responder->shown.isEmpty());
    QCOMPARE(listing(folder), QStringList{g_runningName});
    QCOMPARE(readFile(running), g_oldProgram);
}

QTEST_MAIN(UpdaterTest)
#include "tst_updater.moc"
