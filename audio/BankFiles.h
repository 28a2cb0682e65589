// The sound bank the player chose, the banks opened last, and a synthesizer made for a bank.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QSettings;

namespace kal::audio {

class Synth;

inline constexpr int RecentBanks = 6;

// The bank chosen last (File, Open sound bank), or empty; what the settings keep.
QString chosenBank();
QStringList recentBanks(const QSettings &settings);
// Keeps `path` as the chosen bank, the first of the recent ones.
void keepChosenBank(QSettings &settings, const QString &path);
// `recent` with `path` first, each bank once, at most RecentBanks of them.
QStringList withRecent(const QStringList &recent, const QString &path);

// A synthesizer at `rate` with the bank at `path` loaded, sound by sound when the bank allows;
// null, with the library's reason in `error`, when the file is not a bank it can play.
std::unique_ptr<Synth> makeSynth(const QString &path, unsigned rate, std::string &error);

} // namespace kal::audio
