/*
 * Implements the part shared by every simulated keyboard. Gestures become raw MIDI bytes published
 * through the SimMidiSystem. Each message delivered to the keyboard is logged, answered if it is
 * the identity request, or else handed to the subclass's decode, which updates the panel model.
 * Three locks split the state: the system's mutex guards plug status and output listing,
 * m_stateMutex guards the panel, counters and log, and m_taskMutex guards the script queue run by
 * a worker thread started on demand. Queries copy state out under the lock, so callers get a
 * snapshot.
 */
#include "VirtualKeyboard.h"

#include <algorithm>

namespace kal::sim {

VirtualKeyboard::VirtualKeyboard(SimMidiSystem *system, std::string clientName,
                                 std::vector<std::string> portNames, int keysPort, int controlPort,
                                 std::array<uint8_t, 4> identityModel)
    : m_system(system)
    , m_clientName(std::move(clientName))
    , m_portNames(std::move(portNames))
    , m_keysPort(keysPort)
    , m_controlPort(controlPort)
    , m_identityModel(identityModel)
{}

// m_stopping is set under the task lock before notifying, so the worker cannot miss the wake-up
// between its predicate check and its wait. The worker still runs any queued scripts before
// returning, so destruction waits for them.
VirtualKeyboard::~VirtualKeyboard()
{
    {
        std::lock_guard lock(m_taskMutex);
        m_stopping = true;
    }
    m_taskChanged.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

int VirtualKeyboard::client() const
{
    return m_system->clientNumberOf(this);
}

bool VirtualKeyboard::isPlugged() const
{
    // m_plugged is written by the system under its own mutex, hence that lock rather than
    // m_stateMutex.
    std::lock_guard lock(m_system->m_mutex);
    return m_plugged;
}

void VirtualKeyboard::unplug()
{
    m_system->unplug(this);
}

void VirtualKeyboard::plug(int client)
{
    m_system->plug(this, client);
    // A freshly powered keyboard shows its own screen.
    std::lock_guard lock(m_stateMutex);
    m_panel.taken = false;
    m_panel.screen = Screen();
}

void VirtualKeyboard::replug()
{
    plug(-1);
}

void VirtualKeyboard::setOutputsListed(bool listed)
{
    std::lock_guard lock(m_system->m_mutex);
    m_outputsListed = listed;
}

VirtualKeyboard::Screen VirtualKeyboard::screen() const
{
    std::lock_guard lock(m_stateMutex);
    return m_panel.screen;
}

bool VirtualKeyboard::displayTaken() const
{
    std::lock_guard lock(m_stateMutex);
    return m_panel.taken;
}

int VirtualKeyboard::takeOvers() const
{
    std::lock_guard lock(m_stateMutex);
    return m_panel.takeOvers;
}

int VirtualKeyboard::identityRequests() const
{
    std::lock_guard lock(m_stateMutex);
    return m_identityRequests;
}

int VirtualKeyboard::unknownMessages() const
{
    std::lock_guard lock(m_stateMutex);
    return m_unknown;
}

Rgb VirtualKeyboard::padLight(int pad) const
{
    std::lock_guard lock(m_stateMutex);
    // Out-of-range pads, negative ones included, read as a default Rgb; the valid range is the
    // size the subclass constructor gave the pad list.
    return pad >= 0 && pad < int(m_panel.pads.size()) ? m_panel.pads[size_t(pad)] : Rgb{};
}

Rgb VirtualKeyboard::buttonLight(int csButton) const
{
    std::lock_guard lock(m_stateMutex);
    const auto it = m_panel.buttons.find(csButton);
    // Buttons never lit are absent from the map and read as a default Rgb.
    return it == m_panel.buttons.end() ? Rgb{} : it->second;
}

std::vector<Bytes> VirtualKeyboard::received() const
{
    std::lock_guard lock(m_stateMutex);
    return m_received;
}

void VirtualKeyboard::clearReceived()
{
    std::lock_guard lock(m_stateMutex);
    m_received.clear();
}

void VirtualKeyboard::setFirmware(std::array<uint8_t, 4> revision)
{
    std::lock_guard lock(m_stateMutex);
    m_firmware = revision;
}

void VirtualKeyboard::send(int port, const Bytes &message)
{
    m_system->publish(this, port, message);
}

void VirtualKeyboard::pressKey(int note, int velocity)
{
    // Note-on on channel 1 with note and velocity masked to 7 bits, so note 130 is sent as 2.
    send(m_keysPort, {0x90, uint8_t(note & 0x7F), uint8_t(velocity & 0x7F)});
}

void VirtualKeyboard::releaseKey(int note)
{
    // Note-off with the release velocity fixed at 0x40.
    send(m_keysPort, {0x80, uint8_t(note & 0x7F), 0x40});
}

void VirtualKeyboard::pitchBend(int value)
{
    // The signed value is offset into the 14-bit range and clamped. For example, 0 gives 8192,
    // sent as LSB 0x00 then MSB 0x40, and 9000 clamps to 16383.
    const int raw = std::clamp(value + 8192, 0, 16383);
    send(m_keysPort, {0xE0, uint8_t(raw & 0x7F), uint8_t(raw >> 7)});
}

void VirtualKeyboard::receive(const Bytes &message)
{
    // The reply is built under the state lock but sent after it is released, so the lock is not
    // held across the system's publish.
    Bytes reply;
    {
        std::lock_guard lock(m_stateMutex);
        m_received.push_back(message);
        // Every model handles the identity request here and never passes it to decode; the reply
        // carries the model bytes and the firmware from setFirmware.
        if (message == identityRequest()) {
            ++m_identityRequests;
            reply = identityReply(m_identityModel, m_firmware);
        } else if (!decode(message)) {
            ++m_unknown;
        }
    }
    if (!reply.empty())
        send(m_controlPort, reply);
}

void VirtualKeyboard::run(std::function<void(VirtualKeyboard &)> script)
{
    std::lock_guard lock(m_taskMutex);
    m_tasks.push_back(std::move(script));
    // The worker starts with the first script and then lives until destruction.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { worker(); });
    m_taskChanged.notify_all();
}

void VirtualKeyboard::waitIdle()
{
    std::unique_lock lock(m_taskMutex);
    // m_busy covers the gap after a script is popped, so this returns only once the last script
    // has finished, not merely been dequeued.
    m_taskChanged.wait(lock, [this] { return m_tasks.empty() && !m_busy; });
}

void VirtualKeyboard::worker()
{
    std::unique_lock lock(m_taskMutex);
    for (;;) {
        m_taskChanged.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
        // Reached only when stopping with nothing queued, so pending scripts run first.
        if (m_tasks.empty())
            return;
        auto task = std::move(m_tasks.front());
        m_tasks.pop_front();
        m_busy = true;
        // The lock is dropped while the script runs so it can call run or other members; a script
        // must not call waitIdle on its own keyboard, which waits for m_busy to clear.
        lock.unlock();
        task(*this);
        lock.lock();
        m_busy = false;
        // Wakes both waitIdle callers and the worker's next wait.
        m_taskChanged.notify_all();
    }
}

} // namespace kal::sim
