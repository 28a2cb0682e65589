/*
 * Stamps events from any thread with the synthesizer sample they are meant for, and hands them to
 * the synthesizer from inside render, one 64-frame block at a time. The audio thread publishes its
 * clock at each buffer's start under an odd/even turn count. sampleFor reads that clock, place
 * pushes the stamped event into a fixed ring of slots, and beforeBlock pops those due before each
 * block.
 */
#include "audio/NoteSchedule.h"

#include "audio/Synth.h"

#include <algorithm>
#include <chrono>

namespace kal::audio {

namespace {

// The synthesizer renders in blocks of this many frames; an event between two of them sounds
// at the next.
constexpr unsigned g_block = 64;

} // namespace

NoteSchedule::NoteSchedule()
{
    // Slot i starts out free for the producer at tail position i: a slot is free to write when its
    // turn equals that position.
    for (size_t i = 0; i < g_capacity; ++i)
        m_slots[i].turn.store(i, std::memory_order_relaxed);
}

int64_t NoteSchedule::nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

uint64_t NoteSchedule::sampleFor(int64_t arrivalNs) const
{
    uint64_t sample = 0;
    int64_t ns = 0;
    uint32_t frames = 0;
    double rate = 0;
    for (;;) {
        // An odd turn means render or clear is mid-update; the loop retries until it reads the
        // same even turn before and after the four loads.
        const uint32_t turn = m_clockTurn.load(std::memory_order_acquire);
        if (turn & 1u)
            continue;
        sample = m_clockSample.load(std::memory_order_relaxed);
        ns = m_clockNs.load(std::memory_order_relaxed);
        frames = m_clockFrames.load(std::memory_order_relaxed);
        rate = m_clockRate.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (m_clockTurn.load(std::memory_order_relaxed) == turn)
            break;
    }
    // Zero rate or frames marks a clock not started or cleared; a started clock never yields 0,
    // since frames is added below.
    if (rate <= 0 || frames == 0)
        return 0;
    // Example: a buffer starting at sample 1000, 256 frames at 48000 Hz; arriving 2 ms later gives
    // since 96 and target 1352, while arriving 10 ms later is capped at offset 256, giving 1512.
    const double since = double(std::max<int64_t>(arrivalNs - ns, 0)) * rate / 1e9;
    // A buffer that came late says nothing about when the next one is heard: past the
    // buffer being played a note waits no longer than one period.
    const uint64_t offset = std::min<uint64_t>(uint64_t(since), frames);
    return sample + offset + frames;
}

bool NoteSchedule::place(Kind kind, int channel, int first, int second, int64_t arrivalNs)
{
    const uint64_t sample = sampleFor(arrivalNs);
    if (sample == 0)
        return false;
    Event e;
    e.sample = sample;
    e.kind = kind;
    e.channel = uint8_t(channel);
    e.first = int16_t(first);
    e.second = int16_t(second);
    return push(e);
}

// A bounded queue for many producers and one consumer: each slot's turn says whose it is.
bool NoteSchedule::push(const Event &event)
{
    uint64_t position = m_tail.load(std::memory_order_relaxed);
    for (;;) {
        Slot &slot = m_slots[position % g_capacity];
        const uint64_t turn = slot.turn.load(std::memory_order_acquire);
        if (turn == position) {
            // On a lost race compare_exchange_weak reloads position, and the loop retries at the
            // new tail.
            if (m_tail.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
                slot.event = event;
                // A turn of position+1 tells pop the slot is filled, published only after the
                // event is written.
                slot.turn.store(position + 1, std::memory_order_release);
                return true;
            }
        } else if (turn < position) {
            // The slot still holds an event from one lap earlier that the consumer has not popped,
            // so the ring is full.
            return false;
        } else {
            position = m_tail.load(std::memory_order_relaxed);
        }
    }
}

bool NoteSchedule::pop(uint64_t before, Event &event)
{
    Slot &slot = m_slots[m_head % g_capacity];
    // Events leave only in queue order, so a head slot not yet written or not yet due holds back
    // all behind it.
    if (slot.turn.load(std::memory_order_acquire) != m_head + 1)
        return false;
    if (slot.event.sample >= before)
        return false;
    event = slot.event;
    // Hands the slot to the producer one lap on: slot 0 popped at head 0 gets turn 4096, the
    // position that producer will claim.
    slot.turn.store(m_head + g_capacity, std::memory_order_release);
    ++m_head;
    return true;
}

void NoteSchedule::apply(Synth &synth, const Event &e)
{
    switch (e.kind) {
    case Kind::NoteOn:
        synth.noteOn(e.channel, e.first, e.second);
        break;
    case Kind::NoteOff:
        synth.noteOff(e.channel, e.first);
        break;
    case Kind::Control:
        synth.controlChange(e.channel, e.first, e.second);
        break;
    case Kind::Bend:
        synth.pitchBend(e.channel, e.first);
        break;
    }
}

void NoteSchedule::beforeBlock(void *self, unsigned offset)
{
    auto *schedule = static_cast<NoteSchedule *>(self);
    // An event is due if its sample lies before this block's end, which also covers late ones
    // whose sample has already passed.
    const uint64_t end = schedule->m_bufferStart + offset + g_block;
    Event e;
    while (schedule->pop(end, e)) {
        apply(*schedule->m_synth, e);
        schedule->m_delivered.fetch_add(1, std::memory_order_relaxed);
    }
}

void NoteSchedule::render(Synth &synth, float *out, unsigned frames, int64_t nowNs)
{
    // The first increment makes the turn odd so sampleFor waits; the second makes it even once all
    // four values are stored.
    m_clockTurn.fetch_add(1, std::memory_order_acq_rel);
    m_clockSample.store(m_rendered, std::memory_order_relaxed);
    m_clockNs.store(nowNs, std::memory_order_relaxed);
    m_clockFrames.store(frames, std::memory_order_relaxed);
    m_clockRate.store(synth.sampleRate(), std::memory_order_relaxed);
    m_clockTurn.fetch_add(1, std::memory_order_release);

    m_synth = &synth;
    // beforeBlock reads these two during synth.render, so they must be set first.
    m_bufferStart = m_rendered;
    synth.render(out, frames, &NoteSchedule::beforeBlock, this);
    m_rendered += frames;
}

void NoteSchedule::clear()
{
    Event e;
    while (pop(UINT64_MAX, e)) {
    }
    m_clockTurn.fetch_add(1, std::memory_order_acq_rel);
    // With rate and frames at zero sampleFor returns 0, so place refuses until render publishes a
    // clock again.
    m_clockRate.store(0, std::memory_order_relaxed);
    m_clockFrames.store(0, std::memory_order_relaxed);
    m_clockTurn.fetch_add(1, std::memory_order_release);
}

} // namespace kal::audio
