// Notes placed on the synthesizer's sample clock: input threads stamp what arrives one period
// ahead, the audio thread hands each event over at the 64-frame block it was meant for, so a
// note's onset no longer depends on where between two buffers it came in.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace kal::audio {

class Synth;

class NoteSchedule
{
public:
    enum class Kind : uint8_t { NoteOn, NoteOff, Control, Bend };
    struct Event {
        uint64_t sample = 0;
        Kind kind = Kind::NoteOn;
        uint8_t channel = 0;
        int16_t first = 0;
        int16_t second = 0;
    };

    NoteSchedule();
    NoteSchedule(const NoteSchedule &) = delete;
    NoteSchedule &operator=(const NoteSchedule &) = delete;

    // Any thread, allocation-free and lock-free. False when the audio clock has not started or
    // the queue is full: the caller then plays the event at once.
    bool place(Kind kind, int channel, int first, int second, int64_t arrivalNs);
    // The sample an event arriving at arrivalNs is meant for: the clock's position then, plus
    // one period, never further than one period past the buffer being played. 0 before the
    // clock started.
    uint64_t sampleFor(int64_t arrivalNs) const;

    // Audio thread: renders frames through the synthesizer, handing over each event before the
    // block holding its sample. Events go in arrival order: one not yet due holds back the ones
    // behind it, so a note-off never overtakes its note-on.
    void render(Synth &synth, float *out, unsigned frames, int64_t nowNs);

    // With no audio thread running: forget the clock and what is queued (their times belong
    // to the stream that ended).
    void clear();
    // Events handed over so far, and the ones placed late (their block already rendered).
    uint64_t delivered() const { return m_delivered.load(std::memory_order_relaxed); }

    static int64_t nowNs();

private:
    static constexpr size_t g_capacity = 4096;
    struct Slot {
        std::atomic<uint64_t> turn{0};
        Event event;
    };
    bool push(const Event &event);
    bool pop(uint64_t before, Event &event);
    static void apply(Synth &synth, const Event &event);
    static void beforeBlock(void *self, unsigned offset);

    std::array<Slot, g_capacity> m_slots;
    std::atomic<uint64_t> m_tail{0};
    uint64_t m_head = 0;
    // The clock, published by the audio thread under a sequence count: the first sample of the
    // buffer being rendered, when it started, its length and the rate.
    std::atomic<uint32_t> m_clockTurn{0};
    std::atomic<uint64_t> m_clockSample{0};
    std::atomic<int64_t> m_clockNs{0};
    std::atomic<uint32_t> m_clockFrames{0};
    std::atomic<double> m_clockRate{0};
    uint64_t m_rendered = 0;
    // The current render's block start, for beforeBlock.
    Synth *m_synth = nullptr;
    uint64_t m_bufferStart = 0;
    std::atomic<uint64_t> m_delivered{0};
};

} // namespace kal::audio
