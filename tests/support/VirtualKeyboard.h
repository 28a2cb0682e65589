// A keyboard plugged into the simulated MIDI system: its ports, what it sends
// when played, and a model of its display and lights decoded from what it gets.
#pragma once

#include "KeyboardPanel.h"
#include "SimMidiSystem.h"

#include <array>
#include <atomic>
#include <deque>
#include <thread>

namespace kal::sim {

class VirtualKeyboard
{
public:
    using Screen = kal::sim::Screen;

    virtual ~VirtualKeyboard();
    VirtualKeyboard(const VirtualKeyboard &) = delete;
    VirtualKeyboard &operator=(const VirtualKeyboard &) = delete;

    const std::string &clientName() const { return m_clientName; }
    int client() const;
    bool isPlugged() const;
    void unplug();
    // Under this client number, or under the next free one above the last when -1.
    void plug(int client);
    // Unplugs and plugs back under the next free client number.
    void replug();
    // Whether the system lists the keyboard's ports as outputs too (it does by default).
    void setOutputsListed(bool listed);

    // The display and the lights as the keyboard would show them.
    Screen screen() const;
    bool displayTaken() const;
    int takeOvers() const;
    int identityRequests() const;
    int unknownMessages() const;
    Rgb padLight(int pad) const;
    Rgb buttonLight(int csButton) const;
    // Every message that reached the keyboard, in order.
    std::vector<Bytes> received() const;
    void clearReceived();
    void setFirmware(std::array<uint8_t, 4> revision);

    // Playing; callable from any thread.
    void send(int port, const Bytes &message);
    void pressKey(int note, int velocity = 100);
    void releaseKey(int note);
    void pitchBend(int value);
    virtual void hitPad(int pad, int velocity = 100) = 0;
    virtual void releasePad(int pad) = 0;
    virtual void padPressure(int pad, int value) = 0;
    virtual void turnKnob(int knob, int value) = 0;
    virtual void moveFader(int fader, int value) = 0;
    // Movement as the encoder sends it: +1 is one click clockwise.
    virtual void turnEncoder(int movement) = 0;
    virtual void clickEncoder(bool down) = 0;
    virtual void pressButton(int csButton, bool down) = 0;

    // Runs `script` on the keyboard's own thread, after earlier scripts.
    void run(std::function<void(VirtualKeyboard &)> script);
    void waitIdle();

protected:
    VirtualKeyboard(SimMidiSystem *system, std::string clientName,
                    std::vector<std::string> portNames, int keysPort, int controlPort,
                    std::array<uint8_t, 4> identityModel);

    // The Arturia system-exclusive messages of the model; false when unknown.
    virtual bool decode(const Bytes &message) = 0;
    int controlPort() const { return m_controlPort; }

    // What the decoders change; guarded by m_stateMutex, held while decode runs.
    Panel m_panel;

private:
    friend class SimMidiSystem;
    friend class SimOutput;

    void receive(const Bytes &message);
    void worker();

    SimMidiSystem *m_system;
    std::string m_clientName;
    std::vector<std::string> m_portNames;
    int m_keysPort;
    int m_controlPort;
    std::array<uint8_t, 4> m_identityModel;
    // Guarded by the system's mutex.
    int m_client = 0;
    bool m_plugged = false;
    bool m_outputsListed = true;

    mutable std::mutex m_stateMutex;
    std::array<uint8_t, 4> m_firmware{0x00, 0x01, 0x02, 0x03};
    int m_identityRequests = 0;
    int m_unknown = 0;
    std::vector<Bytes> m_received;

    std::mutex m_taskMutex;
    std::condition_variable m_taskChanged;
    std::deque<std::function<void(VirtualKeyboard &)>> m_tasks;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace kal::sim
