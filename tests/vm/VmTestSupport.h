// What the tests in the test machine share: the sound server on the loopback card
// and the levels that tell sound from silence there.
#pragma once

#include "LoopbackRecorder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kal::vmtest {

// Nothing plays: digital silence arrives as zeros, a note's tail stays above this long.
constexpr float g_silence = 0.001f;
// A note at velocity 100 through the default mix peaks far above this.
constexpr float g_heard = 0.02f;
// Waits for answers are long: the machine is emulated, shared and slow.
constexpr int g_patienceMs = 30000;

// Runs loop-pulse.sh (path in KAL_VM_PULSE_SCRIPT): "start", "stop" or "kill" the
// server kept in `dir`, started as user `uid` when given.
inline bool loopPulse(const QString &command, const QString &dir, const QString &uid = {})
{
    QStringList arguments{qEnvironmentVariable("KAL_VM_PULSE_SCRIPT"), command, dir};
    if (!uid.isEmpty())
        arguments << uid;
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral("sh"), arguments);
    return script.waitForFinished(g_patienceMs) && script.exitStatus() == QProcess::NormalExit
           && script.exitCode() == 0;
}

// The peak of the first loud tenth of a second within `ms` of recording. The way
// from a key to the loopback takes a while here, and the emulated loopback card hands its
// recording over in bursts up to a second apart, so a fixed window can end before the note.
inline float loudest(LoopbackRecorder &recorder, int ms = 3000)
{
    float peak = 0;
    for (int tries = 0; tries < ms / 100 && peak >= 0 && peak <= g_heard; ++tries) {
        QCoreApplication::processEvents();
        peak = recorder.peak(100);
    }
    return peak;
}

inline QByteArray pulseServer(const QString &dir)
{
    return "unix:" + dir.toUtf8() + "/native";
}

} // namespace kal::vmtest
