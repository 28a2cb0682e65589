/*
 * Simulates the MIDI sequencer behind the kal::device interfaces for tests. Virtual keyboards are
 * plugged in at client numbers, while the inputs, outputs and watches created here each reserve a
 * client number from 128 upward and list ports through listLocked, ordered by client and port.
 * Messages a keyboard publishes are queued to every open input listening on that port and handed
 * to its callback by that input's own thread; outputs pass what they send straight to the
 * keyboard. Plugging, unplugging, cutting and opening produce announcements that reach every watch
 * under a second mutex, taken only after m_mutex is released. Setters inject open, send and
 * availability failures.
 */
#include "SimMidiSystem.h"

#include "VirtualKeyLab.h"
#include "VirtualPlainKeyboard.h"
#include "VirtualMiniLab3.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <thread>
#include <utility>

namespace kal::sim {

using kal::device::MidiChange;
using kal::device::MidiChangeCallback;
using kal::device::MidiErrorCallback;
using kal::device::MidiErrorKind;
using kal::device::MidiInputCallback;

namespace {

// Appended to the class prefix in the open failures for a port number past the end of the list.
constexpr const char *g_badPort = "the 'portNumber' argument is invalid.";
// The lowest client number the link's own inputs, outputs and watches may reserve.
constexpr int g_firstUserClient = 128;

// Joins the names and numbers as, for example, "Minilab3:Minilab3 MIDI 24:0"; openPort takes the
// index into a port list, not this name.
std::string listedName(const std::string &client, const std::string &port, int clientNumber,
                       int portNumber)
{
    return client + ":" + port + " " + std::to_string(clientNumber) + ":"
           + std::to_string(portNumber);
}

} // namespace

// Where an input or output is connected: a keyboard port under one client number.
struct Endpoint {
    // Null for Midi Through, for one of the link's own ports, and for a keyboard that has left or
    // been cut off.
    VirtualKeyboard *keyboard = nullptr;
    int client = -1;
    int port = -1;
};

// An open input is registered in m_inputs, receives what publish queues for it and hands each
// message to its callback on its own thread.
class SimInput : public kal::device::MidiInput
{
public:
    // record indexes the ClientRecord that createInput appended; client is the number it reserved.
    SimInput(SimMidiSystem *system, size_t record, int client)
        : m_system(system)
        , m_record(record)
        , m_client(client)
    {}
    // Leaves the system first so publish queues nothing more, then frees the client number, then
    // stops and joins the delivery thread, which waits for any callback in progress to return.
    ~SimInput() override
    {
        {
            std::lock_guard lock(m_system->m_mutex);
            auto &inputs = m_system->m_inputs;
            inputs.erase(std::remove(inputs.begin(), inputs.end(), this), inputs.end());
        }
        m_system->releaseClient(m_client);
        {
            std::lock_guard lock(m_queueMutex);
            m_stopping = true;
        }
        m_queueChanged.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void setErrorCallback(MidiErrorCallback callback, void *userData) override
    {
        m_errorCallback = callback;
        m_errorData = userData;
    }
    unsigned int portCount() override
    {
        std::lock_guard lock(m_system->m_mutex);
        return unsigned(m_system->listLocked(false).size());
    }
    std::string portName(unsigned int port) override
    {
        std::lock_guard lock(m_system->m_mutex);
        const auto ports = m_system->listLocked(false);
        return port < ports.size() ? ports[port].name : std::string();
    }
    void openPort(unsigned int port, const std::string &name) override
    {
        std::string failure;
        {
            std::lock_guard lock(m_system->m_mutex);
            const auto ports = m_system->listLocked(false);
            // A failure injected with failNextInputOpen wins even over a valid port and is
            // consumed here, so only one open fails.
            if (!m_system->m_inputOpenFailure.empty()) {
                failure = std::exchange(m_system->m_inputOpenFailure, std::string());
            } else if (port >= ports.size()) {
                failure = std::string("MidiInAlsa::openPort: ") + g_badPort;
            } else {
                m_endpoint = {ports[port].keyboard, ports[port].client, ports[port].port};
                // Serials count up across every successful input open; openInputSerial reports the
                // largest one still open.
                m_serial = m_system->m_nextInputSerial++;
                m_system->m_inputs.push_back(this);
                m_system->m_clients[m_record].portName = name;
                m_system->m_clients[m_record].target = ports[port].name;
                m_open = true;
            }
        }
        // The error callback runs after the system mutex is released, so it may call back into the
        // system.
        if (!m_open) {
            if (m_errorCallback)
                m_errorCallback(MidiErrorKind::Error, failure, m_errorData);
            return;
        }
        // The delivery thread starts only on a successful open.
        m_thread = std::thread([this] { deliverLoop(); });
        // Opening Midi Through or one of the link's own ports announces nothing.
        if (m_endpoint.keyboard)
            m_system->announce({{MidiChange::Connected, m_endpoint.client, m_endpoint.port}});
    }
    bool isPortOpen() const override { return m_open; }
    // All three flags start true, so system-exclusive, clock and active-sensing messages are
    // dropped until ignoreTypes clears them; they are atomic because publish reads them on other
    // threads.
    void ignoreTypes(bool sysex, bool timing, bool sensing) override
    {
        m_ignoreSysex = sysex;
        m_ignoreTiming = timing;
        m_ignoreSensing = sensing;
    }
    void setCallback(MidiInputCallback callback, void *userData) override
    {
        std::lock_guard lock(m_queueMutex);
        m_callback = callback;
        m_callbackData = userData;
        m_active = true;
    }
    // A callback already running finishes; messages popped after this point are dropped.
    void cancelCallback() override
    {
        std::lock_guard lock(m_queueMutex);
        m_active = false;
    }

    // Called with the system's mutex held.
    bool listensTo(const VirtualKeyboard *keyboard, int client, int port) const
    {
        // The port number must match too, so an input on port 0 of a keyboard hears nothing the
        // keyboard publishes on port 1.
        return m_open && m_endpoint.keyboard == keyboard && m_endpoint.client == client
               && m_endpoint.port == port;
    }
    // The listed name of the port this input opened (an output of the system), with the
    // system's mutex held.
    std::string ownPortName() const
    {
        // Listed under its own client number at port 0, with the name given to openPort.
        const ClientRecord &record = m_system->m_clients[m_record];
        return listedName(record.clientName, record.portName, m_client, 0);
    }
    int client() const { return m_client; }
    // The keyboard left, or the connection was cut: nothing reaches this input again.
    // True when it was connected to the keyboard. With the system's mutex held.
    bool disconnect(const VirtualKeyboard *keyboard)
    {
        // The endpoint's port is kept, so the caller can still report which port was lost.
        if (m_endpoint.keyboard != keyboard)
            return false;
        m_endpoint.keyboard = nullptr;
        return true;
    }
    int port() const { return m_endpoint.port; }
    int serial() const { return m_serial; }
    bool accepts(const Bytes &message) const
    {
        // Empty messages are never delivered; 0xF0 starts system-exclusive, 0xF8 is timing clock
        // and 0xFE is active sensing, the three kinds ignoreTypes controls.
        if (message.empty())
            return false;
        if (message[0] == 0xF0)
            return !m_ignoreSysex;
        if (message[0] == 0xF8)
            return !m_ignoreTiming;
        if (message[0] == 0xFE)
            return !m_ignoreSensing;
        return true;
    }
    // Returns once the queue is empty and no callback is running, or when the input is stopping;
    // deliverLoop notifies after each message, including dropped ones.
    void waitDelivered()
    {
        std::unique_lock lock(m_queueMutex);
        m_queueChanged.wait(lock,
                            [this] { return m_stopping || (m_queue.empty() && !m_inCallback); });
    }
    // Called from publish with the system mutex held, so that mutex is always taken before the
    // queue mutex and never the other way round.
    void enqueue(const Bytes &message)
    {
        {
            std::lock_guard lock(m_queueMutex);
            m_queue.push_back(message);
        }
        m_queueChanged.notify_all();
    }

private:
    // The system's input thread: one message at a time to the callback.
    void deliverLoop()
    {
        // The queue mutex stays held except while the callback runs, so the callback can call into
        // the input or the system.
        std::unique_lock lock(m_queueMutex);
        for (;;) {
            m_queueChanged.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            Bytes message = std::move(m_queue.front());
            m_queue.pop_front();
            // Like RtMidi, messages that arrive before a callback is set are not
            // delivered; a waiter still learns that the queue moved.
            if (!m_active) {
                m_queueChanged.notify_all();
                continue;
            }
            // Copied before unlocking, so a setCallback made during the call cannot change what
            // this call uses.
            const MidiInputCallback callback = m_callback;
            void *data = m_callbackData;
            // Keeps waitDelivered waiting while the callback runs, even though the queue may
            // already be empty.
            m_inCallback = true;
            lock.unlock();
            // The timestamp is always 0.0.
            callback(0.0, &message, data);
            lock.lock();
            m_inCallback = false;
            m_queueChanged.notify_all();
        }
    }

    SimMidiSystem *m_system;
    size_t m_record;
    int m_client;
    MidiErrorCallback m_errorCallback = nullptr;
    void *m_errorData = nullptr;
    Endpoint m_endpoint;
    int m_serial = -1;
    bool m_open = false;
    std::atomic<bool> m_ignoreSysex{true}, m_ignoreTiming{true}, m_ignoreSensing{true};

    // The fields from m_queue to m_stopping are guarded by m_queueMutex.
    std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::deque<Bytes> m_queue;
    MidiInputCallback m_callback = nullptr;
    void *m_callbackData = nullptr;
    bool m_active = false;
    bool m_inCallback = false;
    bool m_stopping = false;
    std::thread m_thread;
};

// Sending is synchronous: sendMessage records the bytes and calls the connected keyboard's receive
// on the caller's thread.
class SimOutput : public kal::device::MidiOutput
{
public:
    SimOutput(SimMidiSystem *system, size_t record, int client)
        : m_system(system)
        , m_record(record)
        , m_client(client)
    {}
    // Leaves m_outputs before freeing its client number, so listLocked never lists an output whose
    // number may already be reused.
    ~SimOutput() override
    {
        {
            std::lock_guard lock(m_system->m_mutex);
            auto &outputs = m_system->m_outputs;
            outputs.erase(std::remove(outputs.begin(), outputs.end(), this), outputs.end());
        }
        m_system->releaseClient(m_client);
    }

    void setErrorCallback(MidiErrorCallback callback, void *userData) override
    {
        m_errorCallback = callback;
        m_errorData = userData;
    }
    unsigned int portCount() override
    {
        std::lock_guard lock(m_system->m_mutex);
        return unsigned(m_system->listLocked(true).size());
    }
    std::string portName(unsigned int port) override
    {
        std::lock_guard lock(m_system->m_mutex);
        const auto ports = m_system->listLocked(true);
        return port < ports.size() ? ports[port].name : std::string();
    }
    void openPort(unsigned int port, const std::string &name) override
    {
        std::string failure;
        {
            std::lock_guard lock(m_system->m_mutex);
            const auto ports = m_system->listLocked(true);
            // The same one-shot failure and range check as SimInput::openPort, but no serial is
            // taken.
            if (!m_system->m_outputOpenFailure.empty()) {
                failure = std::exchange(m_system->m_outputOpenFailure, std::string());
            } else if (port >= ports.size()) {
                failure = std::string("MidiOutAlsa::openPort: ") + g_badPort;
            } else {
                m_endpoint = {ports[port].keyboard, ports[port].client, ports[port].port};
                m_system->m_outputs.push_back(this);
                m_system->m_clients[m_record].portName = name;
                m_system->m_clients[m_record].target = ports[port].name;
                m_open = true;
            }
        }
        if (!m_open) {
            if (m_errorCallback)
                m_errorCallback(MidiErrorKind::Error, failure, m_errorData);
            return;
        }
        if (m_endpoint.keyboard)
            m_system->announce({{MidiChange::Connected, m_endpoint.client, m_endpoint.port}});
    }
    bool isPortOpen() const override { return m_open; }
    bool sendMessage(const unsigned char *bytes, size_t length, std::string *error) override
    {
        Bytes message(bytes, bytes + length);
        VirtualKeyboard *receiver = nullptr;
        {
            std::lock_guard lock(m_system->m_mutex);
            // -1 means no failure is pending and a positive count is the sends still allowed; 0
            // fails this send and disarms the failure, so exactly one send fails.
            if (m_system->m_sendsBeforeFailure == 0) {
                m_system->m_sendsBeforeFailure = -1;
                if (error)
                    *error = m_system->m_sendFailure;
                return false;
            }
            if (m_system->m_sendsBeforeFailure > 0)
                --m_system->m_sendsBeforeFailure;
            // Recorded even when the port is not open, but not when the send failed.
            m_system->m_sent.push_back(message);
            // Sending to a port that has gone is silently lost, as on the sequencer.
            if (m_open)
                receiver = m_endpoint.keyboard;
        }
        // receive runs outside the system mutex, so a keyboard that answers by publishing does not
        // deadlock.
        if (receiver)
            receiver->receive(message);
        return true;
    }

    // As for SimInput, with the system's mutex held.
    std::string ownPortName() const
    {
        const ClientRecord &record = m_system->m_clients[m_record];
        return listedName(record.clientName, record.portName, m_client, 0);
    }
    int client() const { return m_client; }
    // Unlike SimInput::disconnect it reports nothing, since cutConnectionsFrom leaves outputs
    // connected.
    void disconnect(const VirtualKeyboard *keyboard)
    {
        if (m_endpoint.keyboard == keyboard)
            m_endpoint.keyboard = nullptr;
    }

private:
    SimMidiSystem *m_system;
    size_t m_record;
    int m_client;
    MidiErrorCallback m_errorCallback = nullptr;
    void *m_errorData = nullptr;
    Endpoint m_endpoint;
    bool m_open = false;
};

class SimWatch : public kal::device::MidiWatch
{
public:
    // Registering under the announcement mutex means a watch cannot be added while announce is
    // iterating.
    SimWatch(SimMidiSystem *system, int client, MidiChangeCallback callback, void *userData)
        : m_system(system)
        , m_client(client)
        , m_callback(callback)
        , m_userData(userData)
    {
        std::lock_guard lock(m_system->m_announceMutex);
        m_system->m_watches.push_back(this);
    }
    // Removed under the same mutex announce holds, so once this returns no announcement reaches
    // the watch.
    ~SimWatch() override
    {
        {
            std::lock_guard lock(m_system->m_announceMutex);
            auto &watches = m_system->m_watches;
            watches.erase(std::remove(watches.begin(), watches.end(), this), watches.end());
        }
        m_system->releaseClient(m_client);
    }

    // Runs on whichever thread called announce, with the announcement mutex held, so the callback
    // must not create or destroy a watch.
    void tell(MidiChange change, int client, int port)
    {
        m_callback(change, client, port, m_userData);
    }

private:
    SimMidiSystem *m_system;
    int m_client;
    MidiChangeCallback m_callback;
    void *m_userData;
};

// With midiThrough, both port lists include a Midi Through port at 14:0.
SimMidiSystem::SimMidiSystem(bool midiThrough)
    : m_midiThrough(midiThrough)
{}

SimMidiSystem::~SimMidiSystem()
{
    // Keyboard threads may still be playing into the system.
    for (auto &keyboard : m_keyboards)
        keyboard->waitIdle();
}

// The keyboard is added to m_keyboards under the lock and plugged after the lock is released; the
// returned reference stays valid because moving the unique_ptr leaves the object in place.
VirtualMiniLab3 &SimMidiSystem::addMiniLab3(int client)
{
    auto keyboard = std::make_unique<VirtualMiniLab3>(this);
    VirtualMiniLab3 &result = *keyboard;
    {
        std::lock_guard lock(m_mutex);
        m_keyboards.push_back(std::move(keyboard));
    }
    result.plug(client);
    return result;
}

// Same order as addMiniLab3.
VirtualKeyLab &SimMidiSystem::addKeyLab49Mk3(int client)
{
    auto keyboard = std::make_unique<VirtualKeyLab>(this);
    VirtualKeyLab &result = *keyboard;
    {
        std::lock_guard lock(m_mutex);
        m_keyboards.push_back(std::move(keyboard));
    }
    result.plug(client);
    return result;
}

VirtualPlainKeyboard &SimMidiSystem::addPlainKeyboard(const std::string &clientName,
                                                      const std::string &portName, int client)
{
    auto keyboard = std::make_unique<VirtualPlainKeyboard>(this, clientName, portName);
    VirtualPlainKeyboard &result = *keyboard;
    {
        std::lock_guard lock(m_mutex);
        m_keyboards.push_back(std::move(keyboard));
    }
    result.plug(client);
    return result;
}

// A keyboard named here lists like any other but is not hardware for isHardwarePort.
void SimMidiSystem::setSoftware(VirtualKeyboard &keyboard)
{
    std::lock_guard lock(m_mutex);
    m_software.push_back(&keyboard);
}

// Looks the name up among the ports an input can open; Midi Through, the link's own ports and
// names not listed all give false.
bool SimMidiSystem::isHardwarePort(const std::string &listedName)
{
    std::lock_guard lock(m_mutex);
    for (const Port &port : listLocked(false)) {
        if (port.name == listedName)
            return port.keyboard
                   && std::find(m_software.begin(), m_software.end(), port.keyboard)
                          == m_software.end();
    }
    return false;
}

// Only inputs are cut, and the keyboard stays plugged; each input that was connected gets one Lost
// announcement with its own port, sent after the lock is released.
void SimMidiSystem::cutConnectionsFrom(VirtualKeyboard &keyboard)
{
    std::vector<Announcement> announcements;
    {
        std::lock_guard lock(m_mutex);
        for (SimInput *input : m_inputs) {
            const int port = input->port();
            if (input->disconnect(&keyboard))
                announcements.push_back({MidiChange::Lost, keyboard.m_client, port});
        }
    }
    announce(announcements);
}

// Lasts until cleared with an empty text; while it is set, every createInput, createOutput and
// watch fails with it.
void SimMidiSystem::setUnavailable(const std::string &text)
{
    std::lock_guard lock(m_mutex);
    m_unavailable = text;
}

// One-shot: the next input open consumes it.
void SimMidiSystem::failNextInputOpen(const std::string &text)
{
    std::lock_guard lock(m_mutex);
    m_inputOpenFailure = text;
}

void SimMidiSystem::failNextOutputOpen(const std::string &text)
{
    std::lock_guard lock(m_mutex);
    m_outputOpenFailure = text;
}

// With successes 2, the first two sends succeed, the third fails with text and later ones succeed
// again; a negative count disarms the failure.
void SimMidiSystem::failSendAfter(int successes, const std::string &text)
{
    std::lock_guard lock(m_mutex);
    m_sendsBeforeFailure = successes;
    m_sendFailure = text;
}

// Builds the ports one direction can open: Midi Through, every plugged keyboard's ports (for
// outputs, only keyboards that list them), then the link's own open ports of the other direction.
// openPort and portName index this vector, so an index can name a different port once anything
// plugs, leaves or opens.
std::vector<SimMidiSystem::Port> SimMidiSystem::listLocked(bool outputs) const
{
    std::vector<Port> ports;
    if (m_midiThrough)
        ports.push_back({nullptr, 14, 0, listedName("Midi Through", "Midi Through Port-0", 14, 0)});
    std::vector<const VirtualKeyboard *> plugged;
    for (const auto &keyboard : m_keyboards) {
        if (keyboard->m_plugged && (!outputs || keyboard->m_outputsListed))
            plugged.push_back(keyboard.get());
    }
    for (const VirtualKeyboard *keyboard : plugged) {
        for (size_t i = 0; i < keyboard->m_portNames.size(); ++i)
            ports.push_back({const_cast<VirtualKeyboard *>(keyboard), keyboard->m_client, int(i),
                             listedName(keyboard->m_clientName, keyboard->m_portNames[i],
                                        keyboard->m_client, int(i))});
    }
    // The link's own open ports: its input can be written to, its output read from.
    if (outputs) {
        for (const SimInput *input : m_inputs)
            ports.push_back({nullptr, input->client(), 0, input->ownPortName()});
    } else {
        for (const SimOutput *output : m_outputs)
            ports.push_back({nullptr, output->client(), 0, output->ownPortName()});
    }
    // Stable: entries with equal client and port keep the order they were added in, while Midi
    // Through at 14 comes before a keyboard at 24 and that keyboard before the link at 128.
    std::stable_sort(ports.begin(), ports.end(), [](const Port &a, const Port &b) {
        return a.client < b.client || (a.client == b.client && a.port < b.port);
    });
    return ports;
}

std::vector<std::string> SimMidiSystem::inputPorts() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    for (const Port &port : listLocked(false))
        names.push_back(port.name);
    return names;
}

std::vector<std::string> SimMidiSystem::outputPorts() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    for (const Port &port : listLocked(true))
        names.push_back(port.name);
    return names;
}

// A record is appended for each created input and output and never removed, so the m_record
// indices the inputs and outputs hold stay valid.
std::vector<ClientRecord> SimMidiSystem::clients() const
{
    std::lock_guard lock(m_mutex);
    return m_clients;
}

// -1 when no input is open.
int SimMidiSystem::openInputSerial() const
{
    std::lock_guard lock(m_mutex);
    int serial = -1;
    for (const SimInput *input : m_inputs)
        serial = std::max(serial, input->serial());
    return serial;
}

int SimMidiSystem::openInputCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_inputs.size());
}

std::vector<Bytes> SimMidiSystem::sent() const
{
    std::lock_guard lock(m_mutex);
    return m_sent;
}

void SimMidiSystem::clearSent()
{
    std::lock_guard lock(m_mutex);
    m_sent.clear();
}

// Copies the list and waits without the system mutex, so the callbacks being waited on can use the
// system.
void SimMidiSystem::waitDelivered() const
{
    std::vector<SimInput *> inputs;
    {
        std::lock_guard lock(m_mutex);
        inputs = m_inputs;
    }
    // The caller owns the link, so these inputs stay open while it waits.
    for (SimInput *input : inputs)
        input->waitDelivered();
}

// The tap runs inside publish with the system mutex held, once for each input a message is queued
// for, so it must not call a method of the system that takes that mutex.
void SimMidiSystem::setDeliveryTap(std::function<void(int, const Bytes &)> tap)
{
    std::lock_guard lock(m_mutex);
    m_tap = std::move(tap);
}

// Returns the lowest number from `from` upward that no link object has reserved and no plugged
// keyboard uses: with 128 and 129 reserved, a search from 128 gives 130. Unplugged keyboards do
// not hold their number.
int SimMidiSystem::freeClientLocked(int from) const
{
    for (int client = from;; ++client) {
        const bool taken =
            std::find(m_clientNumbers.begin(), m_clientNumbers.end(), client)
                != m_clientNumbers.end()
            || std::any_of(m_keyboards.begin(), m_keyboards.end(), [client](const auto &keyboard) {
                   return keyboard->m_plugged && keyboard->m_client == client;
               });
        if (!taken)
            return client;
    }
}

// Removes one reservation of the number; a number that is not reserved is ignored.
void SimMidiSystem::releaseClient(int client)
{
    std::lock_guard lock(m_mutex);
    const auto it = std::find(m_clientNumbers.begin(), m_clientNumbers.end(), client);
    if (it != m_clientNumbers.end())
        m_clientNumbers.erase(it);
}

// A keyboard that is already unplugged gives nothing to announce; otherwise every input and output
// drops it, and a single Lost with port -1 stands for the whole client. The client number stays on
// the keyboard.
std::vector<SimMidiSystem::Announcement> SimMidiSystem::unplugLocked(VirtualKeyboard *keyboard)
{
    if (!keyboard->m_plugged)
        return {};
    keyboard->m_plugged = false;
    for (SimInput *input : m_inputs)
        input->disconnect(keyboard);
    for (SimOutput *output : m_outputs)
        output->disconnect(keyboard);
    return {{MidiChange::Lost, keyboard->m_client, -1}};
}

void SimMidiSystem::unplug(VirtualKeyboard *keyboard)
{
    std::vector<Announcement> announcements;
    {
        std::lock_guard lock(m_mutex);
        announcements = unplugLocked(keyboard);
    }
    announce(announcements);
}

void SimMidiSystem::plug(VirtualKeyboard *keyboard, int client)
{
    std::vector<Announcement> announcements;
    {
        std::lock_guard lock(m_mutex);
        // Plugged elsewhere, it leaves there first.
        announcements = unplugLocked(keyboard);
        // A negative client takes the first free number above the old one, so a keyboard that was
        // at 24 comes back at 25 if that is free; a number that is given is used without checking
        // it.
        keyboard->m_client = client < 0 ? freeClientLocked(keyboard->m_client + 1) : client;
        keyboard->m_plugged = true;
    }
    // Only the departure from the old place is announced, not the arrival.
    announce(announcements);
}

// Uses m_announceMutex rather than m_mutex, so a watch callback may query the system.
void SimMidiSystem::announce(const std::vector<Announcement> &announcements)
{
    if (announcements.empty())
        return;
    std::lock_guard lock(m_announceMutex);
    for (const Announcement &announcement : announcements) {
        for (SimWatch *watch : m_watches)
            watch->tell(announcement.change, announcement.client, announcement.port);
    }
}

int SimMidiSystem::clientNumberOf(const VirtualKeyboard *keyboard) const
{
    std::lock_guard lock(m_mutex);
    return keyboard->m_client;
}

// Dropped while the keyboard is unplugged; otherwise queued to each input listening on that client
// and port that accepts the message type, and the tap sees exactly those deliveries.
void SimMidiSystem::publish(VirtualKeyboard *keyboard, int port, const Bytes &message)
{
    std::lock_guard lock(m_mutex);
    if (!keyboard->m_plugged)
        return;
    for (SimInput *input : m_inputs) {
        if (!input->listensTo(keyboard, keyboard->m_client, port) || !input->accepts(message))
            continue;
        if (m_tap)
            m_tap(input->serial(), message);
        input->enqueue(message);
    }
}

// queueLimit is only recorded in the ClientRecord; the record and the client number are taken only
// when the system is available.
std::unique_ptr<kal::device::MidiInput> SimMidiSystem::createInput(const std::string &clientName,
                                                                   unsigned int queueLimit,
                                                                   std::string *error)
{
    std::lock_guard lock(m_mutex);
    if (!m_unavailable.empty()) {
        if (error)
            *error = m_unavailable;
        return nullptr;
    }
    m_clients.push_back({true, clientName, queueLimit, {}, {}});
    const int client = freeClientLocked(g_firstUserClient);
    m_clientNumbers.push_back(client);
    return std::make_unique<SimInput>(this, m_clients.size() - 1, client);
}

std::unique_ptr<kal::device::MidiOutput> SimMidiSystem::createOutput(const std::string &clientName,
                                                                     std::string *error)
{
    // The hook is copied under the lock and called without it, before the availability check, so
    // it may use the system, for instance calling setUnavailable to make this very creation fail.
    std::function<void(const std::string &)> hook;
    {
        std::lock_guard lock(m_mutex);
        hook = m_outputCreation;
    }
    if (hook)
        hook(clientName);

    std::lock_guard lock(m_mutex);
    if (!m_unavailable.empty()) {
        if (error)
            *error = m_unavailable;
        return nullptr;
    }
    m_clients.push_back({false, clientName, 0, {}, {}});
    const int client = freeClientLocked(g_firstUserClient);
    m_clientNumbers.push_back(client);
    return std::make_unique<SimOutput>(this, m_clients.size() - 1, client);
}

// The name is ignored and no ClientRecord is added; only a client number is reserved.
std::unique_ptr<kal::device::MidiWatch> SimMidiSystem::watch(const std::string &,
                                                             MidiChangeCallback callback,
                                                             void *userData, std::string *error)
{
    int client = 0;
    {
        std::lock_guard lock(m_mutex);
        if (!m_unavailable.empty()) {
            if (error)
                *error = m_unavailable;
            return nullptr;
        }
        client = freeClientLocked(g_firstUserClient);
        m_clientNumbers.push_back(client);
    }
    return std::make_unique<SimWatch>(this, client, callback, userData);
}

void SimMidiSystem::setOutputCreationHook(std::function<void(const std::string &)> hook)
{
    std::lock_guard lock(m_mutex);
    m_outputCreation = std::move(hook);
}

} // namespace kal::sim
