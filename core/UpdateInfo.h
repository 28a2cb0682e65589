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

// "v1.2.3", "1.2.3-beta"...; invalid (major -1) when the text is not a version or one of
// its numbers does not fit an int.
Version parseVersion(const QString &text);

// A release whose tag is longer than this is refused: the tag is shown and stored.
inline constexpr int g_tagLimit = 128;

// Which installer file suits the running system.
enum class Platform { Windows, Linux, MacOS };

// Whether `name` is this program's installer file for `platform`.
bool isInstallerName(const QString &name, Platform platform);

struct ReleaseInfo {
    Version version;
    QString tag, notes, pageUrl, assetName, assetUrl;
    qint64 assetSize = 0;
    // Lower-case hexadecimal SHA-256 of the asset; empty when the release gives none.
    QString assetSha256;
};

// Reads the latest-release answer (drafts, pre-releases and absurd tags are refused); on
// false, `info` is untouched and `error` says why.
bool parseRelease(const QByteArray &answer, Platform platform, ReleaseInfo &info,
                  QString *error = nullptr);

} // namespace kal::core
