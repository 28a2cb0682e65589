// The link's input side: what arrives from the keyboard, on the MIDI input thread (the sound at
// once, then a queued call) and on the link's own thread (log, events, wrong mode).
#include "device/MiniLabDevice.h"

#include "device/LinkConnection.h"
#include "device/MidiMeaning.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QScopeGuard>

#include <utility>

namespace kal::device {

namespace {

const uint8_t *data(const QByteArray &bytes)
{
    return reinterpret_cast<const uint8_t *>(bytes.constData());
}

// A name without an address never matches. For "X 24:0" with client 24, port -1 (the whole client)
// matches and port 1 does not.
bool concerns(const std::string &name, int client, int port)
{
    const PortAddress address = portAddress(name);
    return address.client >= 0 && address.client == client && (port < 0 || address.port == port);
}

} // namespace

// Runs on the MIDI input thread; the system's time stamp is ignored in favour of steadyNs().
void MiniLabDevice::onMidi(double, std::vector<unsigned char> *message, void *userData)
{
    // Taken first: the window thread may be busy for a while before it handles the message.
    const qint64 arrived = steadyNs();
    if (!message || message->empty())
        return;
    auto *connection = static_cast<Connection *>(userData);
    // The sound first: nothing on the way to the synthesizer waits for the window thread.
    connection->play(message->data(), message->size(), arrived);
    // Copied, so that the queued call owns its bytes.
    QByteArray bytes(reinterpret_cast<const char *>(message->data()), qsizetype(message->size()));
    MiniLabDevice *device = connection->device;
    // Carries the generation, so deliver() can drop the message if another connection has replaced
    // this one.
    QMetaObject::invokeMethod(
        device,
        [device, generation = connection->generation, bytes = std::move(bytes), arrived] {
            device->deliver(generation, bytes, arrived);
        },
        Qt::QueuedConnection);
}

void MiniLabDevice::errorCallback(MidiErrorKind kind, const std::string &text, void *userData)
{
    // Warnings are dropped; other errors reach the link's thread as problem().
    if (kind == MidiErrorKind::Warning || kind == MidiErrorKind::DebugWarning)
        return;
    auto *device = static_cast<MiniLabDevice *>(userData);
    QMetaObject::invokeMethod(
        device, [device, message = QString::fromStdString(text)] { emit device->problem(message); },
        Qt::QueuedConnection);
}

void MiniLabDevice::onChange(MidiChange change, int client, int port, void *userData)
{
    auto *device = static_cast<MiniLabDevice *>(userData);
    // Moves the change from the system's thread to the link's.
    QMetaObject::invokeMethod(
        device, [device, change, client, port] { device->portChanged(change, client, port); },
        Qt::QueuedConnection);
}

void MiniLabDevice::portChanged(MidiChange change, int client, int port)
{
    // Ignored unless it concerns the address of the open input or output.
    if (!isConnected()
        || !(concerns(m_ports.inputName, client, port)
             || concerns(m_ports.outputName, client, port)))
        return;
    if (change == MidiChange::Connected) {
        m_announced = true;
        return;
    }
    // Gone, or back under the same address without our connection: an unplug
    // for the link, and the next scan connects again.
    if (m_announced)
        close(true);
}

bool MiniLabDevice::isLogging() const
{
    // Looked up once and then reused on every call.
    static const QMetaMethod logged = QMetaMethod::fromSignal(&MiniLabDevice::midiLogged);
    return isSignalConnected(logged);
}

template <typename Meaning>
void MiniLabDevice::logIn(const QByteArray &bytes, Meaning meaning)
{
    if (isLogging())
        emit midiLogged(MidiLogEntry{arrivalTime(), true, bytes, meaning()});
}

void MiniLabDevice::deliver(quint64 generation, const QByteArray &bytes, qint64 arrivedNs)
{
    // Messages from an input that has since been closed or replaced are dropped; after close
    // m_connection is null.
    if (!m_connection || generation != m_connection->generation)
        return;
    handleArrived(bytes, arrivedNs);
}

void MiniLabDevice::handle(const QByteArray &bytes)
{
    // Inside a handler this is the stamp of the message being handled.
    const qint64 arrived = arrivalTime();
    if (m_connection && isConnected())
        m_connection->play(data(bytes), size_t(bytes.size()), arrived);
    handleArrived(bytes, arrived);
}

void MiniLabDevice::handleArrived(const QByteArray &bytes, qint64 arrivedNs)
{
    if (!isConnected() || bytes.isEmpty())
        return;
    // Handlers may close the link or handle another message; the stamp is this one's to
    // the end and the present's afterwards.
    const qint64 outer = std::exchange(m_arrivalNs, arrivedNs);
    const auto restore = qScopeGuard([this, outer] { m_arrivalNs = outer; });
    // A first byte of 0xF0 means SysEx; anything else goes to channel decoding.
    if (uint8_t(bytes[0]) != 0xF0)
        handleChannel(bytes);
    else
        handleSysEx(bytes);
}

void MiniLabDevice::handleSysEx(const QByteArray &bytes)
{
    // Tried in order: identity reply, pad bank, program message, MMC button; anything left is only
    // logged as SysEx.
    const DeviceIdentity reply = parseIdentityReply(data(bytes), size_t(bytes.size()));
    if (reply.valid) {
        m_identity = reply;
        logIn(bytes, [&] { return identityMeaning(reply); });
        emit identityReceived();
        return;
    }

    const DeviceState state = parseDeviceState(data(bytes), size_t(bytes.size()));
    if (state.kind == DeviceState::PadBank) {
        logIn(bytes, [&] { return stateMeaning(state); });
        if (state.value != m_lastBank) {
            m_lastBank = state.value;
            emit padBankChanged(state.value);
        }
        return;
    }
    // Only a supported model's own program message tells its mode.
    if (state.kind == DeviceState::Program && m_model) {
        logIn(bytes, [&] { return stateMeaning(state); });
        // Any program number other than 2 sets wrong mode.
        setWrongMode(state.program() != 2);
        return;
    }

    if (m_model) {
        const cs_event event = cs_decode_mmc(m_model, data(bytes), size_t(bytes.size()));
        if (event.kind == CS_EVENT_BUTTON) {
            logIn(bytes, [&] { return QStringLiteral("%1 (MMC)").arg(buttonName(event.index)); });
            // MMC gives only a press, with no release.
            emit buttonChanged(event.index, true);
            return;
        }
    }
    logIn(bytes, [&] { return QStringLiteral("SysEx"); });
}

void MiniLabDevice::handleChannel(const QByteArray &bytes)
{
    // The decoder gets milliseconds: 3'000'000'000 ns gives 3000.
    const ChannelInput input = decodeChannel(m_model, &m_decoder, data(bytes), size_t(bytes.size()),
                                             arrivalTime() / 1'000'000);
    const int status = input.status, data1 = input.data1, data2 = input.data2;
    switch (input.kind) {
    case ChannelInput::System:
        logIn(bytes, [&] { return QStringLiteral("System message"); });
        return;
    case ChannelInput::Malformed:
        logIn(bytes, [&] { return QStringLiteral("Malformed message"); });
        return;
    case ChannelInput::OtherProgram:
        // Only decoded, other-program and plain messages count as activity for the keep-alive.
        m_idleSince = now();
        logIn(bytes, [&] { return QStringLiteral("Control of another program (not DAW)"); });
        setWrongMode(true);
        return;
    case ChannelInput::Decoded: {
        m_idleSince = now();
        const cs_event &event = input.event;
        // Any decoded control clears wrong mode.
        setWrongMode(false);
        logIn(bytes, [&] { return eventMeaning(event); });
        switch (event.kind) {
        case CS_EVENT_PAD:
            emit padChanged(event.index, event.value);
            break;
        case CS_EVENT_KNOB:
            emit knobChanged(event.index, event.value, event.delta);
            break;
        case CS_EVENT_FADER:
            emit faderChanged(event.index, event.value);
            break;
        case CS_EVENT_ENCODER:
            emit encoderTurned(event.delta);
            break;
        case CS_EVENT_ENCODER_CLICK:
            emit encoderClicked(event.value != 0);
            break;
        case CS_EVENT_BUTTON:
            emit buttonChanged(event.index, event.value != 0);
            break;
        default:
            break;
        }
        return;
    }
    case ChannelInput::Plain:
        m_idleSince = now();
        break;
    }

    const int type = input.type();
    const int channel = input.channel();
    const int pads = m_model ? m_model->pads : 16;
    // Channel 10 key pressure on notes 36 to pads+35 is pad pressure: 16 pads give notes 36..51,
    // so note 40 is pad 4.
    const bool isPadPressure = type == 0xA0 && channel == 10 && data1 >= 36 && data1 <= pads + 35;
    logIn(bytes, [&] { return channelMeaning(status, data1, data2, isPadPressure); });
    switch (type) {
    case 0xB0:
        emit controlChanged(channel, data1, data2);
        break;
    case 0x90:
    case 0x80:
        // A note off is reported as velocity 0.
        emit noteChanged(data1, type == 0x90 ? data2 : 0, channel);
        break;
    case 0xA0:
        if (isPadPressure)
            emit padPressure(data1 - 36, data2);
        break;
    case 0xD0:
        emit pressureChanged(data1);
        break;
    case 0xE0:
        // Joins the two 7-bit bytes around a centre: (0,64) gives 0, (127,127) gives 8191 and
        // (0,0) gives -8192.
        emit pitchBendChanged(data1 + 128 * data2 - 8192);
        break;
    }
}

} // namespace kal::device
