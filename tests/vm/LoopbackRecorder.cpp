/*
 * Records what plays on the ALSA loopback device and reduces it to loudness levels. The
 * constructor opens the capture side and starts a thread that reads 10 ms blocks and stores each
 * block's peak, scaled to 0..1, under a mutex. peak() waits on a condition variable until enough
 * blocks are stored, returns their maximum and drops them, so each call measures the sound that
 * follows what earlier calls consumed. Any failure sets an error and makes peak() return -1.
 */
#include "LoopbackRecorder.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

constexpr unsigned g_rate = 48000;
constexpr unsigned g_channels = 2;
// 48000 / 100 = 480 frames, which is the 10 ms given by g_blockMs.
constexpr snd_pcm_uframes_t g_blockFrames = g_rate / 100;
constexpr int g_blockMs = 10;
// However slow the machine, the recording thread gets to run within this.
constexpr auto g_patience = std::chrono::seconds(30);

} // namespace

LoopbackRecorder::LoopbackRecorder()
{
    // The plug layer converts from whatever the playing side has set up.
    int result = snd_pcm_open(&m_pcm, "plughw:Loopback,1,0", SND_PCM_STREAM_CAPTURE, 0);
    if (result >= 0)
        result = snd_pcm_set_params(m_pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                                    g_channels, g_rate, 1, 2000000);
    if (result >= 0)
        result = snd_pcm_start(m_pcm);
    // On a failure the device is closed and left null and no thread is started, so peak() returns
    // -1 at once.
    if (result < 0) {
        m_error = QString::fromUtf8(snd_strerror(result));
        if (m_pcm)
            snd_pcm_close(m_pcm);
        m_pcm = nullptr;
        return;
    }
    m_thread = std::thread([this] { record(); });
}

LoopbackRecorder::~LoopbackRecorder()
{
    // The thread checks the flag after every read, and a read waits about one block, so the join
    // ends soon.
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_pcm)
        snd_pcm_close(m_pcm);
}

QString LoopbackRecorder::error() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

void LoopbackRecorder::record()
{
    std::vector<int16_t> buffer(g_blockFrames * g_channels);
    while (!m_stopping) {
        // Blocks for at most one block's time, so stopping is noticed.
        const snd_pcm_sframes_t got = snd_pcm_readi(m_pcm, buffer.data(), g_blockFrames);
        if (got < 0) {
            // An overrun loses what was not read in time; the recording goes on.
            if (snd_pcm_recover(m_pcm, int(got), 1) >= 0 && snd_pcm_start(m_pcm) >= 0)
                continue;
            std::lock_guard lock(m_mutex);
            m_failed = true;
            m_error = QString::fromUtf8(snd_strerror(int(got)));
            m_recorded.notify_all();
            return;
        }
        // The peak is the largest absolute sample over both channels of every frame read.
        int largest = 0;
        for (snd_pcm_sframes_t i = 0; i < got * snd_pcm_sframes_t(g_channels); ++i)
            largest = std::max(largest, std::abs(int(buffer[size_t(i)])));
        std::lock_guard lock(m_mutex);
        // Dividing by 32768 maps full scale to 1.0: a sample of -32768 gives exactly 1.0 and 16384
        // gives 0.5.
        m_blocks.push_back(float(largest) / 32768.0f);
        m_recorded.notify_all();
    }
}

float LoopbackRecorder::peak(int ms)
{
    if (!m_pcm)
        return -1;
    // Rounds down to whole blocks with at least one, e.g. 25 ms gives 2 blocks and 5 ms gives 1.
    const size_t blocks = size_t(std::max(1, ms / g_blockMs));
    std::unique_lock lock(m_mutex);
    // Gives -1 when the thread failed or when no enough blocks were recorded within the patience.
    if (!m_recorded.wait_for(lock, g_patience,
                             [&] { return m_failed || m_blocks.size() >= blocks; })
        || m_failed)
        return -1;
    // Blocks are taken oldest first, so sound recorded before this call counts as well.
    const auto end = m_blocks.begin() + std::ptrdiff_t(blocks);
    const float largest = *std::max_element(m_blocks.begin(), end);
    // The used blocks are dropped so the next call measures later sound.
    m_blocks.erase(m_blocks.begin(), end);
    return largest;
}
