/*
 * Provides what the updater's tests share: a way to drop root's file-access capabilities so folder
 * permissions take effect, a Responder that polls every 10 ms for the active modal window, records
 * what it showed into `shown` and answers it, file helpers and a wildcard matcher. UpdaterFixture
 * ties them together. setUp runs once per test case: it starts the HTTPS release server, points
 * settings at a temporary folder and routes http and https links to the recording Browser. begin
 * and end bracket each test: begin builds a fresh folder holding the running script and a fresh
 * Updater, and end checks that nothing was left beside that folder and that no window stayed
 * visible. begin needs setUp to have run, and end needs the root that begin created.
 */
#include "UpdaterHarness.h"

#include "tests/support/TestSettings.h"

#include "update/Fetch.h"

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
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kal::test {

// The version in this name is older than the v0.0.3 that release() builds, and tests compare
// folder listings against these exact names.
const QString g_runningName = QStringLiteral("Kalimbrosia-0.0.2-x86_64.AppImage");
const QString g_newName = QStringLiteral("Kalimbrosia-0.0.3-x86_64.AppImage");
// Exits at once with success; tests compare the running file against these bytes to show it was
// left untouched.
const QByteArray g_oldProgram = "#!/bin/sh\nexit 0\n";
// Written under another name first: "started" is whole once it is there.
const QByteArray g_newProgram = "#!/bin/sh\nd=\"$(dirname \"$0\")\"\n"
                                "printf '%s\\n' \"$0\" \"$@\" > \"$d/.starting\"\n"
                                "mv \"$d/.starting\" \"$d/started\"\n";
// The User-Agent the install test expects on each download request, naming the running version.
const QString g_userAgent = QStringLiteral("Kalimbrosia/0.0.2");

bool withoutRootFileAccess()
{
    // A process that is not root already fails permission checks, so there is nothing to drop.
    if (geteuid() != 0)
        return true;
    // Version 3 spreads the capability bits over _LINUX_CAPABILITY_U32S_3 words of 32 bits each;
    // pid 0 means this process.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    // If the current sets cannot be read, failure is reported rather than running the tests with
    // root's access.
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // CAP_DAC_OVERRIDE ignores read, write and execute bits and CAP_DAC_READ_SEARCH ignores read
    // and search bits, so both must go before mode bits bind root. Each number is split into a
    // word index and a bit: capability 1 gives word 0, bit 1 << 1.
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        const __u32 bit = 1u << (capability % 32);
        // Clearing the bit from the permitted set as well means this process cannot put it back
        // into its effective set with capset.
        data[capability / 32].effective &= ~bit;
        data[capability / 32].permitted &= ~bit;
        data[capability / 32].inheritable &= ~bit;
    }
    // All three sets are written back together; true only if the kernel accepted them.
    return syscall(SYS_capset, &header, data) == 0;
}

Responder::Responder()
{
    // Polling is used because the updater's dialogs run their own event loop; the timer still
    // fires inside that nested loop, on the same thread.
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, &Responder::look);
    timer.start();
}

void Responder::look()
{
    // Only the top modal window is read; while none is open or it is not yet shown, nothing
    // happens and the next tick tries again.
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // A message box counts as a warning by its icon alone, so any other icon is recorded as
    // information.
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        Shown seen;
        seen.kind = box->icon() == QMessageBox::Warning ? QStringLiteral("warning")
                                                        : QStringLiteral("information");
        seen.title = box->windowTitle();
        seen.text = box->text();
        shown << seen;
        // Clicking the first button closes the box, so the next tick does not record it a second
        // time.
        box->buttons().constFirst()->click();
    } else if (auto *dialog = qobject_cast<QDialog *>(modal);
               dialog && dialog->objectName() == QLatin1String("updateOffer")) {
        // Only a dialog named updateOffer is answered; any other modal dialog stays open and is
        // looked at again on each tick.
        respond(dialog);
    }
}

void Responder::respond(QDialog *dialog)
{
    Shown seen;
    seen.kind = QStringLiteral("offer");
    seen.title = dialog->windowTitle();
    seen.width = dialog->minimumWidth();
    // The heading, question, skip box and button box are used without a null check, so an offer
    // dialog must have each of them; only the notes browser may be absent.
    seen.text = dialog->findChild<QLabel *>(QStringLiteral("offerHeading"))->text();
    if (auto *notes = dialog->findChild<QTextBrowser *>(QStringLiteral("offerNotes"))) {
        seen.notes = notes->toPlainText();
        seen.notesHeight = notes->minimumHeight();
    }
    seen.question = dialog->findChild<QLabel *>(QStringLiteral("offerQuestion"))->text();
    auto *skip = dialog->findChild<QCheckBox *>(QStringLiteral("offerSkip"));
    seen.skipTicked = skip->isChecked();
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    // Buttons are picked by role, not by text, so their texts can be recorded for the test to
    // compare; a button of either role that is not a QPushButton leaves its pointer null.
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
    // Each answer records the offer before clicking, because the click ends the dialog and its
    // widgets.
    switch (answer) {
    case Answer::FollowLinks:
        // The links a user could click in the notes, then "Later".
        if (auto *notes = dialog->findChild<QTextBrowser *>(QStringLiteral("offerNotes"))) {
            // A local file link and a web link are both emitted as if clicked, so the test can see
            // which of them reach the Browser.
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
    // The three skip answers click the box whatever its starting state, then read how the accept
    // button and the reject text changed in response.
    case Answer::TickAndClose:
    case Answer::UntickAndLater:
    case Answer::TickAndCloseWindow:
        skip->click();
        seen.acceptEnabledAfter = accept->isEnabled();
        seen.rejectAfter = reject->text();
        shown << seen;
        // TickAndCloseWindow closes the window itself instead of pressing either button.
        if (answer == Answer::TickAndCloseWindow)
            dialog->close();
        else
            reject->click();
        return;
    }
}

QStringList listing(const QString &folder)
{
    // Hidden and system entries are included so leftovers with a dot name still show up.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot
                                               | QDir::Hidden | QDir::System);
    // Sorted so comparisons with expected lists do not depend on the order the directory returns.
    names.sort();
    return names;
}

bool writeFile(const QString &path, const QByteArray &content, bool executable)
{
    QFile file(path);
    // Truncate replaces an existing file's content; a short write counts as failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(content) != content.size())
        return false;
    file.close();
    // Execute bits for owner, group and others are added to whatever permissions the file was
    // created with; the result of setting them becomes the return value.
    if (executable)
        return file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup
                                   | QFile::ExeOther);
    return true;
}

// `pattern` with "*" standing for any text, over the whole of `text`.
bool matches(const QString &text, const QString &pattern)
{
    // Each piece between stars is escaped so dots or brackets match only themselves: "a*b.c"
    // becomes a.*b\.c, anchored at both ends, and DotMatchesEverything lets a star span line
    // breaks.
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
    // A file that cannot be opened reads as the text "(missing)", so comparisons show its absence
    // rather than an empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QStringList linesOf(const QString &path)
{
    QStringList lines = QString::fromLocal8Bit(readFile(path)).split(QLatin1Char('\n'));
    // A trailing newline leaves an empty last element, which is dropped: "a\nb\n" gives [a, b],
    // while "a\n\nb" keeps its empty middle line.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

void launchAs(Launch launch, const QString &appImage, const QString &otherMount)
{
    // Both variables are cleared first so a previous call's values do not survive into a Plain
    // launch.
    qunsetenv("APPIMAGE");
    qunsetenv("APPDIR");
    if (launch == Launch::Plain)
        return;
    // Own and Inherited both set APPIMAGE to the file given; they differ only in APPDIR.
    qputenv("APPIMAGE", appImage.toLocal8Bit());
    // The runtime mounts the image at APPDIR and runs the program from inside it: here
    // the test's own folder stands for the mount.
    qputenv("APPDIR", (launch == Launch::Own ? QCoreApplication::applicationDirPath() : otherMount)
                          .toLocal8Bit());
}

void UpdaterFixture::setUp()
{
    // This comes first, before any test makes a folder read-only, so such a folder is really
    // unwritable to this process.
    QVERIFY2(withoutRootFileAccess(), "could not give up root's file access");
    QVERIFY(settingsDir.isValid());
    // Settings go to a folder kept for the whole test case; begin clears their content before each
    // test.
    useSettingsFolder(settingsDir.path());
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    server.trust();
    // Links opened through QDesktopServices reach Browser::open instead of a real browser; the
    // slot is named by string, so open must stay a slot.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
}

void UpdaterFixture::tearDown()
{
    // Handlers are removed so QDesktopServices keeps no pointer to the Browser once the test case
    // ends.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

void UpdaterFixture::begin(const QString &folderRoot)
{
    // Each test starts with no stored settings, no AppImage variables and no update URL override,
    // so nothing an earlier test set carries over.
    QSettings().clear();
    qunsetenv("APPIMAGE");
    qunsetenv("APPDIR");
    qunsetenv("KALIMBROSIA_UPDATE_URL");
    server.clearRequests();
    browser.opened.clear();
    // A new root for each test; the previous one was destroyed in end().
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    // otherMount sits under root beside app, and end leaves it out of its listing check.
    otherMount = root->filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkdir(otherMount));
    // With folderRoot given, such as the small disk's path, the app folder is made there, outside
    // root, and end must remove it itself.
    folder = (folderRoot.isEmpty() ? root->path() : folderRoot) + QStringLiteral("/app");
    QVERIFY(QDir().mkdir(folder));
    running = folder + QLatin1Char('/') + g_runningName;
    QVERIFY(writeFile(running, g_oldProgram, true));
    responder = std::make_unique<Responder>();
    // The updater is made without a canRestart function here; a test can call makeUpdater again to
    // supply one.
    makeUpdater();
}

void UpdaterFixture::end()
{
    // The window and the responder go before the folders are checked, so no timer answers a dialog
    // during teardown.
    window.reset();
    responder.reset();
    // Write permission is restored first: a test may have left the folder read and execute only,
    // which would block its removal.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Taken before anything is removed, from the folder that holds app.
    QStringList beside = listing(QFileInfo(folder).absolutePath());
    beside.removeAll(QStringLiteral("other"));
    // A folder on a disk of its own is not under the temporary one.
    if (!folder.startsWith(root->path() + QLatin1Char('/')))
        QDir(folder).removeRecursively();
    // Destroying root deletes the temporary folder and everything in it.
    root.reset();
    // Nothing was written beside the stand-in's folder.
    QCOMPARE(beside, QStringList{QStringLiteral("app")});
    // Any top-level widget still visible fails the test, named by its class.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible(), widget->metaObject()->className());
}

void UpdaterFixture::makeUpdater(std::function<bool()> canRestart)
{
    // Assigning a new window destroys the previous one; canRestart is moved in, and stays empty
    // when no function is given.
    window = std::make_unique<QWidget>();
    updater = new Updater(window.get(), std::move(canRestart));
}

int UpdaterFixture::openTransfers() const
{
    // Counts Fetch objects among the updater's children, searched recursively, so a transfer
    // counts until its object is deleted.
    return int(updater->findChildren<update::Fetch *>().size());
}

core::ReleaseInfo UpdaterFixture::release(const QString &assetName, const QString &route,
                                          qint64 size, const QString &digest) const
{
    core::ReleaseInfo info;
    // The version and tag are always v0.0.3, newer than the running 0.0.2.
    info.version = core::parseVersion(QStringLiteral("v0.0.3"));
    info.tag = QStringLiteral("v0.0.3");
    info.notes = QStringLiteral("Notes");
    info.pageUrl = QStringLiteral("https://example.org/releases/v0.0.3");
    info.assetName = assetName;
    // The asset address is the local HTTPS server's URL for the given route.
    info.assetUrl = server.url(route);
    info.assetSize = size;
    // The first seven characters of digest are dropped; an empty digest gives an empty checksum,
    // the "none" row of the install test.
    info.assetSha256 = digest.mid(7);
    return info;
}

} // namespace kal::test
