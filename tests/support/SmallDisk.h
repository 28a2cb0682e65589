// A small exFAT file system of the test's own, mounted through FUSE on a loop device:
// it fills up quickly, does not tell upper from lower case and has no anonymous
// temporary files, as a USB stick would. Needs root (or the loop and FUSE rights).
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace kal::sim {

class SmallDisk
{
public:
    SmallDisk() = default;
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // False with `why` when this machine cannot mount one (tools, loop devices or rights missing).
    bool mount(int mebibytes, QString *why);
    QString path() const { return mountPoint; }

private:
    QTemporaryDir dir;
    QString loop, mountPoint;
    bool mounted = false;
};

} // namespace kal::sim
