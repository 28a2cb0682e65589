#include "core/CaptureBuffer.h"

#include <algorithm>

namespace kal::core {

CaptureBuffer::CaptureBuffer(size_t capacity)
    : m_maxBlocks(std::max<size_t>(1, (capacity + BlockEvents - 1) / BlockEvents))
{}

int CaptureBuffer::stateSlot(const PlayedEvent &event)
{
    switch (event.kind) {
    case PlayedEvent::Sound:
        return 0;
    case PlayedEvent::Kit:
        return 1;
    case PlayedEvent::Control:
        return event.number == 64 ? 2 : 3;
    case PlayedEvent::Bend:
        return 4;
    default:
        return -1;
    }
}

void CaptureBuffer::append(const PlayedEvent &event)
{
    if (event.kind == PlayedEvent::Key)
        m_keysHeld[event.number & 0x7F] = event.velocity > 0;
    else if (event.kind == PlayedEvent::Drum)
        m_drumsHeld[event.number & 0x7F] = event.velocity > 0;
    else if (event.kind == PlayedEvent::Control && event.number == 64)
        m_pedalHeld = event.velocity > 63;
    const size_t slot = m_count % BlockEvents;
    if (slot == 0 && m_count / BlockEvents == m_blocks.size()) {
        if (m_blocks.size() < m_maxBlocks) {
            m_blocks.push_back(std::make_unique<Block>());
        } else {
            // Full: the oldest block's settings carry on, its memory takes the new events.
            std::unique_ptr<Block> oldest = std::move(m_blocks.front());
            m_blocks.pop_front();
            for (const PlayedEvent &gone : *oldest) {
                const int s = stateSlot(gone);
                if (s >= 0) {
                    m_state[size_t(s)] = gone;
                    m_stateSet[size_t(s)] = true;
                }
            }
            m_blocks.push_back(std::move(oldest));
            m_count -= BlockEvents;
            m_dropped += BlockEvents;
        }
    }
    (*m_blocks[m_count / BlockEvents])[m_count % BlockEvents] = event;
    ++m_count;
}

void CaptureBuffer::releaseHeld(int64_t timeNs)
{
    for (int note = 0; note < 128; ++note) {
        if (m_keysHeld[size_t(note)])
            append({timeNs, PlayedEvent::Key, uint8_t(note), 0, 0});
        if (m_drumsHeld[size_t(note)])
            append({timeNs, PlayedEvent::Drum, uint8_t(note), 0, 0});
    }
    if (m_pedalHeld)
        append({timeNs, PlayedEvent::Control, 64, 0, 0});
}

void CaptureBuffer::clear()
{
    m_keysHeld = {};
    m_drumsHeld = {};
    m_pedalHeld = false;
    m_blocks.clear();
    m_count = 0;
    m_dropped = 0;
    m_stateSet = {};
}

const PlayedEvent &CaptureBuffer::at(size_t index) const
{
    return (*m_blocks[index / BlockEvents])[index % BlockEvents];
}

size_t CaptureBuffer::bytesUsed() const
{
    return m_blocks.size() * sizeof(Block) + sizeof(*this);
}

std::vector<PlayedEvent> CaptureBuffer::from(size_t first) const
{
    std::vector<PlayedEvent> events;
    if (first >= m_count)
        return events;
    std::array<PlayedEvent, 5> state = m_state;
    std::array<bool, 5> set = m_stateSet;
    for (size_t i = 0; i < first; ++i) {
        const PlayedEvent &e = at(i);
        const int s = stateSlot(e);
        if (s >= 0) {
            state[size_t(s)] = e;
            set[size_t(s)] = true;
        }
    }
    const int64_t start = at(first).timeNs;
    for (size_t s = 0; s < state.size(); ++s) {
        if (!set[s])
            continue;
        PlayedEvent e = state[s];
        // A pedal up, the strips at rest: nothing to restore.
        const bool atRest = (e.kind == PlayedEvent::Control && e.velocity == 0)
                            || (e.kind == PlayedEvent::Bend && e.value == 0);
        if (atRest)
            continue;
        e.timeNs = start;
        events.push_back(e);
    }
    events.reserve(events.size() + m_count - first);
    for (size_t i = first; i < m_count; ++i)
        events.push_back(at(i));
    return events;
}

std::vector<PlayedEvent> CaptureBuffer::lastTake() const
{
    size_t last = m_count;
    for (size_t i = m_count; i-- > 0;) {
        if (at(i).isPlaying()) {
            last = i;
            break;
        }
    }
    if (last == m_count)
        return {};
    size_t first = last;
    int64_t later = at(last).timeNs;
    for (size_t i = last; i-- > 0;) {
        const PlayedEvent &e = at(i);
        if (!e.isPlaying())
            continue;
        if (later - e.timeNs > TakeSilenceNs)
            break;
        first = i;
        later = e.timeNs;
    }
    std::vector<PlayedEvent> take = from(first);
    // What came after the last key, pad or pedal belongs to the silence.
    const size_t after = m_count - 1 - last;
    take.resize(take.size() - after);
    return take;
}

} // namespace kal::core
