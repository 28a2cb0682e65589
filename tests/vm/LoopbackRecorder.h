// Records the loopback card's second side (hw:Loopback,1,0), where what is played
// on hw:Loopback,0,0 arrives, as 48000 Hz 16-bit stereo. Recording runs from the
// constructor on, so a sound played before a read is still in it (for about half a
// second).
#pragma once

#include <QString>

typedef struct _snd_pcm snd_pcm_t;

class LoopbackRecorder
{
public:
    LoopbackRecorder();
    ~LoopbackRecorder();
    LoopbackRecorder(const LoopbackRecorder &) = delete;
    LoopbackRecorder &operator=(const LoopbackRecorder &) = delete;

    bool isOpen() const { return m_pcm != nullptr; }
    QString error() const { return m_error; }
    // Largest magnitude, 0 to 1, over the next ms milliseconds of the recording; -1 on failure.
    float peak(int ms);

private:
    snd_pcm_t *m_pcm = nullptr;
    QString m_error;
};
