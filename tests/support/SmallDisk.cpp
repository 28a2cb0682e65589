/*
 * Builds a small test disk with external tools: mount writes a sparse image file into the
 * temporary folder, formats it as exFAT, attaches it to a loop device and mounts that device
 * through FUSE on a folder beside the image, while the destructor undoes the mount and then the
 * loop device. Every tool goes through run(), whose program comes from a build-time macro, so a
 * failing step stops mount with the tool's own text in `why`.
 */
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace kal::sim {

namespace {

// Runs a tool; its output, or why it failed, in `output`.
bool run(const QString &program, const QStringList &arguments, QString *output)
{
    // An empty program means the build found no such tool, so nothing is started.
    if (program.isEmpty()) {
        *output = QStringLiteral("a tool is not installed (exfatprogs, exfat-fuse, mount)");
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A tool that runs longer than 30 seconds counts as failed, even if it would have succeeded
    // later.
    const bool done = process.waitForFinished(30000);
    *output = QString::fromLocal8Bit(process.readAll()).trimmed();
    // Success needs a normal exit with code 0; otherwise the tool's output, or the process error
    // when it printed nothing, follows its name.
    if (done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    *output = program + QStringLiteral(": ")
              + (output->isEmpty() ? process.errorString() : *output);
    return false;
}

} // namespace

bool SmallDisk::mount(int mebibytes, QString *why)
{
    if (!dir.isValid()) {
        *why = QStringLiteral("no temporary folder");
        return false;
    }
    const QString image = dir.filePath(QStringLiteral("disk.img"));
    QFile file(image);
    // The size is shifted in 64 bits so large sizes do not overflow int, e.g. 8 MiB gives 8388608
    // bytes.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(mebibytes) << 20)) {
        *why = QStringLiteral("cannot make the disk image");
        return false;
    }
    file.close();
    mountPoint = dir.filePath(QStringLiteral("mnt"));
    QDir().mkpath(mountPoint);
    QString output;
    if (!run(QStringLiteral(KAL_MKFS_EXFAT), {image}, why)
        || !run(QStringLiteral(KAL_LOSETUP),
                {QStringLiteral("--find"), QStringLiteral("--show"), image}, &output)) {
        // Only losetup writes into `output`, so a format failure keeps its message already in
        // `why`.
        if (!output.isEmpty())
            *why = output;
        return false;
    }
    // With --show, losetup prints the loop device it attached, e.g. a /dev/loop path, trimmed of
    // its newline.
    loop = output;
    // The loop device is already recorded, so a failed mount still gets it detached by the
    // destructor.
    if (!run(QStringLiteral(KAL_MOUNT_EXFAT), {loop, mountPoint}, why))
        return false;
    mounted = true;
    return true;
}

SmallDisk::~SmallDisk()
{
    QString output;
    // Unmounting comes before detaching the loop device it uses; failures here are ignored.
    if (mounted)
        run(QStringLiteral(KAL_UMOUNT), {mountPoint}, &output);
    if (!loop.isEmpty())
        run(QStringLiteral(KAL_LOSETUP), {QStringLiteral("--detach"), loop}, &output);
}

} // namespace kal::sim
