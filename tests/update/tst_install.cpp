// Downloading and installing a new version against a real HTTPS server on 127.0.0.1:
// where the new file goes, what the server may make of it, what happens to the old
// file (it stays until the new version has shown that it runs), and on a small exFAT
// disk, a full disk, names that differ only in case and an interrupted download.
#include "UpdaterHarness.h"

#include "SmallDisk.h"

#include "update/HandOver.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <unistd.h>

using namespace kal::test;
using kal::sim::digestOf;
using kal::update::TakeOver;

namespace {

// The file g_newProgram leaves in its folder once it has started.
const QString g_started = QStringLiteral("started");
// The name the new version is expected to run from when the asset has the running file's name.
const QString g_download = QString::fromLatin1(kal::update::g_downloadName);
// A new version that fails at its start, as one missing a library would.
QByteArray failingProgram()
{
    // The script writes "started" first and then exits with 1, so the hand-over can still be seen.
    return g_newProgram + "exit 1\n";
}
// %1 takes the reason the download was turned down.
const QString g_incomplete = QStringLiteral("Incomplete download (%1). Nothing was changed.");

QProgressDialog *progressOf(QWidget *window)
{
    auto *progress = window->findChild<QProgressDialog *>();
    // Only a visible progress dialog counts; a hidden one yields null, so QTRY keeps waiting until
    // it shows.
    return progress && progress->isVisible() ? progress : nullptr;
}

// Writes until the disk takes no more.
void fill(const QString &path)
{
    QFile filler(path);
    // Unbuffered so each 64 KiB block goes to the disk at once and a full disk stops the loop; a
    // file that cannot be opened fills nothing.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(64 * 1024, '\0');
    // The loop ends when a write takes no bytes or fails.
    while (filler.write(block) > 0) {
    }
}

} // namespace

// Registered so TakeOver can be a column of test data.
Q_DECLARE_METATYPE(TakeOver)

class InstallTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { f.tearDown(); }
    void init();
    void cleanup() { f.end(); }
    void install_data();
    void install();
    void acceptedOfferInstalls();
    void cancelDuringDownload();
    void takeOver_data();
    void takeOver();
    void sameFile();
    void smallDisk_data();
    void smallDisk();
    void smallDiskInterruptedDownload();

private:
    // After the new version started from `program`: it was given the old file and that
    // file's identity, and `settles` takes over as it would once it has shown it runs.
    void checkHandOver(const QString &program, bool settles, const QString &identity);
    // Starts installing a release of 200,000 bytes that the server sends only half of.
    void startHalfDownload();

    // One fixture for the whole test case; begin and end reset its per-test parts.
    UpdaterFixture f;
    // Null when the small disk could not be mounted, with noDisk holding the reason.
    std::unique_ptr<kal::sim::SmallDisk> disk;
    QString noDisk;
};

void InstallTest::initTestCase()
{
    f.setUp();
    // The disk is mounted once per test case; if mounting fails it is reset, and init skips every
    // test that needs it.
    disk = std::make_unique<kal::sim::SmallDisk>();
    if (!disk->mount(8, &noDisk))
        disk.reset();
}

void InstallTest::init()
{
    // Every test whose name starts with smallDisk, smallDiskInterruptedDownload included, works in
    // an app folder on the mounted exFAT disk.
    const bool onDisk = QByteArray(QTest::currentTestFunction()).startsWith("smallDisk");
    if (onDisk && !disk)
        QSKIP(qPrintable(QStringLiteral("no small exFAT disk can be mounted here: ") + noDisk));
    f.begin(onDisk ? disk->path() : QString());
}

void InstallTest::checkHandOver(const QString &program, bool settles, const QString &identity)
{
    // Written by g_newProgram: the first line is the path it ran from, the rest are its arguments.
    const QString started = f.folder + QLatin1Char('/') + g_started;
    // QTRY because the new version runs as a separate process and writes the file some time later.
    QTRY_VERIFY(QFile::exists(started));
    const QStringList lines = linesOf(started);
    QCOMPARE(lines.value(0), program);
    // The arguments must be --replace, the old file's path and the identity taken before the
    // install began.
    QCOMPARE(lines.mid(1), (QStringList{QStringLiteral("--replace"), f.running, identity}));
    if (!settles)
        return;
    // The new version's first steps, in its own environment.
    launchAs(Launch::Own, program, f.otherMount);
    // Running from the download name means the new file must take the old name (Renamed); any
    // other name means the old file is removed (Removed).
    const bool staged = QFileInfo(program).fileName() == g_download;
    QCOMPARE(kal::update::takeOver(lines.value(2), lines.value(3)),
             staged ? TakeOver::Renamed : TakeOver::Removed);
    // After the rename, APPIMAGE must name the running file's path, where the new version now
    // lives.
    if (staged)
        QCOMPARE(qEnvironmentVariable("APPIMAGE"), f.running);
}

void InstallTest::install_data()
{
    QTest::addColumn<Launch>("launch");
    QTest::addColumn<QString>("asset");
    QTest::addColumn<QString>("address"); // on the server; %1 stands for the asset's name
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("sizeChange");   // stated size minus the content's
    QTest::addColumn<QString>("digest");      // "right", "wrong" or "none"
    QTest::addColumn<QByteArray>("existing"); // already at the new file's name
    QTest::addColumn<bool>("canRestart");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text"); // wildcard; %folder% and %new% stand for the paths
    QTest::addColumn<bool>("pageOpened");
    QTest::addColumn<QString>("ranFrom");   // the file the new version started from
    QTest::addColumn<bool>("settles");      // it runs long enough to take over
    QTest::addColumn<QStringList>("after"); // the folder's files afterwards

    // %1 in an address is filled with the asset's name in install().
    const QString files = QStringLiteral("files/%1");
    // A turned-down install leaves only the running file.
    const QStringList untouched{g_runningName};
    const QString other = QStringLiteral("OtherTool-x86_64.AppImage");
    // The byte count of g_newProgram, used to build the expected messages.
    const qint64 size = g_newProgram.size();
    // Exactly 255 characters: 12 for the "Kalimbrosia-" prefix, 16 for the "-x86_64.AppImage"
    // suffix and 227 x's between them.
    const QString longest = QStringLiteral("Kalimbrosia-")
                            + QString(255 - 12 - 16, QLatin1Char('x')) + "-x86_64.AppImage";

    // Columns in order: launch, asset, address, content, sizeChange, digest, existing, canRestart,
    // writable, kind, text, pageOpened, ranFrom, settles, after.
    QTest::newRow("newer version installed")
        << Launch::Own << g_newName << files << g_newProgram << qint64(0) << "right" << QByteArray()
        << true << true << ""
        << "" << false << g_newName << true << QStringList{g_newName, g_started};
    // An older file already at the new name is overwritten, with no message shown.
    QTest::newRow("existing file replaced")
        << Launch::Own << g_newName << files << g_newProgram << qint64(0) << "right"
        << QByteArray("an older download\n") << true << true << ""
        << "" << false << g_newName << true << QStringList{g_newName, g_started};
    // The new version runs from the download's name and takes the running file's name.
    QTest::newRow("same name as the running file")
        << Launch::Own << g_runningName << files << g_newProgram << qint64(0) << "right"
        << QByteArray() << true << true << ""
        << "" << false << g_download << true << QStringList{g_runningName, g_started};
    // The failing program still writes "started", so the hand-over is seen, but with settles false
    // takeOver is not run and the old file stays beside the new one.
    QTest::newRow("new version fails at its start")
        << Launch::Own << g_newName << files << failingProgram() << qint64(0) << "right"
        << QByteArray() << true << true << ""
        << "" << false << g_newName << false << QStringList{g_runningName, g_newName, g_started};
    QTest::newRow("name as long as a file name may be")
        << Launch::Own << longest << files << g_newProgram << qint64(0) << "right" << QByteArray()
        << true << true << ""
        << "" << false << longest << true << QStringList{longest, g_started};
    // The release states 10 bytes more than the server sends: for content of N bytes the message
    // reads "N bytes received out of N+10".
    QTest::newRow("size mismatch, short")
        << Launch::Own << g_newName << files << g_newProgram << qint64(10) << "right"
        << QByteArray() << true << true << "warning"
        << g_incomplete.arg(QStringLiteral("%1 bytes received out of %2").arg(size).arg(size + 10))
        << false << "" << false << untouched;
    // The release states 10 bytes fewer than the content, so the download is cut off once it
    // passes N-10 bytes.
    QTest::newRow("size mismatch, long")
        << Launch::Own << g_newName << files << g_newProgram << qint64(-10) << "right"
        << QByteArray() << true << true << "warning"
        << g_incomplete.arg(QStringLiteral("the server sends more than %1 bytes").arg(size - 10))
        << false << "" << false << untouched;
    // The release states the true size while the route makes the server claim 1e15 bytes; the
    // expected bound is the release's size, not the server's.
    QTest::newRow("server states a length of 1e15")
        << Launch::Own << g_newName << QStringLiteral("stated/1000000000000000/%1") << g_newProgram
        << qint64(0) << "right" << QByteArray() << true << true << "warning"
        << g_incomplete.arg(QStringLiteral("the server sends more than %1 bytes").arg(size))
        << false << "" << false << untouched;
    // This route has no %1 and is used as it stands; its body never ends, so only the release's
    // size stops the download.
    QTest::newRow("endless body")
        << Launch::Own << g_newName << QStringLiteral("endless/body") << g_newProgram << qint64(0)
        << "right" << QByteArray() << true << true << "warning"
        << g_incomplete.arg(QStringLiteral("the server sends more than %1 bytes").arg(size))
        << false << "" << false << untouched;
    // Without a sane stated size nothing bounds the download: the page is offered.
    for (const qint64 stated : {qint64(0), qint64(-1), qint64(1000000000000000)})
        QTest::newRow(qPrintable(QStringLiteral("stated size %1, endless body").arg(stated)))
            << Launch::Own << g_newName << QStringLiteral("endless/body") << g_newProgram
            << stated - size << "right" << QByteArray() << true << true << ""
            << "" << true << "" << false << untouched;
    // The stated digest is that of the content plus one byte, so it cannot match what arrives.
    QTest::newRow("digest mismatch")
        << Launch::Own << g_newName << files << g_newProgram << qint64(0) << "wrong" << QByteArray()
        << true << true << "warning"
        << g_incomplete.arg(QStringLiteral("the SHA-256 checksum does not match the release"))
        << false << "" << false << untouched;
    // An existing file at the new name survives the turned-down download; the star accepts any
    // reason.
    QTest::newRow("digest mismatch keeps an existing file")
        << Launch::Own << g_newName << files << g_newProgram << qint64(0) << "wrong"
        << QByteArray("an older download\n") << true << true << "warning" << g_incomplete.arg("*")
        << false << "" << false << QStringList{g_runningName, g_newName};
    // With no digest the download is not attempted and the release page opens instead.
    QTest::newRow("missing digest") << Launch::Own << g_newName << files << g_newProgram
                                    << qint64(0) << "none" << QByteArray() << true << true << ""
                                    << "" << true << "" << false << untouched;
    // A Plain launch has no AppImage to replace, so the page opens and nothing is downloaded.
    QTest::newRow("not from an AppImage")
        << Launch::Plain << g_newName << files << g_newProgram << qint64(0) << "right"
        << QByteArray() << true << true << ""
        << "" << true << "" << false << untouched;
    // Started from another program's AppImage, APPIMAGE names that program's file.
    QTest::newRow("APPIMAGE inherited from another program")
        << Launch::Inherited << g_newName << files << g_newProgram << qint64(0) << "right"
        << QByteArray() << true << true << ""
        << "" << true << "" << false << QStringList{g_runningName, other};
    // The asset takes the name of another program's file already in the folder; the page opens and
    // that file keeps its content.
    QTest::newRow("another program's file name")
        << Launch::Own << other << files << g_newProgram << qint64(0) << "right"
        << QByteArray("other tool\n") << true << true << ""
        << "" << true << "" << false << QStringList{g_runningName, other};
    // The status/404 route makes the server answer 404 for the asset.
    QTest::newRow("404") << Launch::Own << g_newName << QStringLiteral("status/404/%1")
                         << g_newProgram << qint64(0) << "right" << QByteArray() << true << true
                         << "warning" << g_incomplete.arg("the server answered 404 Not Found")
                         << false << "" << false << untouched;
    // The redirect route sends the client on to a plain http address, which must be refused.
    QTest::newRow("redirect to http")
        << Launch::Own << g_newName << QStringLiteral("redirect/%1") << g_newProgram << qint64(0)
        << "right" << QByteArray() << true << true << "warning"
        << g_incomplete.arg("the server sends on to an address that is not HTTPS") << false << ""
        << false << untouched;
    // The folder is made read-only before install; the warning is shown and the page opens as
    // well.
    QTest::newRow("unwritable folder")
        << Launch::Own << g_newName << files << g_newProgram << qint64(0) << "right" << QByteArray()
        << true << false << "warning"
        << "The folder of Kalimbrosia (%folder%) cannot be written to: download the new version "
           "from the page that will open."
        << true << "" << false << untouched;
    // Content that is not a script cannot be executed; the download stays beside the old file and
    // the message names its path.
    QTest::newRow("new version cannot start")
        << Launch::Own << g_newName << files << QByteArray("not a program\n") << qint64(0)
        << "right" << QByteArray() << true << true << "warning"
        << "New version downloaded but it could not be started: %new%" << false << "" << false
        << QStringList{g_runningName, g_newName};
    // canRestart false: the file is saved but not started, and the message says it is ready at the
    // new path.
    QTest::newRow("hand-over refused")
        << Launch::Own << g_newName << files << g_newProgram << qint64(0) << "right" << QByteArray()
        << false << true << "information"
        << "Installation postponed. The file is ready: %new%" << false << "" << false
        << QStringList{g_runningName, g_newName};
}

void InstallTest::install()
{
    QFETCH(Launch, launch);
    QFETCH(QString, asset);
    QFETCH(QString, address);
    QFETCH(QByteArray, content);
    QFETCH(qint64, sizeChange);
    QFETCH(QString, digest);
    QFETCH(QByteArray, existing);
    QFETCH(bool, canRestart);
    QFETCH(bool, writable);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, pageOpened);
    QFETCH(QString, ranFrom);
    QFETCH(bool, settles);
    QFETCH(QStringList, after);

    // Where the asset lands, unless it has the running file's name and goes to the download name.
    const QString newPath = f.folder + QLatin1Char('/') + asset;
    // The expected text's placeholders are filled with this test's own paths.
    text.replace(QLatin1String("%folder%"), f.folder).replace(QLatin1String("%new%"), newPath);
    // A fresh updater for each row, since canRestart is fixed when the updater is made.
    f.makeUpdater([canRestart] { return canRestart; });
    const QString otherTool = f.folder + QStringLiteral("/OtherTool-x86_64.AppImage");
    // For an Inherited launch, APPIMAGE names another program's file in the same folder.
    if (launch == Launch::Inherited)
        QVERIFY(writeFile(otherTool, "other tool\n", true));
    launchAs(launch, launch == Launch::Inherited ? otherTool : f.running, f.otherMount);
    f.server.put(asset, content);
    if (!existing.isEmpty())
        QVERIFY(writeFile(newPath, existing));
    // Made read-only before install so the updater finds the folder unwritable from its first
    // check.
    if (!writable)
        QVERIFY(QFile::setPermissions(f.folder, QFile::ReadOwner | QFile::ExeOwner));
    // Maps the digest column to the SHA-256 the release states: the content's for "right", the
    // content plus "!" for "wrong", empty for "none".
    const QString stated = digest == QLatin1String("right")   ? digestOf(content)
                           : digest == QLatin1String("wrong") ? digestOf(content + "!")
                                                              : QString();
    const QString route = address.contains(QLatin1String("%1")) ? address.arg(asset) : address;
    // The running file's identity before install, which the new version must be handed.
    const QString identity = kal::update::fileIdentity(f.running);

    // The stated size is the content's size plus sizeChange.
    f.updater->install(f.release(asset, route, content.size() + sizeChange, stated));
    // Rows that open the page expect no download at all.
    const bool downloads = !pageOpened;
    // Checked right after install returns, so a download must already be open by then.
    QCOMPARE(f.openTransfers(), downloads ? 1 : 0);
    if (downloads) {
        // Waits until the transfer has finished and its object is gone.
        QTRY_COMPARE(f.openTransfers(), 0);
        const QList<kal::sim::ServedRequest> requests = f.server.requests();
        // Exactly one request, to the route, with an octet-stream Accept header and the running
        // version's user agent.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.constFirst().path, QLatin1Char('/') + route);
        QCOMPARE(requests.constFirst().accept, QStringLiteral("application/octet-stream"));
        QCOMPARE(requests.constFirst().userAgent, g_userAgent);
    } else {
        QVERIFY(f.server.requests().isEmpty());
    }
    // Write access is restored here so later checks and cleanup can change the folder.
    QFile::setPermissions(f.folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The file is saved and handed over on a worker thread; its verdict comes a moment later.
    if (!kind.isEmpty())
        QTRY_COMPARE(f.responder->shown.size(), 1);
    // No second message may follow; on failure the first message's text is printed.
    QVERIFY2(f.responder->shown.size() == (kind.isEmpty() ? 0 : 1),
             qPrintable(f.responder->shown.value(0).text));
    if (!kind.isEmpty()) {
        const Shown &seen = f.responder->shown.constFirst();
        QCOMPARE(seen.kind, kind);
        QCOMPARE(seen.title, QStringLiteral("Update"));
        QVERIFY2(matches(seen.text, text), qPrintable(seen.text));
    }
    // The release page is opened once or not at all.
    QCOMPARE(f.browser.opened,
             pageOpened ? QList<QUrl>{QUrl(QStringLiteral("https://example.org/releases/v0.0.3"))}
                        : QList<QUrl>());

    if (!ranFrom.isEmpty())
        checkHandOver(f.folder + QLatin1Char('/') + ranFrom, settles, identity);
    QCOMPARE(listing(f.folder), after);
    // Where the new version ends up, once it has taken over.
    const QString installed = ranFrom == g_download ? f.running : newPath;
    // The new file is checked only where it was started or kept ready; it carries execute bits
    // only when a restart was allowed.
    if (!ranFrom.isEmpty() || kind == QLatin1String("information")) {
        QCOMPARE(readFile(installed), content);
        const QFile::Permissions executable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        QCOMPARE(QFile::permissions(installed) & executable,
                 canRestart ? executable : QFile::Permissions());
    } else if (!existing.isEmpty()) {
        QCOMPARE(readFile(newPath), existing);
    }
    // Where the old name is still listed and the new version lives elsewhere, the old content must
    // be unchanged.
    if (after.contains(g_runningName) && installed != f.running)
        QCOMPARE(readFile(f.running), g_oldProgram);
    if (launch == Launch::Inherited)
        QCOMPARE(readFile(otherTool), QByteArray("other tool\n"));
}

void InstallTest::acceptedOfferInstalls()
{
    launchAs(Launch::Own, f.running, f.otherMount);
    f.server.put(g_newName, g_newProgram);
    // latest.json is served as the release answer, pointing at the asset on the same server.
    f.server.put(QStringLiteral("latest.json"),
                 kal::sim::releaseAnswer("v0.0.3", "* New", g_newName,
                                         f.server.url("files/" + g_newName), g_newProgram.size(),
                                         digestOf(g_newProgram)));
    // Sends the updater's check to this server; begin clears the variable before the next test.
    qputenv("KALIMBROSIA_UPDATE_URL", f.server.url(QStringLiteral("files/latest.json")).toUtf8());
    // The responder accepts the offer as soon as it appears, which starts the download.
    f.responder->answer = Answer::Accept;
    const QString identity = kal::update::fileIdentity(f.running);

    f.updater->check(true);
    QTRY_VERIFY(QFile::exists(f.folder + QLatin1Char('/') + g_started));
    QTRY_COMPARE(f.openTransfers(), 0);
    QCOMPARE(f.responder->shown.size(), 1);
    QCOMPARE(f.responder->shown.constFirst().kind, QStringLiteral("offer"));
    checkHandOver(f.folder + QLatin1Char('/') + g_newName, true, identity);
    QCOMPARE(listing(f.folder), (QStringList{g_newName, g_started}));
    // Two requests: latest.json, then the asset.
    QCOMPARE(f.server.requests().size(), 2);
}

void InstallTest::startHalfDownload()
{
    launchAs(Launch::Own, f.running, f.otherMount);
    // An even size: half of it is exactly 50 %.
    const QByteArray content = g_newProgram + QByteArray(200000 - g_newProgram.size(), '#');
    f.server.put(g_newName, content);
    // The partial route sends half of the file and holds back the rest; smallDisk releases it with
    // letGo.
    f.updater->install(
        f.release(g_newName, "partial/" + g_newName, content.size(), digestOf(content)));
}

void InstallTest::cancelDuringDownload()
{
    startHalfDownload();

    QProgressDialog *progress = nullptr;
    // The assignment inside QTRY_VERIFY needs the extra parentheses; it retries until a visible
    // progress dialog exists.
    QTRY_VERIFY((progress = progressOf(f.window.get())));
    QCOMPARE(progress->windowTitle(), QStringLiteral("Update"));
    // The label names tag v0.0.3 as "alpha 0.03".
    QCOMPARE(progress->labelText(), QStringLiteral("Downloading Kalimbrosia alpha 0.03..."));
    QVERIFY(progress->windowModality() == Qt::WindowModal);
    // Half of the file has come: the bar shows it while the rest is awaited.
    QTRY_COMPARE(progress->value(), 50);
    // The transfer stays open while the rest of the file is held back.
    QCOMPARE(f.openTransfers(), 1);
    auto *cancel = progress->findChild<QPushButton *>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(cancel, Qt::LeftButton);

    // Cancel must end the transfer and remove the dialog, show no message and leave only the
    // unchanged old file.
    QTRY_COMPARE(f.openTransfers(), 0);
    QTRY_VERIFY(!f.window->findChild<QProgressDialog *>());
    QVERIFY(f.responder->shown.isEmpty());
    QCOMPARE(listing(f.folder), QStringList{g_runningName});
    QCOMPARE(readFile(f.running), g_oldProgram);
}

void InstallTest::takeOver_data()
{
    QTest::addColumn<QString>("own");    // the new version's file name
    QTest::addColumn<QString>("change"); // what became of the old file since it was seen
    QTest::addColumn<Launch>("launch");
    QTest::addColumn<TakeOver>("outcome");

    // own is the new file's name: g_download means it must take the old name, any other name means
    // the old file is removed.
    QTest::newRow("old file removed") << g_newName << "" << Launch::Own << TakeOver::Removed;
    QTest::newRow("old name taken") << g_download << "" << Launch::Own << TakeOver::Renamed;
    QTest::newRow("old file rewritten since")
        << g_newName << "rewritten" << Launch::Own << TakeOver::NotOurs;
    // Two names of one file: removing the old one would remove this program.
    QTest::newRow("old name a second name of this program")
        << g_newName << "hard link" << Launch::Own << TakeOver::NotOurs;
    QTest::newRow("old name now a link")
        << g_newName << "symbolic link" << Launch::Own << TakeOver::NotOurs;
    QTest::newRow("old file in another folder")
        << g_newName << "elsewhere" << Launch::Own << TakeOver::NotOurs;
    // Without APPIMAGE, nothing may be taken over.
    QTest::newRow("not from an AppImage") << g_newName << "" << Launch::Plain << TakeOver::NotOurs;
    QTest::newRow("APPIMAGE inherited")
        << g_newName << "" << Launch::Inherited << TakeOver::NotOurs;
}

void InstallTest::takeOver()
{
    QFETCH(QString, own);
    QFETCH(QString, change);
    QFETCH(Launch, launch);
    QFETCH(TakeOver, outcome);

    // The new version is written straight into the folder, with no download.
    const QString program = f.folder + QLatin1Char('/') + own;
    QVERIFY(writeFile(program, g_newProgram, true));
    QString old = f.running;
    // Identity of the old file before any change; rewriting the file afterwards leaves this
    // identity out of date.
    QString identity = kal::update::fileIdentity(old);
    QVERIFY(!identity.isEmpty());
    if (change == QLatin1String("rewritten")) {
        QVERIFY(writeFile(old, g_oldProgram + "# changed\n", true));
    } else if (change == QLatin1String("hard link")) {
        QVERIFY(QFile::remove(old));
        QVERIFY(::link(QFile::encodeName(program).constData(), QFile::encodeName(old).constData())
                == 0);
        identity = kal::update::fileIdentity(old);
    } else if (change == QLatin1String("symbolic link")) {
        // The old file moves into otherMount and a symbolic link takes its name.
        QVERIFY(QFile::rename(old, f.otherMount + QStringLiteral("/moved")));
        QVERIFY(QFile::link(f.otherMount + QStringLiteral("/moved"), old));
    } else if (change == QLatin1String("elsewhere")) {
        old = f.otherMount + QLatin1Char('/') + g_runningName;
        QVERIFY(QFile::copy(f.running, old));
        identity = kal::update::fileIdentity(old);
    }
    // For Inherited, APPIMAGE names a different file at otherMount/moved, written just below.
    launchAs(launch,
             launch == Launch::Inherited ? f.otherMount + QStringLiteral("/moved") : program,
             f.otherMount);
    if (launch == Launch::Inherited)
        QVERIFY(writeFile(f.otherMount + QStringLiteral("/moved"), "other tool\n"));

    // The old content, expected unchanged unless takeOver acted; once removed, readFile gives
    // "(missing)".
    const QByteArray kept = readFile(old);
    QCOMPARE(kal::update::takeOver(old, identity), outcome);
    QCOMPARE(readFile(old), outcome == TakeOver::Removed   ? QByteArray("(missing)")
                            : outcome == TakeOver::Renamed ? g_newProgram
                                                           : kept);
    // Only a rename moves the program onto the old name, so only then is its own path gone.
    QCOMPARE(QFile::exists(program), outcome != TakeOver::Renamed);
    // otherMount is emptied and remade so the next row and end's listing start clean.
    QDir(f.otherMount).removeRecursively();
    QDir().mkdir(f.otherMount);
}

void InstallTest::sameFile()
{
    const QString a = f.running;
    const QString link = f.folder + QStringLiteral("/second-name");
    const QString copy = f.folder + QStringLiteral("/copy");
    const QString otherCase = f.folder + QLatin1Char('/') + g_runningName.toLower();
    // A hard link is a second name of the same file; a copy is another file with the same content.
    QVERIFY(::link(QFile::encodeName(a).constData(), QFile::encodeName(link).constData()) == 0);
    QVERIFY(QFile::copy(a, copy));
    // In this case-sensitive folder the lower-case copy is a separate file.
    QVERIFY(QFile::copy(a, otherCase));

    QVERIFY(kal::update::sameFile(a, a));
    QVERIFY(kal::update::sameFile(a, link));
    QVERIFY(!kal::update::sameFile(a, copy));
    // Where case matters, two spellings are two files.
    QVERIFY(!kal::update::sameFile(a, otherCase));
    // A path that does not exist is never the same file.
    QVERIFY(!kal::update::sameFile(a, f.folder + QStringLiteral("/missing")));
    for (const QString &made : {link, copy, otherCase})
        QVERIFY(QFile::remove(made));
}

void InstallTest::smallDisk_data()
{
    QTest::addColumn<QString>("runningName");
    QTest::addColumn<QString>("asset");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("fillHalfway");
    QTest::addColumn<QString>("text"); // the warning, wildcard; empty: none
    QTest::addColumn<QStringList>("after");

    // 12 MiB, which the expected message says is more than the disk has free.
    const QByteArray big = g_newProgram + QByteArray((12 << 20) - g_newProgram.size(), '#');
    // 3 MiB fits at the start, so the disk has to be filled during the transfer for it to run out.
    const QByteArray middling = g_newProgram + QByteArray((3 << 20) - g_newProgram.size(), '#');
    QTest::newRow("larger than the free space")
        << g_runningName << g_newName << big << "files/%1" << false
        << "There is not enough free space in */app for the new version: it needs 12*MiB and * "
           "are free. Nothing was changed."
        << QStringList{g_runningName};
    QTest::newRow("disk full during the download")
        << g_runningName << g_newName << middling << "partial/%1" << true
        << "The disk is full: the new version could not be saved in */app. Nothing was changed."
        << QStringList{g_runningName};
    // On exFAT both names are one entry: the download must not take it before the new
    // version has shown that it runs, and the old name's removal must not remove it.
    QTest::newRow("names that differ only in case")
        << QStringLiteral("kalimbrosia-x86_64.AppImage")
        << QStringLiteral("Kalimbrosia-x86_64.AppImage") << g_newProgram << "files/%1" << false
        << "" << QStringList{QStringLiteral("kalimbrosia-x86_64.AppImage"), g_started};
}

void InstallTest::smallDisk()
{
    QFETCH(QString, runningName);
    QFETCH(QString, asset);
    QFETCH(QByteArray, content);
    QFETCH(QString, address);
    QFETCH(bool, fillHalfway);
    QFETCH(QString, text);
    QFETCH(QStringList, after);

    const QString running = f.folder + QLatin1Char('/') + runningName;
    // When a row needs another running name the file is renamed, and the fixture follows so
    // checkHandOver and end use the new path.
    if (running != f.running) {
        QVERIFY(QFile::rename(f.running, running));
        f.running = running;
    }
    launchAs(Launch::Own, f.running, f.otherMount);
    f.server.put(asset, content);
    const QString identity = kal::update::fileIdentity(f.running);
    const QString route = address.arg(asset);

    f.updater->install(f.release(asset, route, content.size(), digestOf(content)));
    const QString filler = disk->path() + QStringLiteral("/filler");
    // The filler is removed even when a check fails midway, so the next row has its space back.
    const auto removeFiller = qScopeGuard([filler] { QFile::remove(filler); });
    // Waits until half has arrived, fills the disk, then lets the server send the rest, which can
    // no longer be saved.
    if (fillHalfway) {
        QProgressDialog *progress = nullptr;
        QTRY_VERIFY((progress = progressOf(f.window.get())) && progress->value() >= 50);
        fill(filler);
        f.server.letGo(asset);
    }
    if (!text.isEmpty()) {
        QTRY_COMPARE(f.responder->shown.size(), 1);
        QCOMPARE(f.responder->shown.constFirst().kind, QStringLiteral("warning"));
        QVERIFY2(matches(f.responder->shown.constFirst().text, text),
                 qPrintable(f.responder->shown.constFirst().text));
        QTRY_COMPARE(f.openTransfers(), 0);
        QCOMPARE(readFile(f.running), g_oldProgram);
    } else {
        // With names differing only in case, the new version runs from the download name and takes
        // over the old one, so the running path ends up with the new content.
        checkHandOver(f.folder + QLatin1Char('/') + g_download, true, identity);
        QCOMPARE(readFile(f.running), content);
    }
    QFile::remove(filler);
    // One request when the download ran, none when the size check turned it down before starting.
    QCOMPARE(f.server.requests().size(), fillHalfway || text.isEmpty() ? 1 : 0);
    QCOMPARE(listing(f.folder), after);
}

// What a crash halfway through a download leaves, the next download clears away.
void InstallTest::smallDiskInterruptedDownload()
{
    startHalfDownload();
    QProgressDialog *progress = nullptr;
    // Waits for exactly 50 %, while the part already received is in the folder.
    QTRY_VERIFY((progress = progressOf(f.window.get())) && progress->value() == 50);
    // The names present mid-download, partial files included.
    const QStringList during = listing(f.folder);
    QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
    QTRY_COMPARE(f.openTransfers(), 0);
    // A crash would have left these as they were.
    for (const QString &name : during) {
        // Every name but the running file is rewritten with junk, as a crash could leave it.
        if (name != g_runningName)
            QVERIFY(writeFile(f.folder + QLatin1Char('/') + name, "left by a crash\n"));
    }

    f.server.clearRequests();
    f.server.put(g_newName, g_newProgram);
    const QString identity = kal::update::fileIdentity(f.running);
    f.updater->install(
        f.release(g_newName, "files/" + g_newName, g_newProgram.size(), digestOf(g_newProgram)));
    checkHandOver(f.folder + QLatin1Char('/') + g_newName, true, identity);
    // Only the new program and "started" remain: the leftovers have been cleared away.
    QCOMPARE(listing(f.folder), (QStringList{g_newName, g_started}));
}

// QTEST_MAIN creates the QApplication that the widgets and dialogs need.
QTEST_MAIN(InstallTest)
#include "tst_install.moc"
