// One FluidSynth synthesizer with the program's settings, a gain ramp and a soft limiter.
#pragma once

#include "audio/Sounds.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_sequencer_t;
struct _fluid_synth_t;

namespace kal::audio {

class SampleWarmer;

class Synth
{
public:
    // With `soundBySound`, a sound's samples are loaded when it is first chosen, and kept
    // ready ahead of the choices by a warmer (for banks with the format's sample padding).
    explicit Synth(double sampleRate, bool soundBySound = false);
    ~Synth();
    Synth(const Synth &) = delete;
    Synth &operator=(const Synth &) = delete;

    // Loads a bank (path in the local 8-bit encoding); the previous one stays when this fails.
    bool load(const std::string &path, std::string &error);
    // The last panic or error message the synthesizer library logged, in this process.
    static std::string lastError();

    // Loads the sound's samples on the calling thread when they are not ready: never on the
    // MIDI input thread nor the audio thread.
    void select(int channel, const Sound &sound);
    // For the MIDI input thread: the encoder's next sounds were made ready beforehand.
    void selectPrepared(int channel, const Sound &sound);
    // The sounds the synthesizer's sequencer selects inside the render call (the loop's):
    // loaded now, on the calling thread, and kept until the next call.
    void keepLoaded(const std::vector<Sound> &sounds);
    bool loadsSoundBySound() const { return m_soundBySound; }
    // What keepLoaded holds, as bank and program, in order.
    const std::vector<std::pair<int, int>> &keptLoaded() const { return m_kept; }
    // Null when the bank is loaded whole.
    SampleWarmer *warmer() const { return m_warmer.get(); }
    void noteOn(int channel, int key, int velocity);
    void noteOff(int channel, int key);
    void controlChange(int channel, int controller, int value);
    // bend is centred on 0.
    void pitchBend(int channel, int bend);
    void keyPressure(int channel, int key, int value);
    void channelPressure(int channel, int value);
    void allNotesOff();
    void allSoundsOff();
    // Sustain off, then every note of one channel released.
    void releaseChannel(int channel);
    // Cuts every voice at once and returns each channel's performance controllers to rest.
    void reset();
    // Master gain target 0 to 1, reached over the next rendered buffer.
    void setGain(float gain);
    float gain() const { return m_gain.load(std::memory_order_relaxed); }

    // Interleaved stereo, frames x 2 samples; runs on the audio thread.
    void render(float *out, unsigned frames) { render(out, frames, nullptr, nullptr); }
    // Called before each 64-frame block with its first frame's offset in the buffer, so what
    // it hands the synthesizer sounds from that block on.
    using BlockStart = void (*)(void *user, unsigned offset);
    void render(float *out, unsigned frames, BlockStart beforeBlock, void *user);
    static void softLimit(float *samples, size_t count);

    const std::vector<Sound> &sounds() const { return m_sounds; }
    const std::vector<Sound> &drumKits() const { return m_kits; }
    double sampleRate() const { return m_sampleRate; }
    bool hasBank() const { return m_soundFontId >= 0; }
    int soundFontId() const { return m_soundFontId; }
    // The library's synthesizer, null when creation failed; for measurements against it.
    _fluid_synth_t *fluidSynth() const { return m_synth; }
    // The synthesizer's own sequencer, its clock the rendered samples: what it is given
    // sounds at the sample block it was meant for. Null when the synthesizer is.
    _fluid_sequencer_t *sequencer() const { return m_sequencer; }
    // The sequencer's client that plays events on this synthesizer.
    short sequencerDestination() const { return m_destination; }

private:
    // Tells the warmer which sound or kit is now chosen, so that it readies their neighbours.
    void announce(const Sound &sound);

    _fluid_hashtable_t *m_settings = nullptr;
    _fluid_synth_t *m_synth = nullptr;
    _fluid_sequencer_t *m_sequencer = nullptr;
    short m_destination = -1;
    double m_sampleRate = 0;
    int m_soundFontId = -1;
    std::atomic<float> m_gain{0.5f};
    float m_appliedGain = 0.5f;
    std::vector<Sound> m_sounds;
    std::vector<Sound> m_kits;
    bool m_soundBySound = false;
    std::unique_ptr<SampleWarmer> m_warmer;
    std::vector<std::pair<int, int>> m_kept;
};

} // namespace kal::audio
