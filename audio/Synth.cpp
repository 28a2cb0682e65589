#include "audio/Synth.h"

#include "audio/LibraryLogs.h"
#include "audio/SampleWarmer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

namespace kal::audio {

namespace {

// Sixteen for the keys, pads and the looper's layers, more for the click.
constexpr int g_channels = 32;
constexpr float g_threshold = 0.8f;
// The library's own rendering block.
constexpr unsigned g_block = 64;
// Single precision on purpose: 0.19999999, so the curve meets the threshold without a kink.
constexpr float g_knee = 1.0f - g_threshold;

struct Setting {
    const char *name;
    double value;
    bool integer;
};

// Applied in this order after the sample rate; the library's own gain stays at 1.
constexpr Setting g_settings[] = {
    {"synth.polyphony", 256, true},
    {"synth.gain", 1.0, false},
    {"synth.midi-channels", g_channels, true},
    {"synth.reverb.damp", 0.3, false},
    {"synth.reverb.level", 0.7, false},
    {"synth.reverb.room-size", 0.5, false},
    {"synth.reverb.width", 0.8, false},
    {"synth.chorus.depth", 3.6, false},
    {"synth.chorus.level", 0.55, false},
    {"synth.chorus.nr", 4, true},
    {"synth.chorus.speed", 0.36, false},
};

// GM's sound controllers, which the library leaves without an effect: added as default
// modulators, so every bank answers them; a bank's own modulator for one still wins. Centred:
// 64 changes nothing.
struct SoundController {
    int controller;
    int generator;
    double amount; // at either end, in the generator's unit
};
constexpr SoundController g_soundControllers[] = {
    {74, GEN_FILTERFC, 6000},      // brightness: cents of cutoff, five octaves each way
    {71, GEN_FILTERQ, 240},        // resonance: centibels of peak
    {73, GEN_VOLENVATTACK, 12000}, // attack time: timecents, from a click to a slow swell
    {72, GEN_VOLENVRELEASE, 7200}, // release time: 64 times shorter or longer
};

void addSoundControllers(fluid_synth_t *synth)
{
    for (const SoundController &c : g_soundControllers) {
        fluid_mod_t *mod = new_fluid_mod();
        if (!mod)
            return;
        fluid_mod_set_source1(mod, c.controller,
                              FLUID_MOD_CC | FLUID_MOD_BIPOLAR | FLUID_MOD_LINEAR);
        fluid_mod_set_source2(mod, FLUID_MOD_NONE, FLUID_MOD_GC);
        fluid_mod_set_dest(mod, c.generator);
        fluid_mod_set_amount(mod, c.amount);
        fluid_synth_add_default_mod(synth, mod, FLUID_SYNTH_OVERWRITE);
        delete_fluid_mod(mod);
    }
}

std::vector<Sound> presetsOf(fluid_sfont_t *sfont)
{
    std::vector<Sound> all;
    if (!sfont)
        return all;
    fluid_sfont_iteration_start(sfont);
    while (fluid_preset_t *preset = fluid_sfont_iteration_next(sfont)) {
        const char *name = fluid_preset_get_name(preset);
        all.push_back(
            {fluid_preset_get_banknum(preset), fluid_preset_get_num(preset), name ? name : ""});
    }
    return all;
}

} // namespace

Synth::Synth(double sampleRate, bool soundBySound)
    : m_sampleRate(sampleRate)
    , m_soundBySound(soundBySound)
{
    quietLibraries();
    m_settings = new_fluid_settings();
    if (!m_settings)
        return;
    fluid_settings_setnum(m_settings, "synth.sample-rate", sampleRate);
    for (const Setting &s : g_settings) {
        if (s.integer)
            fluid_settings_setint(m_settings, s.name, int(s.value));
        else
            fluid_settings_setnum(m_settings, s.name, s.value);
    }
    fluid_settings_setint(m_settings, "synth.dynamic-sample-loading", soundBySound ? 1 : 0);
    // Locking a sound's pages into memory faults them all in, under the synthesizer's lock and
    // the shared cache's; a bank loaded sound by sound holds little that could be swapped out.
    if (soundBySound)
        fluid_settings_setint(m_settings, "synth.lock-memory", 0);
    m_synth = new_fluid_synth(m_settings);
    if (m_synth) {
        addSoundControllers(m_synth);
        // Not the system timer: the sequencer's time is the synthesizer's rendered samples.
        m_sequencer = new_fluid_sequencer2(0);
        if (m_sequencer)
            m_destination = fluid_sequencer_register_fluidsynth(m_sequencer, m_synth);
    }
    double actual = 0;
    if (fluid_settings_getnum(m_settings, "synth.sample-rate", &actual) == FLUID_OK && actual > 0)
        m_sampleRate = actual;
}

Synth::~Synth()
{
    m_warmer.reset();
    if (m_sequencer)
        delete_fluid_sequencer(m_sequencer);
    if (m_synth)
        delete_fluid_synth(m_synth);
    if (m_settings)
        delete_fluid_settings(m_settings);
}

bool Synth::load(const std::string &path, std::string &error)
{
    if (!m_synth) {
        error = "The synthesizer could not be created: " + lastError();
        return false;
    }
    const int id = fluid_synth_sfload(m_synth, path.c_str(), 1);
    if (id == FLUID_FAILED) {
        error = lastError();
        if (error.empty())
            error = "Cannot read " + path;
        return false;
    }
    if (m_soundFontId >= 0)
        fluid_synth_sfunload(m_synth, m_soundFontId, 1);
    m_soundFontId = id;
    sortSounds(presetsOf(fluid_synth_get_sfont_by_id(m_synth, id)), m_sounds, m_kits);
    if (m_sounds.empty() && m_kits.empty()) {
        error = "No sound in " + path;
        return false;
    }
    if (m_soundBySound)
        m_warmer = std::make_unique<SampleWarmer>(path, m_sounds);
    return true;
}

std::string Synth::lastError()
{
    return lastLibraryError();
}

void Synth::select(int channel, const Sound &sound)
{
    if (!m_synth || m_soundFontId < 0)
        return;
    if (!m_warmer) {
        fluid_synth_program_select(m_synth, channel, m_soundFontId, sound.bank, sound.program);
        return;
    }
    {
        // Read here if the warmer has not yet, then taken from the cache while it reads nothing.
        const auto paused = m_warmer->pause();
        m_warmer->warmNow(sound);
        fluid_synth_program_select(m_synth, channel, m_soundFontId, sound.bank, sound.program);
    }
    announce(sound);
}

void Synth::selectPrepared(int channel, const Sound &sound)
{
    if (!m_synth || m_soundFontId < 0)
        return;
    // Selected before the warmer hears of it: it is mostly idle by the next step, and
    // reads the new neighbours only after this took the sound from the cache.
    fluid_synth_program_select(m_synth, channel, m_soundFontId, sound.bank, sound.program);
    if (m_warmer)
        announce(sound);
}

void Synth::announce(const Sound &sound)
{
    if (sound.bank >= 128) {
        m_warmer->aroundKit(sound);
        return;
    }
    const auto it = std::find_if(m_sounds.begin(), m_sounds.end(), [&](const Sound &s) {
        return s.bank == sound.bank && s.program == sound.program;
    });
    if (it != m_sounds.end())
        m_warmer->around(int(it - m_sounds.begin()));
}

void Synth::keepLoaded(const std::vector<Sound> &sounds)
{
    if (!m_synth || m_soundFontId < 0 || !m_soundBySound)
        return;
    std::vector<std::pair<int, int>> keys;
    for (const Sound &sound : sounds)
        keys.emplace_back(sound.bank, sound.program);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (keys == m_kept)
        return;
    for (const auto &[bank, program] : keys) {
        if (std::binary_search(m_kept.begin(), m_kept.end(), std::pair(bank, program)))
            continue;
        // Read by the warmer's synthesizer, then taken from the shared cache under our lock.
        if (m_warmer) {
            const auto paused = m_warmer->pause();
            m_warmer->warmNow({bank, program, {}});
            fluid_synth_pin_preset(m_synth, m_soundFontId, bank, program);
        } else {
            fluid_synth_pin_preset(m_synth, m_soundFontId, bank, program);
        }
    }
    for (const auto &[bank, program] : m_kept) {
        if (!std::binary_search(keys.begin(), keys.end(), std::pair(bank, program)))
            fluid_synth_unpin_preset(m_synth, m_soundFontId, bank, program);
    }
    m_kept = std::move(keys);
}

void Synth::noteOn(int channel, int key, int velocity)
{
    if (m_synth)
        fluid_synth_noteon(m_synth, channel, key, velocity);
}

void Synth::noteOff(int channel, int key)
{
    if (m_synth)
        fluid_synth_noteoff(m_synth, channel, key);
}

void Synth::controlChange(int channel, int controller, int value)
{
    if (m_synth)
        fluid_synth_cc(m_synth, channel, controller, value);
}

void Synth::pitchBend(int channel, int bend)
{
    if (m_synth)
        fluid_synth_pitch_bend(m_synth, channel, std::clamp(bend + 8192, 0, 16383));
}

void Synth::keyPressure(int channel, int key, int value)
{
    if (m_synth)
        fluid_synth_key_pressure(m_synth, channel, key, value);
}

void Synth::channelPressure(int channel, int value)
{
    if (m_synth)
        fluid_synth_channel_pressure(m_synth, channel, value);
}

void Synth::allNotesOff()
{
    if (!m_synth)
        return;
    for (int channel = 0; channel < g_channels; ++channel) {
        fluid_synth_cc(m_synth, channel, 64, 0);
        fluid_synth_all_notes_off(m_synth, channel);
    }
}

void Synth::allSoundsOff()
{
    if (!m_synth)
        return;
    for (int channel = 0; channel < g_channels; ++channel)
        fluid_synth_all_sounds_off(m_synth, channel);
}

void Synth::releaseChannel(int channel)
{
    if (!m_synth)
        return;
    fluid_synth_cc(m_synth, channel, 64, 0);
    fluid_synth_all_notes_off(m_synth, channel);
}

void Synth::reset()
{
    if (!m_synth)
        return;
    for (int channel = 0; channel < g_channels; ++channel) {
        fluid_synth_all_sounds_off(m_synth, channel);
        // "Reset all controllers": bend, modulation, sustain and pressure back to rest; volume,
        // pan, effects and the program stay.
        fluid_synth_cc(m_synth, channel, 121, 0);
    }
}

void Synth::setGain(float gain)
{
    m_gain.store(std::clamp(gain, 0.0f, 1.0f), std::memory_order_relaxed);
}

void Synth::render(float *out, unsigned frames, BlockStart beforeBlock, void *user)
{
    if (!m_synth || m_soundFontId < 0) {
        std::fill(out, out + size_t(frames) * 2, 0.0f);
        return;
    }
    const float target = m_gain.load(std::memory_order_relaxed);
    if (frames == 0) {
        m_appliedGain = target;
        return;
    }
    if (!beforeBlock) {
        fluid_synth_write_float(m_synth, int(frames), out, 0, 2, out, 1, 2);
    } else {
        for (unsigned done = 0; done < frames; done += g_block) {
            const unsigned n = std::min(g_block, frames - done);
            beforeBlock(user, done);
            float *block = out + size_t(done) * 2;
            fluid_synth_write_float(m_synth, int(n), block, 0, 2, block, 1, 2);
        }
    }
    const float start = m_appliedGain;
    const float step = (target - start) / float(frames);
    // The ramp pass also notes whether anything reaches the limiter, so a quiet buffer skips it.
    unsigned loud = 0;
    for (unsigned i = 0; i < frames; ++i) {
        const float g = start + step * float(i + 1);
        const float left = out[2 * i] * g;
        const float right = out[2 * i + 1] * g;
        out[2 * i] = left;
        out[2 * i + 1] = right;
        loud |= unsigned(std::fabs(left) > g_threshold) | unsigned(std::fabs(right) > g_threshold);
    }
    m_appliedGain = target;
    if (loud)
        softLimit(out, size_t(frames) * 2);
}

void Synth::softLimit(float *samples, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const float x = samples[i];
        const float magnitude = std::fabs(x);
        if (magnitude <= g_threshold)
            continue;
        const float limited = g_threshold + g_knee * std::tanh((magnitude - g_threshold) / g_knee);
        samples[i] = std::copysign(limited, x);
    }
}

} // namespace kal::audio
