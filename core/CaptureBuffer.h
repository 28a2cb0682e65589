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

class CaptureBuffer
{
public:
    static constexpr size_t BlockEvents = 4096;
    // 16 MiB of events: at 580 events a second, dense playing with both strips moving,
    // that is more than 30 minutes.
    static constexpr size_t DefaultCapacity = 256 * BlockEvents;
    // A silence of more than this (no key, pad or pedal) ends a take.
    static constexpr int64_t TakeSilenceNs = 10'000'000'000;

    explicit CaptureBuffer(size_t capacity = DefaultCapacity);

    void append(const PlayedEvent &event);
    // Releases every key, pad and pedal still held: the keyboard went away while they were.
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
    // kit, pedal, modulation, bend), stamped with the first event's time.
    std::vector<PlayedEvent> from(size_t first) const;
    // Everything kept.
    std::vector<PlayedEvent> everything() const { return from(0); }
    // The last take: from the first key, pad or pedal after the last silence longer than
    // TakeSilenceNs to its last key, pad or pedal. Empty when nothing was played.
    std::vector<PlayedEvent> lastTake() const;

private:
    using Block = std::array<PlayedEvent, BlockEvents>;
    // Index in `m_state` of the setting an event changes, -1 for notes.
    static int stateSlot(const PlayedEvent &event);

    size_t m_maxBlocks;
    std::deque<std::unique_ptr<Block>> m_blocks;
    size_t m_count = 0;
    uint64_t m_dropped = 0;
    // What the dropped events left in force: the latest event of each slot.
    std::array<PlayedEvent, 5> m_state{};
    std::array<bool, 5> m_stateSet{};
    std::array<bool, 128> m_keysHeld{}, m_drumsHeld{};
    bool m_pedalHeld = false;
};

} // namespace kal::core
