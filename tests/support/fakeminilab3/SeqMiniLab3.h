// A MiniLab 3 on the real ALSA sequencer: a client named as the keyboard's, with
// its four ports, that answers the identity request and keeps what reaches its
// main port. It can leave and come back under the same client number or another.
#pragma once

#include "KeyboardPanel.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kal::sim {

class SeqMiniLab3
{
public:
    explicit SeqMiniLab3(std::array<uint8_t, 4> firmware);
    ~SeqMiniLab3();
    SeqMiniLab3(const SeqMiniLab3 &) = delete;
    SeqMiniLab3 &operator=(const SeqMiniLab3 &) = delete;

    // Shows up as a keyboard of another make: this client name and one port of this name.
    void rename(const std::string &clientName, const std::string &portName);
    // False, with the reason in `error`, when the sequencer cannot be reached.
    bool plug(std::string *error);
    void unplug();
    // With `sameNumber` the client leaves before the new one comes, which the
    // sequencer then gives the lowest free number, as a quick replug does; else
    // the new one comes first and so gets another number.
    bool replug(bool sameNumber, std::string *error);
    // The client number, -1 when unplugged.
    int client() const;

    // From the main port to whoever is connected to it.
    bool send(const Bytes &message);

    Panel panel() const;
    int identityRequests() const;
    // Every message that reached the main port, in order.
    std::vector<Bytes> received() const;
    void clearReceived();

private:
    class Client;
    friend class Client;

    void receive(Client &from, const Bytes &message);

    const std::array<uint8_t, 4> m_firmware;
    std::string m_clientName;
    std::vector<std::string> m_portNames;
    std::unique_ptr<Client> m_client;
    mutable std::mutex m_mutex;
    Panel m_panel;
    int m_identityRequests = 0;
    std::vector<Bytes> m_received;
};

} // namespace kal::sim
