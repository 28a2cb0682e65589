// One FluidSynth synthesizer with the program's settings, a gain ramp and a soft limiter.
#pragma once

#include "audio/Sounds.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_sequencer_t;
struct _fluid_synth_t;

namespace kal::audio {

class Synth
{
public:
    explicit Synth(double sampleRate);
    ~Synth();
    Synth(const Synth &) = delete;
    Synth &operator=(const Synth &) = delete;

    // Loads a bank (path in the local 8-bit encoding); the previous one stays when this fails.
    bool load(const std::string &path, std::string &error);
    // The last panic or error message the synthesizer library logged, in this process.
    static std::string lastError();

    void select(int channel, const Sound &sound);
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
};

} // namespace kal::audio
