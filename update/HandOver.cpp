/*
 * Decides which AppImage file belongs to this process and lets a newly started version take the
 * old file's place. ownAppImage accepts APPIMAGE only when the executable lies inside the mounted
 * APPDIR. fileIdentity lets the new version check that the old file is unchanged, and sameFile
 * keeps the running image from being taken for the old file. takeOver combines them to remove the
 * old file or rename the download over it.
 */
#include "update/HandOver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>

namespace kal::update {

namespace {

bool status(const QString &path, struct stat &info, bool followLink)
{
    const QByteArray name = QFile::encodeName(path);
    // lstat when followLink is false, so a link reports itself, not its target.
    return (followLink ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) == 0;
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).dir().canonicalPath();
}

} // namespace

QString ownAppImage(const QString &appImage, const QString &appDir, const QString &executable)
{
    if (appImage.isEmpty() || appDir.isEmpty())
        return QString();
    const QString mount = QFileInfo(appDir).canonicalFilePath();
    const QString program = QFileInfo(executable).canonicalFilePath();
    // A mount of "/" would contain every program, so it is refused. With APPDIR /tmp/.mount_x,
    // /tmp/.mount_x/usr/bin/app passes and /usr/bin/app does not.
    if (mount.isEmpty() || mount == QLatin1String("/") || program.isEmpty()
        || !program.startsWith(mount + QLatin1Char('/')))
        return QString();
    const QFileInfo image(appImage);
    // A relative path, a link or anything but a regular file is not taken as the image.
    if (!image.isAbsolute() || image.isSymLink() || !image.isFile())
        return QString();
    return image.absoluteFilePath();
}

QString runningAppImage()
{
    return ownAppImage(qEnvironmentVariable("APPIMAGE"), qEnvironmentVariable("APPDIR"),
                       QCoreApplication::applicationFilePath());
}

QString fileIdentity(const QString &path)
{
    struct stat info {};
    // Uses lstat, so a link at the path gives an empty identity.
    if (path.isEmpty() || !status(path, info, false) || !S_ISREG(info.st_mode))
        return QString();
    // Nanoseconds are padded to nine digits, so 5 ns reads ".000000005" and the text compares
    // exactly.
    return QStringLiteral("%1:%2:%3.%4")
        .arg(quint64(info.st_dev))
        .arg(qint64(info.st_size))
        .arg(qint64(info.st_mtim.tv_sec))
        .arg(qint64(info.st_mtim.tv_nsec), 9, 10, QLatin1Char('0'));
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat first {
    }, second{};
    if (!status(a, first, true) || !status(b, second, true))
        return false;
    if (first.st_dev == second.st_dev && first.st_ino == second.st_ino)
        return true;
    const QString folder = folderOf(a);
    const QString nameA = QFileInfo(a).fileName(), nameB = QFileInfo(b).fileName();
    // Different inodes can still be one entry only on one device, in one folder, with names equal
    // apart from case.
    if (first.st_dev != second.st_dev || folder != folderOf(b)
        || nameA.compare(nameB, Qt::CaseInsensitive) != 0)
        return false;
    const QStringList listed = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                      | QDir::NoDotAndDotDot);
    // Both spellings listed means two separate files; otherwise the folder ignores case and both
    // names reach one entry, e.g. "App.AppImage" listed and "app.appimage" not.
    return !(listed.contains(nameA) && listed.contains(nameB));
}

TakeOver takeOver(const QString &oldFile, const QString &identity)
{
    const QString own = runningAppImage();
    // The old file must be absolute, unchanged since the old version saw it, in the running
    // image's folder and not the running image itself.
    if (own.isEmpty() || identity.isEmpty() || !QFileInfo(oldFile).isAbsolute()
        || fileIdentity(oldFile) != identity || folderOf(oldFile) != folderOf(own)
        || sameFile(oldFile, own))
        return TakeOver::NotOurs;
    // Running under its final name, the new version only needs the old file gone.
    if (QFileInfo(own).fileName() != QLatin1String(g_downloadName))
        return QFile::remove(oldFile) ? TakeOver::Removed : TakeOver::Failed;
    // One rename: the old file is replaced whole, never missing.
    if (std::rename(QFile::encodeName(own).constData(), QFile::encodeName(oldFile).constData())
        != 0)
        return TakeOver::Failed;
    // APPIMAGE now names the file under its new name, for this process and the programs it starts.
    qputenv("APPIMAGE", QFile::encodeName(QFileInfo(oldFile).absoluteFilePath()));
    return TakeOver::Renamed;
}

} // namespace kal::update
