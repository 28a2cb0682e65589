// Which AppImage is this program's, whether two names are one file, and how a new
// version takes over from the old one: the old file goes only once the new one runs.
#pragma once

#include <QString>

namespace kal::update {

// The download's name beside the running AppImage. A new version whose name is the
// running file's runs from here until it has shown that it works.
inline constexpr char g_downloadName[] = ".kalimbrosia-update";
// The argument that starts a new version with the old file and its identity after it.
inline constexpr char g_replaceOption[] = "--replace";

// `appImage` (the runtime's APPIMAGE) when `executable` runs from the image the runtime
// mounted at `appDir`; empty otherwise: a program started by another AppImage's
// program inherits that program's variables, and they name that program's file.
QString ownAppImage(const QString &appImage, const QString &appDir, const QString &executable);
// ownAppImage() for this process.
QString runningAppImage();

// Device, size and modification time of a regular file, as text; empty for anything else.
// File systems such as exFAT renumber a file's inode, so the number is left out.
QString fileIdentity(const QString &path);

// Whether two paths reach one file: one inode, or one entry of a folder that does not
// tell upper from lower case (two spellings of a name, only one of them listed).
bool sameFile(const QString &a, const QString &b);

enum class TakeOver { NotOurs, Removed, Renamed, Failed };

// What a new version does once it has started up. The old file goes only when it still
// has the `identity` the old version saw, lies beside this program's AppImage and is
// not that AppImage itself. A version running from the download's name takes the old
// file's name instead, replacing it.
TakeOver takeOver(const QString &oldFile, const QString &identity);

} // namespace kal::update
