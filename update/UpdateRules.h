// The updater's decisions that need no network and no window.
#pragma once

#include "core/UpdateInfo.h"

#include <QString>
#include <QUrl>

namespace kal::update {

// Release notes longer than this are cut in the offer.
inline constexpr int g_notesLimit = 1200;
// A tag is shown cut after this many characters.
inline constexpr int g_shownTagLimit = 40;
// A release file larger than this is no AppImage of this program.
inline constexpr qint64 g_installerSizeLimit = qint64(1) << 30;

// The notes as the offer shows them: trimmed, cut after g_notesLimit characters.
QString offerNotes(const QString &notes);

// Where a release file is fetched from or asked about: only HTTPS.
bool isSecure(const QUrl &url);

// The latest-release address: `override` when it is not empty, otherwise the
// release service's address for `repository` (owner/name).
QUrl releaseUrl(const QString &override, const QString &repository);

// The tag as the offer shows it beside the version's label: empty when it says no more
// than the number, cut after g_shownTagLimit characters.
QString shownTag(const QString &tag, const core::Version &version);

// A release file is installed only when it comes over HTTPS and the release states its
// SHA-256 to check it against and a size within g_installerSizeLimit to hold it to; any
// other release is offered as a page.
bool hasVerifiableInstaller(const core::ReleaseInfo &info);

// The path of the new file beside `runningFile`; empty when `assetName` is not this
// program's AppImage name or not a file name the folder can hold.
QString installerPath(const QString &runningFile, const QString &assetName);

// A page the desktop may open: an http or https address, otherwise invalid.
QUrl webPage(const QString &address);

// The progress in percent, from the transfer's total or else the release's
// stated size; -1 when neither is known.
int progressPercent(qint64 received, qint64 total, qint64 assetSize);

} // namespace kal::update
