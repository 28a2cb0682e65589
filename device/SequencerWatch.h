// The ALSA sequencer's announcements of clients and ports leaving and of
// connections made and removed, read by a client of our own beside RtMidi's
// (RtMidi does not pass them on). Connections count only when one end is a
// port of this process.
#pragma once

#include "device/MidiWatch.h"

#include <memory>
#include <string>
#include <thread>

typedef struct _snd_seq snd_seq_t;
typedef struct snd_seq_addr snd_seq_addr_t;
typedef struct snd_seq_event snd_seq_event_t;

namespace kal::device {

class SequencerWatch : public MidiWatch
{
public:
    // Null, with the reason in `error`, when the sequencer cannot be reached.
    static std::unique_ptr<SequencerWatch> open(const std::string &clientName,
                                                MidiChangeCallback callback, void *userData,
                                                std::string *error);
    ~SequencerWatch() override;

private:
    SequencerWatch(snd_seq_t *seq, int wake, MidiChangeCallback callback, void *userData);

    void run();
    void dispatch(const snd_seq_event_t &event);
    bool isOurs(const snd_seq_addr_t &address) const;

    snd_seq_t *m_seq;
    int m_wake;
    MidiChangeCallback m_callback;
    void *m_userData;
    int m_pid;
    std::thread m_thread;
};

} // namespace kal::device
