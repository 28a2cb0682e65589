// Test helpers around the PulseAudio test server (pulse-server.sh): private servers, monitor peaks.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <map>

namespace kal::test {

// A server of the test's own in a folder under the working directory. While it is "current",
// the process's PulseAudio variables point at it; the previous values come back on destruction.
class PulseServer
{
public:
    PulseServer();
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

// Largest magnitude on the null sink's monitor over ms milliseconds; -1 when recording fails.
float monitorPeak(int ms, unsigned rate = 48000);

} // namespace kal::test
