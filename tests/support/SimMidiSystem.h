// A simulated MIDI system (ALSA sequencer naming) with virtual keyboards, for
// tests and benchmarks of the keyboard link. Thread-safe: keyboards may be
// played from any thread; each open input delivers on a thread of its own.
// As on the sequencer, every client the link makes takes the lowest free number
// from 128 on, the link's own open ports are listed beside the keyboards' (its
// input among the outputs, its output among the inputs), unplugging removes the
// connections to a keyboard for good (plugged back under the same number, it is
// not connected again), and watches hear of it.
//
//   auto system = std::make_shared<kal::sim::SimMidiSystem>();
//   auto &keys = system->addMiniLab3();           // "Minilab3:Minilab3 MIDI 24:0", ...
//   kal::device::MiniLabDevice link(system);
//   ... start the link ...
//   keys.turnEncoder(+1); keys.hitPad(9);         // delivered on the system's thread
//   keys.run([](kal::sim::VirtualKeyboard &k) { k.pressKey(60); });   // on the keyboard's own
//   system->waitDelivered();                      // then let the event loop run
//   keys.screen().line1; keys.padLight(9) == kal::sim::Rgb{127, 0, 0};
//   keys.unplug(); keys.replug();                 // replug(): under the next free number
//   keys.unplug(); keys.plug(24);                 // back under the same number
#pragma once

#include "device/MidiSystem.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kal::sim {

class VirtualKeyboard;
class VirtualMiniLab3;
class VirtualKeyLab;
class VirtualPlainKeyboard;
class SimInput;
class SimOutput;
class SimWatch;

using Bytes = std::vector<uint8_t>;

// What the link asked the system for: client and port names, queue size.
struct ClientRecord {
    bool input = false;
    std::string clientName;
    unsigned int queueLimit = 0;
    std::string portName; // the name given to openPort; empty until opened
    std::string target;   // the listed name of the port opened
};

class SimMidiSystem : public kal::device::MidiSystem
{
public:
    // With `midiThrough`, the system's own "Midi Through" port is listed first.
    explicit SimMidiSystem(bool midiThrough = true);
    ~SimMidiSystem() override;

    // Keyboards belong to the system and start plugged in under `client`.
    VirtualMiniLab3 &addMiniLab3(int client = 24);
    VirtualKeyLab &addKeyLab49Mk3(int client = 28);
    // A keyboard of another make with one port, "clientName:portName".
    VirtualPlainKeyboard &addPlainKeyboard(const std::string &clientName,
                                           const std::string &portName, int client = 20);
    // A program's port (not hardware), as a software keyboard or a virtual port is.
    void setSoftware(VirtualKeyboard &keyboard);

    // Removes the connections from the keyboard's ports to the link's inputs, as
    // "aconnect -d" or a patch bay does; the keyboard stays plugged and listed.
    void cutConnectionsFrom(VirtualKeyboard &keyboard);
    // Every client creation fails with `text` (no sequencer); empty text ends it.
    void setUnavailable(const std::string &text);
    // The next openPort of an input or output fails, reported with `text`.
    void failNextInputOpen(const std::string &text);
    void failNextOutputOpen(const std::string &text);
    // After `successes` more sends, sendMessage fails once with `text`.
    void failSendAfter(int successes, const std::string &text);

    std::vector<std::string> inputPorts() const;
    std::vector<std::string> outputPorts() const;
    std::vector<ClientRecord> clients() const;
    // Serial of the input opened last and still open, or -1.
    int openInputSerial() const;
    int openInputCount() const;
    // Every message handed to an output, in order, whoever received it.
    std::vector<Bytes> sent() const;
    void clearSent();
    // Called on the sending thread for each message queued to an input.
    void setDeliveryTap(std::function<void(int inputSerial, const Bytes &message)> tap);
    // Called on the asking thread as each output client is asked for, before it is
    // made (or refused), with its name.
    void setOutputCreationHook(std::function<void(const std::string &clientName)> hook);
    // Waits until every open input has handed all its queued messages to its callback.
    void waitDelivered() const;

    std::unique_ptr<kal::device::MidiInput> createInput(const std::string &clientName,
                                                        unsigned int queueLimit,
                                                        std::string *error) override;
    std::unique_ptr<kal::device::MidiOutput> createOutput(const std::string &clientName,
                                                          std::string *error) override;
    // Announces on the thread that plugs, unplugs or opens.
    std::unique_ptr<kal::device::MidiWatch> watch(const std::string &clientName,
                                                  kal::device::MidiChangeCallback callback,
                                                  void *userData, std::string *error) override;
    // The keyboards' ports are hardware unless marked as software; nothing else is.
    bool isHardwarePort(const std::string &listedName) override;

private:
    friend class VirtualKeyboard;
    friend class SimInput;
    friend class SimOutput;
    friend class SimWatch;

    struct Announcement {
        kal::device::MidiChange change;
        int client, port;
    };

    struct Port {
        VirtualKeyboard *keyboard = nullptr; // null for Midi Through
        int client = 0;
        int port = 0;
        std::string name;
    };
    std::vector<Port> listLocked(bool outputs) const;
    int clientNumberOf(const VirtualKeyboard *keyboard) const;
    void publish(VirtualKeyboard *keyboard, int port, const Bytes &message);
    // The lowest client number from `from` on that no keyboard or client of ours uses.
    int freeClientLocked(int from) const;
    void releaseClient(int client);
    void plug(VirtualKeyboard *keyboard, int client);
    void unplug(VirtualKeyboard *keyboard);
    // Removes the connections to a keyboard that leaves; returns what watches hear.
    std::vector<Announcement> unplugLocked(VirtualKeyboard *keyboard);
    void announce(const std::vector<Announcement> &announcements);

    mutable std::mutex m_mutex;
    bool m_midiThrough;
    std::vector<std::unique_ptr<VirtualKeyboard>> m_keyboards;
    std::vector<const VirtualKeyboard *> m_software;
    std::vector<SimInput *> m_inputs;
    std::vector<SimOutput *> m_outputs;
    std::vector<int> m_clientNumbers;
    // Held while watches are told, so that a watch is never told after its end.
    std::mutex m_announceMutex;
    std::vector<SimWatch *> m_watches;
    std::vector<ClientRecord> m_clients;
    std::string m_unavailable;
    std::string m_inputOpenFailure, m_outputOpenFailure;
    int m_sendsBeforeFailure = -1;
    std::string m_sendFailure;
    int m_nextInputSerial = 0;
    std::vector<Bytes> m_sent;
    std::function<void(int, const Bytes &)> m_tap;
    std::function<void(const std::string &)> m_outputCreation;
};

} // namespace kal::sim
