// Version numbers and the release service's description of a release.
#pragma once

#include <QByteArray>
#include <QString>

namespace kal::core {

struct Version {
    int major = -1, minor = 0, patch = 0;

    bool isValid() const;
    // -1, 0 or 1.
    int compare(const Version &other) const;
    QString toString() const;
};

// "v1.2.3", "1.2.3-beta"...; invalid (major -1) when the text is not a version.
Version parseVersion(const QString &text);

// Which installer file suits the running system.
enum class Platform { Windows, Linux, MacOS };

struct ReleaseInfo {
    Version version;
    QString tag, notes, pageUrl, assetName, assetUrl;
    qint64 assetSize = 0;
    // Lower-case hexadecimal SHA-256 of the asset; empty when the release gives none.
    QString assetSha256;
};

// Reads the latest-release answer (drafts and pre-releases are refused); on false, `info` is untouched and `error` says why.
bool parseRelease(const QByteArray &answer, Platform platform, ReleaseInfo &info,
                  QString *error = nullptr);

} // namespace kal::core
