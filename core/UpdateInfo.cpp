/*
 * Turns a release's JSON description into a ReleaseInfo: drafts, pre-releases, overlong tags and
 * tags that do not read as major.minor.patch are refused, then the first asset whose name fits the
 * platform's installer rule supplies the download URL, size and SHA-256 digest. Helpers check that
 * a name is a plain file name, convert version parts without overflow, and validate the digest and
 * size. With no matching asset the call still succeeds, and the asset fields keep a fresh
 * ReleaseInfo's values.
 */
#include "core/UpdateInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

#include <cmath>

namespace kal::core {

namespace {

struct InstallerRule {
    Platform platform;
    const char *prefix; // empty when only the suffix counts
    const char *suffix;
    Qt::CaseSensitivity caseSensitivity;
};

// The AppImage is written beside the running one: a release file of another
// program's name would take that program's place.
const InstallerRule g_installerRules[] = {
    {Platform::Windows, "Kalimbrosia-Setup-", ".exe", Qt::CaseInsensitive},
    {Platform::Linux, "Kalimbrosia-", "-x86_64.AppImage", Qt::CaseSensitive},
    {Platform::MacOS, "", "-macos-universal.dmg", Qt::CaseInsensitive},
};

// The chosen file is later written next to the program, so its name must not
// lead anywhere else.
bool isPlainFileName(const QString &name)
{
    // Both kinds of slash are refused whatever the platform, along with "." and ".." and a NUL
    // character.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QChar(0));
}

int versionNumber(const QString &digits, bool &fits)
{
    bool ok = false;
    const int number = digits.toInt(&ok);
    // fits is only ever cleared, so one part too big for an int, such as 99999999999, invalidates
    // the whole version.
    fits = fits && ok;
    return number;
}

// "sha256:<64 hex digits>" gives the digits in lower case; anything else nothing.
QString sha256FromDigest(const QString &digest)
{
    static const QLatin1String prefix("sha256:");
    // Length is checked first: the prefix plus 64 characters makes 71.
    if (!digest.startsWith(prefix) || digest.size() != prefix.size() + 64)
        return QString();
    const QString hex = digest.mid(prefix.size()).toLower();
    for (QChar c : hex) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9'))
              || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return QString();
    }
    return hex;
}

// Truncates toward zero; values no 64-bit integer can hold read as 0.
qint64 sizeFromJson(double size)
{
    // 2^63 is exactly representable as a double, while the largest qint64 is not, hence the >=
    // against 2^63.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!std::isfinite(size) || size >= limit || size < -limit)
        return 0;
    return static_cast<qint64>(size);
}

} // namespace

bool Version::isValid() const
{
    // Holds after every successful parseVersion, since its pattern admits only digits for the
    // major part.
    return major >= 0;
}

int Version::compare(const Version &other) const
{
    // Compared part by part, so 1.10.0 is newer than 1.9.5 because 10 > 9 at minor; the result is
    // -1, 0 or 1.
    const int mine[] = {major, minor, patch};
    const int theirs[] = {other.major, other.minor, other.patch};
    for (int i = 0; i < 3; ++i) {
        if (mine[i] != theirs[i])
            return mine[i] < theirs[i] ? -1 : 1;
    }
    return 0;
}

QString Version::toString() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

Version parseVersion(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*[vV]?(\\d+)\\.(\\d+)\\.(\\d+)(?:[-+ ].*)?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return Version();
    bool fits = true;
    const Version version{versionNumber(match.captured(1), fits),
                          versionNumber(match.captured(2), fits),
                          versionNumber(match.captured(3), fits)};
    return fits ? version : Version();
}

bool isInstallerName(const QString &name, Platform platform)
{
    if (!isPlainFileName(name))
        return false;
    // The platform's rule decides alone; a platform with no rule gets no installer, and prefix and
    // suffix both use the rule's case handling.
    for (const InstallerRule &rule : g_installerRules) {
        if (rule.platform == platform)
            return name.startsWith(QLatin1String(rule.prefix), rule.caseSensitivity)
                   && name.endsWith(QLatin1String(rule.suffix), rule.caseSensitivity);
    }
    return false;
}

bool parseRelease(const QByteArray &answer, Platform platform, ReleaseInfo &info, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &parseError);
    if (!document.isObject())
        return fail(QStringLiteral("unreadable answer (%1)").arg(parseError.errorString()));
    const QJsonObject release = document.object();

    // A missing or non-boolean field reads as false, so only an explicit true refuses the release.
    if (release.value(QLatin1String("draft")).toBool())
        return fail(QStringLiteral("draft release"));
    // A test build published for a few: never offered as the next version.
    if (release.value(QLatin1String("prerelease")).toBool())
        return fail(QStringLiteral("pre-release"));

    ReleaseInfo result;
    result.tag = release.value(QLatin1String("tag_name")).toString();
    // Checked before parsing, so a huge tag is neither matched nor copied into the version error.
    if (result.tag.size() > g_tagLimit)
        return fail(QStringLiteral("tag too long (%1 characters)").arg(result.tag.size()));
    result.version = parseVersion(result.tag);
    if (!result.version.isValid())
        return fail(QStringLiteral("unreadable version number: \"%1\"").arg(result.tag));

    result.notes = release.value(QLatin1String("body")).toString();
    result.pageUrl = release.value(QLatin1String("html_url")).toString();

    const QJsonArray assets = release.value(QLatin1String("assets")).toArray();
    for (const QJsonValue &value : assets) {
        const QJsonObject asset = value.toObject();
        const QString name = asset.value(QLatin1String("name")).toString();
        if (!isInstallerName(name, platform))
            continue;
        result.assetName = name;
        result.assetUrl = asset.value(QLatin1String("browser_download_url")).toString();
        // The size arrives as a JSON number read through a double; a missing one reads as 0.
        result.assetSize = sizeFromJson(asset.value(QLatin1String("size")).toDouble());
        // An absent or malformed digest leaves the hash empty.
        result.assetSha256 = sha256FromDigest(asset.value(QLatin1String("digest")).toString());
        // The first matching asset wins; later matches are ignored.
        break;
    }

    // info is written only here, so every failure above leaves it untouched.
    info = result;
    return true;
}

} // namespace kal::core
