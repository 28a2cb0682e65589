/*
 * Drives the update from check to restart. check() fetches the latest-release answer under
 * silence, deadline and size limits; onRelease() parses it and shows an offer dialog; install()
 * downloads the release file while hashing each byte; onDownloaded() proves its fault state, size
 * and SHA-256; putInPlace() closes and renames it on a worker thread; finishDownload() starts the
 * new program and quits. busy and reporting are shared between a running check and a manual check
 * that joins it, and the auto-check switch, last check time and skipped tag are kept in QSettings.
 */
#include "update/Updater.h"

#include "BuildConfig.h"
#include "ui/Dialogs.h"
#include "update/DownloadFile.h"
#include "update/Fetch.h"
#include "update/HandOver.h"
#include "update/UpdateRules.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStorageInfo>
#include <QTextBrowser>
#include <QThread>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

using kal::core::ReleaseInfo;
using kal::update::DownloadFile;
using kal::update::Fetch;

namespace {

using kal::build::g_repository;
using kal::build::g_version;
using kal::build::g_versionLabel;
using kal::build::g_websiteUrl;
// The check ends after 30 seconds without a byte; g_checkDeadlineMs bounds the whole exchange.
constexpr int g_checkTimeoutMs = 30000;
// The whole check, however slowly the server drips its answer.
constexpr int g_checkDeadlineMs = 60000;
// A release answer is a few kilobytes.
constexpr qint64 g_answerLimit = 1024 * 1024;
// The download gets only this silence limit: install() sets no deadline, so a large file may take
// as long as bytes keep coming.
constexpr int g_downloadTimeoutMs = 120000;
// A reason phrase is cut to this many characters where it is shown.
constexpr int g_reasonLimit = 80;

// Settings keys: whether to check at start, when the last check succeeded, and the tag the user
// chose to skip.
const QString g_autoCheckKey = QStringLiteral("update/autoCheck");
const QString g_lastCheckKey = QStringLiteral("update/lastCheck");
const QString g_skippedKey = QStringLiteral("update/skipped");

// The header fields of every request; redirects are followed only from HTTPS to HTTPS.
QList<QByteArray> requestFields(const QByteArray &accept)
{
    return {QByteArray("User-Agent: Kalimbrosia/") + QByteArray(g_version),
            QByteArray("Accept: ") + accept};
}

// Release notes come from the server: they never load a file or a picture (a
// reference to an endless device would hang the window), and their links open
// only as web pages in the browser.
class NotesView : public QTextBrowser
{
public:
    explicit NotesView(QWidget *parent)
        : QTextBrowser(parent)
    {
        // With its own link handling off, a click only emits anchorClicked; the link then passes
        // through webPage(), so anything but an http or https address is dropped.
        setOpenLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl &link) {
            const QUrl page = kal::update::webPage(link.toString());
            if (page.isValid())
                QDesktopServices::openUrl(page);
        });
    }

    // Empty, but not null: a null answer would make the document read the file itself.
    QVariant loadResource(int, const QUrl &) override { return QVariant(QByteArray()); }
};

// Why a transfer gave no usable answer, in the user's words.
QString faultText(const Fetch &fetch)
{
    // Used only to format byte counts for the TooLarge message.
    const QLocale locale;
    switch (fetch.fault()) {
    case Fetch::Fault::None:
        // No fault means the transfer completed but with a status other than 200, e.g. "the server
        // answered 503 Service Unavailable"; the reason phrase is cut to g_reasonLimit characters
        // and read as Latin-1.
        return Updater::tr("the server answered %1 %2")
            .arg(fetch.status())
            .arg(QString::fromLatin1(fetch.reason().left(g_reasonLimit)));
    case Fetch::Fault::Cancelled:
        // A cancelled transfer needs no explanation; onDownloaded() returns before asking for one.
        return QString();
    case Fetch::Fault::Connection:
    case Fetch::Fault::Refused:
        return fetch.detail();
    case Fetch::Fault::Silence:
        // The limit is in milliseconds, so 30000 shows as 30 seconds.
        return Updater::tr("the server sent nothing for %1 seconds")
            .arg(fetch.limits().silenceMs / 1000);
    case Fetch::Fault::Deadline:
        return Updater::tr("the server took longer than %1 seconds")
            .arg(fetch.limits().deadlineMs / 1000);
    case Fetch::Fault::HeadTooLong:
        return Updater::tr("the server's header is too long");
    case Fetch::Fault::Unreadable:
        return Updater::tr("the server's answer is not a readable HTTP answer");
    case Fetch::Fault::TooLarge:
        return Updater::tr("the server sends more than %1")
            .arg(locale.formattedDataSize(fetch.limits().bodyBytes));
    case Fetch::Fault::InsecureRedirect:
        return Updater::tr("the server sends on to an address that is not HTTPS");
    case Fetch::Fault::TooManyRedirects:
        return Updater::tr("the server sends on too many times");
    }
    // Reached only by a value outside the listed faults.
    return QString();
}

bool answered(const Fetch &fetch)
{
    // Only a completed transfer with status 200 counts as an answer; a redirect is never the final
    // status seen here.
    return fetch.fault() == Fetch::Fault::None && fetch.status() == 200;
}

// What happened to a proven download on its way to its place.
struct Saving {
    // Text returned by the download file's close; empty when it succeeded.
    QString error;
    bool diskFull = false;
    // Whether the download took the target's name.
    bool renamed = false;
    // Whether the download stays under its own name because the target is the running file.
    bool staged = false;
};

} // namespace

// window is a QPointer, so it becomes null if the parent widget is destroyed first.
Updater::Updater(QWidget *parent, std::function<bool()> canRestart)
    : QObject(parent)
    , window(parent)
    , canRestart(std::move(canRestart))
{}

Updater::~Updater()
{
    // A download being saved finishes first: a running thread cannot be destroyed.
    for (QThread *saver : findChildren<QThread *>(Qt::FindDirectChildrenOnly))
        saver->wait();
}

bool Updater::autoCheckEnabled()
{
    // A switch never set counts as on.
    return QSettings().value(g_autoCheckKey, true).toBool();
}

void Updater::setAutoCheckEnabled(bool enabled)
{
    QSettings().setValue(g_autoCheckKey, enabled);
}

void Updater::checkAtStartup()
{
    if (autoCheckEnabled())
        check(true);
}

QString Updater::label(const kal::core::Version &version) const
{
    // Versions 0.0.x are labelled as alphas with the patch padded to two digits: 0.0.5 shows as
    // "alpha 0.05".
    if (version.major == 0 && version.minor == 0)
        return QStringLiteral("alpha 0.%1").arg(version.patch, 2, 10, QLatin1Char('0'));
    return version.toString();
}

void Updater::check(bool quiet)
{
    // A manual check during a quiet one joins it: setting reporting makes the running check show
    // its outcome when it ends.
    if (busy) {
        if (!quiet) {
            reporting = true;
            inform(tr("Updates"), tr("A check for updates is already running. Its result will be "
                                     "shown when it ends, within a minute at the latest."));
        }
        return;
    }
    // The environment variable replaces the address, but it still has to pass isSecure() below.
    const QUrl url = kal::update::releaseUrl(QString::fromUtf8(qgetenv("KALIMBROSIA_UPDATE_URL")),
                                             QString::fromUtf8(g_repository));
    if (!kal::update::isSecure(url)) {
        if (!quiet)
            warn(tr("Updates"),
                 tr("Could not check for updates: %1")
                     .arg(tr("%1 is not a secure (HTTPS) address.").arg(url.toDisplayString())));
        return;
    }
    busy = true;
    // Set before the fetch starts and read only in its finished handler, so a later manual check
    // can still turn it on.
    reporting = !quiet;
    kal::update::FetchLimits limits;
    limits.bodyBytes = g_answerLimit;
    limits.silenceMs = g_checkTimeoutMs;
    limits.deadlineMs = g_checkDeadlineMs;
    // Parented to this updater, so it does not outlive it.
    auto *fetch = new Fetch(url, requestFields("application/vnd.github+json"), limits, this);
    connect(fetch, &Fetch::finished, this, [this, fetch] {
        // deleteLater, not delete: this runs inside the fetch's own signal.
        fetch->deleteLater();
        busy = false;
        const bool quietNow = !reporting;
        if (answered(*fetch)) {
            // The time is stored only when the server answered 200, whatever the answer turns out
            // to hold.
            QSettings().setValue(g_lastCheckKey, QDateTime::currentDateTime());
            onRelease(fetch->body(), quietNow);
            return;
        }
        // A 404 from the latest-release address means the repository has no release yet, which
        // gets its own message.
        const bool unpublished = fetch->fault() == Fetch::Fault::None && fetch->status() == 404;
        if (!quietNow)
            warn(tr("Updates"), tr("Could not check for updates: %1")
                                    .arg(unpublished ? tr("no version has been published yet.")
                                                     : faultText(*fetch)));
    });
    fetch->start();
}

QString Updater::installTarget(const ReleaseInfo &info, const QString &running) const
{
    if (running.isEmpty() || !kal::update::hasVerifiableInstaller(info))
        return QString();
    return kal::update::installerPath(running, info.assetName);
}

void Updater::onRelease(const QByteArray &answer, bool quiet)
{
    ReleaseInfo info;
    QString error;
    // parseRelease picks the Linux installer from the answer; a failure is shown only to a manual
    // check.
    if (!kal::core::parseRelease(answer, kal::core::Platform::Linux, info, &error)) {
        if (!quiet)
            warn(tr("Updates"), tr("The server's answer could not be read: %1").arg(error));
        return;
    }
    const QString running = QString::fromUtf8(g_versionLabel);
    // An equal version counts as up to date, as does an older one.
    if (info.version.compare(kal::core::parseVersion(QLatin1String(g_version))) <= 0) {
        if (!quiet)
            inform(tr("Updates"), tr("Kalimbrosia is up to date (version %1).").arg(running));
        return;
    }
    const QString skipped = QSettings().value(g_skippedKey).toString();
    // No tag this long is ever stored again; one stored before goes.
    if (skipped.size() > kal::core::g_tagLimit)
        QSettings().remove(g_skippedKey);
    const bool wasSkipped = skipped == info.tag;
    // A skipped tag silences only quiet checks; a manual check still offers it, with the box
    // already ticked.
    if (wasSkipped && quiet)
        return;
    // Decides only the wording of the offer; install() computes the target again before
    // downloading.
    const bool installable = !installTarget(info, kal::update::runningAppImage()).isEmpty();

    // A QPointer, because the parent window may destroy the dialog while exec() is running.
    QPointer<QDialog> dialog = new QDialog(window);
    dialog->setObjectName(QStringLiteral("updateOffer"));
    dialog->setWindowTitle(tr("Update available"));
    dialog->setMinimumWidth(520);
    auto *layout = new QVBoxLayout(dialog);
    const QString tag = kal::update::shownTag(info.tag, info.version);
    // The heading is rich text, so the running label and the tag are HTML-escaped before going in.
    auto *heading = new QLabel(
        tag.isEmpty() ? tr("<b>Kalimbrosia %1</b> is available.<br>You have version %2.")
                            .arg(label(info.version), running.toHtmlEscaped())
                      : tr("<b>Kalimbrosia %1</b> (%3) is available.<br>You have version %2.")
                            .arg(label(info.version), running.toHtmlEscaped(), tag.toHtmlEscaped()),
        dialog);
    heading->setObjectName(QStringLiteral("offerHeading"));
    heading->setTextFormat(Qt::RichText);
    layout->addWidget(heading);
    const QString notes = kal::update::offerNotes(info.notes);
    if (!notes.isEmpty()) {
        layout->addWidget(new QLabel(tr("What's new:"), dialog));
        auto *view = new NotesView(dialog);
        view->setObjectName(QStringLiteral("offerNotes"));
        view->setMinimumHeight(220);
        // The notes are shown as Markdown in NotesView, which loads no resources and opens links
        // only as web pages.
        view->setMarkdown(notes);
        layout->addWidget(view, 1);
    }
    auto *question = new QLabel(installable
                                    ? tr("Install now? Kalimbrosia will close and start again.")
                                    : tr("Open the download page?"),
                                dialog);
    question->setObjectName(QStringLiteral("offerQuestion"));
    layout->addWidget(question);
    auto *skip = new QCheckBox(tr("Skip this version (do not offer it again at start-up)"), dialog);
    skip->setObjectName(QStringLiteral("offerSkip"));
    skip->setChecked(wasSkipped);
    layout->addWidget(skip);
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *accept = buttons->addButton(installable ? tr("Install") : tr("Open the page"),
                                             QDialogButtonBox::AcceptRole);
    // The reject button gets its text from followSkip below.
    QPushButton *reject = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    accept->setDefault(true);
    layout->addWidget(buttons);
    // While the skip box is ticked the accept button is disabled and the other button reads Close
    // instead of Later.
    const auto followSkip = [accept, reject](bool skipped) {
        accept->setEnabled(!skipped);
        reject->setText(skipped ? Updater::tr("Close") : Updater::tr("Later"));
    };
    followSkip(wasSkipped);
    connect(skip, &QCheckBox::toggled, dialog, followSkip);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    // The window, and this updater with it, may be gone when the dialog returns.
    const QPointer<Updater> self(this);
    // exec() runs a nested event loop in which the window, and with it the dialog and this
    // updater, can be destroyed.
    const int result = dialog->exec();
    if (!self || !dialog)
        return;
    // Read before the dialog and its check box are deleted.
    const bool skipNow = skip->isChecked();
    delete dialog;

    QSettings settings;
    // Ticking stores this tag; unticking removes the stored tag only when it was this one.
    if (skipNow)
        settings.setValue(g_skippedKey, info.tag);
    else if (wasSkipped)
        settings.remove(g_skippedKey);
    // Accepting with the box ticked cannot happen through the disabled button, but the check keeps
    // a skip from installing.
    if (result == QDialog::Accepted && !skipNow)
        install(info);
}

void Updater::install(const ReleaseInfo &info)
{
    const QString running = kal::update::runningAppImage();
    const QString target = installTarget(info, running);
    // A release that cannot be installed in place opens its page, or the website when the page is
    // not a web address.
    if (target.isEmpty()) {
        openPage(info.pageUrl, true);
        return;
    }
    const QString folder = QFileInfo(target).absolutePath();
    // The download is written in this folder, so it must be writable before anything is fetched.
    if (!QFileInfo(folder).isWritable()) {
        warn(tr("Update"), tr("The folder of Kalimbrosia (%1) cannot be written to: download the "
                              "new version from the page that will open.")
                               .arg(QDir::toNativeSeparators(folder)));
        openPage(info.pageUrl, false);
        return;
    }
    // Checked before a byte is fetched; a disk that fills meanwhile stops the first write.
    const QStorageInfo disk(folder);
    // A negative or invalid reading is treated as unknown and not blocking; e.g. 80 MB free for a
    // 100 MB release stops here.
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < info.assetSize) {
        const QLocale locale;
        warn(tr("Update"),
             tr("There is not enough free space in %1 for the new version: it needs "
                "%2 and %3 are free. Nothing was changed.")
                 .arg(QDir::toNativeSeparators(folder), locale.formattedDataSize(info.assetSize),
                      locale.formattedDataSize(disk.bytesAvailable())));
        return;
    }
    // The file the new version may remove once it runs: this one as it is now.
    const QString identity = kal::update::fileIdentity(running);

    auto *progress = new QProgressDialog(window);
    progress->setWindowTitle(tr("Update"));
    progress->setLabelText(tr("Downloading Kalimbrosia %1...").arg(label(info.version)));
    progress->setCancelButtonText(tr("Cancel"));
    progress->setRange(0, 100);
    progress->setWindowModality(Qt::WindowModal);
    // Shown at once instead of after Qt's default delay.
    progress->setMinimumDuration(0);

    // The download goes beside the target in the same folder, so the final rename stays on one
    // file system, where std::rename works.
    auto file = std::make_shared<DownloadFile>(
        QDir(folder).filePath(QLatin1String(kal::update::g_downloadName)));
    QString error;
    if (!file->open(&error)) {
        progress->deleteLater();
        warn(tr("Update"),
             tr("Could not write %1: %2").arg(QDir::toNativeSeparators(target), error));
        return;
    }
    progress->setValue(0);

    kal::update::FetchLimits limits;
    // The stated size is the body limit: anything longer ends the transfer as TooLarge.
    limits.bodyBytes = info.assetSize;
    limits.silenceMs = g_downloadTimeoutMs;
    auto *fetch = new Fetch(QUrl(info.assetUrl), requestFields("application/octet-stream"), limits,
                            this);
    auto digest = std::make_shared<QCryptographicHash>(QCryptographicHash::Sha256);
    // The first failed write ends the transfer.
    fetch->setSink([file, digest](QByteArrayView data) {
        digest->addData(data);
        return file->write(data);
    });
    const qint64 statedSize = info.assetSize;
    connect(fetch, &Fetch::progress, progress,
            [progress, statedSize](qint64 received, qint64 total) {
                const int percent = kal::update::progressPercent(received, total, statedSize);
                // A percent of -1 means no size is known, and the bar is left as it is.
                if (percent >= 0)
                    progress->setValue(percent);
            });
    // Cancelling ends the transfer; onDownloaded() then returns silently.
    connect(progress, &QProgressDialog::canceled, fetch, &Fetch::cancel);
    const QPointer<QProgressDialog> guard(progress);
    connect(fetch, &Fetch::finished, this,
            [this, fetch, guard, file, digest, info, target, running, identity] {
                fetch->deleteLater();
                // If the window took the progress dialog with it, the download result is dropped.
                if (!guard)
                    return;
                guard->hide();
                guard->deleteLater();
                // toHex() gives lower-case hex, which onDownloaded() compares exactly with the
                // release's stated digest.
                onDownloaded(fetch, file, digest->result().toHex(), info, target, running,
                             identity);
            });
    fetch->start();
}

void Updater::onDownloaded(Fetch *fetch, std::shared_ptr<DownloadFile> file,
                           const QByteArray &digest, const ReleaseInfo &info, const QString &target,
                           const QString &running, const QString &identity)
{
    if (fetch->fault() == Fetch::Fault::Cancelled)
        return;
    // Checked first: a full disk fails a write, which ends the transfer with a fault that would
    // otherwise be reported instead.
    if (file->diskFull()) {
        warn(tr("Update"), tr("The disk is full: the new version could not be saved in %1. "
                              "Nothing was changed.")
                               .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath())));
        return;
    }
    QString reason;
    // The order gives the first reason that applies: transfer fault or status, then a size other
    // than stated, then the digest.
    if (!answered(*fetch))
        reason = faultText(*fetch);
    else if (file->size() != info.assetSize)
        reason = tr("%1 bytes received out of %2").arg(file->size()).arg(info.assetSize);
    else if (digest != info.assetSha256.toLatin1())
        reason = tr("the SHA-256 checksum does not match the release");
    if (!reason.isEmpty()) {
        warn(tr("Update"), tr("Incomplete download (%1). Nothing was changed.").arg(reason));
        return;
    }
    putInPlace(std::move(file), target, running, identity);
}

void Updater::putInPlace(std::shared_ptr<DownloadFile> file, const QString &target,
                         const QString &running, const QString &identity)
{
    // Syncing takes seconds for a large file: it happens away from the window's
    // thread, and so does the rename.
    auto outcome = std::make_shared<Saving>();
    // The lambda holds copies of the paths and shares the file and the outcome, which is read only
    // after the thread has finished.
    QThread *saver = QThread::create([file, outcome, target, running] {
        // close() returns an error text, empty on success; the disk-full flag is read afterwards
        // since closing can fill it too.
        outcome->error = file->close();
        outcome->diskFull = file->diskFull();
        if (!outcome->error.isEmpty())
            return;
        // On a folder that does not tell upper from lower case the release's name may
        // be the running file's own entry: it must not be replaced before the new
        // version has shown that it runs.
        outcome->staged = kal::update::sameFile(target, running);
        if (outcome->staged) {
            // The file is kept under the download name and started from there.
            file->keep();
            return;
        }
        // One rename: the new file, or one already of its name, is never half there.
        outcome->renamed = std::rename(QFile::encodeName(file->path()).constData(),
                                       QFile::encodeName(target).constData())
                           == 0;
        if (outcome->renamed)
            file->keep();
    });
    // Parented so the destructor waits for it.
    saver->setParent(this);
    connect(saver, &QThread::finished, this,
            [this, saver, outcome, file, target, running, identity] {
                // Runs on the window's thread after the save; a full disk is reported before any
                // other error, and only a staged or renamed file goes on to start.
                saver->deleteLater();
                if (outcome->diskFull)
                    warn(tr("Update"),
                         tr("The disk is full: the new version could not be saved in %1. "
                            "Nothing was changed.")
                             .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath())));
                else if (!outcome->error.isEmpty())
                    warn(tr("Update"), tr("The download could not be saved."));
                else if (outcome->staged)
                    finishDownload(file->path(), running, identity, true);
                else if (!outcome->renamed)
                    warn(tr("Update"), tr("Could not rename the downloaded file to %1.")
                                           .arg(QDir::toNativeSeparators(target)));
                else
                    finishDownload(target, running, identity, false);
            });
    saver->start();
}

void Updater::finishDownload(const QString &program, const QString &running,
                             const QString &identity, bool staged)
{
    // An empty canRestart counts as yes; a refusal leaves the file in place and only says where it
    // is.
    if (canRestart && !canRestart()) {
        inform(tr("Update"), tr("Installation postponed. The file is ready: %1")
                                 .arg(QDir::toNativeSeparators(program)));
        return;
    }
    // The new file is made executable by everyone and writable only by its owner.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                       | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                       | QFile::ExeOther);
    // The old file is handed over only while it is still the one this version ran from.
    QStringList arguments;
    // The replace option, old path and identity are passed only while the running file is
    // unchanged since the download began and is not the program itself, so the new version never
    // removes itself or a file that was replaced meanwhile.
    if (!identity.isEmpty() && kal::update::fileIdentity(running) == identity
        && !kal::update::sameFile(running, program))
        arguments = {QLatin1String(kal::update::g_replaceOption), running, identity};
    if (!QProcess::startDetached(program, arguments)) {
        // A staged file has no other use, so it is removed when it cannot start.
        if (staged)
            QFile::remove(program);
        warn(tr("Update"),
             tr("New version downloaded but it could not be started: %1").arg(program));
        return;
    }
    // The old file stays until the new version has shown that it runs: it removes it then.
    QCoreApplication::quit();
}

void Updater::openPage(const QString &address, bool orWebsite)
{
    QUrl page = kal::update::webPage(address);
    // The website is the fallback only when asked for; install() asks for it, the
    // unwritable-folder case does not.
    if (!page.isValid() && orWebsite)
        page = QUrl(QString::fromUtf8(g_websiteUrl));
    if (page.isValid())
        QDesktopServices::openUrl(page);
}

void Updater::inform(const QString &title, const QString &text)
{
    // window may be null by now.
    Dialogs::information(window, title, text);
}

void Updater::warn(const QString &title, const QString &text)
{
    Dialogs::warning(window, title, text);
}
