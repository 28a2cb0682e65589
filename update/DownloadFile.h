// The new version's file while it downloads: a file of its own beside the running
// AppImage (never one already there, never through a link), each write's failure known
// at once, synced before it is used and removed unless kept.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace kal::update {

class DownloadFile
{
public:
    explicit DownloadFile(const QString &path);
    ~DownloadFile();
    DownloadFile(const DownloadFile &) = delete;
    DownloadFile &operator=(const DownloadFile &) = delete;

    // Creates the file, after removing what an earlier attempt left under its name.
    bool open(QString *error);
    // Empty when every byte was written, otherwise why not.
    QString write(QByteArrayView data);
    // Syncs and closes; empty when the file is whole on the disk, otherwise why not.
    QString close();
    // Whether a write or the sync failed for want of space.
    bool diskFull() const { return full; }
    qint64 size() const { return written; }
    QString path() const { return name; }
    // The file stays when this object goes (it was renamed or is about to run).
    void keep() { kept = true; }

private:
    QString failure(int error);

    QString name;
    int fd = -1;
    qint64 written = 0;
    bool full = false;
    bool kept = false;
};

} // namespace kal::update
