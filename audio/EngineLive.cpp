// The engine's side of the MIDI input thread: the synthesizer's calls are thread-safe, so what
// is played goes to it straight from that thread, past everything the window thread does.
#include "audio/ControlMap.h"
#include "audio/Engine.h"
#include "audio/NoteSchedule.h"
#include "audio/Synth.h"

#include <thread>

namespace kal::audio {

namespace {

using controls::g_drumChannel;
using controls::g_keysChannel;

} // namespace

// One call of the input thread: the synthesizer it may use until the call ends, or none.
class Engine::LiveUse
{
public:
    explicit LiveUse(Engine &engine)
        : m_engine(engine)
    {
        // Counted before the pointer is read: retireLive() either sees the count or makes
        // the read find nothing.
        m_engine.m_inputCalls.fetch_add(1);
        m_synth = m_engine.m_input.load();
    }
    ~LiveUse() { m_engine.m_inputCalls.fetch_sub(1); }
    LiveUse(const LiveUse &) = delete;
    LiveUse &operator=(const LiveUse &) = delete;

    Synth *synth() const { return m_synth; }

private:
    Engine &m_engine;
    Synth *m_synth = nullptr;
};

bool Engine::placed(NoteSchedule::Kind kind, int channel, int first, int second)
{
    // Stamped on arrival; what follows it on this thread keeps its order on the sample clock.
    return m_steady.load(std::memory_order_relaxed)
           && m_schedule->place(kind, channel, first, second, NoteSchedule::nowNs());
}

void Engine::retireLive()
{
    m_input.store(nullptr);
    while (m_inputCalls.load() != 0)
        std::this_thread::yield();
}

void Engine::liveKey(int note, int velocity, int channel)
{
    const LiveUse use(*this);
    if (Synth *synth = use.synth()) {
        if (placed(velocity < 1 ? NoteSchedule::Kind::NoteOff : NoteSchedule::Kind::NoteOn, channel,
                   note, velocity))
            return;
        if (velocity < 1)
            synth->noteOff(channel, note);
        else
            synth->noteOn(channel, note, velocity);
    }
}

void Engine::livePad(int pad, int velocity)
{
    liveDrum(padDrumNote(pad), velocity);
}

void Engine::liveDrum(int note, int velocity)
{
    const LiveUse use(*this);
    if (Synth *synth = use.synth()) {
        if (placed(velocity < 1 ? NoteSchedule::Kind::NoteOff : NoteSchedule::Kind::NoteOn,
                   g_drumChannel, note, velocity))
            return;
        if (velocity < 1)
            synth->noteOff(g_drumChannel, note);
        else
            synth->noteOn(g_drumChannel, note, velocity);
    }
}

void Engine::liveBend(int bend)
{
    const LiveUse use(*this);
    if (Synth *synth = use.synth()) {
        for (int channel : controls::g_partChannels) {
            if (!placed(NoteSchedule::Kind::Bend, channel, bend, 0))
                synth->pitchBend(channel, bend);
        }
    }
}

void Engine::liveControl(int controller, int value)
{
    // Volume and pan of the keys belong to the levels; only modulation and sustain pass.
    if (controller != controls::g_modulation && controller != controls::g_sustain)
        return;
    const LiveUse use(*this);
    if (Synth *synth = use.synth()) {
        for (int channel : controls::g_partChannels) {
            if (!placed(NoteSchedule::Kind::Control, channel, controller, value))
                synth->controlChange(channel, controller, value);
        }
    }
}

Engine::LiveChoice Engine::liveSelect(bool family, int delta, int part)
{
    const LiveUse use(*this);
    Synth *synth = use.synth();
    if (!synth || !synth->hasBank())
        return {};
    part = part == 1 ? 1 : 0;
    std::atomic<int> &live = part == 1 ? m_liveSecond : m_liveSound;
    const std::vector<Sound> &list = synth->sounds();
    // On the stack: the favourites' places as the window's thread last set them.
    const FavouritePlaces favourites = m_favourites.places();
    const bool in = m_inFavourites[size_t(part)].load();
    const FavouriteMove move = family ? familyJump(list, favourites, live.load(), in)
                                      : favouriteStep(list, favourites, live.load(), delta, in);
    const int index = move.index;
    if (index < 0)
        return {};
    live.store(index);
    m_inFavourites[size_t(part)].store(move.inFavourites);
    const Sound &sound = list[size_t(index)];
    synth->selectPrepared(controls::g_partChannels[part == 1 ? 1 : 0], sound);
    return {index, sound.program, sound.bank};
}

Engine::LiveChoice Engine::liveStep(int delta, int part)
{
    return liveSelect(false, delta, part);
}

Engine::LiveChoice Engine::liveNextFamily(int part)
{
    return liveSelect(true, 0, part);
}

bool Engine::adoptLiveSound()
{
    const int size = int(sounds().size());
    const int second = m_liveSecond.load();
    if (second != m_secondIndex && second >= 0 && second < size) {
        m_secondIndex = second;
        save();
        emit secondSoundChanged(second);
    }
    const int index = m_liveSound.load();
    if (index == m_soundIndex || index < 0 || index >= size)
        return false;
    m_soundIndex = index;
    save();
    emit soundChanged(index);
    return true;
}

} // namespace kal::audio
