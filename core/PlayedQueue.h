// What the MIDI input thread played, handed to the thread that keeps and loops it: a ring of
// fixed size, filled without a lock or an allocation, emptied by one reader.
#pragma once

#include "core/PlayedEvent.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace kal::core {

class PlayedQueue
{
public:
    // A minute of the densest playing, should the reader be held up that long.
    static constexpr size_t DefaultCapacity = 65536;

    explicit PlayedQueue(size_t capacity = DefaultCapacity);

    // From any thread; false (and counted) when the ring is full.
    bool push(const PlayedEvent &event);
    // On the reader's thread: each event in the order pushed; how many there were.
    template <typename Take>
    size_t drain(Take take)
    {
        size_t count = 0;
        uint64_t read = m_read.load(std::memory_order_relaxed);
        const uint64_t written = m_published.load(std::memory_order_acquire);
        for (; read != written; ++read, ++count)
            take(m_events[read & m_mask]);
        m_read.store(read, std::memory_order_release);
        return count;
    }
    uint64_t dropped() const { return m_dropped.load(std::memory_order_relaxed); }
    size_t capacity() const { return m_mask + 1; }

private:
    std::unique_ptr<PlayedEvent[]> m_events;
    size_t m_mask;
    // Writers take turns for the moment of one copy: the input thread, and in tests the thread
    // that gives the link a message by hand.
    std::atomic_flag m_writing = ATOMIC_FLAG_INIT;
    std::atomic<uint64_t> m_published{0};
    std::atomic<uint64_t> m_read{0};
    std::atomic<uint64_t> m_dropped{0};
};

} // namespace kal::core
