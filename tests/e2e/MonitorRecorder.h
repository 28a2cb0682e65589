// Records the test sound server's null sink ("kal") through its monitor.
// The stream is connected when the constructor returns, so whatever plays
// afterwards is captured even when it is read later.
#pragma once

struct pa_simple;

namespace kal::test {

class MonitorRecorder
{
public:
    explicit MonitorRecorder(unsigned rate = 48000);
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder &) = delete;
    MonitorRecorder &operator=(const MonitorRecorder &) = delete;

    bool isOpen() const { return m_stream != nullptr; }
    // Largest magnitude over the next `ms` milliseconds of the recording; -1 on failure.
    float peak(int ms);

private:
    pa_simple *m_stream = nullptr;
    unsigned m_rate;
};

} // namespace kal::test
