// The checks of an installation that `--selftest` runs, each judging what it is given,
// so that every outcome can be tried without breaking the installation itself.
#pragma once

#include "core/Languages.h"
#include "device/MidiPorts.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <string>

class QIcon;
class QPixmap;

namespace kal::app {

// The exit status of a failed check; when several fail, the last one's code is the status.
enum SelfTestFailure {
    MidiMissing = 3,
    KeyboardSupport = 4,
    TranslationUnreadable = 5,
    TlsMissing = 6,
    ImagesMissing = 7,
    AudioMissing = 8,
    SoundBankFailure = 9,
};

inline constexpr char g_probePort[] = "Minilab3:Minilab3 MIDI 24:0";
inline constexpr char g_probeText[] = "Привет Réglages";

// The report's lines and the exit status: the code of the last check that failed, 0 if none.
class SelfTestReport
{
public:
    void add(const QString &line);
    void fail(int code, const QString &line);
    int status() const { return m_status; }
    const QString &text() const { return m_text; }

private:
    QString m_text;
    int m_status = 0;
};

// What the TLS library offers, as QSslSocket reports it.
struct TlsSupport {
    bool supported = false;
    QString activeBackend;
    QString libraryVersion;
    QStringList availableBackends;
};
TlsSupport tlsSupport();

void checkMidi(SelfTestReport &report, const QStringList &backends);
// `probe` is what identifyPort made of g_probePort.
void checkPortRecognition(SelfTestReport &report, const kal::device::PortIdentity &probe);
// `result` is what toOledAscii made of g_probeText.
void checkTransliteration(SelfTestReport &report, const std::string &result);
// Reads the catalogue resource of every language but English.
void checkTranslations(SelfTestReport &report, const QList<kal::core::Language> &languages);
void checkTls(SelfTestReport &report, const TlsSupport &tls);
void checkAudio(SelfTestReport &report, const QStringList &systems);
// Loads the bank at `path` (empty: none found among `candidates`) and renders a test note.
void checkSoundBank(SelfTestReport &report, const QString &path, const QStringList &candidates);
void checkImages(SelfTestReport &report, const QPixmap &splash, const QIcon &icon);
// The last line.
void finish(SelfTestReport &report);
// Qt's messages while the self-test runs: the report is its output, so Qt's remarks stay
// off the console, but a fatal one, after which Qt ends the process, goes to stderr.
void selfTestMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);
// Writes the report as UTF-8; false when the file cannot be written.
bool writeReport(const SelfTestReport &report, const QString &path);

} // namespace kal::app
