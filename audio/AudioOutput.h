// The default playback device through RtAudio (PulseAudio first, then ALSA), fed by a data function.
#pragma once

#include "audio/OutputChoice.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RtAudio;

namespace kal::audio {

class AudioOutput
{
public:
    // Fills frames x 2 interleaved float samples; called on the audio thread.
    using DataFunction = std::function<void(float *out, unsigned frames)>;
    // Reports a stop of the running stream; called on the audio thread.
    using ErrorFunction = std::function<void(const std::string &text)>;

    struct Stats {
        uint64_t buffers = 0;
        double longestRenderMs = 0;
        double longestGapMs = 0;
        uint32_t lastFrames = 0;
    };

    AudioOutput(DataFunction data, ErrorFunction error);
    ~AudioOutput();
    AudioOutput(const AudioOutput &) = delete;
    AudioOutput &operator=(const AudioOutput &) = delete;

    // Opens and starts the default output; on failure error is set and noDevice() tells the kind.
    bool open(std::string &error, unsigned periodFrames);
    // Opens what was chosen; a chosen device that is not there gives the back end's default
    // (deviceMissing() then says so).
    bool open(std::string &error, const OutputChoice &choice);
    void close();
    bool isOpen() const { return m_initialised; }
    // Buffering delay of what was opened: period x periods / rate.
    double latencyMs() const;
    // The latency the device or server reports for the open stream, in milliseconds; the
    // requested one when it reports nothing. Asks the server, so not for the audio thread.
    double obtainedLatencyMs() const;
    unsigned periodFrames() const { return m_periodFrames; }
    unsigned periods() const { return m_periods; }
    // The chosen device was not found at the last open, so the default plays.
    bool deviceMissing() const { return m_deviceMissing; }
    Stats stats() const;
    // Clears the two maxima only.
    void resetStats();

    uint32_t sampleRate() const { return m_sampleRate; }
    const std::string &deviceName() const { return m_deviceName; }
    const std::string &backendName() const { return m_backendName; }
    bool noDevice() const { return m_noDevice; }
    // Real-time priority the stream thread got (0: normal scheduling, -1: no buffer yet).
    int realtimePriority() const { return m_priority.load(std::memory_order_relaxed); }

    // Back ends this build can use, in the order open tries them.
    static std::vector<std::string> compiledApis();
    // Those and the ones only a person's choice opens (JACK), when this build has them.
    static std::vector<std::string> choosableApis();
    // The output devices a back end lists, by name, and its default one.
    static std::vector<std::string> devices(const std::string &backend);
    static std::string defaultDevice(const std::string &backend);
    // Rates a stream may run at; anything else is reopened at 48000 Hz once.
    static bool usableRate(unsigned hz) { return hz >= 22050 && hz <= 96000; }

    // Choices the program leaves at their defaults; the tests and benchmarks set them.
    // Limits open to these back ends (names from compiledApis); empty means all.
    void setBackends(std::vector<std::string> names) { m_backends = std::move(names); }
    // Whether the stream thread asks for real-time scheduling (the default); read at open.
    void setRealtime(bool wanted) { m_realtime = wanted; }

private:
    struct Callbacks;
    friend struct Callbacks;

    enum class Attempt { Opened, NoDevice, Failed };
    Attempt openWith(int api, const OutputChoice &choice, std::string &error);

    DataFunction m_dataCallback;
    ErrorFunction m_errorCallback;
    std::unique_ptr<RtAudio> m_audio;
    bool m_initialised = false;
    std::vector<std::string> m_backends;
    uint32_t m_sampleRate = 0;
    unsigned m_periodFrames = 0;
    unsigned m_periods = 0;
    std::string m_deviceName;
    std::string m_backendName;
    bool m_noDevice = false;
    bool m_deviceMissing = false;
    long m_streamLatency = 0;
    bool m_realtime = true;
    // Audio thread only, reset by open before the stream starts.
    bool m_schedulingSet = false;
    std::atomic<int> m_priority{-1};
    // A failure the library reported through the callback while open() ran.
    std::string m_openError;
    std::atomic<bool> m_closing{false};
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_stopReported{false};
    std::atomic<uint64_t> m_buffers{0};
    std::atomic<double> m_longestRenderMs{0};
    std::atomic<double> m_longestGapMs{0};
    std::atomic<uint32_t> m_lastFrames{0};
    int64_t m_lastCallbackNs = 0;
};

} // namespace kal::audio
