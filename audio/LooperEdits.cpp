// Making the loop's layers: what a recording or an overdub keeps, how long the loop is, the
// count-in before it, and undo and redo of its layers.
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

using controls::g_loopChannels;
using kal::core::PlayedEvent;

constexpr int64_t g_nsPerMs = 1'000'000;

} // namespace

Looper::Layer Looper::startLayer(int slot) const
{
    Layer layer;
    layer.slot = slot;
    if (m_engine) {
        const int sound = m_engine->currentSound();
        if (sound >= 0 && sound < int(m_engine->sounds().size())) {
            const Sound &s = m_engine->sounds()[size_t(sound)];
            layer.opening.push_back(
                {0, PlayedEvent::Sound, uint8_t(s.program), 0, int16_t(s.bank)});
        }
        // The keys' second sound, for the notes of a split or a layer.
        const int second = m_engine->currentSecondSound();
        if (second >= 0 && second < int(m_engine->sounds().size())) {
            const Sound &s = m_engine->sounds()[size_t(second)];
            layer.opening.push_back(
                {0, PlayedEvent::Sound, uint8_t(s.program), 1, int16_t(s.bank)});
        }
        const int kit = m_engine->currentKit();
        if (kit >= 0 && kit < int(m_engine->drumKits().size())) {
            const Sound &k = m_engine->drumKits()[size_t(kit)];
            layer.opening.push_back({0, PlayedEvent::Kit, uint8_t(k.program), 0, int16_t(k.bank)});
        }
    }
    layer.opening.push_back({0, PlayedEvent::Bend, 0, 0, int16_t(m_bend)});
    layer.opening.push_back(
        {0, PlayedEvent::Control, uint8_t(controls::g_modulation), uint8_t(m_modulation), 0});
    layer.opening.push_back(
        {0, PlayedEvent::Control, uint8_t(controls::g_sustain), uint8_t(m_sustain), 0});
    return layer;
}

void Looper::holdKey(const PlayedEvent &event)
{
    const uint8_t part = uint8_t(1 << (event.value == 1 ? 1 : 0));
    uint8_t &held = m_keysHeld[event.number & 0x7F];
    held = event.velocity > 0 ? uint8_t(held | part) : uint8_t(held & ~part);
}

// What is still held when a take closes is released where it closes.
void Looper::closeTake(int64_t offsetNs)
{
    for (int note = 0; note < 128; ++note) {
        for (int16_t part : {0, 1}) {
            if (m_keysHeld[size_t(note)] & (1 << part))
                m_take.events.push_back({offsetNs, PlayedEvent::Key, uint8_t(note), 0, part});
        }
        if (m_drumsHeld[size_t(note)])
            m_take.events.push_back({offsetNs, PlayedEvent::Drum, uint8_t(note), 0, 0});
    }
    if (m_pedalHeld)
        m_take.events.push_back(
            {offsetNs, PlayedEvent::Control, uint8_t(controls::g_sustain), 0, 0});
    m_keysHeld = {};
    m_drumsHeld = {};
    m_pedalHeld = false;
}

bool Looper::closeFirstLayer(int64_t nowNs)
{
    dropOldestRecorded(nowNs);
    const int64_t length = std::min(nowNs - m_takeStartNs, MaxLengthNs);
    if (length < MinLengthNs) {
        m_take = {};
        m_keysHeld = {};
        m_drumsHeld = {};
        m_pedalHeld = false;
        setState(Empty);
        return false;
    }
    m_lengthMs = snappedLength(length) / g_nsPerMs;
    // Releases just before the end, so that the next pass starts clean.
    const int64_t end = std::max<int64_t>(0, (m_lengthMs - 1) * g_nsPerMs);
    for (PlayedEvent &e : m_take.events)
        e.timeNs = std::min(e.timeNs, end);
    closeTake(end);
    remember();
    m_layers = {std::make_shared<const Layer>(std::move(m_take))};
    m_take = {};
    return true;
}

void Looper::closeOverdub(int64_t nowNs)
{
    const int64_t tick = m_synth ? tickAt(nowNs) : m_originTick + m_heldPositionMs;
    const int64_t pass = passOf(tick);
    const int64_t offsetMs = tick - passStart(pass);
    const size_t before = m_take.events.size();
    closeTake(offsetMs * g_nsPerMs);
    // The releases go where the take closed, into the passes already handed over as well.
    for (size_t i = before; i < m_take.events.size(); ++i) {
        for (int64_t later = pass + 1; later < m_nextPass; ++later) {
            if (m_lastPass < 0 || later <= m_lastPass)
                send(m_take.slot, m_take.events[i], passStart(later) + offsetMs);
        }
    }
    std::stable_sort(
        m_take.events.begin(), m_take.events.end(),
        [](const PlayedEvent &a, const PlayedEvent &b) { return a.timeNs < b.timeNs; });
    remember();
    m_layers.push_back(std::make_shared<const Layer>(std::move(m_take)));
    m_take = {};
}

// Keeps the last MaxLengthNs of a recording: what falls out sets the opening instead.
void Looper::dropOldestRecorded(int64_t nowNs)
{
    const int64_t excess = (nowNs - m_takeStartNs) - MaxLengthNs;
    if (excess <= 0)
        return;
    std::vector<PlayedEvent> kept;
    for (const PlayedEvent &e : m_take.events) {
        if (e.timeNs >= excess) {
            PlayedEvent moved = e;
            moved.timeNs -= excess;
            kept.push_back(moved);
            continue;
        }
        for (PlayedEvent &o : m_take.opening) {
            if (kal::core::sameSetting(o, e))
                o = PlayedEvent{0, e.kind, e.number, e.velocity, e.value};
        }
    }
    m_take.events = std::move(kept);
    m_takeStartNs += excess;
}

// A slot no layer uses; with every one taken, the oldest layer goes.
int Looper::freeSlot()
{
    for (int slot = 0; slot < int(g_loopChannels.size()); ++slot) {
        const bool used = std::any_of(m_layers.begin(), m_layers.end(),
                                      [slot](const auto &l) { return l->slot == slot; });
        if (!used)
            return slot;
    }
    const int slot = m_layers.front()->slot;
    if (m_synth && m_synth->sequencer())
        fluid_sequencer_remove_events(m_synth->sequencer(), m_sources[size_t(slot)],
                                      m_synth->sequencerDestination(), -1);
    releaseNow(slot);
    m_layers.erase(m_layers.begin());
    return slot;
}

// With a tempo, whole bars: the nearest number, at least one, at most what fits the longest
// loop. Without one, the length played.
int64_t Looper::snappedLength(int64_t lengthNs) const
{
    const int64_t bar = m_metronome->barLengthNs();
    if (bar <= 0)
        return lengthNs;
    const int64_t bars = std::clamp<int64_t>(std::llround(double(lengthNs) / double(bar)), 1,
                                             std::max<int64_t>(1, MaxLengthNs / bar));
    return bars * bar;
}

void Looper::setCountIn(bool on)
{
    if (m_countIn == on)
        return;
    m_countIn = on;
    emit countInChanged(on);
}

// During the count-in the sounds and controllers chosen set the layer's opening, and a note
// played a little before the first beat belongs to it.
void Looper::countingInPlayed(const PlayedEvent &event)
{
    if (event.kind == PlayedEvent::Key || event.kind == PlayedEvent::Drum) {
        if (m_takeStartNs - event.timeNs > m_metronome->beatLengthNs() / 4)
            return;
        if (event.kind == PlayedEvent::Key)
            holdKey(event);
        else
            m_drumsHeld[event.number & 0x7F] = event.velocity > 0;
        PlayedEvent kept = event;
        kept.timeNs = 0;
        m_take.events.push_back(kept);
        return;
    }
    if (event.kind == PlayedEvent::Control && event.number == controls::g_sustain)
        m_pedalHeld = event.velocity > 63;
    for (PlayedEvent &o : m_take.opening) {
        if (kal::core::sameSetting(o, event))
            o = PlayedEvent{0, event.kind, event.number, event.velocity, event.value};
    }
}

void Looper::dropTake()
{
    m_take = {};
    m_keysHeld = {};
    m_drumsHeld = {};
    m_pedalHeld = false;
}

void Looper::remember()
{
    m_undo.push_back({m_layers, m_lengthMs});
    if (m_undo.size() > size_t(UndoLevels))
        m_undo.erase(m_undo.begin());
    m_redo.clear();
}

bool Looper::canUndo() const
{
    return m_state == CountingIn || m_state == Recording || m_state == Overdubbing
           || !m_undo.empty();
}

bool Looper::undo()
{
    switch (m_state) {
    case CountingIn:
    case Recording:
        // The recording under way is dropped: nothing was made of it yet.
        dropTake();
        setState(Empty);
        return true;
    case Overdubbing:
        releaseNow(m_take.slot);
        dropTake();
        setState(Playing);
        reschedule();
        return true;
    default:
        break;
    }
    if (m_undo.empty())
        return false;
    m_redo.push_back({m_layers, m_lengthMs});
    Snapshot before = std::move(m_undo.back());
    m_undo.pop_back();
    restore(std::move(before));
    return true;
}

bool Looper::redo()
{
    if (m_redo.empty() || m_state == CountingIn || m_state == Recording || m_state == Overdubbing)
        return false;
    m_undo.push_back({m_layers, m_lengthMs});
    Snapshot after = std::move(m_redo.back());
    m_redo.pop_back();
    restore(std::move(after));
    return true;
}

// Puts the loop back as it was: layers gone are silenced at once, the others go on where the
// loop is.
void Looper::restore(Snapshot snapshot)
{
    for (const auto &layer : m_layers) {
        const bool kept = std::any_of(snapshot.layers.begin(), snapshot.layers.end(),
                                      [&layer](const auto &l) { return l->slot == layer->slot; });
        if (!kept)
            releaseNow(layer->slot);
    }
    const bool lengthChanged = snapshot.lengthMs != m_lengthMs;
    m_layers = std::move(snapshot.layers);
    m_lengthMs = snapshot.lengthMs;
    if (m_layers.empty()) {
        stopPlayback();
        setState(Empty);
    } else if (m_state == Empty) {
        setState(Stopped);
    } else if (m_state == Playing) {
        if (lengthChanged)
            m_originTick = tickNow();
        reschedule();
    }
    emit layersChanged(int(m_layers.size()));
}

} // namespace kal::audio
