/*
 * Writes each take that ends to a new MIDI file. The constructor connects the instrument's
 * takeEnded to keep(), which takes the recording, names it for the wall-clock time of its first
 * event, and hands the encoded bytes to writeNewFile. That function writes a temporary file, syncs
 * it to disk, and hard-links it under the first free name; keep then emits saved or failed.
 */
#include "instrument/TakeKeeper.h"

#include "core/MidiFile.h"
#include "instrument/Instrument.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace kal::instrument {

namespace {

// More than anyone plays in one second.
constexpr int g_maxNameTries = 1000;

} // namespace

TakeKeeper::TakeKeeper(Instrument *instrument, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_instrument(instrument)
    , m_folder(folder)
{
    connect(instrument, &Instrument::takeEnded, this, &TakeKeeper::keep);
}

QString TakeKeeper::defaultFolder()
{
    QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (music.isEmpty())
        music = QDir::homePath();
    return QDir(music).filePath(QStringLiteral("Kalimbrosia"));
}

bool TakeKeeper::enabled()
{
    // With no stored setting, takes are kept.
    return QSettings().value(QLatin1String(SettingKey), true).toBool();
}

void TakeKeeper::finish()
{
    if (m_instrument->takeUnderWay())
        keep();
}

void TakeKeeper::keep()
{
    const std::vector<kal::core::PlayedEvent> events = m_instrument->recording(true);
    // An empty recording writes nothing and emits neither signal.
    if (events.empty())
        return;
    // Named for when the take began, on the wall clock.
    const qint64 agoMs = (kal::core::monotonicNs() - events.front().timeNs) / 1'000'000;
    const QDateTime began = QDateTime::currentDateTime().addMSecs(-agoMs);
    const QString stem =
        QStringLiteral("Kalimbrosia %1").arg(began.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")));
    QString error;
    const QString path = writeNewFile(
        m_folder, stem, kal::core::midiFile(events, m_instrument->fileTiming(events)), &error);
    if (path.isEmpty())
        emit failed(error);
    else
        emit saved(path);
}

QString writeNewFile(const QString &folder, const QString &stem, const QByteArray &bytes,
                     QString *error)
{
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("cannot create %1").arg(folder);
        return {};
    }
    // Written whole under a passing name, then given its own by a hard link, which fails rather
    // than replace a file that exists.
    QTemporaryFile part(dir.filePath(QStringLiteral(".kalimbrosia-XXXXXX.part")));
    // A short write, failed flush or failed fsync gives up with the temporary file's error. The
    // temporary name is removed when part leaves scope, while a hard link made below keeps the
    // data under its new name.
    if (!part.open() || part.write(bytes) != bytes.size() || !part.flush()
        || fsync(part.handle()) != 0) {
        *error = part.errorString();
        return {};
    }
    const QByteArray from = QFile::encodeName(part.fileName());
    for (int n = 1; n <= g_maxNameTries; ++n) {
        // The first try is "<stem>.mid", then "<stem> (2).mid", and so on up to "(1000)".
        const QString name = n == 1 ? QStringLiteral("%1.mid").arg(stem)
                                    : QStringLiteral("%1 (%2).mid").arg(stem).arg(n);
        const QString path = dir.filePath(name);
        if (::link(from.constData(), QFile::encodeName(path).constData()) == 0)
            return path;
        // Only a name that already exists moves on to the next number; any other link error stops
        // with the system's error text.
        if (errno != EEXIST) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
            return {};
        }
    }
    *error = QStringLiteral("too many files named %1").arg(stem);
    return {};
}

} // namespace kal::instrument
