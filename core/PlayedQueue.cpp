/*
 * A power-of-two ring indexed by ever-growing counters masked to a slot; writers serialize on a
 * spin flag.
 */
#include "core/PlayedQueue.h"

#include <algorithm>
#include <bit>

namespace kal::core {

// Capacity 1000 gives 1024 slots, mask 1023; never fewer than 2.
PlayedQueue::PlayedQueue(size_t capacity)
    : m_events(new PlayedEvent[std::bit_ceil(std::max<size_t>(capacity, 2))])
    , m_mask(std::bit_ceil(std::max<size_t>(capacity, 2)) - 1)
{}

bool PlayedQueue::push(const PlayedEvent &event)
{
    while (m_writing.test_and_set(std::memory_order_acquire)) {
    }
    const uint64_t written = m_published.load(std::memory_order_relaxed);
    const bool room = written - m_read.load(std::memory_order_acquire) <= m_mask;
    if (room) {
        m_events[written & m_mask] = event;
        // Release publishes the copied slot to drain's acquire load.
        m_published.store(written + 1, std::memory_order_release);
    } else {
        m_dropped.fetch_add(1, std::memory_order_relaxed);
    }
    m_writing.clear(std::memory_order_release);
    return room;
}

} // namespace kal::core
