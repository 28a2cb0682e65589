/*
 * Watches the ALSA sequencer for clients and ports leaving and for connections to this process
 * changing. open creates a non-blocking client whose hidden port is subscribed to the system
 * announcements, plus an eventfd. The constructor then starts a thread that polls both. dispatch
 * turns each announcement into a MidiChange callback, called on that thread, and the destructor
 * signals the eventfd and joins the thread before closing anything.
 */
#include "device/SequencerWatch.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

namespace kal::device {

namespace {

std::string failure(const char *what, int code)
{
    return std::string("Cannot watch the ALSA sequencer: ") + what + " (" + snd_strerror(code)
           + ")";
}

} // namespace

std::unique_ptr<SequencerWatch> SequencerWatch::open(const std::string &clientName,
                                                     MidiChangeCallback callback, void *userData,
                                                     std::string *error)
{
    snd_seq_t *seq = nullptr;
    int result = snd_seq_open(&seq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK);
    if (result < 0) {
        if (error)
            *error = failure("no sequencer", result);
        return nullptr;
    }
    snd_seq_set_client_name(seq, clientName.c_str());
    // Writable only by us and never exported, so no port list shows it.
    const int port = snd_seq_create_simple_port(seq, "announcements",
                                                SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT,
                                                SND_SEQ_PORT_TYPE_APPLICATION);
    result = port < 0 ? port
                      : snd_seq_connect_from(seq, port, SND_SEQ_CLIENT_SYSTEM,
                                             SND_SEQ_PORT_SYSTEM_ANNOUNCE);
    // The eventfd is made only after a successful subscription; its own failure is passed as
    // -errno, the same negative form as the ALSA codes.
    const int wake = result < 0 ? -1 : eventfd(0, EFD_CLOEXEC);
    if (result < 0 || wake < 0) {
        if (error)
            *error = failure("no announcements", result < 0 ? result : -errno);
        snd_seq_close(seq);
        return nullptr;
    }
    return std::unique_ptr<SequencerWatch>(new SequencerWatch(seq, wake, callback, userData));
}

SequencerWatch::SequencerWatch(snd_seq_t *seq, int wake, MidiChangeCallback callback,
                               void *userData)
    : m_seq(seq)
    , m_wake(wake)
    , m_callback(callback)
    , m_userData(userData)
    , m_pid(getpid())
{
    // Started last, once every member the thread reads has been set.
    m_thread = std::thread([this] { run(); });
}

SequencerWatch::~SequencerWatch()
{
    const uint64_t one = 1;
    // Writing 1 makes the wake descriptor readable and ends the thread's poll; the write is
    // repeated only when a signal interrupts it.
    while (write(m_wake, &one, sizeof one) < 0 && errno == EINTR) {
    }
    // Joined before either descriptor is closed, so the thread never polls or reads a closed one.
    m_thread.join();
    ::close(m_wake);
    snd_seq_close(m_seq);
}

void SequencerWatch::run()
{
    const int count = snd_seq_poll_descriptors_count(m_seq, POLLIN);
    std::vector<pollfd> fds(size_t(count) + 1);
    snd_seq_poll_descriptors(m_seq, fds.data(), unsigned(count), POLLIN);
    // The wake descriptor sits after the sequencer's own, at index count.
    fds[size_t(count)] = {m_wake, POLLIN, 0};
    for (;;) {
        // Any other poll error ends the thread, after which no more changes are reported.
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            return;
        // Shutdown is checked before events are read, so announcements still pending are
        // discarded.
        if (fds[size_t(count)].revents)
            return;
        // -ENOSPC says announcements were dropped; the port scan still catches what they said.
        for (;;) {
            snd_seq_event_t *event = nullptr;
            const int result = snd_seq_event_input(m_seq, &event);
            if (result == -ENOSPC)
                continue;
            // The client is non-blocking, so once the queue is empty this breaks back to poll.
            if (result < 0)
                break;
            if (event)
                dispatch(*event);
        }
    }
}

void SequencerWatch::dispatch(const snd_seq_event_t &event)
{
    switch (event.type) {
    case SND_SEQ_EVENT_CLIENT_EXIT:
        m_callback(MidiChange::Lost, event.data.addr.client, -1, m_userData);
        break;
    case SND_SEQ_EVENT_PORT_EXIT:
        m_callback(MidiChange::Lost, event.data.addr.client, event.data.addr.port, m_userData);
        break;
    case SND_SEQ_EVENT_PORT_SUBSCRIBED:
    case SND_SEQ_EVENT_PORT_UNSUBSCRIBED: {
        const MidiChange change = event.type == SND_SEQ_EVENT_PORT_SUBSCRIBED
                                      ? MidiChange::Connected
                                      : MidiChange::Lost;
        const snd_seq_connect_t &connection = event.data.connect;
        // Whichever end belongs to this process, the callback names the other one; a connection
        // between two foreign ports is ignored.
        if (isOurs(connection.dest))
            m_callback(change, connection.sender.client, connection.sender.port, m_userData);
        else if (isOurs(connection.sender))
            m_callback(change, connection.dest.client, connection.dest.port, m_userData);
        break;
    }
    default:
        break;
    }
}

// A port being deleted is already out of its client's list when its connections
// are removed, so our own ports closing never count as a lost connection.
bool SequencerWatch::isOurs(const snd_seq_addr_t &address) const
{
    snd_seq_port_info_t *port = nullptr;
    snd_seq_port_info_alloca(&port);
    if (snd_seq_get_any_port_info(m_seq, address.client, address.port, port) < 0)
        return false;
    snd_seq_client_info_t *client = nullptr;
    snd_seq_client_info_alloca(&client);
    // Ownership is judged by process id, so a port of any client this process opened counts, not
    // only those of the watch's own client.
    return snd_seq_get_any_client_info(m_seq, address.client, client) >= 0
           && snd_seq_client_info_get_pid(client) == m_pid;
}

} // namespace kal::device
