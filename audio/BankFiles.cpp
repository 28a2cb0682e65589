/*
 * Stores the chosen bank and the recent ones in QSettings, and makes a synthesizer for a bank,
 * loading it sound by sound only when the padding check in bankTails allows.
 */
#include "audio/BankFiles.h"

#include "audio/BankCheck.h"
#include "audio/Synth.h"

#include <QFile>
#include <QSettings>

namespace kal::audio {

namespace {

const QString g_chosenKey = QStringLiteral("sound/bankFile");
const QString g_recentKey = QStringLiteral("sound/recentBanks");

} // namespace

QString chosenBank()
{
    return QSettings().value(g_chosenKey).toString();
}

QStringList recentBanks(const QSettings &settings)
{
    // An empty path adds nothing, so this only trims and de-duplicates the stored list.
    return withRecent(settings.value(g_recentKey).toStringList(), QString());
}

void keepChosenBank(QSettings &settings, const QString &path)
{
    settings.setValue(g_chosenKey, path);
    settings.setValue(g_recentKey, withRecent(settings.value(g_recentKey).toStringList(), path));
}

QStringList withRecent(const QStringList &recent, const QString &path)
{
    QStringList list;
    if (!path.isEmpty())
        list << path;
    // Path C with recent A, C, B gives C, A, B: empties and repeats are skipped until RecentBanks
    // are listed.
    for (const QString &entry : recent) {
        if (list.size() >= RecentBanks)
            break;
        if (!entry.isEmpty() && !list.contains(entry))
            list << entry;
    }
    return list;
}

std::unique_ptr<Synth> makeSynth(const QString &path, unsigned rate, std::string &error)
{
    const std::string file = QFile::encodeName(path).toStdString();
    // Sound by sound only where no sample lacks its padding: the library would play what
    // follows a sample's end.
    auto synth = std::make_unique<Synth>(double(rate), loadsSoundBySound(bankTails(file)));
    if (!synth->load(file, error))
        return nullptr;
    return synth;
}

} // namespace kal::audio
