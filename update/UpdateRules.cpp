/*
 * Decides, without network or window, what the updater shows and where a release file goes. Notes
 * and tags are trimmed and cut without splitting a surrogate pair, addresses are checked for HTTPS
 * or for a web scheme, the latest-release address is built, and a download percentage is computed.
 * installerPath only works on path strings, keeping the new file in the running file's folder.
 */
#include "update/UpdateRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace kal::update {

namespace {

// The release service's API host.
constexpr char g_apiHost[] = "https://api.github.com";
// The longest file name Linux file systems hold, in bytes.
constexpr qsizetype g_nameLimit = 255;

// Never ends on half of a character outside the basic plane.
QString cut(const QString &text, int limit)
{
    // left() counts UTF-16 units, so a limit landing between the two halves of a character outside
    // the basic plane would keep a lone high surrogate; it is dropped, and the first condition
    // holds only when something was actually cut.
    QString kept = text.left(limit);
    if (kept.size() < text.size() && !kept.isEmpty() && kept.back().isHighSurrogate())
        kept.chop(1);
    return kept;
}

} // namespace

QString offerNotes(const QString &notes)
{
    const QString trimmed = notes.trimmed();
    if (trimmed.size() <= g_notesLimit)
        return trimmed;
    // The ellipsis on its own line is added only when the trimmed notes exceed g_notesLimit.
    return cut(trimmed, g_notesLimit) + QStringLiteral("\n\u2026");
}

QString shownTag(const QString &tag, const core::Version &version)
{
    QString number = tag.trimmed();
    // A leading "v" or "V" is dropped before comparing, so tag "v1.2.3" for version 1.2.3 gives an
    // empty result: the tag adds nothing to the label.
    if (number.startsWith(QLatin1Char('v'), Qt::CaseInsensitive))
        number.remove(0, 1);
    if (number == version.toString())
        return QString();
    if (tag.size() <= g_shownTagLimit)
        return tag;
    return cut(tag, g_shownTagLimit) + QStringLiteral("\u2026");
}

bool isSecure(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QUrl releaseUrl(const QString &override, const QString &repository)
{
    if (!override.isEmpty())
        return QUrl(override);
    return QUrl(
        QStringLiteral("%1/repos/%2/releases/latest").arg(QLatin1String(g_apiHost), repository));
}

bool hasVerifiableInstaller(const core::ReleaseInfo &info)
{
    // 64 is the length of a SHA-256 digest in hex; only its length is checked here, and a size of
    // zero or above g_installerSizeLimit refuses the file.
    return !info.assetName.isEmpty() && isSecure(QUrl(info.assetUrl))
           && info.assetSha256.size() == 64 && info.assetSize > 0
           && info.assetSize <= g_installerSizeLimit;
}

QString installerPath(const QString &runningFile, const QString &assetName)
{
    if (runningFile.isEmpty() || !core::isInstallerName(assetName, core::Platform::Linux)
        || QFile::encodeName(assetName).size() > g_nameLimit)
        return QString();
    const QString folder = QFileInfo(runningFile).absolutePath();
    const QString path = QDir(folder).absoluteFilePath(assetName);
    // A name holding a separator would land in another folder; comparing the joined path's folder
    // with the running file's refuses it.
    if (QFileInfo(path).absolutePath() != folder)
        return QString();
    return path;
}

QUrl webPage(const QString &address)
{
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return QUrl();
    return url;
}

int progressPercent(qint64 received, qint64 total, qint64 assetSize)
{
    if (total <= 0)
        total = assetSize;
    if (total <= 0)
        return -1;
    if (received >= total)
        return 100;
    if (received <= 0)
        return 0;
    // received < total here, so only a huge stated size can overflow the product.
    if (received > std::numeric_limits<qint64>::max() / 100)
        return int(received / (total / 100));
    return int(received * 100 / total);
}

} // namespace kal::update
