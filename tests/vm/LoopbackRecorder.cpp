#include "LoopbackRecorder.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr unsigned g_rate = 48000;
constexpr unsigned g_channels = 2;

} // namespace

LoopbackRecorder::LoopbackRecorder()
{
    // The plug layer converts from whatever the playing side has set up.
    int result = snd_pcm_open(&m_pcm, "plughw:Loopback,1,0", SND_PCM_STREAM_CAPTURE, 0);
    if (result >= 0)
        result = snd_pcm_set_params(m_pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                                    g_channels, g_rate, 1, 500000);
    if (result >= 0)
        result = snd_pcm_start(m_pcm);
    if (result < 0) {
        m_error = QString::fromUtf8(snd_strerror(result));
        if (m_pcm)
            snd_pcm_close(m_pcm);
        m_pcm = nullptr;
    }
}

LoopbackRecorder::~LoopbackRecorder()
{
    if (m_pcm)
        snd_pcm_close(m_pcm);
}

float LoopbackRecorder::peak(int ms)
{
    if (!m_pcm)
        return -1;
    snd_pcm_uframes_t left = snd_pcm_uframes_t(ms) * g_rate / 1000;
    std::vector<int16_t> buffer(1024 * g_channels);
    int largest = 0;
    while (left > 0) {
        const snd_pcm_uframes_t chunk = std::min<snd_pcm_uframes_t>(left, 1024);
        const snd_pcm_sframes_t got = snd_pcm_readi(m_pcm, buffer.data(), chunk);
        if (got < 0) {
            // An overrun loses what was not read in time; the recording goes on.
            if (snd_pcm_recover(m_pcm, int(got), 1) < 0 || snd_pcm_start(m_pcm) < 0) {
                m_error = QString::fromUtf8(snd_strerror(int(got)));
                return -1;
            }
            continue;
        }
        for (snd_pcm_sframes_t i = 0; i < got * snd_pcm_sframes_t(g_channels); ++i)
            largest = std::max(largest, std::abs(int(buffer[size_t(i)])));
        left -= snd_pcm_uframes_t(got);
    }
    return float(largest) / 32768.0f;
}
