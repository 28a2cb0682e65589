// The updater's decisions on whatever the release service answers: the notes
// shown, the new file's place, the pages opened and what may be installed.
// The input is read as a release answer and, line by line, as raw values.
#include "update/UpdateRules.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

using kal::core::ReleaseInfo;

namespace {

// The running program's path; checkPath expects any new file to land in its folder,
// /opt/kalimbrosia.
const QString g_running = QStringLiteral("/opt/kalimbrosia/Kalimbrosia-0.0.2-x86_64.AppImage");

// Aborting makes the fuzzer record the input as a crash, with the broken rule printed first.
void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Trimmed notes within the limit must come back unchanged; longer ones are cut to the limit, or
// one less, and end in a newline and an ellipsis.
void checkNotes(const QString &notes)
{
    const QString shown = kal::update::offerNotes(notes);
    const QString trimmed = notes.trimmed();
    if (trimmed.size() <= kal::update::g_notesLimit) {
        require(shown == trimmed, "short notes changed");
        return;
    }
    require(shown.endsWith(QStringLiteral("\n\u2026")), "cut notes without the ellipsis");
    // Removes the newline and the ellipsis, leaving only the kept text.
    const QString kept = shown.chopped(2);
    require(kept.size() <= kal::update::g_notesLimit, "cut notes too long");
    // One character fewer is allowed so that the cut never ends between the two halves of a
    // surrogate pair.
    require(kept.size() >= kal::update::g_notesLimit - 1, "cut notes too short");
    require(trimmed.startsWith(kept), "cut notes are not the beginning");
    require(kept.isEmpty() || !kept.back().isHighSurrogate(), "half a character kept");
}

// An empty path means the name was refused; any name accepted must sit directly in the running
// file's folder, unchanged, with no path tricks, in the program's own naming pattern and within
// 255 UTF-8 bytes.
void checkPath(const QString &name)
{
    const QString path = kal::update::installerPath(g_running, name);
    if (path.isEmpty())
        return;
    const QFileInfo placed(path);
    require(placed.absolutePath() == QLatin1String("/opt/kalimbrosia"),
            "new file outside the folder");
    require(placed.fileName() == name, "new file under another name");
    require(QDir::cleanPath(path) == path, "new file path not plain");
    require(name.startsWith(QLatin1String("Kalimbrosia-"))
                && name.endsWith(QLatin1String("-x86_64.AppImage")),
            "another program's name beside the running one");
    require(name.toUtf8().size() <= 255, "a name no folder can hold");
}

// A page the updater would open must be http or https, and only https may count as secure.
void checkPage(const QString &address)
{
    const QUrl page = kal::update::webPage(address);
    if (page.isValid())
        require(page.scheme() == QLatin1String("https") || page.scheme() == QLatin1String("http"),
                "a page that is no web page");
    if (kal::update::isSecure(QUrl(address)))
        require(QUrl(address).scheme() == QLatin1String("https"), "insecure address accepted");
}

void checkTag(const QString &tag)
{
    const QString shown = kal::update::shownTag(tag, kal::core::parseVersion(tag));
    // An empty or unchanged result means the tag was not cut, which is allowed only within the
    // limit or when nothing is shown.
    if (shown.isEmpty() || shown == tag) {
        require(tag.size() <= kal::update::g_shownTagLimit || shown.isEmpty(),
                "long tag shown whole");
        return;
    }
    require(shown.endsWith(QChar(0x2026)), "cut tag without the ellipsis");
    // The cut tag ends in a single ellipsis character, unlike the notes.
    const QString kept = shown.chopped(1);
    require(kept.size() <= kal::update::g_shownTagLimit, "tag shown too long");
    require(kept.size() >= kal::update::g_shownTagLimit - 1, "tag cut too short");
    require(tag.startsWith(kept), "shown tag is not the tag's beginning");
    require(!kept.back().isHighSurrogate(), "half a character shown");
}

void checkRelease(const ReleaseInfo &info)
{
    checkNotes(info.notes);
    checkPath(info.assetName);
    checkPage(info.pageUrl);
    checkPage(info.assetUrl);
    // An installer counts as verifiable only over https, with a 64-character digest and a size
    // above zero and within the limit.
    if (kal::update::hasVerifiableInstaller(info)) {
        require(QUrl(info.assetUrl).scheme() == QLatin1String("https"),
                "installer over plain http");
        require(info.assetSha256.size() == 64, "installer without a digest");
        require(info.assetSize > 0 && info.assetSize <= kal::update::g_installerSizeLimit,
                "installer without a sane size");
    }
    checkTag(info.tag);
    // Even a zero or negative size must give -1 or a percentage from 0 to 100.
    const int percent = kal::update::progressPercent(info.assetSize / 2, -1, info.assetSize);
    require(percent == -1 || (percent >= 0 && percent <= 100), "progress out of range");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    ReleaseInfo info;
    if (kal::core::parseRelease(input, kal::core::Platform::Linux, info))
        checkRelease(info);

    // Each line keeps any trailing '\r', so names and addresses ending in one are tried as well.
    const QList<QByteArray> lines = input.split('\n');
    for (const QByteArray &line : lines) {
        const QString text = QString::fromUtf8(line);
        checkPath(text);
        checkPage(text);
    }
    checkNotes(QString::fromUtf8(input));
    checkTag(QString::fromUtf8(input.left(200)));
    return 0;
}
