/*
 * Keeps played events in a bounded list of fixed blocks and draws two answers from it: everything
 * kept, and the last take. append feeds every event to m_held; when the oldest block is recycled,
 * its events are folded into m_heldAtStart and m_state, so reads still know which settings and
 * notes were in force before the first kept event. from() rebuilds those settings ahead of a
 * slice, and everything() and lastTake() go through it. Indices given to at() shift down by
 * BlockEvents each time a block is recycled.
 */
#include "core/CaptureBuffer.h"

#include <algorithm>

namespace kal::core {

namespace {

// MIDI controller numbers: 1 is the modulation wheel, 64 the sustain pedal.
constexpr uint8_t g_modulation = 1;
constexpr uint8_t g_sustain = 64;

} // namespace

void HeldNotes::apply(const PlayedEvent &event)
{
    // Only changes are counted, so repeated events cannot make `down` drift: pressing an up key at
    // 100 adds 1, pressing it again at 90 adds 0, releasing it adds -1, and releasing an up key
    // adds 0.
    const auto press = [this](uint8_t &slot, uint8_t velocity) {
        down += (velocity > 0) - (slot > 0);
        slot = velocity;
    };
    if (event.kind == PlayedEvent::Key) {
        press(keys[event.number & 0x7F], event.velocity);
    } else if (event.kind == PlayedEvent::Drum) {
        press(drums[event.number & 0x7F], event.velocity);
    } else if (event.kind == PlayedEvent::Control && event.number == g_sustain) {
        // 64 and above counts as down and 63 as up; `down` changes only when the pedal state
        // changes.
        const bool now = event.velocity > 63;
        down += int(now) - int(pedal);
        pedal = now;
    }
}

bool pressesANote(const std::vector<PlayedEvent> &events)
{
    return std::any_of(events.begin(), events.end(), [](const PlayedEvent &e) {
        return (e.kind == PlayedEvent::Key || e.kind == PlayedEvent::Drum) && e.velocity > 0;
    });
}

// Capacity is rounded up to whole blocks, with at least one: 0 gives 1 block, 4097 gives 2.
CaptureBuffer::CaptureBuffer(size_t capacity)
    : m_maxBlocks(std::max<size_t>(1, (capacity + BlockEvents - 1) / BlockEvents))
{}

int CaptureBuffer::stateSlot(const PlayedEvent &event)
{
    switch (event.kind) {
    case PlayedEvent::Sound:
        return event.velocity == 1 ? 5 : 0; // the keys' sound, or their second
    case PlayedEvent::Kit:
        return 1;
    case PlayedEvent::Control:
        // Every controller except the pedal shares slot 3, so only the latest of them is kept.
        return event.number == g_sustain ? 2 : 3;
    case PlayedEvent::Bend:
        return 4;
    default:
        return -1;
    }
}

void CaptureBuffer::append(const PlayedEvent &event)
{
    m_held.apply(event);
    if (event.kind == PlayedEvent::Bend)
        m_bend = event.value;
    else if (event.kind == PlayedEvent::Control && event.number == g_modulation)
        m_modulation = event.velocity;
    const size_t slot = m_count % BlockEvents;
    // A new block is needed only when the count sits on a block boundary and every block is full:
    // with 2 blocks and m_count 8192, 8192 / 4096 equals 2.
    if (slot == 0 && m_count / BlockEvents == m_blocks.size()) {
        if (m_blocks.size() < m_maxBlocks) {
            m_blocks.push_back(std::make_unique<Block>());
        } else {
            // Full: the oldest block's settings carry on, its memory takes the new events.
            std::unique_ptr<Block> oldest = std::move(m_blocks.front());
            m_blocks.pop_front();
            // Folding the dropped events in lets from() and lastTake() start from the right
            // settings and held notes.
            for (const PlayedEvent &gone : *oldest) {
                m_heldAtStart.apply(gone);
                const int s = stateSlot(gone);
                if (s >= 0) {
                    m_state[size_t(s)] = gone;
                    m_stateSet[size_t(s)] = true;
                }
            }
            m_blocks.push_back(std::move(oldest));
            // Every index moves down one block: a count of 8192 becomes 4096, and the new event
            // lands at index 4096, the start of the recycled block.
            m_count -= BlockEvents;
            m_dropped += BlockEvents;
        }
    }
    (*m_blocks[m_count / BlockEvents])[m_count % BlockEvents] = event;
    ++m_count;
}

void CaptureBuffer::releaseHeld(int64_t timeNs)
{
    // Each append clears the slot it releases, so m_held is all up afterwards; these appends can
    // recycle a block like any other.
    for (int note = 0; note < 128; ++note) {
        if (m_held.keys[size_t(note)])
            append({timeNs, PlayedEvent::Key, uint8_t(note), 0, 0});
        if (m_held.drums[size_t(note)])
            append({timeNs, PlayedEvent::Drum, uint8_t(note), 0, 0});
    }
    if (m_held.pedal)
        append({timeNs, PlayedEvent::Control, g_sustain, 0, 0});
    if (m_bend != 0)
        append({timeNs, PlayedEvent::Bend, 0, 0, 0});
    if (m_modulation != 0)
        append({timeNs, PlayedEvent::Control, g_modulation, 0, 0});
}

void CaptureBuffer::clear()
{
    m_held = {};
    m_heldAtStart = {};
    m_bend = 0;
    m_modulation = 0;
    m_blocks.clear();
    m_count = 0;
    m_dropped = 0;
    // m_state keeps its old values, but from() ignores them once m_stateSet is cleared; the
    // capacity stays.
    m_stateSet = {};
}

// There is no bounds check: index must be below size().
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
    std::array<PlayedEvent, 6> state = m_state;
    std::array<bool, 6> set = m_stateSet;
    // Replays the settings changed by kept events before `first` on top of those the dropped
    // events left.
    for (size_t i = 0; i < first; ++i) {
        const PlayedEvent &e = at(i);
        const int s = stateSlot(e);
        if (s >= 0) {
            state[size_t(s)] = e;
            set[size_t(s)] = true;
        }
    }
    // Events can arrive a little out of order: what was in force opens at the earliest.
    int64_t start = at(first).timeNs;
    for (size_t i = first + 1; i < m_count; ++i)
        start = std::min(start, at(i).timeNs);
    // Restored settings come out in slot order: sound, kit, pedal, other controller, bend, second
    // sound.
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

std::vector<PlayedEvent> CaptureBuffer::everything() const
{
    std::vector<PlayedEvent> events = from(0);
    if (!pressesANote(events))
        events.clear();
    return events;
}

std::vector<PlayedEvent> CaptureBuffer::lastTake() const
{
    // A take starts with a press into a silence of more than TakeSilenceNs; a silence starts
    // when the last key, pad or pedal goes up, however long ago the first went down.
    HeldNotes held = m_heldAtStart;
    // m_count means no take has started yet; a note still down from dropped events opens the take
    // at index 0.
    size_t first = held.sounding() ? 0 : m_count;
    size_t last = m_count;
    int64_t quietSince = 0;
    for (size_t i = 0; i < m_count; ++i) {
        const PlayedEvent &e = at(i);
        if (!e.isPlaying())
            continue;
        const bool wasQuiet = !held.sounding();
        held.apply(e);
        // With 10 s as the limit, a release at 1 s followed by a press at 5 s stays in the same
        // take, while a release at 6 s followed by a press at 20 s starts a new one.
        if (wasQuiet && held.sounding()
            && (first == m_count || e.timeNs - quietSince > TakeSilenceNs))
            first = i;
        if (!held.sounding())
            quietSince = e.timeNs;
        last = i;
    }
    if (first == m_count)
        return {};
    std::vector<PlayedEvent> take = from(first);
    // Once all is up, what came after the last key, pad or pedal belongs to the silence.
    if (!held.sounding())
        take.resize(take.size() - (m_count - 1 - last));
    if (!pressesANote(take))
        take.clear();
    return take;
}

} // namespace kal::core
