// Test helpers around the PulseAudio test server (pulse-server.sh): private servers, monitor peaks.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <vector>

struct pa_simple;

namespace kal::test {

// A server of the caller's own in a new folder under `parent`. While it lives, the process's
// PulseAudio variables point at it; the previous values come back on destruction.
class PulseServer
{
public:
    explicit PulseServer(const QString &parent = QDir::currentPath());
    ~PulseServer();
    PulseServer(const PulseServer &) = delete;
    PulseServer &operator=(const PulseServer &) = delete;

    bool start(unsigned rate = 48000);
    bool stop();
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::map<QByteArray, QByteArray> m_saved;
};

// Records the null sink ("kal") through its monitor. The stream is connected when the
// constructor returns, so whatever plays afterwards is captured even when it is read later.
class MonitorRecorder
{
public:
    explicit MonitorRecorder(unsigned rate = 48000);
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder &) = delete;
    MonitorRecorder &operator=(const MonitorRecorder &) = delete;

    bool isOpen() const { return m_stream != nullptr; }
    // Largest magnitude over the next ms milliseconds of the recording; -1 on failure.
    float peak(int ms);
    // The next ms milliseconds of the recording, left and right mixed; empty on failure.
    std::vector<float> record(int ms);

private:
    pa_simple *m_stream = nullptr;
    unsigned m_rate;
};

// Largest magnitude on the monitor over ms milliseconds from now; -1 when recording fails.
float monitorPeak(int ms, unsigned rate = 48000);

} // namespace kal::test
