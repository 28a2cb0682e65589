/*
 * Implements the MIDI system on RtMidi, pinned to its ALSA back end. Inputs and outputs are built
 * through construct, which mutes std::cerr and turns construction exceptions into error text, and
 * are then wrapped in RtInput and RtOutput. Both wrappers route RtMidi's error reports through a
 * MidiErrorRelay and forward port calls unchanged. Connection changes come from SequencerWatch,
 * and isHardwarePort asks a separate sequencer client opened on first use.
 */
#include "device/RtMidiSystem.h"

#include "device/MidiErrorRelay.h"
#include "device/SequencerWatch.h"

#include <rtmidi/RtMidi.h>
#include <alsa/asoundlib.h>

#include <atomic>
#include <iostream>
#include <mutex>
#include <streambuf>

namespace kal::device {

namespace {

// std::cerr's buffer is process-wide, so every QuietConsole swaps it under this lock; two
// overlapping swaps could otherwise leave std::cerr pointing at a destroyed buffer.
std::mutex g_consoleMutex;

// libasound prints its own line before RtMidi reports a missing sequencer.
void silentAlsaErrors(const char *, int, const char *, int, const char *, ...) {}

class NullBuffer : public std::streambuf
{
protected:
    // Claims every character and block as written, so std::cerr never enters a failed state while
    // muted.
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char *, std::streamsize count) override { return count; }
};

// RtMidi writes a failed construction to std::cerr before throwing, and its
// error callback can only be installed afterwards.
class QuietConsole
{
public:
    // Members initialise in declaration order: the lock is taken before the swap, and sink exists
    // before its address is handed over. The destructor restores the buffer before sink is
    // destroyed and the lock released.
    QuietConsole()
        : lock(g_consoleMutex)
        , previous(std::cerr.rdbuf(&sink))
    {}
    ~QuietConsole() { std::cerr.rdbuf(previous); }

private:
    std::lock_guard<std::mutex> lock;
    NullBuffer sink;
    std::streambuf *previous;
};

// Debian's RtMidi also has Jack; left to choose, it falls back to Jack when the
// sequencer lists no port yet, and would then never see the keyboard arrive.
RtMidi::Api preferredApi()
{
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    for (RtMidi::Api api : apis) {
        if (api == RtMidi::LINUX_ALSA)
            return api;
    }
    // UNSPECIFIED leaves the choice to RtMidi when ALSA is not compiled in.
    return RtMidi::UNSPECIFIED;
}

MidiErrorKind kindOf(RtMidiError::Type type)
{
    switch (type) {
    case RtMidiError::WARNING:
        return MidiErrorKind::Warning;
    case RtMidiError::DEBUG_WARNING:
        return MidiErrorKind::DebugWarning;
    // Everything other than the two warning types, unknown ones included, is reported as an error.
    default:
        return MidiErrorKind::Error;
    }
}

// Hands RtMidi's reports to the relay of the object they concern.
void relayError(RtMidiError::Type type, const std::string &text, void *userData)
{
    // userData here is the relay registered by installRelay, not the caller's pointer; the relay
    // carries that pointer on to the callback.
    static_cast<MidiErrorRelay *>(userData)->report(kindOf(type), text);
}

void installRelay(RtMidi &midi, MidiErrorRelay &relay, MidiErrorCallback callback, void *userData)
{
    // The relay gets its target before RtMidi is given the relay, so no report reaches a relay
    // without one.
    relay.setCallback(callback, userData);
    midi.setErrorCallback(&relayError, &relay);
}

class RtInput : public MidiInput
{
public:
    explicit RtInput(std::unique_ptr<RtMidiIn> midi)
        : midi(std::move(midi))
    {}
    ~RtInput() override
    {
        // Destroying RtMidiIn joins its input thread.
        active.store(false);
        // Reset explicitly: members are destroyed in reverse order, so active and the callback
        // fields would otherwise go before midi while its input thread could still call relay.
        midi.reset();
    }

    void setErrorCallback(MidiErrorCallback callback, void *userData) override
    {
        installRelay(*midi, errors, callback, userData);
    }
    unsigned int portCount() override { return midi->getPortCount(); }
    std::string portName(unsigned int port) override { return midi->getPortName(port); }
    void openPort(unsigned int port, const std::string &name) override
    {
        midi->openPort(port, name);
    }
    bool isPortOpen() const override { return midi->isPortOpen(); }
    void ignoreTypes(bool sysex, bool timing, bool sensing) override
    {
        midi->ignoreTypes(sysex, timing, sensing);
    }
    void setCallback(MidiInputCallback callback, void *userData) override
    {
        userCallback = callback;
        userCallbackData = userData;
        // The callback fields are written before the release store, so relay's acquire load sees
        // them whenever it sees true.
        active.store(true, std::memory_order_release);
        midi->setCallback(&RtInput::relay, this);
    }
    // RtMidi's own cancelCallback clears the function pointer while its input
    // thread may be about to call it; a flag of ours avoids that race.
    void cancelCallback() override { active.store(false, std::memory_order_release); }

private:
    static void relay(double timeStamp, std::vector<unsigned char> *message, void *userData)
    {
        auto *self = static_cast<RtInput *>(userData);
        if (self->active.load(std::memory_order_acquire))
            self->userCallback(timeStamp, message, self->userCallbackData);
    }

    std::unique_ptr<RtMidiIn> midi;
    MidiErrorRelay errors;
    MidiInputCallback userCallback = nullptr;
    void *userCallbackData = nullptr;
    std::atomic<bool> active{false};
};

class RtOutput : public MidiOutput
{
public:
    explicit RtOutput(std::unique_ptr<RtMidiOut> midi)
        : midi(std::move(midi))
    {}

    void setErrorCallback(MidiErrorCallback callback, void *userData) override
    {
        installRelay(*midi, errors, callback, userData);
    }
    unsigned int portCount() override { return midi->getPortCount(); }
    std::string portName(unsigned int port) override { return midi->getPortName(port); }
    void openPort(unsigned int port, const std::string &name) override
    {
        midi->openPort(port, name);
    }
    bool isPortOpen() const override { return midi->isPortOpen(); }
    bool sendMessage(const unsigned char *bytes, size_t length, std::string *error) override
    {
        // Reports that RtMidi makes through the error callback during the send fall between
        // beginSend and endSend, and endSend decides the result. A thrown error still closes the
        // bracket, and the exception's text is returned instead.
        errors.beginSend();
        try {
            midi->sendMessage(bytes, length);
        } catch (const RtMidiError &e) {
            errors.endSend(nullptr);
            if (error)
                *error = e.getMessage();
            return false;
        }
        return errors.endSend(error);
    }

private:
    std::unique_ptr<RtMidiOut> midi;
    MidiErrorRelay errors;
};

template <typename Make>
auto construct(Make make, std::string *error) -> decltype(make())
{
    // Held across make(), so std::cerr stays muted and the console lock stays taken until
    // construction has returned or thrown.
    QuietConsole quiet;
    try {
        return make();
    } catch (const RtMidiError &e) {
        if (error)
            *error = e.getMessage();
    } catch (const std::exception &e) {
        if (error)
            *error = e.what();
    }
    // Any exception, not only RtMidiError, ends as a null pointer, with its text in error when one
    // is given.
    return nullptr;
}

} // namespace

RtMidiSystem::RtMidiSystem()
{
    // The handler belongs to libasound, is process-wide, and stays installed after this object is
    // gone.
    snd_lib_error_set_handler(&silentAlsaErrors);
}

RtMidiSystem::~RtMidiSystem()
{
    if (m_query)
        snd_seq_close(m_query);
}

bool RtMidiSystem::isHardwarePort(const std::string &listedName)
{
    const PortAddress address = portAddress(listedName);
    std::lock_guard lock(m_queryMutex);
    // The query client is opened at most once: m_queryFailed stops every later call from retrying
    // after a failure, and the mutex keeps concurrent callers from opening two.
    if (!m_query && !m_queryFailed) {
        m_queryFailed = snd_seq_open(&m_query, "default", SND_SEQ_OPEN_OUTPUT, SND_SEQ_NONBLOCK)
                        < 0;
        if (!m_queryFailed)
            snd_seq_set_client_name(m_query, "Kalimbrosia (scan)");
    }
    // Without the client, or when portAddress finds no client number in the listed name, the base
    // class decides.
    if (!m_query || address.client < 0)
        return MidiSystem::isHardwarePort(listedName);
    snd_seq_port_info_t *info = nullptr;
    snd_seq_port_info_alloca(&info);
    // A port the sequencer no longer knows is not reported as hardware.
    if (snd_seq_get_any_port_info(m_query, address.client, address.port, info) < 0)
        return false;
    return (snd_seq_port_info_get_type(info) & SND_SEQ_PORT_TYPE_HARDWARE) != 0;
}

std::unique_ptr<MidiInput> RtMidiSystem::createInput(const std::string &clientName,
                                                     unsigned int queueLimit, std::string *error)
{
    auto midi = construct(
        [&] { return std::make_unique<RtMidiIn>(preferredApi(), clientName, queueLimit); }, error);
    if (!midi)
        return nullptr;
    return std::make_unique<RtInput>(std::move(midi));
}

std::unique_ptr<MidiOutput> RtMidiSystem::createOutput(const std::string &clientName,
                                                       std::string *error)
{
    auto midi = construct([&] { return std::make_unique<RtMidiOut>(preferredApi(), clientName); },
                          error);
    if (!midi)
        return nullptr;
    return std::make_unique<RtOutput>(std::move(midi));
}

std::unique_ptr<MidiWatch> RtMidiSystem::watch(const std::string &clientName,
                                               MidiChangeCallback callback, void *userData,
                                               std::string *error)
{
    return SequencerWatch::open(clientName, callback, userData, error);
}

std::vector<std::string> RtMidiSystem::compiledBackends()
{
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    std::vector<std::string> names;
    for (RtMidi::Api api : apis)
        names.push_back(RtMidi::getApiDisplayName(api));
    return names;
}

} // namespace kal::device
