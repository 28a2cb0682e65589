/*
 * Keeps a metronome click in step with a tempo by handing fluidsynth's sequencer its note-ons
 * ahead of time. A Qt timer calls feed, which schedules each beat falling before now plus AheadMs;
 * restart clears the queued clicks and finds the next beat whenever tempo, origin or switch
 * change. attach and detach follow the engine's synthesizer, and without a sequencer no click is
 * sent. A count-in sounds its first BeatsPerBar beats even with the click off.
 */
#include "audio/Metronome.h"

#include "audio/ControlMap.h"
#include "audio/Engine.h"
#include "audio/Synth.h"
#include "core/PlayedEvent.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

namespace kal::audio {

namespace {

using kal::core::floorDiv;

constexpr int64_t g_nsPerMs = 1'000'000;
constexpr int g_feedMs = 100;
constexpr int g_downbeatVelocity = 110;
constexpr int g_beatVelocity = 70;

} // namespace

Metronome::Metronome(Engine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_event(new_fluid_event())
{
    m_feed.setInterval(g_feedMs);
    connect(&m_feed, &QTimer::timeout, this, &Metronome::feed);
    followSynthesizer(engine, this, &Metronome::attach, &Metronome::detach);
}

Metronome::~Metronome()
{
    if (m_engine && m_synth)
        detach();
    delete_fluid_event(m_event);
}

int64_t Metronome::beatLengthNs() const
{
    // At 120 bpm a beat is 60e9 / 120 = 500,000,000 ns; a zero tempo gives 0, which stops restart
    // and feed.
    return m_bpm > 0 ? int64_t(std::llround(60e9 / m_bpm)) : 0;
}

void Metronome::setTempo(double bpm, int64_t beatNs)
{
    // A tempo of 500 becomes 400; zero or less means no tempo at all.
    m_bpm = bpm > 0 ? std::clamp(bpm, 20.0, 400.0) : 0;
    alignTo(beatNs);
}

void Metronome::alignTo(int64_t beatNs)
{
    m_originNs = beatNs;
    restart();
}

void Metronome::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    restart();
    emit onChanged(on);
}

bool Metronome::countIn(int64_t startNs)
{
    if (!hasTempo())
        return false;
    m_originNs = startNs;
    // Beats 0 to BeatsPerBar - 1 are the count-in; feed sets this back to -1 once they are handed
    // over.
    m_countInEnd = BeatsPerBar;
    restart();
    return true;
}

// Hands the sequencer the beats again from now, after the tempo, grid or switch changed.
void Metronome::restart()
{
    if (m_synth && m_synth->sequencer())
        fluid_sequencer_remove_events(m_synth->sequencer(), m_source,
                                      m_synth->sequencerDestination(), -1);
    const int64_t period = beatLengthNs();
    if (period <= 0 || (!m_on && m_countInEnd < 0)) {
        m_feed.stop();
        return;
    }
    // A count-in starts at its first beat however late this is; the click at the next beat.
    m_nextBeat = m_countInEnd >= 0
                     ? 0
                     : floorDiv(kal::core::monotonicNs() - m_originNs + period - 1, period);
    m_feed.start();
    feed();
}

void Metronome::feed()
{
    const int64_t period = beatLengthNs();
    if (period <= 0)
        return;
    const int64_t horizon = kal::core::monotonicNs() + AheadMs * g_nsPerMs;
    while (m_originNs + m_nextBeat * period < horizon) {
        const bool countingIn = m_countInEnd >= 0 && m_nextBeat < m_countInEnd;
        if (!countingIn && m_countInEnd >= 0)
            m_countInEnd = -1;
        // With the count-in over and the click off, the timer stops until restart.
        if (!countingIn && !m_on) {
            m_feed.stop();
            return;
        }
        click(m_nextBeat++);
    }
}

int64_t Metronome::tickAt(int64_t ns) const
{
    const int64_t now = int64_t(fluid_sequencer_get_tick(m_synth->sequencer()));
    // Treats a sequencer tick as one millisecond, measured from the sequencer's current tick.
    return now + (ns - kal::core::monotonicNs()) / g_nsPerMs;
}

void Metronome::click(int64_t beat)
{
    if (!m_synth || !m_synth->sequencer())
        return;
    // Sent m_leadMs early so the click is heard on the beat; a tick before zero is sent at zero.
    const int64_t tick = tickAt(m_originNs + beat * beatLengthNs()) - m_leadMs;
    // floorDiv keeps beats before the origin right: beat -4 with four beats a bar is a downbeat.
    const bool downbeat = floorDiv(beat, BeatsPerBar) * BeatsPerBar == beat;
    fluid_event_noteon(m_event, controls::g_clickChannel, ClickNote,
                       downbeat ? g_downbeatVelocity : g_beatVelocity);
    fluid_event_set_source(m_event, m_source);
    fluid_event_set_dest(m_event, m_synth->sequencerDestination());
    fluid_sequencer_send_at(m_synth->sequencer(), m_event, unsigned(std::max<int64_t>(0, tick)), 1);
}

void Metronome::attach()
{
    Synth *synth = m_engine ? m_engine->synthesizer() : nullptr;
    // The same synthesizer is not registered twice.
    if (!synth || synth == m_synth || !synth->sequencer())
        return;
    m_synth = synth;
    // One and a half render buffers: 64 frames at 48000 Hz give 1.5 × 64 × 1000 / 48000 = 2 ms.
    m_leadMs = std::llround(1.5 * fluid_synth_get_internal_bufsize(synth->fluidSynth()) * 1000.0
                            / synth->sampleRate());
    m_source = fluid_sequencer_register_client(synth->sequencer(), "click", nullptr, nullptr);
    fluid_synth_set_channel_type(synth->fluidSynth(), controls::g_clickChannel, CHANNEL_TYPE_DRUM);
    // The first kit of the bank: the standard kit's side stick.
    if (!synth->drumKits().empty())
        synth->select(controls::g_clickChannel, synth->drumKits().front());
    restart();
}

void Metronome::detach()
{
    if (!m_synth)
        return;
    if (m_synth->sequencer()) {
        fluid_sequencer_remove_events(m_synth->sequencer(), m_source,
                                      m_synth->sequencerDestination(), -1);
        fluid_sequencer_unregister_client(m_synth->sequencer(), m_source);
    }
    m_synth = nullptr;
}

} // namespace kal::audio
