// Keeps the samples of the sounds about to be chosen loaded, by a synthesizer of its own on a
// thread of its own. The library loads a sound's samples on the thread that selects it while
// holding the synthesizer's lock, which would hold back the notes of every other channel; its
// sample cache is shared by all synthesizers of the process, so once this one has loaded a
// sound, selecting it on the synthesizer that plays only counts a reference.
#pragma once

#include "audio/Sounds.h"

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace kal::audio {

class SampleWarmer
{
public:
    // Sounds on each side of the current one kept loaded: the encoder's next steps.
    static constexpr int Neighbours = 2;

    // Reads the bank at `path` (the very path the playing synthesizer loaded: the cache knows
    // samples by file name) with the sound list the playing synthesizer made of it.
    SampleWarmer(const std::string &path, std::vector<Sound> sounds);
    ~SampleWarmer();
    SampleWarmer(const SampleWarmer &) = delete;
    SampleWarmer &operator=(const SampleWarmer &) = delete;

    bool isReady() const { return m_font >= 0; }
    // From any thread, neither waiting nor allocating: the sound at `index` is the current one
    // on the keys, the kit `kit` on the pads; their neighbours are loaded next, on the worker.
    void around(int index);
    void aroundKit(const Sound &kit);
    // On the calling thread: the sound's samples now, for a choice made far from the last one.
    void warmNow(const Sound &sound);
    // Kept loaded whatever is chosen (the loop's sounds); waits for nothing.
    void keep(const std::vector<Sound> &sounds);
    // Holds the worker between two sounds while it lives. The playing synthesizer, taking
    // samples from the cache, waits for the cache's lock, which the worker holds while it reads a
    // sample: selecting meanwhile would hold the synthesizer's own lock all that time.
    std::unique_lock<std::mutex> pause() { return std::unique_lock(m_reading); }
    // The worker has loaded what the last calls asked for; for tests and measurements.
    void waitSettled() const;
    bool isWarm(const Sound &sound) const;

private:
    using Key = std::pair<int, int>; // bank, program

    void run();
    std::set<Key> wanted() const;
    void pin(const Key &key);
    void unpin(const Key &key);

    _fluid_hashtable_t *m_settings = nullptr;
    _fluid_synth_t *m_synth = nullptr;
    int m_font = -1;
    const std::vector<Sound> m_sounds;
    std::atomic<int> m_centre{-1};
    std::atomic<int> m_kitBank{-1}, m_kitProgram{-1};
    std::atomic<unsigned> m_asked{0};
    std::atomic<unsigned> m_done{0};
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex; // m_pinned, m_kept
    std::mutex m_reading;       // held by the worker while it loads or lets go of a sound
    std::set<Key> m_pinned;
    std::vector<Key> m_kept;
    std::thread m_worker;
};

} // namespace kal::audio
