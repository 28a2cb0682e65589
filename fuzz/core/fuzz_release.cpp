// parseRelease on arbitrary answers, for every platform and one unknown value.
#include "core/UpdateInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

using namespace kal::core;

namespace {

// Prints which invariant broke before aborting, so the crash report names it.
void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Fills every field with recognisable values. A failed parse is compared against a fresh copy,
// field by field, to show that it wrote nothing.
ReleaseInfo sentinel()
{
    ReleaseInfo info;
    info.version = {7, 7, 7};
    info.tag = info.notes = info.pageUrl = info.assetName = info.assetUrl = info.assetSha256 =
        QStringLiteral("untouched");
    info.assetSize = -7;
    return info;
}

bool sameRecord(const ReleaseInfo &a, const ReleaseInfo &b)
{
    return a.version.major == b.version.major && a.version.minor == b.version.minor
           && a.version.patch == b.version.patch && a.tag == b.tag && a.notes == b.notes
           && a.pageUrl == b.pageUrl && a.assetName == b.assetName && a.assetUrl == b.assetUrl
           && a.assetSize == b.assetSize && a.assetSha256 == b.assetSha256;
}

// A name usable as a single file: not empty, not "." or "..", and with no slash, backslash or NUL
// character.
bool plainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() == 0)
            return false;
    }
    return true;
}

// Platform 0 needs the setup prefix and ".exe", both in any case. Platform 1 needs an exact-case
// prefix and suffix, so "kalimbrosia-1-x86_64.AppImage" fails. Platform 2 checks only the suffix,
// in any case. Any other platform, here 3, accepts nothing.
bool suits(const QString &name, int platform)
{
    const auto tail = [&name](QLatin1String end, Qt::CaseSensitivity cs) {
        return name.size() >= end.size() && name.right(end.size()).compare(end, cs) == 0;
    };
    const QLatin1String head("Kalimbrosia-Setup-");
    switch (platform) {
    case 0:
        return name.size() >= head.size()
               && name.left(head.size()).compare(head, Qt::CaseInsensitive) == 0
               && tail(QLatin1String(".exe"), Qt::CaseInsensitive);
    case 1:
        return name.startsWith(QLatin1String("Kalimbrosia-"))
               && tail(QLatin1String("-x86_64.AppImage"), Qt::CaseSensitive);
    case 2:
        return tail(QLatin1String("-macos-universal.dmg"), Qt::CaseInsensitive);
    default:
        return false;
    }
}

// Exactly 64 digits, and uppercase hex letters are refused.
bool lowerHex64(const QString &text)
{
    if (text.size() != 64)
        return false;
    for (QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9'))
              || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

// The three numbers of a version tag read as the digits say, independently of the parser;
// empty when the tag has no such numbers.
QList<qint64> tagNumbers(const QString &tag)
{
    // Leading whitespace and an optional v are allowed, and anything after the third number is
    // ignored. For example, " v01.2.300-rc" gives {1, 2, 300}.
    static const QRegularExpression numbers(QStringLiteral("^\\s*[vV]?(\\d+)\\.(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch match = numbers.match(tag);
    QList<qint64> values;
    for (int i = 1; match.hasMatch() && i <= 3; ++i) {
        QString digits = match.captured(i);
        // Stripping leading zeros lets the length test count significant digits only, so "0007"
        // counts as one digit.
        while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
            digits.remove(0, 1);
        // Numbers longer than twelve digits become -1 instead of being converted, so only numbers
        // of twelve digits or fewer are compared by value.
        values << (digits.size() > 12 ? -1 : digits.toLongLong());
    }
    return values;
}

// The first asset the platform accepts, looked up independently of the parser.
QJsonObject firstSuitable(const QByteArray &answer, int platform)
{
    // An answer that is not a JSON object, or that has no "assets" array, gives an empty array and
    // so an empty result.
    const QJsonArray assets =
        QJsonDocument::fromJson(answer).object().value(QLatin1String("assets")).toArray();
    for (const QJsonValue &value : assets) {
        const QJsonObject asset = value.toObject();
        const QString name = asset.value(QLatin1String("name")).toString();
        if (plainFileName(name) && suits(name, platform))
            return asset;
    }
    return QJsonObject();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer(reinterpret_cast<const char *>(data), qsizetype(size));
    int successes = 0;
    // Platforms 0 to 2 have suffix rules in suits; 3 is a value that suits no asset.
    for (int platform = 0; platform < 4; ++platform) {
        ReleaseInfo info = sentinel();
        QString error;
        const bool ok = parseRelease(answer, static_cast<Platform>(platform), info, &error);
        if (!ok) {
            // A failure must leave the record as it was and give one of the known error texts.
            require(sameRecord(info, sentinel()), "failure wrote to the record");
            require(error.startsWith(QLatin1String("unreadable answer ("))
                        || error == QLatin1String("draft release")
                        || error == QLatin1String("pre-release")
                        || error.startsWith(QLatin1String("tag too long ("))
                        || error.startsWith(QLatin1String("unreadable version number: \"")),
                    "unknown failure text");
            continue;
        }
        ++successes;
        require(info.version.isValid(), "success with an invalid version");
        require(info.tag.size() <= g_tagLimit, "an absurd tag accepted");
        // Parsing the tag again must give the stored version, so the version cannot come from
        // another field.
        const Version again = parseVersion(info.tag);
        require(again.compare(info.version) == 0, "version does not come from the tag");
        // Every number as written, never one cut to fit.
        const QList<qint64> written = tagNumbers(info.tag);
        // Comparing against the tag's own digits catches a number that was wrapped or clamped. An
        // overlong number reads as -1, which a valid version is not expected to hold.
        require(written
                    == QList<qint64>{info.version.major, info.version.minor, info.version.patch},
                "a version number that is not the tag's");
        require(info.assetSha256.isEmpty() || lowerHex64(info.assetSha256), "malformed digest");

        // The chosen asset must be the first one in array order that passes the same name checks,
        // and its name is empty when none does.
        const QJsonObject expected = firstSuitable(answer, platform);
        const QString expectedName = expected.value(QLatin1String("name")).toString();
        require(info.assetName == expectedName, "not the first suitable asset");
        if (info.assetName.isEmpty()) {
            // Without a chosen asset, the download fields are empty and the size is 0.
            require(info.assetUrl.isEmpty() && info.assetSize == 0 && info.assetSha256.isEmpty(),
                    "asset fields without an asset");
            continue;
        }
        require(plainFileName(info.assetName), "asset name is not a plain file name");
        require(suits(info.assetName, platform), "asset does not suit the platform");
        require(info.assetUrl == expected.value(QLatin1String("browser_download_url")).toString(),
                "download address of another asset");
        const QString digest = expected.value(QLatin1String("digest")).toString();
        // Only "sha256:" followed by 64 hex digits counts, with the prefix matched exactly and the
        // digits in any case, lowered. For example, "sha256:" followed by 64 uppercase digits
        // yields them lowercased, while "SHA256:…" yields an empty digest.
        const QString digits = digest.mid(7).toLower();
        const bool wellFormed = digest.startsWith(QLatin1String("sha256:")) && lowerHex64(digits);
        require(info.assetSha256 == (wellFormed ? digits : QString()),
                "digest not taken from the chosen asset");
    }
    // Whether an answer is usable never depends on the platform.
    require(successes == 0 || successes == 4, "platform changed the verdict");
    return 0;
}
