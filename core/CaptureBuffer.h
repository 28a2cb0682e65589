// Everything played, kept in memory in fixed blocks: when full, the oldest block goes and
// its memory holds the newest events, so capture never allocates past its bound.
#pragma once

#include "core/PlayedEvent.h"

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace kal::core {

// What is down: keys and pads (their velocity, 0 when up) and the pedal.
struct HeldNotes {
    std::array<uint8_t, 128> keys{}, drums{};
    bool pedal = false;
    int down = 0; // keys, pads and the pedal down

    void apply(const PlayedEvent &event);
    bool sounding() const { return down > 0; }
};

class CaptureBuffer
{
public:
    static constexpr size_t BlockEvents = 4096;
    // 16 MiB of events: at 241 events a second, dense playing with both strips moving (the
    // recording benchmark's figure), that is about 70 minutes.
    static constexpr size_t DefaultCapacity = 256 * BlockEvents;
    // A silence of more than this ends a take: nothing sounding, no key, pad or pedal down.
    static constexpr int64_t TakeSilenceNs = 10'000'000'000;

    explicit CaptureBuffer(size_t capacity = DefaultCapacity);

    void append(const PlayedEvent &event);
    // Releases every key, pad and pedal still held and brings the strips back to rest: the
    // keyboard went away while they were.
    void releaseHeld(int64_t timeNs);
    void clear();

    size_t size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    const PlayedEvent &at(size_t index) const;
    // At least BlockEvents, a whole number of blocks.
    size_t capacity() const { return m_maxBlocks * BlockEvents; }
    // Events given up to stay within the capacity, since the start or the last clear.
    uint64_t dropped() const { return m_dropped; }
    // Memory the events take now; at most capacity() x 16 bytes and the blocks' list.
    size_t bytesUsed() const;

    // The events from `from` to the end, preceded by what was in force before them (sound,
    // kit, pedal, modulation, bend), stamped with the earliest event's time.
    std::vector<PlayedEvent> from(size_t first) const;
    // Everything kept; empty when no key or pad was pressed in it.
    std::vector<PlayedEvent> everything() const;
    // The last take: from the first key, pad or pedal after the last silence longer than
    // TakeSilenceNs to its last key, pad or pedal, or to the end while something is still
    // held. Empty when no key or pad was pressed in it.
    std::vector<PlayedEvent> lastTake() const;

private:
    using Block = std::array<PlayedEvent, BlockEvents>;
    // Index in `m_state` of the setting an event changes, -1 for notes.
    static int stateSlot(const PlayedEvent &event);

    size_t m_maxBlocks;
    std::deque<std::unique_ptr<Block>> m_blocks;
    size_t m_count = 0;
    uint64_t m_dropped = 0;
    // What the dropped events left in force: the latest event of each slot, what was down.
    std::array<PlayedEvent, 6> m_state{};
    std::array<bool, 6> m_stateSet{};
    HeldNotes m_heldAtStart;
    // What is down and where the strips are after the newest event.
    HeldNotes m_held;
    int16_t m_bend = 0;
    uint8_t m_modulation = 0;
};

// True when the events press a key or a pad.
bool pressesANote(const std::vector<PlayedEvent> &events);

} // namespace kal::core
