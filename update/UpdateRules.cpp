#include "update/UpdateRules.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

namespace kal::update {

namespace {

// The release service's API host.
constexpr char g_apiHost[] = "https://api.github.com";

} // namespace

QString offerNotes(const QString &notes)
{
    const QString trimmed = notes.trimmed();
    if (trimmed.size() <= g_notesLimit)
        return trimmed;
    QString cut = trimmed.left(g_notesLimit);
    // Never end on half of a character outside the basic plane.
    if (cut.back().isHighSurrogate())
        cut.chop(1);
    return cut + QStringLiteral("\n\u2026");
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
    return !info.assetName.isEmpty() && isSecure(QUrl(info.assetUrl))
           && info.assetSha256.size() == 64;
}

QString installerPath(const QString &runningFile, const QString &assetName)
{
    if (runningFile.isEmpty() || assetName.isEmpty() || assetName == QLatin1String(".")
        || assetName == QLatin1String("..") || assetName.contains(QLatin1Char('/'))
        || assetName.contains(QLatin1Char('\\')) || assetName.contains(QChar(0)))
        return QString();
    const QString folder = QFileInfo(runningFile).absolutePath();
    const QString path = QDir(folder).absoluteFilePath(assetName);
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
