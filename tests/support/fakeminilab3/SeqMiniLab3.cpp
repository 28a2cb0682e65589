/*
 * Puts a MiniLab 3 on the real ALSA sequencer. Each plug opens a fresh Client: a sequencer handle
 * with the keyboard's ports, a MIDI encoder and decoder, and a thread polling the sequencer and an
 * eventfd. That thread turns events on the main port into byte messages for SeqMiniLab3::receive,
 * which logs them and updates the panel under m_mutex, answering identity requests through the
 * same Client. Destroying a Client wakes and joins its thread before closing the handle, so the
 * order of destruction in unplug and replug decides when the old client number leaves the
 * sequencer.
 */
#include "SeqMiniLab3.h"

#include "MiniLab3Protocol.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace kal::sim {

// One life of the keyboard on the sequencer: its client, ports and reading thread.
class SeqMiniLab3::Client
{
public:
    // The thread starts in the body, after every member it reads has been initialised; m_number is
    // read once from the handle.
    Client(SeqMiniLab3 *owner, snd_seq_t *seq, int wake, int port, snd_midi_event_t *encoder,
           snd_midi_event_t *decoder)
        : m_owner(owner)
        , m_seq(seq)
        , m_wake(wake)
        , m_port(port)
        , m_encoder(encoder)
        , m_decoder(decoder)
        , m_number(snd_seq_client_id(seq))
    {
        m_thread = std::thread([this] { read(); });
    }
    ~Client()
    {
        // The eventfd write, retried if interrupted, wakes the poll in read; the join then waits
        // for the thread to exit before the parsers and handle it uses are freed.
        const uint64_t one = 1;
        while (write(m_wake, &one, sizeof one) < 0 && errno == EINTR) {
        }
        m_thread.join();
        ::close(m_wake);
        snd_midi_event_free(m_encoder);
        snd_midi_event_free(m_decoder);
        snd_seq_close(m_seq);
    }

    static std::unique_ptr<Client> open(SeqMiniLab3 *owner, std::string *error)
    {
        snd_seq_t *seq = nullptr;
        // Non-blocking, so once the input is drained snd_seq_event_input returns an error instead
        // of waiting, which ends the inner loop in read.
        int result = snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
        if (result < 0) {
            *error = std::string("cannot open the sequencer: ") + snd_strerror(result);
            return nullptr;
        }
        snd_seq_set_client_name(seq, owner->m_clientName.c_str());
        // The first port created becomes the main port; a failed port leaves its error in result,
        // but the remaining ports are still tried.
        int main = -1;
        for (const std::string &name : owner->m_portNames) {
            const int port = snd_seq_create_simple_port(
                seq, name.c_str(),
                SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_READ
                    | SND_SEQ_PORT_CAP_SUBS_WRITE,
                SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_HARDWARE
                    | SND_SEQ_PORT_TYPE_PORT);
            if (port < 0)
                result = port;
            else if (main < 0)
                main = port;
        }
        // Separate parsers: sending and reading run on different threads.
        snd_midi_event_t *encoder = nullptr;
        snd_midi_event_t *decoder = nullptr;
        if (result >= 0)
            result = snd_midi_event_new(4096, &encoder);
        if (result >= 0)
            result = snd_midi_event_new(16, &decoder);
        // The eventfd is only made when every earlier step succeeded, and errno is then the reason
        // given when it fails.
        const int wake = result < 0 ? -1 : eventfd(0, EFD_CLOEXEC);
        if (result < 0 || wake < 0) {
            *error = std::string("cannot make the keyboard's ports: ")
                     + snd_strerror(result < 0 ? result : -errno);
            if (encoder)
                snd_midi_event_free(encoder);
            if (decoder)
                snd_midi_event_free(decoder);
            snd_seq_close(seq);
            return nullptr;
        }
        // Turns off running status so each decoded message carries its own status byte.
        snd_midi_event_no_status(decoder, 1);
        return std::make_unique<Client>(owner, seq, wake, main, encoder, decoder);
    }

    int number() const { return m_number; }

    bool send(const Bytes &message)
    {
        // Serialised because one encoder is shared by every calling thread.
        std::lock_guard lock(m_sendMutex);
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        snd_midi_event_reset_encode(m_encoder);
        // Nothing is sent unless the encoder consumed every byte and produced a complete event.
        if (snd_midi_event_encode(m_encoder, message.data(), long(message.size()), &event)
                != long(message.size())
            || event.type == SND_SEQ_EVENT_NONE)
            return false;
        snd_seq_ev_set_source(&event, m_port);
        // Addressed to every subscriber of the main port and delivered directly, not through a
        // queue.
        snd_seq_ev_set_subs(&event);
        snd_seq_ev_set_direct(&event);
        return snd_seq_event_output_direct(m_seq, &event) >= 0;
    }

private:
    void read()
    {
        // Sequencer descriptors come first and the eventfd last, at index count.
        const int count = snd_seq_poll_descriptors_count(m_seq, POLLIN);
        std::vector<pollfd> fds(size_t(count) + 1);
        snd_seq_poll_descriptors(m_seq, fds.data(), unsigned(count), POLLIN);
        fds[size_t(count)] = {m_wake, POLLIN, 0};
        Bytes sysex;
        for (;;) {
            if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
                return;
            // Any activity on the eventfd ends the thread; only the destructor writes to it.
            if (fds[size_t(count)].revents)
                return;
            for (;;) {
                snd_seq_event_t *event = nullptr;
                const int result = snd_seq_event_input(m_seq, &event);
                // -ENOSPC reports events lost to an input overrun; reading carries on.
                if (result == -ENOSPC)
                    continue;
                // Any other error, including the one once input is drained, goes back to poll.
                if (result < 0)
                    break;
                // Events addressed to the other ports are dropped.
                if (!event || event->dest.port != m_port)
                    continue;
                if (event->type == SND_SEQ_EVENT_SYSEX) {
                    // A long message may come in several pieces.
                    const auto *bytes = static_cast<const uint8_t *>(event->data.ext.ptr);
                    sysex.insert(sysex.end(), bytes, bytes + event->data.ext.len);
                    // The buffer persists across polls and is delivered once a piece ending in
                    // 0xF7 has been appended.
                    if (!sysex.empty() && sysex.back() == 0xF7) {
                        m_owner->receive(*this, sysex);
                        sysex.clear();
                    }
                    continue;
                }
                uint8_t buffer[16];
                // Events that decode to nothing or do not fit in 16 bytes are dropped.
                const long length = snd_midi_event_decode(m_decoder, buffer, sizeof buffer, event);
                if (length > 0)
                    m_owner->receive(*this, Bytes(buffer, buffer + length));
            }
        }
    }

    SeqMiniLab3 *m_owner;
    snd_seq_t *m_seq;
    int m_wake;
    int m_port;
    snd_midi_event_t *m_encoder;
    snd_midi_event_t *m_decoder;
    int m_number;
    std::mutex m_sendMutex;
    std::thread m_thread;
};

SeqMiniLab3::SeqMiniLab3(std::array<uint8_t, 4> firmware)
    : m_firmware(firmware)
    , m_clientName(minilab3::clientName)
    , m_portNames(minilab3::portNames.begin(), minilab3::portNames.end())
{
    m_panel.pads.resize(minilab3::pads);
}

void SeqMiniLab3::rename(const std::string &clientName, const std::string &portName)
{
    // Takes effect at the next plug, since a Client reads the names only when it opens.
    m_clientName = clientName;
    m_portNames = {portName};
}

SeqMiniLab3::~SeqMiniLab3()
{
    unplug();
}

bool SeqMiniLab3::plug(std::string *error)
{
    auto client = Client::open(this, error);
    if (!client)
        return false;
    {
        // A freshly powered keyboard shows its own screen.
        std::lock_guard lock(m_mutex);
        m_panel.taken = false;
        m_panel.screen = Screen();
    }
    // The new client is installed only once it has opened; the previous one is left in client and
    // destroyed on return, so plugging while plugged replaces the old client after the new one
    // exists.
    std::swap(m_client, client);
    return true;
}

void SeqMiniLab3::unplug()
{
    m_client.reset();
}

bool SeqMiniLab3::replug(bool sameNumber, std::string *error)
{
    // After this m_client is null, so old below holds nothing and the number is already free.
    if (sameNumber)
        unplug();
    std::unique_ptr<Client> old = std::move(m_client);
    const bool plugged = plug(error);
    // The old client is dropped even when plug failed, leaving the keyboard unplugged.
    old.reset();
    return plugged;
}

int SeqMiniLab3::client() const
{
    return m_client ? m_client->number() : -1;
}

bool SeqMiniLab3::send(const Bytes &message)
{
    // False when unplugged or when the client could not send.
    return m_client && m_client->send(message);
}

void SeqMiniLab3::receive(Client &from, const Bytes &message)
{
    bool identity = false;
    {
        std::lock_guard lock(m_mutex);
        m_received.push_back(message);
        // The identity request is never decoded; its reply is sent after m_mutex is released, from
        // the reading thread.
        identity = message == identityRequest();
        if (identity)
            ++m_identityRequests;
        else
            minilab3::decode(message, m_panel);
    }
    if (identity)
        from.send(identityReply(minilab3::identityModel, m_firmware));
}

Panel SeqMiniLab3::panel() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy, so callers read it without holding the lock.
    return m_panel;
}

int SeqMiniLab3::identityRequests() const
{
    std::lock_guard lock(m_mutex);
    return m_identityRequests;
}

std::vector<Bytes> SeqMiniLab3::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

void SeqMiniLab3::clearReceived()
{
    std::lock_guard lock(m_mutex);
    m_received.clear();
}

} // namespace kal::sim
