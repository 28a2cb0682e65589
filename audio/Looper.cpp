/*
 * Records played events into layers and plays them back through FluidSynth's sequencer, in passes
 * of the loop's length. A recording counts in monotonic nanoseconds from m_takeStartNs. Playback
 * counts in sequencer ticks of a millisecond, with pass k starting at m_originTick + k × length.
 * The feed timer runs while counting in, recording, playing or overdubbing. It moves between
 * states and hands the sequencer whole passes about AheadMs ahead, through schedulePass,
 * scheduleLayer and send. attach and detach keep the loop's position across a change of
 * synthesizer, and m_lastPass decides whether playback repeats or ends after a pass.
 */
#include "audio/Looper.h"

#include "audio/ControlMap.h"
#include "audio/Engine.h"
#include "audio/Metronome.h"
#include "audio/Synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

namespace kal::audio {

namespace {

using kal::core::floorDiv;

using controls::g_loopChannels;
using kal::core::PlayedEvent;

// Converts between event offsets in nanoseconds and sequencer ticks in milliseconds.
constexpr int64_t g_nsPerMs = 1'000'000;

// The sound, kit and controllers of a layer in force `offsetNs` into a pass: its opening,
// changed by what it recorded before then.
std::vector<PlayedEvent> settingsAt(const std::vector<PlayedEvent> &opening,
                                    const std::vector<PlayedEvent> &events, int64_t offsetNs)
{
    std::vector<PlayedEvent> settings = opening;
    for (const PlayedEvent &e : events) {
        // Events are in time order, so the first one at or after the offset ends the search.
        if (e.timeNs >= offsetNs)
            break;
        if (e.kind == PlayedEvent::Key || e.kind == PlayedEvent::Drum)
            continue;
        // A recorded setting replaces the matching one in the opening, or is added. Example: an
        // opening with program 5 and a program change to 7 at 2 s give program 7 at an offset of 3
        // s.
        const auto same = std::find_if(
            settings.begin(), settings.end(),
            [&e](const PlayedEvent &s) { return kal::core::sameSetting(s, e); });
        if (same != settings.end())
            *same = e;
        else
            settings.push_back(e);
    }
    return settings;
}

} // namespace

Looper::Looper(Engine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_event(new_fluid_event())
    , m_metronome(new Metronome(engine, this))
{
    m_feed.setInterval(FeedIntervalMs);
    connect(&m_feed, &QTimer::timeout, this, &Looper::feed);
    followSynthesizer(engine, this, &Looper::attach, &Looper::detach);
}

Looper::~Looper()
{
    // Unregisters the sequencer clients while m_synth is still set.
    if (m_engine && m_synth)
        detach();
    delete_fluid_event(m_event);
}

int64_t Looper::positionNs(int64_t nowNs) const
{
    switch (m_state) {
    case Recording:
        return nowNs - m_takeStartNs;
    case Playing:
    case Overdubbing: {
        if (m_lengthMs <= 0)
            return 0;
        // With no synthesizer the loop stays where it was held.
        const int64_t ms = m_synth ? tickAt(nowNs) - m_originTick : m_heldPositionMs;
        // Floor modulo keeps the position within [0, length). With length 2000, ms 4500 gives 500,
        // and ms -300 gives 1700.
        return (ms - floorDiv(ms, m_lengthMs) * m_lengthMs) * g_nsPerMs;
    }
    default:
        return 0;
    }
}

void Looper::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    // Reset so that the next feed reports the seconds, even when the number is the same as before.
    m_seconds = -1;
    if (state == Recording || state == Playing || state == Overdubbing || state == CountingIn)
        m_feed.start();
    else
        m_feed.stop();
    emit stateChanged(state);
}

void Looper::played(const PlayedEvent &event)
{
    // Bend and controllers are tracked in every state, so that any later layer opens with them.
    switch (event.kind) {
    case PlayedEvent::Bend:
        m_bend = event.value;
        break;
    case PlayedEvent::Control:
        (event.number == controls::g_sustain ? m_sustain : m_modulation) = event.velocity;
        break;
    default:
        break;
    }
    if (m_state == CountingIn) {
        countingInPlayed(event);
        return;
    }
    if (m_state != Recording && m_state != Overdubbing)
        return;
    if (event.kind == PlayedEvent::Key)
        holdKey(event);
    else if (event.kind == PlayedEvent::Drum)
        m_drumsHeld[event.number & 0x7F] = event.velocity > 0;
    else if (event.kind == PlayedEvent::Control && event.number == controls::g_sustain)
        m_pedalHeld = event.velocity > 63;

    PlayedEvent kept = event;
    if (m_state == Recording) {
        // Events stamped before the take started are clamped to offset 0.
        kept.timeNs = std::max<int64_t>(0, event.timeNs - m_takeStartNs);
        m_take.events.push_back(kept);
        // Once past five minutes and a second, the oldest events are dropped, so the take keeps
        // its last five minutes.
        if (kept.timeNs > MaxLengthNs + 1'000'000'000)
            dropOldestRecorded(event.timeNs);
        return;
    }
    // Over the loop: heard from the next pass on, in the passes already handed over too.
    // With no synthesizer nothing plays to be played over.
    if (!m_synth)
        return;
    const int64_t tick = tickAt(event.timeNs);
    const int64_t pass = passOf(tick);
    // With origin 1000, length 2000 and tick 5500: pass 2 starts at 5000, so the offset is 500 ms,
    // stored as 500,000,000 ns.
    const int64_t offsetMs = tick - passStart(pass);
    kept.timeNs = offsetMs * g_nsPerMs;
    // upper_bound keeps the events in time order, with a new event after any at the same time, as
    // scheduleLayer and settingsAt need.
    const auto at = std::upper_bound(
        m_take.events.begin(), m_take.events.end(), kept,
        [](const PlayedEvent &a, const PlayedEvent &b) { return a.timeNs < b.timeNs; });
    m_take.events.insert(at, kept);
    // Passes below m_nextPass are already on the sequencer, so the event is sent into them too. In
    // once mode, passes after the last one are skipped.
    for (int64_t later = pass + 1; later < m_nextPass; ++later) {
        if (m_lastPass < 0 || later <= m_lastPass)
            send(m_take.slot, kept, passStart(later) + offsetMs);
    }
}

void Looper::record(int64_t nowNs)
{
    switch (m_state) {
    case Empty:
        m_take = startLayer(0);
        // A pedal already down opens the layer held, and is let go where the layer ends.
        m_pedalHeld = m_sustain > 63;
        // The loop's bars start where it does: after a bar of clicks, or at once.
        if (m_countIn && m_metronome->countIn(nowNs)) {
            // Recording starts one bar later, when the count-in ends.
            m_takeStartNs = nowNs + m_metronome->barLengthNs();
            setState(CountingIn);
        } else {
            m_takeStartNs = nowNs;
            m_metronome->alignTo(nowNs);
            setState(Recording);
        }
        break;
    case CountingIn:
        // A press during the count-in abandons the take.
        dropTake();
        setState(Empty);
        break;
    case Recording:
        // Playback starts only when closeFirstLayer accepts the take.
        if (closeFirstLayer(nowNs))
            startPlayback(nowNs);
        break;
    case Stopped:
        // From Stopped, playback restarts and then falls through to begin an overdub.
        startPlayback(nowNs);
        [[fallthrough]];
    case Playing:
        m_take = startLayer(freeSlot());
        m_takeStartNs = nowNs;
        m_pedalHeld = m_sustain > 63;
        setState(Overdubbing);
        break;
    case Overdubbing:
        closeOverdub(nowNs);
        setState(Playing);
        break;
    }
}

void Looper::play(int64_t nowNs)
{
    switch (m_state) {
    case Recording:
        if (closeFirstLayer(nowNs))
            startPlayback(nowNs);
        break;
    case Overdubbing:
        closeOverdub(nowNs);
        setState(Playing);
        break;
    case Stopped:
        startPlayback(nowNs);
        break;
    case Empty:
    case Playing:
    case CountingIn:
        break;
    }
}

void Looper::stop(int64_t nowNs)
{
    // A stop counts as a second one only within ClearWithinNs of the previous stop. The very first
    // stop never does.
    const bool twice = m_stoppedOnce && nowNs - m_lastStopNs <= ClearWithinNs;
    m_lastStopNs = nowNs;
    m_stoppedOnce = true;
    // The loop is cleared only from Stopped; a double stop while playing first halts it.
    if (m_state == Stopped && twice) {
        // Cleared, but one undo brings it back.
        remember();
        m_layers.clear();
        m_lengthMs = 0;
        setState(Empty);
        return;
    }
    halt(nowNs);
}

void Looper::toggleRepeat()
{
    m_repeats = !m_repeats;
    if (m_state == Playing || m_state == Overdubbing) {
        // Once: the pass playing now is the last. Without a synthesizer, the one it resumes with.
        m_lastPass = m_repeats ? -1 : m_synth ? passOf(tickNow()) : -2;
        // Queued passes are removed so that the new last pass takes effect.
        reschedule();
    }
    emit repeatChanged(m_repeats);
}

void Looper::halt(int64_t nowNs)
{
    switch (m_state) {
    case CountingIn:
        dropTake();
        setState(Empty);
        return;
    case Recording:
        if (!closeFirstLayer(nowNs))
            return;
        break;
    case Overdubbing:
        closeOverdub(nowNs);
        stopPlayback();
        break;
    case Playing:
        stopPlayback();
        break;
    default:
        return;
    }
    setState(Stopped);
}

void Looper::attach()
{
    Synth *synth = m_engine ? m_engine->synthesizer() : nullptr;
    // Ignores a missing synthesizer, the same synthesizer again, or one without a sequencer.
    if (!synth || synth == m_synth || !synth->sequencer())
        return;
    m_synth = synth;
    // One and a half internal blocks in milliseconds: a 64-frame block at 44100 Hz gives 2.18,
    // rounded to 2.
    m_leadMs = std::llround(1.5 * fluid_synth_get_internal_bufsize(synth->fluidSynth()) * 1000.0
                            / synth->sampleRate());
    // One sequencer client per slot, used as the source of that slot's events.
    for (size_t slot = 0; slot < m_sources.size(); ++slot)
        m_sources[slot] = fluid_sequencer_register_client(synth->sequencer(), "looper", nullptr,
                                                          nullptr);
    for (const controls::LoopChannels &loop : g_loopChannels)
        fluid_synth_set_channel_type(synth->fluidSynth(), loop.drums, CHANNEL_TYPE_DRUM);
    if (m_state != Playing && m_state != Overdubbing)
        return;
    // Carries on from where the loop was, on the new synthesizer's clock.
    const int64_t position = m_pendingStart ? 0 : m_heldPositionMs;
    m_pendingStart = false;
    // The origin is set so that now lies `position` ms into pass 0. With tick 10000 and a held
    // position of 700, the origin is 9300.
    m_originTick = tickNow() - position;
    // The pass under way becomes the next to schedule, so feed sends it with settingsAt from now.
    m_nextPass = passOf(tickNow());
    if (m_lastPass == -2)
        m_lastPass = m_nextPass;
    feed();
}

void Looper::detach()
{
    if (!m_synth)
        return;
    if ((m_state == Playing || m_state == Overdubbing) && m_lengthMs > 0) {
        const int64_t ms = tickNow() - m_originTick;
        // Kept in place of the old clock, for attach to resume from.
        m_heldPositionMs = ms - floorDiv(ms, m_lengthMs) * m_lengthMs;
    }
    if (m_synth->sequencer()) {
        // Removes every queued event bound for this synthesizer.
        fluid_sequencer_remove_events(m_synth->sequencer(), -1, m_synth->sequencerDestination(),
                                      -1);
        for (short source : m_sources)
            fluid_sequencer_unregister_client(m_synth->sequencer(), source);
    }
    m_synth = nullptr;
}

void Looper::startPlayback(int64_t nowNs)
{
    // In once mode playback ends after pass 0.
    m_lastPass = m_repeats ? -1 : 0;
    m_nextPass = 0;
    m_heldPositionMs = 0;
    setState(Playing);
    if (!m_synth) {
        m_pendingStart = true;
        return;
    }
    // The origin is the press time, so the first pass begins when the button was pressed, and the
    // part already past is sent as settings.
    m_originTick = tickAt(nowNs);
    feed();
}

void Looper::stopPlayback()
{
    m_pendingStart = false;
    if (!m_synth)
        return;
    if (m_synth->sequencer())
        fluid_sequencer_remove_events(m_synth->sequencer(), -1, m_synth->sequencerDestination(),
                                      -1);
    // Every loop slot is released, including unused ones.
    for (int slot = 0; slot < int(g_loopChannels.size()); ++slot)
        releaseNow(slot);
}

// Hands the sequencer the loop again from now, after the layers or the mode changed.
void Looper::reschedule()
{
    if (!m_synth || !m_synth->sequencer())
        return;
    fluid_sequencer_remove_events(m_synth->sequencer(), -1, m_synth->sequencerDestination(), -1);
    const int64_t now = tickNow();
    m_nextPass = passOf(now);
    // In once mode, with the last pass already over, nothing is queued; feed then stops playback.
    if (m_lastPass >= 0 && m_nextPass > m_lastPass)
        return;
    schedulePass(m_nextPass++, now + 1);
    feed();
}

void Looper::feed()
{
    if (m_state == CountingIn) {
        // The count-in ends when the recording's start time is reached.
        if (kal::core::monotonicNs() >= m_takeStartNs)
            setState(Recording);
        return;
    }
    if (m_state == Recording) {
        const int64_t now = kal::core::monotonicNs();
        if (now - m_takeStartNs > MaxLengthNs + 1'000'000'000)
            dropOldestRecorded(now);
        const int seconds = int((now - m_takeStartNs) / 1'000'000'000);
        if (seconds != m_seconds)
            emit secondsChanged(m_seconds = seconds);
        return;
    }
    if (m_state == Overdubbing) {
        const int64_t now = kal::core::monotonicNs();
        // An overdub closes itself after MaxLengthNs; otherwise, unlike recording, it goes on to
        // schedule the loop.
        if (now - m_takeStartNs > MaxLengthNs) {
            closeOverdub(now);
            setState(Playing);
        } else {
            const int seconds = int(positionNs(now) / 1'000'000'000);
            if (seconds != m_seconds)
                emit secondsChanged(m_seconds = seconds);
        }
    }
    if (!m_synth || m_lengthMs <= 0)
        return;
    const int64_t now = tickNow();
    // In once mode, playback stops once the pass after the last one would have begun.
    if (m_lastPass >= 0 && now >= passStart(m_lastPass + 1)) {
        if (m_state == Overdubbing)
            closeOverdub(kal::core::monotonicNs());
        stopPlayback();
        setState(Stopped);
        return;
    }
    // With length 2000 and AheadMs 1000, the next pass is handed over once it is less than a
    // second away.
    while ((m_lastPass < 0 || m_nextPass <= m_lastPass) && passStart(m_nextPass) < now + AheadMs)
        schedulePass(m_nextPass++, now);
}

int64_t Looper::tickNow() const
{
    return m_synth && m_synth->sequencer() ? int64_t(fluid_sequencer_get_tick(m_synth->sequencer()))
                                           : 0;
}

// The sequencer's time when an event arrived: its clock now, less the time since then.
int64_t Looper::tickAt(int64_t arrivalNs) const
{
    // With the tick at 50000 and an event that arrived 30 ms ago, the result is 49970.
    return tickNow() - (kal::core::monotonicNs() - arrivalNs) / g_nsPerMs;
}

int64_t Looper::passOf(int64_t tick) const
{
    // floorDiv gives negative passes for ticks before the origin.
    return m_lengthMs > 0 ? floorDiv(tick - m_originTick, m_lengthMs) : 0;
}

void Looper::schedulePass(int64_t pass, int64_t fromTick)
{
    keepLayerSounds();
    // The click keeps to the loop's bars, which are whole milliseconds long.
    if (m_metronome->hasTempo())
        m_metronome->alignTo(kal::core::monotonicNs() + (passStart(pass) - tickNow()) * g_nsPerMs);
    for (const auto &layer : m_layers)
        scheduleLayer(*layer, pass, fromTick);
    if (m_state == Overdubbing)
        scheduleLayer(m_take, pass, fromTick);
    // Each layer's releases go at the end of the last pass; the take being overdubbed gets none
    // here.
    if (pass == m_lastPass) {
        for (const auto &layer : m_layers)
            sendReleases(layer->slot, passStart(pass + 1));
    }
}

void Looper::scheduleLayer(const Layer &layer, int64_t pass, int64_t fromTick)
{
    const int64_t start = passStart(pass);
    // A pass that has not begun gets its opening at its start.
    if (start >= fromTick) {
        for (const PlayedEvent &e : layer.opening)
            send(layer.slot, e, start);
    } else {
        // A pass already under way (begun at a press stamped in the past, or carried over to
        // a new synthesizer): its sound and controllers as they are by now, at once.
        for (const PlayedEvent &e :
             settingsAt(layer.opening, layer.events, (fromTick - start) * g_nsPerMs))
            send(layer.slot, e, fromTick);
    }
    for (const PlayedEvent &e : layer.events) {
        // Nanosecond offsets are cut to whole milliseconds.
        const int64_t tick = start + e.timeNs / g_nsPerMs;
        if (tick >= fromTick)
            send(layer.slot, e, tick);
    }
}

void Looper::send(int slot, const PlayedEvent &e, int64_t tick)
{
    // Negative ticks are dropped.
    if (!m_synth || !m_synth->sequencer() || tick < 0)
        return;
    const controls::LoopChannels &channels = g_loopChannels[size_t(slot)];
    const int note = e.number & 0x7F;
    switch (e.kind) {
    case PlayedEvent::Key:
    case PlayedEvent::Drum: {
        // A key event with value 1 goes to the second sound's channel.
        const int channel = e.kind == PlayedEvent::Drum ? channels.drums
                            : e.value == 1              ? channels.second
                                                        : channels.keys;
        if (e.velocity > 0)
            fluid_event_noteon(m_event, channel, short(note), short(e.velocity));
        else
            fluid_event_noteoff(m_event, channel, short(note));
        break;
    }
    case PlayedEvent::Control:
    case PlayedEvent::Bend:
        // The strips and the pedal reach both sounds of the keys, as they did live.
        for (int channel : {channels.keys, channels.second}) {
            if (e.kind == PlayedEvent::Control)
                fluid_event_control_change(m_event, channel, short(note), e.velocity);
            else
                fluid_event_pitch_bend(m_event, channel, std::clamp(e.value + 8192, 0, 16383));
            if (channel == channels.keys)
                sendEvent(slot, tick);
        }
        break;
    case PlayedEvent::Sound:
    case PlayedEvent::Kit:
        // In FluidSynth's argument order, e.value is the bank and the masked number is the preset.
        // A negative font id is clamped to 0.
        fluid_event_program_select(m_event,
                                   e.kind == PlayedEvent::Kit ? channels.drums
                                   : e.velocity == 1          ? channels.second
                                                              : channels.keys,
                                   unsigned(std::max(0, m_synth->soundFontId())), short(e.value),
                                   short(note));
        break;
    }
    sendEvent(slot, tick);
}

void Looper::sendEvent(int slot, int64_t tick)
{
    fluid_event_set_source(m_event, m_sources[size_t(slot)]);
    fluid_event_set_dest(m_event, m_synth->sequencerDestination());
    // Sent m_leadMs early, never before tick 0. The final 1 marks the time as absolute.
    fluid_sequencer_send_at(m_synth->sequencer(), m_event,
                            unsigned(std::max<int64_t>(0, tick - m_leadMs)), 1);
}

// At the end of a last pass: nothing the loop started goes on sounding.
void Looper::sendReleases(int slot, int64_t tick)
{
    const controls::LoopChannels &channels = g_loopChannels[size_t(slot)];
    // The pedal is released before all notes off, so that sustained notes end as well.
    send(slot, {0, PlayedEvent::Control, uint8_t(controls::g_sustain), 0, 0}, tick);
    for (int channel : {channels.keys, channels.drums, channels.second}) {
        fluid_event_all_notes_off(m_event, channel);
        sendEvent(slot, tick);
    }
}

void Looper::releaseNow(int slot)
{
    if (!m_synth)
        return;
    const controls::LoopChannels &channels = g_loopChannels[size_t(slot)];
    // Released at once through the synthesizer, not queued on the sequencer.
    m_synth->releaseChannel(channels.keys);
    m_synth->releaseChannel(channels.drums);
    m_synth->releaseChannel(channels.second);
}

} // namespace kal::audio
