/*
 * Checks the update parser against hand-built release answers. parseVersion turns tag text into a
 * three-part Version, and parseRelease reads a JSON release object into a ReleaseInfo for one
 * Platform. Helpers in the anonymous namespace build the JSON, with releaseWith wrapping entries
 * made by asset(), and a sentinel record. Failure rows use the sentinel to prove parseRelease left
 * its output untouched, and success rows prove every field was replaced. Data functions list cases
 * as rows, and the matching slot fetches one row at a time; expected texts that come from Qt's
 * JSON parser are rebuilt with jsonError rather than written out.
 */
#include "core/UpdateInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using kal::core::parseRelease;
using kal::core::parseVersion;
using kal::core::Platform;
using kal::core::ReleaseInfo;
using kal::core::Version;

// Lets Platform be a QTest data column, as addColumn<Platform> and QFETCH in the asset choice test
// need.
Q_DECLARE_METATYPE(kal::core::Platform)

namespace {

// Sixty-four lower-case hex digits, the length of a SHA-256 digest written in hex, so the digest
// rows can cut or pad it by one character.
const QString g_digest = QStringLiteral(
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");

// A valid release answer around the given assets.
QByteArray releaseWith(const QJsonArray &assets)
{
    // Draft and pre-release are false and the tag parses, so the assets alone decide what a test
    // sees.
    QJsonObject release{
        {"tag_name", "v1.4.0"}, {"body", "Notes"},     {"html_url", "https://example.org/r/1.4.0"},
        {"draft", false},       {"prerelease", false}, {"assets", assets},
    };
    return QJsonDocument(release).toJson();
}

// Size is a double because JSON numbers are; the digest key is written only for a non-null string,
// so the default QString() leaves it out while an empty string would still be stored.
QJsonObject asset(const QString &name, double size = 10, const QString &digest = QString())
{
    QJsonObject object{
        {"name", name},
        {"browser_download_url", "https://example.org/d/" + name},
        {"size", size},
    };
    if (!digest.isNull())
        object.insert("digest", digest);
    return object;
}

// A record no successful parse would produce, to see whether a failure wrote to it.
ReleaseInfo sentinel()
{
    ReleaseInfo info;
    // Every field gets a value a default ReleaseInfo lacks, so comparing with a fresh sentinel()
    // reveals any field a failed parse overwrote.
    info.version = {9, 8, 7};
    info.tag = info.notes = info.pageUrl = info.assetName = info.assetUrl = "old";
    info.assetSize = 42;
    info.assetSha256 = "old";
    return info;
}

bool sameRecord(const ReleaseInfo &a, const ReleaseInfo &b)
{
    // The version is checked both by compare() and by isValid(), then each string field and the
    // size, so records match only field by field.
    return a.version.compare(b.version) == 0 && a.version.isValid() == b.version.isValid()
           && a.tag == b.tag && a.notes == b.notes && a.pageUrl == b.pageUrl
           && a.assetName == b.assetName && a.assetUrl == b.assetUrl && a.assetSize == b.assetSize
           && a.assetSha256 == b.assetSha256;
}

QString jsonError(const QByteArray &text)
{
    // Parses with Qt itself and returns its message, so expected error texts follow the wording of
    // the Qt in use.
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    return error.errorString();
}

} // namespace

class TestUpdateInfo : public QObject
{
    Q_OBJECT

private slots:
    void parseVersionText_data();
    void parseVersionText();
    void defaultVersionIsInvalid();
    void compareVersions_data();
    void compareVersions();
    void versionToString();

    void releaseFailures_data();
    void releaseFailures();
    void failureWithoutErrorText();
    void releaseFields();
    void successReplacesEveryField();
    void assetChoice_data();
    void assetChoice();
    void assetSize_data();
    void assetSize();
    void assetDigest_data();
    void assetDigest();
};

void TestUpdateInfo::parseVersionText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("patch");

    // Accepted forms are an optional v or V, three dot-separated ASCII decimal fields, leading
    // blanks, and any tail that starts with a dash, plus or blank; 1.2.3- still gives 1.2.3.
    QTest::newRow("v prefix") << "v1.4.0" << true << 1 << 4 << 0;
    QTest::newRow("V prefix") << "V3.0.12" << true << 3 << 0 << 12;
    QTest::newRow("plain") << "0.0.2" << true << 0 << 0 << 2;
    QTest::newRow("pre-release") << "2.0.1-beta" << true << 2 << 0 << 1;
    QTest::newRow("leading blanks") << "  \t2.0.1-beta" << true << 2 << 0 << 1;
    QTest::newRow("build suffix") << "1.2.3+build7" << true << 1 << 2 << 3;
    QTest::newRow("space suffix") << "1.2.3 (stable)" << true << 1 << 2 << 3;
    QTest::newRow("bare dash") << "1.2.3-" << true << 1 << 2 << 3;
    QTest::newRow("leading zeros") << "v01.02.03" << true << 1 << 2 << 3;
    // 2147483647 is the largest int and is kept whole.
    QTest::newRow("largest int") << "2147483647.0.1" << true << 2147483647 << 0 << 1;
    // A number that does not fit is no number: never read as 0 or cut.
    QTest::newRow("major too large for an int") << "99999999999.1.2" << false << -1 << 0 << 0;
    QTest::newRow("patch one past the largest int") << "0.0.2147483648" << false << -1 << 0 << 0;
    // Thirteen digits are accepted because their value is 1, so the limit is on the number, not on
    // the digit count.
    QTest::newRow("many leading zeros") << "v0000000000001.0.0" << true << 1 << 0 << 0;
    // Invalid rows expect major -1 with minor and patch 0, the fields of a default Version, so a
    // failed parse must return exactly that.
    QTest::newRow("two parts") << "1.2" << false << -1 << 0 << 0;
    QTest::newRow("four parts") << "1.2.3.4" << false << -1 << 0 << 0;
    QTest::newRow("empty") << "" << false << -1 << 0 << 0;
    QTest::newRow("word prefix") << "release-5" << false << -1 << 0 << 0;
    // The v must be followed directly by a digit; letters or a dot glued to the third field make
    // the text invalid, and a leading minus is no sign.
    QTest::newRow("blank after v") << "v 1.2.3" << false << -1 << 0 << 0;
    QTest::newRow("letters after") << "1.2.3beta" << false << -1 << 0 << 0;
    QTest::newRow("trailing dot") << "1.2.3." << false << -1 << 0 << 0;
    QTest::newRow("negative") << "-1.2.3" << false << -1 << 0 << 0;
    // Digits outside ASCII are refused even though Unicode counts them as decimal digits.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("١.٢.٣") << false << -1 << 0 << 0;
}

void TestUpdateInfo::parseVersionText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, patch);

    // All three fields are compared even on invalid rows, which pins a failed result to -1.0.0.
    const Version version = parseVersion(text);
    QCOMPARE(version.isValid(), valid);
    QCOMPARE(version.major, major);
    QCOMPARE(version.minor, minor);
    QCOMPARE(version.patch, patch);
}

void TestUpdateInfo::defaultVersionIsInvalid()
{
    const Version version;
    QVERIFY(!version.isValid());
    // A default Version holds major -1, which isValid() rejects and toString() prints as is; 0.0.0
    // stays valid, so zero is no marker of absence.
    QCOMPARE(version.toString(), QStringLiteral("-1.0.0"));
    QVERIFY((Version{0, 0, 0}).isValid());
}

void TestUpdateInfo::compareVersions_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("expected");

    // Fields compare as numbers, not text: minor 10 beats minor 9 although "1.10" sorts before
    // "1.9" as a string.
    QTest::newRow("numeric minor") << "1.10.0"
                                   << "1.9.9" << 1;
    // Tails after the third field take no part, so v1.2.3 equals 1.2.3-rc1.
    QTest::newRow("equal") << "v1.2.3"
                           << "1.2.3-rc1" << 0;
    QTest::newRow("patch lower") << "1.2.3"
                                 << "1.2.4" << -1;
    QTest::newRow("major decides") << "2.0.0"
                                   << "1.99.99" << 1;
    QTest::newRow("minor before patch") << "1.1.9"
                                        << "1.2.0" << -1;
    // Patch 10 is above patch 2 even though its first digit is lower.
    QTest::newRow("running version") << "0.0.2"
                                     << "0.0.10" << -1;
}

void TestUpdateInfo::compareVersions()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, expected);

    const Version a = parseVersion(left);
    const Version b = parseVersion(right);
    // Both texts must parse first, so each row tests ordering and not the handling of invalid
    // input.
    QVERIFY(a.isValid() && b.isValid());
    QCOMPARE(a.compare(b), expected);
    // Swapping the sides must flip the sign, and 0 must stay 0.
    QCOMPARE(b.compare(a), -expected);
}

void TestUpdateInfo::versionToString()
{
    // toString() prints plain decimal fields and drops leading zeros, the v and any tail, so
    // 10.0.200-beta gives 10.0.200.
    QCOMPARE(parseVersion("v01.02.03").toString(), QStringLiteral("1.2.3"));
    QCOMPARE(parseVersion("10.0.200-beta").toString(), QStringLiteral("10.0.200"));
}

// Each row gives an answer parseRelease must refuse, with the exact message. The last row's tag is
// "v1.0.0-" plus 122 x's, 129 characters; it would parse as 1.0.0, yet its length alone refuses
// it.
void TestUpdateInfo::releaseFailures_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("error");

    // Valid JSON that is not an object still counts as unreadable; the bracketed text is then that
    // of a default QJsonParseError.
    QTest::newRow("array") << QByteArray("[{\"tag_name\": \"v1.0.0\"}]")
                           << "unreadable answer (" + QJsonParseError().errorString() + ")";
    // The first 40 bytes of a valid answer, which cut the object off mid-way.
    const QByteArray truncated = releaseWith({asset("Kalimbrosia-1.0.0-x86_64.AppImage")}).left(40);
    QTest::newRow("truncated") << truncated << "unreadable answer (" + jsonError(truncated) + ")";
    QTest::newRow("empty") << QByteArray() << "unreadable answer (" + jsonError(QByteArray()) + ")";
    QTest::newRow("string") << QByteArray("\"v1.0.0\"")
                            << "unreadable answer (" + jsonError("\"v1.0.0\"") + ")";
    // A draft or a pre-release is refused even with a matching asset present.
    QTest::newRow("draft") << QByteArray(R"({"draft": true, "tag_name": "v1.0.0",
        "assets": [{"name": "Kalimbrosia-1.0.0-x86_64.AppImage"}]})")
                           << "draft release";
    QTest::newRow("pre-release") << QByteArray(R"({"prerelease": true, "tag_name": "v1.0.1",
        "assets": [{"name": "Kalimbrosia-1.0.1-x86_64.AppImage"}]})")
                                 << "pre-release";
    // The unreadable tag is quoted in the message; a missing or non-string tag is quoted as empty.
    QTest::newRow("word tag") << QByteArray(R"({"tag_name": "release-5"})")
                              << "unreadable version number: \"release-5\"";
    QTest::newRow("missing tag") << QByteArray("{}") << "unreadable version number: \"\"";
    QTest::newRow("numeric tag") << QByteArray(R"({"tag_name": 1.2})")
                                 << "unreadable version number: \"\"";
    // A tag is shown and stored: an absurd one is refused before either.
    QTest::newRow("tag over the limit")
        << QJsonDocument(QJsonObject{{"tag_name", "v1.0.0-" + QString(122, 'x')}}).toJson()
        << "tag too long (129 characters)";
}

void TestUpdateInfo::releaseFailures()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, error);

    // The record starts as the sentinel and the message as "unchanged", so the checks below show
    // the message was written and the record was not.
    ReleaseInfo info = sentinel();
    QString message = "unchanged";
    QVERIFY(!parseRelease(answer, Platform::Linux, info, &message));
    QCOMPARE(message, error);
    QVERIFY(sameRecord(info, sentinel()));
}

void TestUpdateInfo::failureWithoutErrorText()
{
    ReleaseInfo info = sentinel();
    // The error argument is left out here; the call must still fail and leave the record as it
    // was.
    QVERIFY(!parseRelease("{\"draft\": true}", Platform::Linux, info));
    QVERIFY(sameRecord(info, sentinel()));
}

void TestUpdateInfo::releaseFields()
{
    const QByteArray answer = R"({
        "tag_name": "v2.1.0-rc1",
        "body": "Line one\nLine two",
        "html_url": "https://example.org/releases/v2.1.0",
        "draft": "true",
        "assets": [
            {"name": "Kalimbrosia-Setup-2.1.0.exe", "size": 5,
             "browser_download_url": "https://example.org/d/setup.exe"},
            {"name": "Kalimbrosia-2.1.0-x86_64.AppImage", "size": 123456789,
             "browser_download_url": "https://example.org/d/app",
             "digest": "sha256:)"
                              + g_digest.toUtf8() + R"("}
        ]})";
    ReleaseInfo info;
    QString error;
    // "draft" as a string is not true: only a JSON true marks a draft.
    QVERIFY2(parseRelease(answer, Platform::Linux, info, &error), qPrintable(error));
    // The version drops the -rc1 tail, while tag keeps the text verbatim.
    QCOMPARE(info.version.toString(), QStringLiteral("2.1.0"));
    QCOMPARE(info.tag, QStringLiteral("v2.1.0-rc1"));
    QCOMPARE(info.notes, QStringLiteral("Line one\nLine two"));
    QCOMPARE(info.pageUrl, QStringLiteral("https://example.org/releases/v2.1.0"));
    // The .exe listed first is passed over on Linux. URL, size and digest all come from the
    // AppImage entry, with the sha256: prefix removed from the digest.
    QCOMPARE(info.assetName, QStringLiteral("Kalimbrosia-2.1.0-x86_64.AppImage"));
    QCOMPARE(info.assetUrl, QStringLiteral("https://example.org/d/app"));
    QCOMPARE(info.assetSize, qint64(123456789));
    QCOMPARE(info.assetSha256, g_digest);
}

void TestUpdateInfo::successReplacesEveryField()
{
    ReleaseInfo info = sentinel();
    QVERIFY(
        parseRelease(R"({"tag_name": "1.0.0", "body": 7, "assets": {}})", Platform::Linux, info));
    // The expected record is a default ReleaseInfo with only version and tag set, so every
    // sentinel value, size 42 included, must be cleared rather than kept.
    QVERIFY(sameRecord(info, [] {
        ReleaseInfo expected;
        expected.version = {1, 0, 0};
        expected.tag = "1.0.0";
        return expected;
    }()));
}

// Each row lists assets for one platform and the name to be chosen, empty when none qualifies; no
// row makes parseRelease fail, since a missing asset is not an error.
void TestUpdateInfo::assetChoice_data()
{
    QTest::addColumn<Platform>("platform");
    QTest::addColumn<QJsonArray>("assets");
    QTest::addColumn<QString>("chosen");

    const QString appImage = "Kalimbrosia-1.4.0-x86_64.AppImage";
    // On Linux both the program's name at the start and the -x86_64.AppImage ending must match in
    // exact case.
    QTest::newRow("linux exact suffix")
        << Platform::Linux << QJsonArray{asset(appImage)} << appImage;
    QTest::newRow("linux suffix case matters")
        << Platform::Linux << QJsonArray{asset("Kalimbrosia-1.4.0-x86_64.appimage")} << "";
    QTest::newRow("linux skips other kinds")
        << Platform::Linux
        << QJsonArray{asset("Kalimbrosia-Setup-1.4.0.exe"), asset("x-macos-universal.dmg"),
                      asset(appImage)}
        << appImage;
    // On Windows and macOS case is ignored, both for the ending and for the leading part of the
    // name.
    QTest::newRow("windows any case")
        << Platform::Windows << QJsonArray{asset("kalimbrosia-setup-1.4.0.EXE")}
        << "kalimbrosia-setup-1.4.0.EXE";
    // A Windows name qualifies only with both the program's name and Setup in it, so neither entry
    // here is taken.
    QTest::newRow("windows needs prefix")
        << Platform::Windows << QJsonArray{asset("Setup-1.4.0.exe"), asset("Kalimbrosia-1.4.0.exe")}
        << "";
    QTest::newRow("macos any case")
        << Platform::MacOS << QJsonArray{asset("Kalimbrosia-1.4.0-MacOS-Universal.DMG")}
        << "Kalimbrosia-1.4.0-MacOS-Universal.DMG";
    // Entries are read in array order, and the first that qualifies wins.
    QTest::newRow("first match wins") << Platform::Linux
                                      << QJsonArray{asset("Kalimbrosia-a-x86_64.AppImage"),
                                                    asset("Kalimbrosia-b-x86_64.AppImage")}
                                      << "Kalimbrosia-a-x86_64.AppImage";
    // It is written beside the running AppImage: another program's name would replace that program.
    QTest::newRow("linux needs the program's name")
        << Platform::Linux
        << QJsonArray{asset("OtherTool-x86_64.AppImage"),
                      asset("kalimbrosia-1.4.0-x86_64.AppImage")}
        << "";
    // A Platform value outside the enum matches no asset, yet the release still parses.
    QTest::newRow("unknown platform")
        << static_cast<Platform>(7) << QJsonArray{asset(appImage)} << "";
    QTest::newRow("no assets") << Platform::Linux << QJsonArray{} << "";
    // Entries that are not objects, and objects whose name is not a string, are skipped without
    // ending the search.
    QTest::newRow("non-object entries")
        << Platform::Linux << QJsonArray{appImage, 3, QJsonArray{}, asset(appImage)} << appImage;
    QTest::newRow("name of wrong type")
        << Platform::Linux << QJsonArray{QJsonObject{{"name", 1}}, asset(appImage)} << appImage;

    // The chosen file is written next to the program: names that lead elsewhere never match.
    QTest::newRow("parent path skipped")
        << Platform::Linux << QJsonArray{asset("../" + appImage), asset(appImage)} << appImage;
    // Any slash, backslash or NUL in a name rules it out even when the rest would match, and the
    // next entry is tried.
    QTest::newRow("slash skipped") << Platform::Linux << QJsonArray{asset("dir/" + appImage)} << "";
    QTest::newRow("backslash skipped")
        << Platform::Windows
        << QJsonArray{asset("Kalimbrosia-Setup-..\\..\\x.exe"), asset("Kalimbrosia-Setup-2.exe")}
        << "Kalimbrosia-Setup-2.exe";
    // Only the NUL rules this name out, since both its start and its ending match.
    QTest::newRow("NUL skipped") << Platform::Linux
                                 << QJsonArray{asset(appImage + QChar(0) + "-x86_64.AppImage"),
                                               asset(appImage)}
                                 << appImage;
    QTest::newRow("leading slash skipped")
        << Platform::MacOS << QJsonArray{asset("/tmp/k-macos-universal.dmg")} << "";
}

void TestUpdateInfo::assetChoice()
{
    QFETCH(Platform, platform);
    QFETCH(QJsonArray, assets);
    QFETCH(QString, chosen);

    ReleaseInfo info;
    QString error;
    // Every row must parse; only the asset choice is compared.
    QVERIFY2(parseRelease(releaseWith(assets), platform, info, &error), qPrintable(error));
    QCOMPARE(info.assetName, chosen);
    // With no choice the URL stays empty and the size stays 0, even though every listed asset
    // carries size 10.
    if (chosen.isEmpty()) {
        QVERIFY(info.assetUrl.isEmpty());
        QCOMPARE(info.assetSize, qint64(0));
    } else {
        QCOMPARE(info.assetUrl, "https://example.org/d/" + chosen);
    }
}

void TestUpdateInfo::assetSize_data()
{
    QTest::addColumn<QJsonValue>("size");
    QTest::addColumn<qint64>("expected");

    // Sizes are read as JSON numbers and truncated toward zero, so 1.9e9 becomes 1900000000 and
    // 12.7 becomes 12; 5e9 shows values are kept in 64 bits.
    QTest::newRow("exponent") << QJsonValue(1.9e9) << qint64(1900000000);
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << qint64(0);
    QTest::newRow("fraction truncated") << QJsonValue(12.7) << qint64(12);
    QTest::newRow("beyond 32 bits") << QJsonValue(5e9) << qint64(5000000000);
    // A numeric string, null, or a number beyond the qint64 range such as 1e300 gives 0 rather
    // than a converted or clamped value.
    QTest::newRow("text") << QJsonValue("123") << qint64(0);
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(0);
    QTest::newRow("beyond 64 bits") << QJsonValue(1e300) << qint64(0);
}

void TestUpdateInfo::assetSize()
{
    QFETCH(QJsonValue, size);
    QFETCH(qint64, expected);

    QJsonObject file = asset("Kalimbrosia-k-x86_64.AppImage");
    // The helper's default size of 10 is removed first, so the missing row really has no size key.
    file.remove("size");
    if (!size.isUndefined())
        file.insert("size", size);
    ReleaseInfo info;
    QVERIFY(parseRelease(releaseWith({file}), Platform::Linux, info));
    QCOMPARE(info.assetSize, expected);
}

void TestUpdateInfo::assetDigest_data()
{
    QTest::addColumn<QJsonValue>("digest");
    QTest::addColumn<QString>("expected");

    // Only a lower-case sha256: prefix followed by exactly 64 hex digits is taken. Upper-case
    // digits are stored lower-case, and anything else leaves the digest empty without failing the
    // parse.
    QTest::newRow("lower-case") << QJsonValue("sha256:" + g_digest) << g_digest;
    QTest::newRow("upper-case digits stored lower")
        << QJsonValue("sha256:" + g_digest.toUpper()) << g_digest;
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
    QTest::newRow("wrong type") << QJsonValue(12) << "";
    QTest::newRow("other algorithm") << QJsonValue("sha512:" + g_digest) << "";
    QTest::newRow("upper-case prefix") << QJsonValue("SHA256:" + g_digest) << "";
    QTest::newRow("no prefix") << QJsonValue(g_digest) << "";
    QTest::newRow("63 digits") << QJsonValue("sha256:" + g_digest.left(63)) << "";
    QTest::newRow("65 digits") << QJsonValue("sha256:" + g_digest + "0") << "";
    QTest::newRow("not hex") << QJsonValue("sha256:" + g_digest.left(63) + "g") << "";
    QTest::newRow("blank inside") << QJsonValue("sha256: " + g_digest.left(63)) << "";
}

void TestUpdateInfo::assetDigest()
{
    QFETCH(QJsonValue, digest);
    QFETCH(QString, expected);

    QJsonObject file = asset("Kalimbrosia-k-x86_64.AppImage");
    if (!digest.isUndefined())
        file.insert("digest", digest);
    // The digest of a file that is not chosen must never be taken.
    const QJsonArray assets{asset("k.tar.gz", 1, "sha256:" + QString(64, 'e')), file};
    ReleaseInfo info;
    QVERIFY(parseRelease(releaseWith(assets), Platform::Linux, info));
    // Confirms the AppImage was chosen and not the earlier archive with its all-e digest, so the
    // digest compared below can only be the AppImage's.
    QCOMPARE(info.assetName, QStringLiteral("Kalimbrosia-k-x86_64.AppImage"));
    QCOMPARE(info.assetSha256, expected);
}

// Runs the tests under a QCoreApplication without a GUI; the .moc include supplies the meta-object
// code for the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TestUpdateInfo)
#include "tst_updateinfo.moc"
