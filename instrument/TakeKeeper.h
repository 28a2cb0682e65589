// Without a screen nobody chooses Save: each take that ends is written as a MIDI file into the
// user's music folder, under the date and time it began, never over another file.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace kal::instrument {

class Instrument;

class TakeKeeper : public QObject
{
    Q_OBJECT

public:
    // Settings key: false keeps takes in memory only, as with a window.
    static constexpr char SettingKey[] = "recording/keepTakes";

    TakeKeeper(Instrument *instrument, const QString &folder, QObject *parent = nullptr);

    // <music folder>/Kalimbrosia, the music folder being XDG_MUSIC_DIR (home when none).
    static QString defaultFolder();
    static bool enabled();

    // Writes the take still under way, if any: the program is ending.
    void finish();

signals:
    void saved(const QString &path);
    void failed(const QString &reason);

private:
    void keep();

    Instrument *m_instrument;
    QString m_folder;
};

// Writes `bytes` as "<stem>.mid" in `folder` (created when missing), or "<stem> (2).mid" and so
// on when that exists: whole or not at all, never replacing a file. The path written, or empty
// with the reason.
QString writeNewFile(const QString &folder, const QString &stem, const QByteArray &bytes,
                     QString *error);

} // namespace kal::instrument
