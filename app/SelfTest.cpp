/*
 * Checks that the parts a build needs are present and working, and collects the results in a
 * SelfTestReport. Most checks add one line on success, or call fail, which adds an error line and
 * sets the status code. checkTransliteration only ever adds a line when it fails. finish appends
 * the overall result from the status, and writeReport saves the text. selfTestMessage passes only
 * fatal Qt messages to stderr.
 */
#include "app/SelfTest.h"

#include "audio/Synth.h"
#include "core/TsTranslator.h"
#include "labsupport/labsupport.h"

#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QSslSocket>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace kal::app {

namespace {

const QString g_separator = QStringLiteral(", ");

// The probe counts as recognised only when the port has all three of these roles together, not
// just some of them.
constexpr int g_allRoles = CS_ROLE_MIDI | CS_ROLE_INPUT | CS_ROLE_OUTPUT;
// 4800 frames at 48000 Hz is one tenth of a second of sound for the test note.
constexpr double g_sampleRate = 48000;
constexpr unsigned g_frames = 4800;
// A peak below this, such as 0.0005, is counted as silence.
constexpr float g_silence = 0.001f;
constexpr int g_iconProbeSize = 48;

} // namespace

void SelfTestReport::add(const QString &line)
{
    // Every line ends with a newline, so the report is complete text line by line.
    m_text += line;
    m_text += QLatin1Char('\n');
}

void SelfTestReport::fail(int code, const QString &line)
{
    add(line);
    // A later failure replaces an earlier code, so the status holds the last failing check.
    m_status = code;
}

TlsSupport tlsSupport()
{
    TlsSupport tls;
    tls.supported = QSslSocket::supportsSsl();
    tls.activeBackend = QSslSocket::activeBackend();
    tls.libraryVersion = QSslSocket::sslLibraryVersionString();
    tls.availableBackends = QSslSocket::availableBackends();
    return tls;
}

void checkMidi(SelfTestReport &report, const QStringList &backends)
{
    // A single backend whose name contains "dummy" counts as no MIDI system, the same as an empty
    // list.
    const bool onlyDummy = backends.size() == 1
                           && backends.first().contains(QLatin1String("dummy"),
                                                        Qt::CaseInsensitive);
    if (backends.isEmpty() || onlyDummy) {
        report.fail(MidiMissing, QStringLiteral("ERROR: no MIDI system compiled in (%1)")
                                     .arg(backends.join(g_separator)));
        return;
    }
    report.add(QStringLiteral("MIDI: %1").arg(backends.join(g_separator)));
}

void checkPortRecognition(SelfTestReport &report, const kal::device::PortIdentity &probe)
{
    if (probe.model && probe.roles == g_allRoles)
        report.add(
            QStringLiteral("labsupport: %1 recognised").arg(QString::fromUtf8(probe.model->name)));
    else
        report.fail(KeyboardSupport,
                    QStringLiteral("ERROR: labsupport does not recognise the MiniLab 3"));
}

void checkTransliteration(SelfTestReport &report, const std::string &result)
{
    // The comparison is exact, so any difference in spacing or letter case fails.
    if (result != "Privet Reglages")
        report.fail(KeyboardSupport, QStringLiteral("ERROR: display transliteration"));
}

void checkTranslations(SelfTestReport &report, const QList<kal::core::Language> &languages)
{
    QStringList good;
    for (const kal::core::Language &language : languages) {
        const QString path = kal::core::translationResource(language.code);
        // A language with no translation resource is skipped: it is neither listed as good nor
        // counted as a failure.
        if (path.isEmpty())
            continue;
        kal::core::TsTranslator catalogue;
        QString error;
        // A catalogue that loads but holds no entries also fails; the reason shown in brackets may
        // then be empty.
        if (catalogue.loadTs(path, &error) && catalogue.count() > 0) {
            good << QStringLiteral("%1 %2").arg(language.code).arg(catalogue.count());
        } else {
            report.fail(
                TranslationUnreadable,
                QStringLiteral("ERROR: translation %1 unreadable (%2)").arg(language.code, error));
        }
    }
    // The summary line is added even when no catalogue was good, in which case it lists nothing
    // after the colon.
    report.add(QStringLiteral("Translations: %1").arg(good.join(g_separator)));
}

void checkTls(SelfTestReport &report, const TlsSupport &tls)
{
    if (tls.supported) {
        report.add(
            QStringLiteral("TLS (https): OK (%1, %2)").arg(tls.activeBackend, tls.libraryVersion));
        return;
    }
    report.fail(
        TlsMissing,
        QStringLiteral("ERROR: TLS (https) unavailable: Qt tls plugin missing (available: %1)")
            .arg(tls.availableBackends.join(g_separator)));
}

void checkAudio(SelfTestReport &report, const QStringList &systems)
{
    if (systems.isEmpty())
        report.fail(AudioMissing, QStringLiteral("ERROR: no audio system compiled in"));
    else
        report.add(QStringLiteral("Audio: %1").arg(systems.join(g_separator)));
}

void checkSoundBank(SelfTestReport &report, const QString &path, const QStringList &candidates)
{
    if (path.isEmpty()) {
        report.fail(SoundBankFailure, QStringLiteral("ERROR: no sound bank (looked in: %1)")
                                          .arg(candidates.join(g_separator)));
        return;
    }
    // The synthesizer is local, so the loaded bank and the held note are released when the check
    // returns.
    kal::audio::Synth synth(g_sampleRate);
    std::string error;
    if (!synth.load(path.toLocal8Bit().toStdString(), error)) {
        report.fail(SoundBankFailure, QStringLiteral("ERROR: sound bank %1 unreadable: %2")
                                          .arg(path, QString::fromUtf8(error.c_str())));
        return;
    }
    // A bank that loaded has sounds or drum kits; the note is never released, the
    // synthesizer goes with it.
    if (!synth.sounds().empty()) {
        // Middle C (60) at velocity 100 on channel 0; drum kits are tried on channel 9 with note
        // 36 only when the bank has no sounds.
        synth.select(0, synth.sounds().front());
        synth.noteOn(0, 60, 100);
    } else if (!synth.drumKits().empty()) {
        synth.select(9, synth.drumKits().front());
        synth.noteOn(9, 36, 100);
    }
    // Two floats per frame, 9600 in all, start at zero, so a bank that plays nothing leaves a peak
    // of 0.
    std::vector<float> samples(size_t(g_frames) * 2, 0.0f);
    synth.render(samples.data(), g_frames);
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    if (!(peak >= g_silence)) {
        report.fail(SoundBankFailure,
                    QStringLiteral("ERROR: the synthesizer renders silence (%1)").arg(path));
        return;
    }
    // The peak is written with three decimals, for example 0.213.
    report.add(QStringLiteral("Sounds: %1 (%2 sounds, %3 drum kits), test note peak %4")
                   .arg(path, QString::number(synth.sounds().size()),
                        QString::number(synth.drumKits().size()), QString::number(peak, 'f', 3)));
}

void checkImages(SelfTestReport &report, const QPixmap &splash, const QIcon &icon)
{
    // An icon named after a file is not null even when the file is missing: it must draw.
    if (!splash.isNull() && !icon.isNull() && !icon.pixmap(g_iconProbeSize).isNull())
        report.add(QStringLiteral("Images: OK"));
    else
        report.fail(ImagesMissing, QStringLiteral("ERROR: images (splash screen, icon) missing"));
}

void finish(SelfTestReport &report)
{
    // Status 0 means no check failed.
    if (report.status() == 0)
        report.add(QStringLiteral("RESULT: OK"));
    else
        report.add(QStringLiteral("RESULT: FAILED (code %1)").arg(report.status()));
}

void selfTestMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Only fatal messages are written; every other Qt message is dropped so the report output
    // stays readable.
    if (type != QtFatalMsg)
        return;
    const QByteArray line = message.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

bool writeReport(const SelfTestReport &report, const QString &path)
{
    QFile file(path);
    // Truncate replaces an older report, and Text turns line ends into the platform's own.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    const QByteArray bytes = report.text().toUtf8();
    // Success needs every byte written and the flush to succeed.
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace kal::app
