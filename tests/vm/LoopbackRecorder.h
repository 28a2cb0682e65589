// Records the loopback card's second side (hw:Loopback,1,0), where what is played
// on hw:Loopback,0,0 arrives, as 48000 Hz 16-bit stereo. A thread of its own reads
// the card from the constructor on, so nothing is lost while the test's thread is
// busy or starved (the emulated machine has one processor): a sound played before
// a read is still in the recording.
#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

typedef struct _snd_pcm snd_pcm_t;

class LoopbackRecorder
{
public:
    LoopbackRecorder();
    ~LoopbackRecorder();
    LoopbackRecorder(const LoopbackRecorder &) = delete;
    LoopbackRecorder &operator=(const LoopbackRecorder &) = delete;

    bool isOpen() const { return m_pcm != nullptr; }
    QString error() const;
    // Largest magnitude, 0 to 1, over the next ms milliseconds of the recording; -1 on failure.
    float peak(int ms);

private:
    void record();

    snd_pcm_t *m_pcm = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_recorded;
    // The peak of each 10 ms block recorded and not yet read.
    std::deque<float> m_blocks;
    bool m_failed = false;
    QString m_error;
};
