#include "update/DownloadFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kal::update {

DownloadFile::DownloadFile(const QString &path)
    : name(path)
{}

DownloadFile::~DownloadFile()
{
    if (fd >= 0)
        ::close(fd);
    if (!kept)
        QFile::remove(name);
}

bool DownloadFile::open(QString *error)
{
    // Whatever an interrupted attempt left goes; a link planted under the name is
    // removed, not followed, and a file that appears meanwhile makes the opening fail.
    QFile::remove(name);
    fd = ::open(QFile::encodeName(name).constData(),
                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0)
        return true;
    // Nothing of ours is under the name: it must stay.
    kept = true;
    if (error)
        *error = qt_error_string(errno);
    return false;
}

QString DownloadFile::write(QByteArrayView data)
{
    const char *at = data.data();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t done = ::write(fd, at, size_t(left));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return failure(done < 0 ? errno : ENOSPC);
        at += done;
        left -= done;
        written += done;
    }
    return QString();
}

QString DownloadFile::close()
{
    if (fd < 0)
        return QString();
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    const int closed = ::close(fd) == 0 ? 0 : errno;
    fd = -1;
    if (synced != 0 || closed != 0)
        return failure(synced != 0 ? synced : closed);
    return QString();
}

QString DownloadFile::failure(int error)
{
    full = error == ENOSPC || error == EDQUOT;
    if (full)
        return QCoreApplication::translate("Updater", "the disk is full");
    return qt_error_string(error);
}

} // namespace kal::update
