#include "update/Updater.h"

#include "BuildConfig.h"
#include "app/Dialogs.h"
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
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QTextBrowser>
#include <QThread>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

using kal::core::ReleaseInfo;

namespace {

using kal::build::g_repository;
using kal::build::g_version;
using kal::build::g_versionLabel;
using kal::build::g_websiteUrl;
constexpr int g_checkTimeoutMs = 30000;
constexpr int g_downloadTimeoutMs = 120000;

const QString g_autoCheckKey = QStringLiteral("update/autoCheck");
const QString g_lastCheckKey = QStringLiteral("update/lastCheck");
const QString g_skippedKey = QStringLiteral("update/skipped");

QNetworkRequest buildRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QByteArray("Kalimbrosia/") + QByteArray(g_version));
    request.setRawHeader("Accept", "application/vnd.github+json");
    // Never from HTTPS down to plain HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(g_checkTimeoutMs);
    return request;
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

// What one download has seen so far; shared by its handlers.
struct Download {
    QCryptographicHash sha256{QCryptographicHash::Sha256};
    qint64 received = 0;
    bool tooLong = false;
    bool cancelled = false;
};

// What happened to a proven download on its way to its place.
struct Saving {
    bool committed = false;
    bool renamed = false;
};

// Writes what the reply holds; stops the transfer once it runs past the stated size.
void take(QNetworkReply *reply, QSaveFile *file, Download &download, qint64 statedSize)
{
    if (download.tooLong || !reply->isOpen())
        return;
    const QByteArray data = reply->readAll();
    download.received += data.size();
    if (statedSize > 0 && download.received > statedSize) {
        download.tooLong = true;
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        return;
    }
    download.sha256.addData(data);
    file->write(data);
}

// Why a finished transfer must not be installed; empty when it is whole and proven.
QString refusal(const QNetworkReply &reply, const QSaveFile &file, const Download &download,
                const ReleaseInfo &info)
{
    const auto sizeReason = [&info](qint64 written) {
        return Updater::tr("%1 bytes received out of %2").arg(written).arg(info.assetSize);
    };
    if (download.tooLong)
        return sizeReason(download.received);
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply.error() != QNetworkReply::NoError || status != 200)
        return reply.errorString();
    if (info.assetSize > 0 && file.size() != info.assetSize)
        return sizeReason(file.size());
    if (download.sha256.result().toHex() != info.assetSha256.toLatin1())
        return Updater::tr("the SHA-256 checksum does not match the release");
    return QString();
}

} // namespace

Updater::Updater(QWidget *parent, std::function<bool()> canRestart)
    : QObject(parent)
    , window(parent)
    , canRestart(std::move(canRestart))
    , network(new QNetworkAccessManager(this))
{}

Updater::~Updater()
{
    // A download being saved finishes first: a running thread cannot be destroyed.
    for (QThread *saver : findChildren<QThread *>(Qt::FindDirectChildrenOnly))
        saver->wait();
}

bool Updater::autoCheckEnabled()
{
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
    if (version.major == 0 && version.minor == 0)
        return QStringLiteral("alpha 0.%1").arg(version.patch, 2, 10, QLatin1Char('0'));
    return version.toString();
}

void Updater::check(bool quiet)
{
    if (busy)
        return;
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
    QNetworkReply *reply = network->get(buildRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply, quiet] {
        reply->deleteLater();
        busy = false;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status == 200) {
            QSettings().setValue(g_lastCheckKey, QDateTime::currentDateTime());
            onRelease(reply->readAll(), quiet);
            return;
        }
        if (!quiet)
            warn(tr("Updates"), tr("Could not check for updates: %1")
                                    .arg(status == 404 ? tr("no version has been published yet.")
                                                       : reply->errorString()));
    });
}

void Updater::onRelease(const QByteArray &answer, bool quiet)
{
    ReleaseInfo info;
    QString error;
    if (!kal::core::parseRelease(answer, kal::core::Platform::Linux, info, &error)) {
        if (!quiet)
            warn(tr("Updates"), tr("The server's answer could not be read: %1").arg(error));
        return;
    }
    const QString running = QString::fromUtf8(g_versionLabel);
    if (info.version.compare(kal::core::parseVersion(QLatin1String(g_version))) <= 0) {
        if (!quiet)
            inform(tr("Updates"), tr("Kalimbrosia is up to date (version %1).").arg(running));
        return;
    }
    const bool wasSkipped = QSettings().value(g_skippedKey).toString() == info.tag;
    if (wasSkipped && quiet)
        return;
    const bool installable = kal::update::hasVerifiableInstaller(info);

    QPointer<QDialog> dialog = new QDialog(window);
    dialog->setObjectName(QStringLiteral("updateOffer"));
    dialog->setWindowTitle(tr("Update available"));
    dialog->setMinimumWidth(520);
    auto *layout = new QVBoxLayout(dialog);
    auto *heading = new QLabel(tr("<b>Kalimbrosia %1</b> is available.<br>You have version %2.")
                                   .arg(label(info.version), running.toHtmlEscaped()),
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
    QPushButton *reject = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    accept->setDefault(true);
    layout->addWidget(buttons);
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
    const int result = dialog->exec();
    if (!self || !dialog)
        return;
    const bool skipNow = skip->isChecked();
    delete dialog;

    QSettings settings;
    if (skipNow)
        settings.setValue(g_skippedKey, info.tag);
    else if (wasSkipped)
        settings.remove(g_skippedKey);
    if (result == QDialog::Accepted && !skipNow)
        install(info);
}

void Updater::install(const ReleaseInfo &info)
{
    const QString running = qEnvironmentVariable("APPIMAGE");
    const QString target = kal::update::installerPath(running, info.assetName);
    if (running.isEmpty() || target.isEmpty() || !kal::update::hasVerifiableInstaller(info)) {
        openPage(info.pageUrl, true);
        return;
    }
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isWritable()) {
        warn(tr("Update"), tr("The folder of Kalimbrosia (%1) cannot be written to: download the "
                              "new version from the page that will open.")
                               .arg(QDir::toNativeSeparators(folder)));
        openPage(info.pageUrl, false);
        return;
    }

    auto *progress = new QProgressDialog(window);
    progress->setWindowTitle(tr("Update"));
    progress->setLabelText(tr("Downloading Kalimbrosia %1...").arg(label(info.version)));
    progress->setCancelButtonText(tr("Cancel"));
    progress->setRange(0, 100);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);

    const QString partPath = target + QStringLiteral(".part");
    // A ".part" left by an earlier attempt goes, so that nothing of that name
    // (a link, say) can lead the download out of the folder.
    QFile::remove(partPath);
    auto *file = new QSaveFile(partPath, progress);
    if (!file->open(QIODevice::WriteOnly)) {
        const QString reason = file->errorString();
        progress->deleteLater();
        warn(tr("Update"),
             tr("Could not write %1: %2").arg(QDir::toNativeSeparators(target), reason));
        return;
    }
    progress->setValue(0);

    QNetworkRequest request = buildRequest(QUrl(info.assetUrl));
    request.setRawHeader("Accept", "application/octet-stream");
    request.setTransferTimeout(g_downloadTimeoutMs);
    QNetworkReply *reply = network->get(request);
    auto download = std::make_shared<Download>();
    const qint64 statedSize = info.assetSize;

    connect(reply, &QNetworkReply::readyRead, file,
            [reply, file, download, statedSize] { take(reply, file, *download, statedSize); });
    connect(reply, &QNetworkReply::downloadProgress, progress,
            [progress, statedSize](qint64 received, qint64 total) {
                const int percent = kal::update::progressPercent(received, total, statedSize);
                if (percent >= 0)
                    progress->setValue(percent);
            });
    connect(progress, &QProgressDialog::canceled, reply, [reply, download] {
        download->cancelled = true;
        reply->abort();
    });
    const QPointer<QProgressDialog> guard(progress);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, guard, file, download, info, target] {
                reply->deleteLater();
                if (!guard)
                    return;
                // The dialog takes the unfinished file with it, unless it is kept below.
                guard->hide();
                guard->deleteLater();
                take(reply, file, *download, info.assetSize);
                if (download->cancelled)
                    return;
                const QString reason = refusal(*reply, *file, *download, info);
                if (!reason.isEmpty()) {
                    warn(tr("Update"),
                         tr("Incomplete download (%1). Nothing was changed.").arg(reason));
                    return;
                }
                putInPlace(file, info, target);
            });
}

void Updater::putInPlace(QSaveFile *file, const ReleaseInfo &info, const QString &target)
{
    // Saving syncs the file to the disk, which can take seconds for a large
    // one: it happens away from the window's thread, and so does the rename.
    file->setParent(nullptr);
    const std::shared_ptr<QSaveFile> owned(file);
    auto outcome = std::make_shared<Saving>();
    QThread *saver = QThread::create([owned, outcome, target] {
        outcome->committed = owned->commit();
        // One rename: the new file, or one already of its name, is never half there.
        outcome->renamed = outcome->committed
                           && std::rename(QFile::encodeName(owned->fileName()).constData(),
                                          QFile::encodeName(target).constData())
                                  == 0;
    });
    saver->setParent(this);
    connect(saver, &QThread::finished, this, [this, saver, outcome, info, target] {
        saver->deleteLater();
        if (!outcome->committed)
            warn(tr("Update"), tr("The download could not be saved."));
        else if (!outcome->renamed)
            warn(tr("Update"), tr("Could not rename the downloaded file to %1.")
                                   .arg(QDir::toNativeSeparators(target)));
        else
            finishDownload(info, target);
    });
    saver->start();
}

void Updater::finishDownload(const ReleaseInfo &, const QString &path)
{
    if (canRestart && !canRestart()) {
        inform(tr("Update"), tr("Installation postponed. The file is ready: %1")
                                 .arg(QDir::toNativeSeparators(path)));
        return;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                    | QFile::ExeOther);
    const QString running = qEnvironmentVariable("APPIMAGE");
    if (!QProcess::startDetached(path, {})) {
        warn(tr("Update"), tr("New version downloaded but it could not be started: %1").arg(path));
        return;
    }
    // Only now that the new version runs does the old one go.
    if (!running.isEmpty()
        && QFileInfo(running).absoluteFilePath() != QFileInfo(path).absoluteFilePath())
        QFile::remove(running);
    QCoreApplication::quit();
}

void Updater::openPage(const QString &address, bool orWebsite)
{
    QUrl page = kal::update::webPage(address);
    if (!page.isValid() && orWebsite)
        page = QUrl(QString::fromUtf8(g_websiteUrl));
    if (page.isValid())
        QDesktopServices::openUrl(page);
}

void Updater::inform(const QString &title, const QString &text)
{
    Dialogs::information(window, title, text);
}

void Updater::warn(const QString &title, const QString &text)
{
    Dialogs::warning(window, title, text);
}
