#include "audio/AudioOutput.h"

#include "audio/LibraryLogs.h"
#include "audio/ServerLatency.h"

#include <rtaudio/RtAudio.h>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace kal::audio {

namespace {

constexpr unsigned g_fallbackRate = 48000;
constexpr unsigned g_periods = 2;
// Above the desktop's ordinary threads and PulseAudio's own (rtkit gives it 5 to 20), below the
// kernel's interrupt threads (50) and JACK's (70 and up), as audio applications usually do.
constexpr int g_realtimePriority = 40;
const char *const g_noDeviceText = "No audio output device";
const char *const g_stopText =
    "The sound output stopped (device unplugged or taken by another program)";

const char *const g_streamName = "Kalimbrosia";
constexpr int g_serverQueryMs = 250;
constexpr int g_serverLooks = 4;
constexpr int g_serverLookGapMs = 15;

struct Backend {
    RtAudio::Api api;
    const char *name;
    // Tried when nothing was chosen.
    bool automatic;
};

// RtAudio's own order would try JACK first; the first two, in this order, are the ones used
// unless the person chose; JACK only by choice.
constexpr Backend g_backends[] = {
    {RtAudio::LINUX_PULSE, "PulseAudio", true},
    {RtAudio::LINUX_ALSA, "ALSA", true},
    {RtAudio::UNIX_JACK, "JACK", false},
};

const Backend *backendNamed(const std::string &name)
{
    for (const Backend &b : g_backends) {
        if (name == b.name)
            return &b;
    }
    return nullptr;
}

bool isCompiled(RtAudio::Api api)
{
    std::vector<RtAudio::Api> apis;
    RtAudio::getCompiledApi(apis);
    return std::find(apis.begin(), apis.end(), api) != apis.end();
}

// RtAudio keeps the PulseAudio device list of its last successful look in a process-wide list,
// so with the server gone it still counts devices and only the connection fails.
bool meansNoDevice(const RtAudioError &e)
{
    switch (e.getType()) {
    case RtAudioError::NO_DEVICES_FOUND:
    case RtAudioError::INVALID_DEVICE:
        return true;
    default:
        return std::strstr(e.what(), "device parameter value is invalid") != nullptr
               || std::strstr(e.what(), "error connecting output to PulseAudio server") != nullptr;
    }
}

// An underrun is recovered by the back end itself; every other stream error ends the stream.
bool isStop(const std::string &text)
{
    return text.find("underrun") == std::string::npos;
}

int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void raiseTo(std::atomic<double> &maximum, double value)
{
    double seen = maximum.load(std::memory_order_relaxed);
    while (value > seen && !maximum.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
}

// Round-robin real-time scheduling for the calling thread: the wanted priority, else the most
// the user's limit allows. Returns the priority obtained, 0 when the system refused.
int raiseToRealtime()
{
    sched_param param{};
    param.sched_priority = g_realtimePriority;
    if (pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0)
        return g_realtimePriority;
    rlimit limit{};
    if (getrlimit(RLIMIT_RTPRIO, &limit) != 0 || limit.rlim_cur == 0)
        return 0;
    param.sched_priority = int(std::min<rlim_t>(limit.rlim_cur, g_realtimePriority));
    return pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0 ? param.sched_priority : 0;
}

// RtAudio's error callback carries no user data; it runs on the thread whose data callback
// set this.
thread_local AudioOutput *t_output = nullptr;
// Once a stream is open RtAudio reports the failures of our own later calls (ALSA's start, for
// one) through the error callback on the calling thread instead of throwing; while open() runs
// such a report belongs to it.
thread_local AudioOutput *t_opening = nullptr;

struct OpeningScope {
    explicit OpeningScope(AudioOutput *output) { t_opening = output; }
    ~OpeningScope() { t_opening = nullptr; }
    OpeningScope(const OpeningScope &) = delete;
    OpeningScope &operator=(const OpeningScope &) = delete;
};

} // namespace

struct AudioOutput::Callbacks {
    static int data(void *output, void *, unsigned frames, double, RtAudioStreamStatus, void *user)
    {
        auto *self = static_cast<AudioOutput *>(user);
        t_output = self;
        auto *out = static_cast<float *>(output);
        if (!self->m_schedulingSet) {
            // The library starts its stream thread at normal priority; the first buffer asks for
            // more, so a busy desktop does not make the sound drop out.
            self->m_schedulingSet = true;
            self->m_priority.store(self->m_realtime ? raiseToRealtime() : 0,
                                   std::memory_order_relaxed);
        }
        if (self->m_failed.load(std::memory_order_relaxed)) {
            // Returning 2 aborts the stream; otherwise a dead server keeps this thread spinning.
            std::fill(out, out + size_t(frames) * 2, 0.0f);
            return 2;
        }
        const int64_t t0 = nowNs();
        if (self->m_lastCallbackNs != 0)
            raiseTo(self->m_longestGapMs, double(t0 - self->m_lastCallbackNs) / 1e6);
        self->m_lastCallbackNs = t0;
        if (self->m_dataCallback)
            self->m_dataCallback(out, frames);
        raiseTo(self->m_longestRenderMs, double(nowNs() - t0) / 1e6);
        self->m_lastFrames.store(frames, std::memory_order_relaxed);
        self->m_buffers.fetch_add(1, std::memory_order_relaxed);
        return 0;
    }

    static void error(RtAudioError::Type type, const std::string &text)
    {
        if (AudioOutput *opening = t_opening) {
            if (type != RtAudioError::WARNING && type != RtAudioError::DEBUG_WARNING
                && opening->m_openError.empty())
                opening->m_openError = text.empty() ? std::string("Audio error") : text;
            return;
        }
        AudioOutput *self = t_output;
        if (!self || !isStop(text))
            return;
        self->m_failed.store(true, std::memory_order_relaxed);
        if (self->m_closing.load() || self->m_stopReported.exchange(true))
            return;
        if (self->m_errorCallback)
            self->m_errorCallback(g_stopText);
    }
};

AudioOutput::AudioOutput(DataFunction data, ErrorFunction error)
    : m_dataCallback(std::move(data))
    , m_errorCallback(std::move(error))
{
    quietLibraries();
}

AudioOutput::~AudioOutput()
{
    close();
}

bool AudioOutput::open(std::string &error, unsigned periodFrames)
{
    OutputChoice choice;
    choice.periodFrames = periodFrames;
    return open(error, choice);
}

bool AudioOutput::open(std::string &error, const OutputChoice &choice)
{
    close();
    m_deviceMissing = false;
    m_noDevice = false;
    m_buffers = 0;
    m_longestRenderMs = 0;
    m_longestGapMs = 0;
    m_lastCallbackNs = 0;

    std::string failure;
    for (const Backend &b : g_backends) {
        if (!m_backends.empty()
            && std::find(m_backends.begin(), m_backends.end(), b.name) == m_backends.end())
            continue;
        if (choice.backend.empty() ? !b.automatic : choice.backend != b.name)
            continue;
        if (!isCompiled(b.api))
            continue;
        std::string text;
        const Attempt result = openWith(int(b.api), choice, text);
        if (result == Attempt::Opened) {
            m_backendName = b.name;
            return true;
        }
        if (result == Attempt::Failed && failure.empty())
            failure = text;
    }
    m_noDevice = failure.empty();
    error = m_noDevice ? g_noDeviceText : failure;
    return false;
}

AudioOutput::Attempt AudioOutput::openWith(int api, const OutputChoice &choice, std::string &error)
{
    const OpeningScope opening(this);
    unsigned rate = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        m_openError.clear();
        try {
            // A fresh RtAudio each time: a closed stream leaves its error callback installed,
            // which would turn the next openStream failure into a callback instead of an error.
            m_audio = std::make_unique<RtAudio>(RtAudio::Api(api));
            m_audio->showWarnings(false);
            if (m_audio->getDeviceCount() == 0) {
                m_audio.reset();
                return Attempt::NoDevice;
            }
            RtAudio::StreamParameters params;
            params.deviceId = m_audio->getDefaultOutputDevice();
            params.nChannels = 2;
            if (!choice.device.empty()) {
                m_deviceMissing = true;
                for (unsigned id = 0; id < m_audio->getDeviceCount(); ++id) {
                    const RtAudio::DeviceInfo candidate = m_audio->getDeviceInfo(id);
                    if (candidate.probed && candidate.outputChannels >= 2
                        && candidate.name == choice.device) {
                        params.deviceId = id;
                        m_deviceMissing = false;
                        break;
                    }
                }
            }
            const RtAudio::DeviceInfo info = m_audio->getDeviceInfo(params.deviceId);
            if (attempt == 0) {
                rate = choice.sampleRate          ? choice.sampleRate
                       : info.preferredSampleRate ? info.preferredSampleRate
                                                  : g_fallbackRate;
            }
            RtAudio::StreamOptions options;
            options.numberOfBuffers = choice.periods ? choice.periods : g_periods;
            options.streamName = g_streamName;
            unsigned frames = choice.periodFrames;
            m_closing = false;
            m_failed = false;
            m_stopReported = false;
            m_schedulingSet = false;
            m_priority = -1;
            m_audio->openStream(&params, nullptr, RTAUDIO_FLOAT32, rate, &frames, &Callbacks::data,
                                this, &options, &Callbacks::error);
            const unsigned actual = m_audio->getStreamSampleRate();
            if (!usableRate(actual)) {
                close();
                rate = g_fallbackRate;
                continue;
            }
            m_initialised = true;
            m_audio->startStream();
            if (!m_openError.empty()) {
                error = m_openError;
                close();
                return Attempt::Failed;
            }
            m_sampleRate = actual;
            m_periodFrames = frames;
            m_periods = options.numberOfBuffers ? options.numberOfBuffers : g_periods;
            m_deviceName = info.name;
            m_streamLatency = m_audio->getStreamLatency();
            return Attempt::Opened;
        } catch (const RtAudioError &e) {
            const bool none = meansNoDevice(e);
            if (!none)
                error = e.getMessage();
            close();
            return none ? Attempt::NoDevice : Attempt::Failed;
        }
    }
    error = "No usable sample rate";
    return Attempt::Failed;
}

void AudioOutput::close()
{
    if (!m_audio)
        return;
    m_closing.store(true);
    try {
        if (m_audio->isStreamOpen())
            m_audio->closeStream();
    } catch (const RtAudioError &) {
        // The stream is gone either way; a dead server makes closing complain.
    }
    m_audio.reset();
    m_initialised = false;
}

double AudioOutput::latencyMs() const
{
    if (!m_initialised || m_sampleRate == 0)
        return 0;
    return double(m_periodFrames) * 1000.0 * double(m_periods) / double(m_sampleRate);
}

double AudioOutput::obtainedLatencyMs() const
{
    if (!m_initialised || m_sampleRate == 0)
        return 0;
    if (m_backendName == "PulseAudio") {
        // PulseAudio reports how full the stream's queue is at that instant: the fullest of a
        // few looks is the buffering the stream runs with.
        ServerLatency server;
        uint64_t fullest = 0;
        for (int look = 0; look < g_serverLooks; ++look) {
            if (look > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(g_serverLookGapMs));
            server = queryServerLatency(g_streamName, g_serverQueryMs);
            fullest = std::max(fullest, server.bufferUsec + server.sinkUsec);
            if (server.quantum > 0 || !server.found)
                break;
        }
        if (fullest > 0)
            return double(fullest) / 1000.0;
        // PipeWire's service reports no buffering; its node runs periods of that quantum.
        if (server.quantum > 0 && server.quantumRate > 0)
            return double(server.quantum) * 1000.0 * double(m_periods) / double(server.quantumRate);
    } else if (m_streamLatency > 0) {
        return double(m_streamLatency) * 1000.0 / double(m_sampleRate);
    }
    return latencyMs();
}

std::vector<std::string> AudioOutput::devices(const std::string &backend)
{
    std::vector<std::string> names;
    const Backend *b = backendNamed(backend);
    if (!b || !isCompiled(b->api))
        return names;
    try {
        RtAudio audio(b->api);
        audio.showWarnings(false);
        for (unsigned id = 0; id < audio.getDeviceCount(); ++id) {
            const RtAudio::DeviceInfo info = audio.getDeviceInfo(id);
            if (info.probed && info.outputChannels >= 2)
                names.push_back(info.name);
        }
    } catch (const RtAudioError &) {
        // No server or no card: nothing to list.
    }
    return names;
}

std::string AudioOutput::defaultDevice(const std::string &backend)
{
    const Backend *b = backendNamed(backend.empty() ? std::string("PulseAudio") : backend);
    if (!b || !isCompiled(b->api))
        return {};
    try {
        RtAudio audio(b->api);
        audio.showWarnings(false);
        if (audio.getDeviceCount() == 0)
            return {};
        return audio.getDeviceInfo(audio.getDefaultOutputDevice()).name;
    } catch (const RtAudioError &) {
        return {};
    }
}

AudioOutput::Stats AudioOutput::stats() const
{
    return {m_buffers.load(), m_longestRenderMs.load(), m_longestGapMs.load(), m_lastFrames.load()};
}

void AudioOutput::resetStats()
{
    m_longestRenderMs.exchange(0);
    m_longestGapMs.exchange(0);
}

std::vector<std::string> AudioOutput::compiledApis()
{
    std::vector<std::string> names;
    for (const Backend &b : g_backends) {
        if (b.automatic && isCompiled(b.api))
            names.push_back(b.name);
    }
    return names;
}

std::vector<std::string> AudioOutput::choosableApis()
{
    std::vector<std::string> names;
    for (const Backend &b : g_backends) {
        if (isCompiled(b.api))
            names.push_back(b.name);
    }
    return names;
}

} // namespace kal::audio
