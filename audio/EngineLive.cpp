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

int familyTarget(const std::vector<Sound> &list, int from, int)
{
    return nextCategoryStart(list, from);
}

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

void Engine::liveKey(int note, int velocity)
{
    const LiveUse use(*this);
    if (Synth *synth = use.synth()) {
        if (placed(velocity < 1 ? NoteSchedule::Kind::NoteOff : NoteSchedule::Kind::NoteOn,
                   g_keysChannel, note, velocity))
            return;
        if (velocity < 1)
            synth->noteOff(g_keysChannel, note);
        else
            synth->noteOn(g_keysChannel, note, velocity);
    }
}

void Engine::livePad(int pad, int velocity)
{
    const LiveUse use(*this);
    if (Synth *synth = use.synth()) {
        const int note = padDrumNote(pad);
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
        if (!placed(NoteSchedule::Kind::Bend, g_keysChannel, bend, 0))
            synth->pitchBend(g_keysChannel, bend);
    }
}

void Engine::liveControl(int controller, int value)
{
    // Volume and pan of the keys belong to the levels; only modulation and sustain pass.
    if (controller != controls::g_modulation && controller != controls::g_sustain)
        return;
    const LiveUse use(*this);
    if (Synth *synth = use.synth()) {
        if (!placed(NoteSchedule::Kind::Control, g_keysChannel, controller, value))
            synth->controlChange(g_keysChannel, controller, value);
    }
}

Engine::LiveChoice Engine::liveSelect(int (*choose)(const std::vector<Sound> &, int, int),
                                      int delta)
{
    const LiveUse use(*this);
    Synth *synth = use.synth();
    if (!synth || !synth->hasBank())
        return {};
    const std::vector<Sound> &list = synth->sounds();
    const int index = choose(list, m_liveSound.load(), delta);
    if (index < 0)
        return {};
    m_liveSound.store(index);
    const Sound &sound = list[size_t(index)];
    synth->select(g_keysChannel, sound);
    return {index, sound.program, sound.bank};
}

Engine::LiveChoice Engine::liveStep(int delta)
{
    return liveSelect(&stepTarget, delta);
}

Engine::LiveChoice Engine::liveNextFamily()
{
    return liveSelect(&familyTarget, 0);
}

bool Engine::adoptLiveSound()
{
    const int index = m_liveSound.load();
    if (index == m_soundIndex || index < 0 || index >= int(sounds().size()))
        return false;
    m_soundIndex = index;
    save();
    emit soundChanged(index);
    return true;
}

} // namespace kal::audio
