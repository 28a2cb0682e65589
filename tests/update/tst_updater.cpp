// The update check against a real HTTPS server on 127.0.0.1 (release-server.py with
// a certificate only this process trusts): its outcomes, the offer, hostile answers
// (endless, dripping, oversized, with absurd tags) and a second check while one runs.
#include "UpdaterHarness.h"

#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QTest>

using namespace kal::test;
using kal::sim::digestOf;
using kal::sim::releaseAnswer;

namespace {

// The heading every offer of tag v0.0.3 is expected to carry while the running version is alpha
// 0.02: offer() compares it exactly, checkOutcomes as a wildcard pattern.
const QString g_offerHeading = QStringLiteral(
    "<b>Kalimbrosia alpha 0.03</b> is available.<br>You have version alpha 0.02.");
// Prefix of warnings for checks that never got a usable answer; in checkOutcomes such rows also
// expect no update/lastCheck to be stored.
const QString g_couldNot = QStringLiteral("Could not check for updates: ");
// Prefix of warnings for answers that arrived but were refused; checkOutcomes rows using it still
// expect update/lastCheck to be stored, because the server was reached.
const QString g_unreadable = QStringLiteral("The server's answer could not be read: ");

// The process's resident memory in KiB: now, and its peak since resetPeak().
qint64 residentKiB(const char *field)
{
    // Linux only: each line of /proc/self/status reads like "VmRSS:    20480 kB", so the field
    // name is cut off, the rest trimmed and split on spaces, and the first piece, 20480, is
    // returned.
    QFile status(QStringLiteral("/proc/self/status"));
    // -1 tells the caller that there is no procfs to read; a field that is not found gives -1 too.
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The whole file is read at once and scanned line by line for the first line that starts with
    // the field name.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

// Writing "5" to clear_refs makes the kernel reset the peak resident size (VmHWM) to the current
// one, so a later VmHWM reading covers only what came after the reset. It returns true only if the
// file opened and the single byte was written.
bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

} // namespace

// QtTest calls init() and cleanup() around every data row of every test function, so each row runs
// between the fixture's begin() and end(), while setUp() and tearDown() run once for the whole
// class.
class CheckTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { f.setUp(); }
    void cleanupTestCase() { f.tearDown(); }
    void init() { f.begin(); }
    void cleanup() { f.end(); }
    void checkOutcomes_data();
    void checkOutcomes();
    void startupCheckFollowsTheSetting();
    void checkWhileOneRuns_data();
    void checkWhileOneRuns();
    void hostileAnswers_data();
    void hostileAnswers();
    void tags_data();
    void tags();
    void offer_data();
    void offer();

private:
    // Shared fixture: the local HTTPS server, the updater under test, the responder that records
    // shown messages and answers offers, the recording browser and the work folder.
    UpdaterFixture f;
};

// One row per check outcome. An answer, when given, is served as latest.json. A non-empty skipped
// is stored as update/skipped before the check. quiet makes it a start-up check, and trusted false
// makes the server's certificate untrusted for that row. An empty kind means nothing may be shown,
// and lastCheck says whether update/lastCheck must be stored afterwards.
void CheckTest::checkOutcomes_data()
{
    QTest::addColumn<QString>("address"); // a path on the server, or a whole address
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("skipped");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text"); // a wildcard pattern
    QTest::addColumn<bool>("lastCheck");

    // The answers differ only in tag and flags. The running version is v0.0.2, so v0.0.1 and
    // v0.0.2 both count as up to date and v0.0.3 is newer.
    const QString newName = g_newName;
    const QByteArray current = releaseAnswer("v0.0.2", "", newName, "https://example.org/a", 3, "");
    const QByteArray older = releaseAnswer("v0.0.1", "", newName, "https://example.org/a", 3, "");
    const QByteArray newer = releaseAnswer("v0.0.3", "", newName, "https://example.org/a", 3, "");
    const QByteArray draft = releaseAnswer("v0.0.3", "", newName, "https://example.org/a", 3, "",
                                           {{"draft", true}});
    const QByteArray preRelease = releaseAnswer("v0.0.3", "", newName, "https://example.org/a", 3,
                                                "", {{"prerelease", true}});
    // Half of the JSON text, e.g. 200 of 400 bytes, so the parse fails and the warning quotes the
    // parser's reason, matched by the wildcard.
    const QByteArray malformed = newer.left(newer.size() / 2);
    const QString latest = QStringLiteral("files/latest.json");
    const QString upToDate = QStringLiteral("Kalimbrosia is up to date (version alpha 0.02).");
    const QString unreadable = QStringLiteral("The server's answer could not be read: ");
    const QString couldNot = QStringLiteral("Could not check for updates: ");

    // Each row is added once from the menu and once at start-up. At start-up, manual() and kind()
    // blank the expectation, so a quiet check shows nothing when up to date, for a skipped release
    // or on any failure. The rows "newer" and "skipped another" keep a literal "offer", because an
    // unskipped newer release is offered even at start-up.
    for (bool quiet : {false, true}) {
        // Returns the QTestData so the caller can keep chaining <<; the suffix keeps the two rows
        // of each case apart.
        const auto row = [quiet](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(
                QString::fromLatin1(name)
                + (quiet ? QLatin1String(", at start-up") : QLatin1String(", from the menu"))));
        };
        // An empty string means no skip is stored.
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
        // The stored skip equals the served tag: the menu still offers it, with the skip box
        // ticked; at start-up nothing is shown.
        row("skipped") << latest << newer << "v0.0.3" << quiet << true << kind("offer")
                       << manual(g_offerHeading) << true;
        // A skip of another tag does not hide v0.0.3, so it is offered in both modes.
        row("skipped another") << latest << newer << "v0.0.4" << quiet << true << "offer"
                               << g_offerHeading << true;
        row("draft") << latest << draft << none << quiet << true << kind("warning")
                     << manual(unreadable + "draft release") << true;
        row("pre-release") << latest << preRelease << none << quiet << true << kind("warning")
                           << manual(unreadable + "pre-release") << true;
        row("malformed JSON") << latest << malformed << none << quiet << true << kind("warning")
                              << manual(unreadable + "unreadable answer (*)") << true;
        // The server answers 404 to this path; it is reported as nothing published, and no check
        // time is stored.
        row("404") << "status/404" << QByteArray() << none << quiet << true << kind("warning")
                   << manual(couldNot + "no version has been published yet.") << false;
        // Nothing listens on port 1, so the connection is refused; the address starts with https,
        // so a transfer still opens first.
        row("connection refused") << "https://127.0.0.1:1/latest" << QByteArray() << none << quiet
                                  << true << kind("warning")
                                  << manual(couldNot + "Connection refused") << false;
        // The certificate is distrusted for this row only; the warning must mention the
        // certificate.
        row("untrusted certificate") << latest << newer << none << quiet << false << kind("warning")
                                     << manual(couldNot + "*certificate*") << false;
    }
    // The menu-only rows follow; at start-up these would show nothing, like the other failures.
    QTest::newRow("server error, from the menu")
        << "status/500" << QByteArray() << QString() << false << true << "warning"
        << couldNot + "*Internal Server Error*" << false;
    QTest::newRow("redirect to http, from the menu")
        << "redirect/latest.json" << newer << QString() << false << true << "warning"
        << couldNot + "the server sends on to an address that is not HTTPS" << false;
    // A plain http address is refused before any transfer opens, which is why checkOutcomes
    // expects no open transfer right after check().
    QTest::newRow("plain http address, from the menu")
        << "http://127.0.0.1:1/latest" << QByteArray() << QString() << false << true << "warning"
        << couldNot + "http://127.0.0.1:1/latest is not a secure (HTTPS) address." << false;
    QTest::newRow("stall past the time-out, from the menu")
        << "stall" << QByteArray() << QString() << false << true << "warning"
        << couldNot + "the server sent nothing for 30 seconds" << false;
}

// Serves the row's answer, points the updater at the row's address, runs one check and waits for
// it to end. It then compares what was shown, the stored check time and skip, and, for trusted
// server paths, the request the server recorded.
void CheckTest::checkOutcomes()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, answer);
    QFETCH(QString, skipped);
    QFETCH(bool, quiet);
    QFETCH(bool, trusted);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, lastCheck);

    // Rows with no answer use routes that answer by themselves (status codes, redirect targets,
    // stall), so nothing is put.
    if (!answer.isEmpty())
        f.server.put(QStringLiteral("latest.json"), answer);
    if (!skipped.isEmpty())
        QSettings().setValue(QStringLiteral("update/skipped"), skipped);
    const bool onServer = !address.contains(QLatin1String("://"));
    qputenv("KALIMBROSIA_UPDATE_URL", (onServer ? f.server.url(address) : address).toUtf8());
    const bool sent = address.startsWith(QLatin1String("https")) || onServer;
    // Distrust must come before check(), since the TLS handshake starts inside the transfer that
    // check() opens.
    if (!trusted)
        f.server.distrust();

    f.updater->check(quiet);
    // check() opens its transfer before returning, so the count can be read straight away.
    QCOMPARE(f.openTransfers(), sent ? 1 : 0);
    // The stalled server holds the request until the 30 s transfer time-out.
    QTRY_COMPARE_WITH_TIMEOUT(f.openTransfers(), 0, 60000);
    // Trust is given back once no transfer is open, before the assertions below, so later rows
    // start with the usual certificate.
    f.server.trust();

    // At most one message per check: an empty kind means none, and anything else means exactly
    // one.
    QCOMPARE(f.responder->shown.size(), kind.isEmpty() ? 0 : 1);
    if (!kind.isEmpty()) {
        const Shown &seen = f.responder->shown.constFirst();
        QCOMPARE(seen.kind, kind);
        QCOMPARE(seen.title, kind == QLatin1String("offer") ? QStringLiteral("Update available")
                                                            : QStringLiteral("Updates"));
        QVERIFY2(matches(seen.text, text), qPrintable(seen.text));
        // An offer of a skipped release opens with the skip box ticked.
        if (kind == QLatin1String("offer"))
            QCOMPARE(seen.skipTicked, skipped == QLatin1String("v0.0.3"));
    }
    // Where a time is expected it must be within 60 seconds of now, i.e. written by this check and
    // not left over.
    QCOMPARE(QSettings().contains(QStringLiteral("update/lastCheck")), lastCheck);
    if (lastCheck)
        QVERIFY(qAbs(QSettings()
                         .value(QStringLiteral("update/lastCheck"))
                         .toDateTime()
                         .secsTo(QDateTime::currentDateTime()))
                < 60);
    // Closing an offer with "Later" leaves the skip as it was.
    QCOMPARE(QSettings().value(QStringLiteral("update/skipped")).toString(), skipped);
    // Only a trusted server path gets a full request through to the handler. Exactly one request
    // is expected, with the row's path, GitHub's JSON media type as Accept and the updater's user
    // agent.
    if (onServer && trusted) {
        const QList<kal::sim::ServedRequest> requests = f.server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.constFirst().path, QStringLiteral("/") + address);
        QCOMPARE(requests.constFirst().accept, QStringLiteral("application/vnd.github+json"));
        QCOMPARE(requests.constFirst().userAgent, g_userAgent);
    }
    // No outcome here may open a page in the browser.
    QVERIFY(f.browser.opened.isEmpty());
}

// The start-up check obeys update/autoCheck, which is on by default. The menu check ignores it.
// Switching it off is stored in the settings and makes checkAtStartup() start no transfer.
void CheckTest::startupCheckFollowsTheSetting()
{
    f.server.put(QStringLiteral("latest.json"),
                 releaseAnswer("v0.0.2", "", g_newName, "https://example.org/a", 3, ""));
    qputenv("KALIMBROSIA_UPDATE_URL", f.server.url(QStringLiteral("files/latest.json")).toUtf8());

    QVERIFY(Updater::autoCheckEnabled());
    Updater::setAutoCheckEnabled(false);
    QVERIFY(!Updater::autoCheckEnabled());
    QCOMPARE(QSettings().value(QStringLiteral("update/autoCheck")).toBool(), false);
    f.updater->checkAtStartup();
    // Zero right after the call: the start-up check did not start at all.
    QCOMPARE(f.openTransfers(), 0);

    // The menu still checks, and reports.
    f.updater->check(false);
    QTRY_COMPARE(f.openTransfers(), 0);
    // The up-to-date menu result is the one shown message.
    QCOMPARE(f.responder->shown.size(), 1);
    QCOMPARE(f.responder->shown.constFirst().text,
             QStringLiteral("Kalimbrosia is up to date (version alpha 0.02)."));

    // Once the setting is on again the start-up check runs, and its up-to-date result shows
    // nothing, so the count of shown messages stays at 1.
    Updater::setAutoCheckEnabled(true);
    f.updater->checkAtStartup();
    QCOMPARE(f.openTransfers(), 1);
    QTRY_COMPARE(f.openTransfers(), 0);
    QCOMPARE(f.responder->shown.size(), 1);
    // Two requests in all: the menu check and the second start-up check, none from the disabled
    // one.
    QCOMPARE(f.server.requestsFor(QStringLiteral("/files/latest.json")).size(), 2);
}

// The first check comes from the menu or is the quiet start-up check; in both cases a menu check
// made during it must not start another.
void CheckTest::checkWhileOneRuns_data()
{
    QTest::addColumn<bool>("firstQuiet");
    QTest::newRow("from the menu twice") << false;
    QTest::newRow("from the menu during the start-up check") << true;
}

void CheckTest::checkWhileOneRuns()
{
    QFETCH(bool, firstQuiet);
    f.server.put(QStringLiteral("latest.json"),
                 releaseAnswer("v0.0.2", "", g_newName, "https://example.org/a", 3, ""));
    // The server holds its answer until the test lets it go.
    qputenv("KALIMBROSIA_UPDATE_URL", f.server.url(QStringLiteral("hold/latest.json")).toUtf8());
    f.updater->check(firstQuiet);
    // Waits until the request has reached the server, so the first check is surely in flight.
    QTRY_COMPARE(f.server.requests().size(), 1);

    // A second start-up check is dropped; one from the menu says why it cannot start.
    f.updater->check(true);
    QVERIFY(f.responder->shown.isEmpty());
    f.updater->check(false);
    QCOMPARE(f.responder->shown.size(), 1);
    QCOMPARE(f.responder->shown.constFirst().kind, QStringLiteral("information"));
    QCOMPARE(f.responder->shown.constFirst().title, QStringLiteral("Updates"));
    QCOMPARE(f.responder->shown.constFirst().text,
             QStringLiteral("A check for updates is already running. Its result will be shown "
                            "when it ends, within a minute at the latest."));
    // Still one transfer: neither extra call started its own.
    QCOMPARE(f.openTransfers(), 1);

    // The running check then reports, as the menu asked.
    f.server.letGo(QStringLiteral("latest.json"));
    QTRY_COMPARE(f.openTransfers(), 0);
    QCOMPARE(f.responder->shown.size(), 2);
    QCOMPARE(f.responder->shown.constLast().text,
             QStringLiteral("Kalimbrosia is up to date (version alpha 0.02)."));
    QCOMPARE(f.server.requests().size(), 1);
}

// Routes on the test server that misbehave, each with the warning pattern expected. "1*MiB" leaves
// the exact form of the stated limit open.
void CheckTest::hostileAnswers_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("text"); // wildcard pattern of the warning

    const QString tooLarge = g_couldNot + QStringLiteral("the server sends more than 1*MiB");
    const QString longHeader = g_couldNot + QStringLiteral("the server's header is too long");
    QTest::newRow("endless body") << "endless/body" << tooLarge;
    QTest::newRow("endless chunks") << "endless/chunks" << tooLarge;
    QTest::newRow("endless header fields") << "endless/headers" << longHeader;
    QTest::newRow("endless header line") << "endless/line" << longHeader;
    // The route states a length of 10^15 bytes; it is refused as too large from the stated length.
    QTest::newRow("stated length of 1e15") << "stated/1000000000000000/latest.json" << tooLarge;
    // The route redirects to itself until the updater gives up.
    QTest::newRow("redirect to itself")
        << "loop" << g_couldNot + QStringLiteral("the server sends on too many times");
    const QString unreadable =
        g_couldNot + QStringLiteral("the server's answer is not a readable HTTP answer");
    // The body comes compressed although the request did not ask for compression, so it is refused
    // as unreadable.
    QTest::newRow("compressed though asked as it is") << "gzip/latest.json" << unreadable;
    QTest::newRow("not HTTP") << "garbage" << unreadable;
    // One byte a second is never 30 s of silence; the check's deadline ends it.
    QTest::newRow("one byte a second")
        << "drip/latest.json"
        << g_couldNot + QStringLiteral("the server took longer than 60 seconds");
}

// Whatever the server sends, the check ends with a reason, and the process's memory
// stays within a few MiB of what it was.
void CheckTest::hostileAnswers()
{
    QFETCH(QString, route);
    QFETCH(QString, text);
    f.server.put(QStringLiteral("latest.json"),
                 releaseAnswer("v0.0.2", "", g_newName, "https://example.org/a", 3, ""));
    // One ordinary check first: what the first secure connection and the first message
    // box set up once is not what the server's answer costs.
    qputenv("KALIMBROSIA_UPDATE_URL", f.server.url(QStringLiteral("files/latest.json")).toUtf8());
    // Warm-up check against the ordinary answer. Its message is cleared and its check time
    // removed, so the assertions below see only the hostile route.
    f.updater->check(false);
    QTRY_COMPARE(f.openTransfers(), 0);
    QCOMPARE(f.responder->shown.size(), 1);
    f.responder->shown.clear();
    QSettings().remove(QStringLiteral("update/lastCheck"));
    // From here on the check goes to the row's route.
    qputenv("KALIMBROSIA_UPDATE_URL", f.server.url(route).toUtf8());

    // Resetting the peak right before the check makes VmHWM measure only this check.
    QVERIFY2(resetPeak(), "the peak of resident memory cannot be reset");
    const qint64 before = residentKiB("VmRSS:");
    f.updater->check(false);
    // 90 s leaves room for the 60 s deadline of the dripping route.
    QTRY_COMPARE_WITH_TIMEOUT(f.openTransfers(), 0, 90000);
    // Growth is the peak minus the earlier resident size: 80000 KiB before and a peak of 85000 KiB
    // give 5000 KiB, under the bound of 16384 KiB (16 MiB).
    const qint64 grown = residentKiB("VmHWM:") - before;
    // Logged for every row, so the margin can be read even when the row passes.
    qInfo("%s: resident memory %lld KiB before, peak %lld KiB above it", QTest::currentDataTag(),
          before, grown);
    QVERIFY2(grown < 16 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(grown)));

    QCOMPARE(f.responder->shown.size(), 1);
    QCOMPARE(f.responder->shown.constFirst().kind, QStringLiteral("warning"));
    QVERIFY2(matches(f.responder->shown.constFirst().text, text),
             qPrintable(f.responder->shown.constFirst().text));
    // A refused answer stores no check time; update/lastCheck was removed above, so any value here
    // came from this check.
    QVERIFY(!QSettings().contains(QStringLiteral("update/lastCheck")));
}

// Served tags with the message and the stored skip expected. Every row ends with no skip stored.
void CheckTest::tags_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("skippedBefore");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("skippedAfter");

    // "v0.0.3-" is 7 characters, plus 122 makes 129, which is refused with its length quoted.
    const QString tooLong = QStringLiteral("v0.0.3-") + QString(122, QLatin1Char('x'));
    QTest::newRow("tag over the limit")
        << tooLong << ""
        << "warning" << g_unreadable + "tag too long (129 characters)"
        << "";
    // 7 + 60 = 67 characters is accepted but shown cut to its first 40 ("v0.0.3-" plus 33 r's)
    // followed by an ellipsis.
    const QString longTag = QStringLiteral("v0.0.3-") + QString(60, QLatin1Char('r'));
    QTest::newRow("long tag cut where shown")
        << longTag << ""
        << "offer"
        << "<b>Kalimbrosia alpha 0.03</b> (v0.0.3-" + QString(33, QLatin1Char('r'))
               + "\u2026) is available.<br>You have version alpha 0.02."
        << "";
    // Without the prerelease flag the suffix does not block the offer. A tag with more than the
    // numbers is shown in parentheses after the version, which the plain v0.0.3 heading lacks.
    QTest::newRow("release candidate without the flag")
        << "v0.0.3-rc1"
        << ""
        << "offer"
        << "<b>Kalimbrosia alpha 0.03</b> (v0.0.3-rc1) is available.<br>You have version alpha "
           "0.02."
        << "";
    // 2147483648 is one more than the largest 32-bit int, so a part that size in any position
    // makes the version unreadable; the tag is quoted in the warning.
    QTest::newRow("major too large for an int")
        << "v2147483648.0.3"
        << ""
        << "warning" << g_unreadable + "unreadable version number: \"v2147483648.0.3\""
        << "";
    QTest::newRow("patch too large for an int")
        << "v0.0.2147483648"
        << ""
        << "warning" << g_unreadable + "unreadable version number: \"v0.0.2147483648\""
        << "";
    // One stored before tags were bounded makes the settings file huge: it goes.
    QTest::newRow("absurd skip stored before")
        << "v0.0.3" << QString(1000000, QLatin1Char('x')) << "offer" << g_offerHeading << "";
    // The tag is escaped as HTML, so its markup is shown as text.
    QTest::newRow("markup in the tag")
        << "v0.0.3-<i>x</i>"
        << ""
        << "offer"
        << "<b>Kalimbrosia alpha 0.03</b> (v0.0.3-&lt;i&gt;x&lt;/i&gt;) is available.<br>You "
           "have version alpha 0.02."
        << "";
}

// A menu check with the row's tag. The message must match exactly, and the stored skip must end as
// the row says.
void CheckTest::tags()
{
    QFETCH(QString, tag);
    QFETCH(QString, skippedBefore);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, skippedAfter);
    f.server.put(QStringLiteral("latest.json"),
                 releaseAnswer(tag, "", g_newName, "https://example.org/a", 3, ""));
    qputenv("KALIMBROSIA_UPDATE_URL", f.server.url(QStringLiteral("files/latest.json")).toUtf8());
    if (!skippedBefore.isEmpty())
        QSettings().setValue(QStringLiteral("update/skipped"), skippedBefore);

    f.updater->check(false);
    QTRY_COMPARE(f.openTransfers(), 0);
    QCOMPARE(f.responder->shown.size(), 1);
    QCOMPARE(f.responder->shown.constFirst().kind, kind);
    QCOMPARE(f.responder->shown.constFirst().text, text);
    QCOMPARE(QSettings().value(QStringLiteral("update/skipped")).toString(), skippedAfter);
}

// Rows for an offer of v0.0.3. launch sets how the running program was started, and response is
// what the responder does with the offer window. question, accept and reject are the texts first
// shown. rejectAfter, when set, is the reject button's text after the response, and opened is the
// one page the browser must be asked for.
void CheckTest::offer_data()
{
    QTest::addColumn<Launch>("launch");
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

    // The asset address uses port 1, where nothing listens, and every row also checks that the
    // server got only the check request, so a download attempt would show.
    const QString digest = digestOf(g_newProgram);
    const QString assetUrl = QStringLiteral("https://127.0.0.1:1/") + g_newName;
    const QString install = QStringLiteral("Install now? Kalimbrosia will close and start again.");
    const QString openPage = QStringLiteral("Open the download page?");
    const QString page = QStringLiteral("https://example.org/releases/v0.0.3");
    // The one fully installable answer: right file name, https address, stated size of the new
    // program and its digest. Only this answer, run as Launch::Own, asks to install.
    const QByteArray installable = releaseAnswer("v0.0.3", "* Faster start", g_newName, assetUrl,
                                                 g_newProgram.size(), digest);

    QTest::newRow("installer, later") << Launch::Own << installable << false << Answer::Later
                                      << "Faster start" << install << "Install"
                                      << "Later"
                                      << ""
                                      << ""
                                      << "";
    // Any one of a wrong file name, an empty digest, an http asset, a size of 0 or an absurd size
    // turns the question into opening the release page, and accepting opens it.
    QTest::newRow("no asset for this platform")
        << Launch::Own
        << releaseAnswer("v0.0.3", "", "Kalimbrosia-Setup-0.0.3.exe", assetUrl, 3, digest) << false
        << Answer::Accept << "" << openPage << "Open the page"
        << "Later"
        << ""
        << "" << page;
    QTest::newRow("missing digest")
        << Launch::Own << releaseAnswer("v0.0.3", "", g_newName, assetUrl, 3, "") << false
        << Answer::Accept << "" << openPage << "Open the page"
        << "Later"
        << ""
        << "" << page;
    QTest::newRow("installer over plain http")
        << Launch::Own
        << releaseAnswer("v0.0.3", "", g_newName, "http://127.0.0.1:1/" + g_newName, 3, digest)
        << false << Answer::Accept << "" << openPage << "Open the page"
        << "Later"
        << ""
        << "" << page;
    const QString limit(1200, QLatin1Char('x'));
    // 5000 x's of notes are cut: the pattern asks for 1200 x's then the ellipsis, and offer() also
    // allows at most 1200 x's, so exactly 1200 remain.
    QTest::newRow("notes over the length limit")
        << Launch::Own
        << releaseAnswer("v0.0.3", QString(5000, QLatin1Char('x')), g_newName, assetUrl, 3, digest)
        << false << Answer::Later << limit + "*\u2026" << install << "Install"
        << "Later"
        << ""
        << ""
        << "";
    // Ticking the skip box turns "Later" into "Close". Closing stores the tag as skipped, and
    // closing the window does the same.
    QTest::newRow("tick the skip box, Close")
        << Launch::Own << installable << false << Answer::TickAndClose << "Faster start" << install
        << "Install"
        << "Later"
        << "Close"
        << "v0.0.3"
        << "";
    QTest::newRow("tick the skip box, window closed")
        << Launch::Own << installable << false << Answer::TickAndCloseWindow << "Faster start"
        << install << "Install"
        << "Later"
        << "Close"
        << "v0.0.3"
        << "";
    // A stored skip opens the offer ticked, with "Close" and accept disabled. Unticking restores
    // "Later" and accept, and the skip is cleared.
    QTest::newRow("skipped before, cleared, Later")
        << Launch::Own << installable << true << Answer::UntickAndLater << "Faster start" << install
        << "Install"
        << "Close"
        << "Later"
        << ""
        << "";
    // A picture from an endless device would hang the window; a local file's link opens nothing.
    QTest::newRow("notes with links and a local picture")
        << Launch::Own
        << releaseAnswer("v0.0.3",
                         "![zero](/dev/zero)\n\n[passwords](file:///etc/passwd) and "
                         "[the notes](https://example.org/notes)",
                         g_newName, assetUrl, 3, digest)
        << false << Answer::FollowLinks << "*passwords and the notes*" << install << "Install"
        << "Later"
        << ""
        << ""
        << "https://example.org/notes";
    // What accepting will do is what the offer asks.
    QTest::newRow("not from an AppImage") << Launch::Plain << installable << false << Answer::Accept
                                          << "Faster start" << openPage << "Open the page"
                                          << "Later"
                                          << ""
                                          << "" << page;
    QTest::newRow("APPIMAGE inherited from another program")
        << Launch::Inherited << installable << false << Answer::Accept << "Faster start" << openPage
        << "Open the page"
        << "Later"
        << ""
        << "" << page;
    QTest::newRow("another program's file name")
        << Launch::Own
        << releaseAnswer("v0.0.3", "", "OtherTool-x86_64.AppImage", assetUrl, 3, digest) << false
        << Answer::Accept << "" << openPage << "Open the page"
        << "Later"
        << ""
        << "" << page;
    QTest::newRow("no stated size")
        << Launch::Own << releaseAnswer("v0.0.3", "", g_newName, assetUrl, 0, digest) << false
        << Answer::Accept << "" << openPage << "Open the page"
        << "Later"
        << ""
        << "" << page;
    QTest::newRow("absurd stated size")
        << Launch::Own << releaseAnswer("v0.0.3", "", g_newName, assetUrl, 1000000000000000, digest)
        << false << Answer::Accept << "" << openPage << "Open the page"
        << "Later"
        << ""
        << "" << page;
}
// Sets up the launch kind, the served answer and any stored skip. It tells the responder how to
// answer before check(), since the responder acts while the offer is shown. Then it compares the
// offer's layout and buttons with the row, and confirms that only the check request was made and
// the folder is unchanged.
void CheckTest::offer()
{
    QFETCH(Launch, launch);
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

    // The program another AppImage's program started inherits that program's variables.
    const QString otherTool = f.folder + QStringLiteral("/OtherTool-x86_64.AppImage");
    // The other program's file must exist for the inherited launch to point at it.
    QVERIFY(writeFile(otherTool, "other tool\n", true));
    launchAs(launch, launch == Launch::Inherited ? otherTool : f.running, f.otherMount);
    f.server.put(QStringLiteral("latest.json"), answer);
    qputenv("KALIMBROSIA_UPDATE_URL", f.server.url(QStringLiteral("files/latest.json")).toUtf8());
    if (wasSkipped)
        QSettings().setValue(QStringLiteral("update/skipped"), QStringLiteral("v0.0.3"));
    // Set before the check, because the responder answers the offer as it is shown.
    f.responder->answer = response;

    f.updater->check(false);
    QTRY_COMPARE(f.openTransfers(), 0);
    QCOMPARE(f.responder->shown.size(), 1);
    const Shown &seen = f.responder->shown.constFirst();
    QCOMPARE(seen.kind, QStringLiteral("offer"));
    QCOMPARE(seen.title, QStringLiteral("Update available"));
    // The offer window is 520 wide, and notes, when there are any, get a box 220 high.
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
    // Accept starts disabled exactly when the release was skipped before.
    QCOMPARE(seen.acceptEnabled, !wasSkipped);
    QCOMPARE(seen.reject, reject);
    if (!rejectAfter.isEmpty()) {
        QCOMPARE(seen.rejectAfter, rejectAfter);
        // Only rows that act on the skip box set rejectAfter; there, accept ends enabled only if
        // it was skipped before and then unticked.
        QCOMPARE(seen.acceptEnabledAfter, wasSkipped);
    }
    QCOMPARE(QSettings().value(QStringLiteral("update/skipped")).toString(), skippedAfter);
    QCOMPARE(f.browser.opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    // Nothing was downloaded: the only request was the check.
    QCOMPARE(f.openTransfers(), 0);
    QCOMPARE(f.server.requests().size(), 1);
    // Only the running program and the other tool remain: nothing was downloaded or replaced, and
    // the other tool's bytes are untouched.
    QCOMPARE(listing(f.folder),
             (QStringList{g_runningName, QStringLiteral("OtherTool-x86_64.AppImage")}));
    QCOMPARE(readFile(otherTool), QByteArray("other tool\n"));
}

QTEST_MAIN(CheckTest)
#include "tst_updater.moc"
