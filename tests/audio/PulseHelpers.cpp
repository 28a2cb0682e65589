/*
 * Starts and stops private PulseAudio servers for tests and reads back what plays on the null
 * sink's monitor. PulseServer points the process's PulseAudio variables at a temporary folder
 * while it lives, and restores the previous values when it is destroyed. Its start and stop run an
 * external shell script on that folder. MonitorRecorder opens a record stream as soon as it is
 * built, so audio is buffered from then on; peak and record each read 10 ms chunks until at least
 * the requested time is covered.
 */
#include "PulseHelpers.h"

#include <QDir>
#include <QProcess>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kal::test {

namespace {

// Read granularity: both the fragment size asked of the server and the chunk read on each call
// come from this value.
constexpr int g_chunkMs = 10;

// Every variable the constructor overwrites; the destructor restores exactly these.
const char *const g_variables[] = {
    "HOME",         "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH",
    "PULSE_COOKIE", "PULSE_SERVER"};

// The script path comes from KAL_PULSE_SCRIPT or else the built-in default, and the script is run
// through sh. It succeeds only if it finishes within 30 s, exits normally and returns code 0. Its
// stderr goes to the test's own output.
bool runScript(const QStringList &arguments)
{
    const QString script = qEnvironmentVariable("KAL_PULSE_SCRIPT",
                                                QStringLiteral(KAL_PULSE_SCRIPT_DEFAULT));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("sh"), QStringList{script} + arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

} // namespace

PulseServer::PulseServer(const QString &parent)
    : m_dir(parent + QStringLiteral("/pulse-XXXXXX"))
{
    // The old values are saved before any are overwritten; qgetenv gives a null array for an unset
    // variable, and the destructor uses that to tell unset apart from set.
    for (const char *name : g_variables)
        m_saved[name] = qgetenv(name);
    const QByteArray d = QFile::encodeName(m_dir.path());
    qputenv("HOME", d + "/home");
    qputenv("XDG_CONFIG_HOME", d + "/home/.config");
    qputenv("XDG_RUNTIME_DIR", d + "/run");
    qputenv("PULSE_RUNTIME_PATH", d + "/run/pulse");
    qputenv("PULSE_STATE_PATH", d + "/state");
    qputenv("PULSE_COOKIE", d + "/cookie");
    // All paths lead inside the temporary folder, so before start() is called no server answers
    // there.
    qputenv("PULSE_SERVER", "unix:" + d + "/run/native");
}

PulseServer::~PulseServer()
{
    // Stops before the restore, while m_dir and the variables still name this server; a stop
    // without an earlier start still runs the script.
    stop();
    for (const auto &[name, value] : m_saved) {
        // A variable that was unset before is removed again rather than left as an empty string.
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
}

bool PulseServer::start(unsigned rate)
{
    // When the temporary folder could not be created, the script is never run.
    return m_dir.isValid()
           && runScript({QStringLiteral("start"), m_dir.path(), QString::number(rate)});
}

bool PulseServer::stop()
{
    return runScript({QStringLiteral("stop"), m_dir.path()});
}

MonitorRecorder::MonitorRecorder(unsigned rate)
    : m_rate(rate)
{
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, rate, 2};
    pa_buffer_attr attr{};
    // All ones leaves the buffer's upper bound to the server.
    attr.maxlength = uint32_t(-1);
    // Stereo float32 is 8 bytes per frame, so at 48000 this is 48 × 10 × 8 = 3840 bytes, one 10 ms
    // chunk.
    attr.fragsize = rate / 1000 * g_chunkMs * 8;
    int error = 0;
    // A null server name lets libpulse use PULSE_SERVER. On failure m_stream stays null, the error
    // code is dropped, and peak and record fail.
    m_stream = pa_simple_new(nullptr, "kalimbrosia-test", PA_STREAM_RECORD, "kal.monitor",
                             "monitor", &spec, nullptr, &attr, &error);
}

MonitorRecorder::~MonitorRecorder()
{
    if (m_stream)
        pa_simple_free(m_stream);
}

float MonitorRecorder::peak(int ms)
{
    if (!m_stream)
        return -1;
    // Interleaved stereo: at 48000 this is 480 frames, or 960 floats. Because rate/1000 is integer
    // division, 44100 gives 440 frames, just under 10 ms.
    std::vector<float> chunk(size_t(m_rate / 1000 * g_chunkMs) * 2);
    float result = 0;
    int error = 0;
    // Rounds up to whole chunks: ms = 200 reads 20 chunks, ms = 15 reads 2, and ms ≤ 0 reads none
    // and returns 0.
    for (int done = 0; done < ms; done += g_chunkMs) {
        if (pa_simple_read(m_stream, chunk.data(), chunk.size() * sizeof(float), &error) < 0)
            return -1;
        for (float x : chunk)
            result = std::max(result, std::fabs(x));
    }
    return result;
}

std::vector<float> MonitorRecorder::record(int ms)
{
    std::vector<float> mono;
    if (!m_stream)
        return mono;
    std::vector<float> chunk(size_t(m_rate / 1000 * g_chunkMs) * 2);
    int error = 0;
    for (int done = 0; done < ms; done += g_chunkMs) {
        if (pa_simple_read(m_stream, chunk.data(), chunk.size() * sizeof(float), &error) < 0)
            return {};
        // Each frame becomes the average of its two channels, so 480 frames per chunk become 480
        // mono values.
        for (size_t i = 0; i + 1 < chunk.size(); i += 2)
            mono.push_back((chunk[i] + chunk[i + 1]) * 0.5f);
    }
    return mono;
}

float monitorPeak(int ms, unsigned rate)
{
    // A fresh recorder per call, so only audio played after the call is measured.
    return MonitorRecorder(rate).peak(ms);
}

} // namespace kal::test
