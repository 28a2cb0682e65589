/*
 * Finds a keyboard among the MIDI system's ports, opens its input and output, and writes its
 * display and lights. Every ScanIntervalMs, scan() lists the ports through its own pair of scan
 * objects and asks chooseKeyboard for a pick. It then keeps the open link, or closes it and calls
 * open(). open() builds a fresh Connection with a new generation and hands it to the input
 * callback before it swaps the new input, output and connection into the members. Text lines and
 * colours are stored even while nothing can be shown, so that takeDisplay() can replay them after
 * a connect or after wrong mode ends, and keepAlive() re-sends the text after KeepAliveIdleMs
 * without input.
 */
#include "device/MiniLabDevice.h"

#include "device/KeyboardChoice.h"
#include "device/LinkConnection.h"
#include "device/MidiMeaning.h"
#include "device/OledText.h"
#include "device/RtMidiSystem.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kal::device {

namespace {

// Each message builder below writes into a stack buffer of this size; when a builder returns 0,
// nothing is written.
constexpr size_t g_bufferSize = 512;

std::string oledLine(const QString &line)
{
    // Goes through UTF-8 so that toOledAscii sees the whole text rather than Qt's UTF-16.
    return toOledAscii(line.toUtf8().toStdString());
}

// Reads names by position, 0 to count-1, through the given getter, so that inputs and outputs
// share one loop.
std::vector<std::string> portNames(unsigned int count,
                                   const std::function<std::string(unsigned int)> &name)
{
    std::vector<std::string> names;
    names.reserve(count);
    for (unsigned int i = 0; i < count; ++i)
        names.push_back(name(i));
    return names;
}

bool listed(const std::vector<std::string> &names, const std::string &name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Where a port is in this MIDI object's own list at this moment. Two objects'
// lists differ as soon as ports come or go, and the sequencer lists our own ports
// too, so a position taken from another object's list may name another port.
template <typename Midi>
int positionOf(Midi &midi, const std::string &name)
{
    // The first exact match wins, so of two ports listed under one name the earlier position is
    // used.
    const unsigned int count = midi.portCount();
    for (unsigned int i = 0; i < count; ++i) {
        if (midi.portName(i) == name)
            return int(i);
    }
    return -1;
}

} // namespace

// The program's own link runs on RtMidi.
MiniLabDevice::MiniLabDevice(QObject *parent)
    : MiniLabDevice(std::make_shared<RtMidiSystem>(), parent)
{}

MiniLabDevice::MiniLabDevice(std::shared_ptr<MidiSystem> system, QObject *parent)
    : QObject(parent)
    , m_system(std::move(system))
    , m_scanTimer(new QTimer(this))
    , m_refreshTimer(new QTimer(this))
{
    // The idle clock starts here, so the first keep-alive refresh waits a full KeepAliveIdleMs.
    m_idleSince = now();
    m_scanTimer->setInterval(ScanIntervalMs);
    m_refreshTimer->setInterval(KeepAliveIntervalMs);
    // Scans run every 1500 ms; keepAlive ticks every 1000 ms but acts only after 10000 ms without
    // input.
    connect(m_scanTimer, &QTimer::timeout, this, &MiniLabDevice::scan);
    connect(m_refreshTimer, &QTimer::timeout, this, &MiniLabDevice::keepAlive);
}

MiniLabDevice::~MiniLabDevice()
{
    // The watch goes first, so that no further port change can be queued while the link closes.
    // close(false) still hands the display back but emits nothing from the destructor.
    m_watch.reset();
    close(false);
    m_scanIn.reset();
    m_scanOut.reset();
}

void MiniLabDevice::setClock(std::function<qint64()> nowMs)
{
    m_now = std::move(nowMs);
    // Restarts the idle time on the new clock's scale; a difference against a reading of the old
    // clock would mean nothing.
    m_idleSince = now();
}

qint64 MiniLabDevice::now() const
{
    // Without a test clock, the steady clock in milliseconds: 2'500'000'000 ns gives 2500.
    return m_now ? m_now() : steadyNs() / 1'000'000;
}

qint64 MiniLabDevice::arrivalTime() const
{
    // Set only while a message is handled; otherwise the present. The test clock's milliseconds
    // are scaled by 1'000'000, so both sources give nanoseconds.
    return m_arrivalNs >= 0 ? m_arrivalNs : (m_now ? m_now() * 1'000'000 : steadyNs());
}

void MiniLabDevice::start()
{
    // Scans once at once, so a keyboard that is already plugged in connects without waiting for
    // the first tick.
    scan();
    m_scanTimer->start();
    m_refreshTimer->start();
}

QStringList MiniLabDevice::compiledBackends()
{
    QStringList names;
    for (const std::string &name : RtMidiSystem::compiledBackends())
        names << QString::fromStdString(name);
    return names;
}

QString MiniLabDevice::modelName() const
{
    if (m_model)
        return QString::fromUtf8(m_model->name);
    // A play-only keyboard is labelled from its input name; with no link the result is empty.
    return isConnected() ? QString::fromStdString(keyboardLabel(m_ports.inputName)) : QString();
}

void MiniLabDevice::setWantedKeyboard(const QString &key)
{
    m_wanted = key.toStdString();
    // Before start() the key only waits for the first scan.
    if (m_scanTimer->isActive())
        scan();
}

QStringList MiniLabDevice::keyboardChoices() const
{
    QStringList keys;
    for (const std::string &name : m_listedInputs) {
        const QString key = QString::fromStdString(keyboardKey(name));
        // Uses the list from the last scan; a keyboard listed under several inputs with one key
        // appears once, and our own or pass-through ports are left out.
        if (!isOwnOrThrough(name) && !key.isEmpty() && !keys.contains(key))
            keys << key;
    }
    return keys;
}

QString MiniLabDevice::modeHint() const
{
    const char *hint = cs_mode_hint(m_model);
    return hint ? QString::fromUtf8(hint) : QString();
}

void MiniLabDevice::reportScanProblem(const QString &text)
{
    // The same text twice in a row is dropped, so an unreachable MIDI system does not report again
    // every 1.5 s.
    if (text == m_lastProblem)
        return;
    m_lastProblem = text;
    emit problem(text);
}

void MiniLabDevice::scan()
{
    std::string error;
    // The scan objects are created once and kept; if creation fails, this scan stops and the next
    // tick tries again.
    if (!m_scanIn) {
        m_scanIn = m_system->createInput("Kalimbrosia (scan)", 100, &error);
        if (!m_scanIn) {
            reportScanProblem(QString::fromStdString(error));
            return;
        }
        m_scanIn->setErrorCallback(&MiniLabDevice::errorCallback, this);
    }
    if (!m_scanOut) {
        m_scanOut = m_system->createOutput("Kalimbrosia (scan)", &error);
        if (!m_scanOut) {
            reportScanProblem(QString::fromStdString(error));
            return;
        }
        m_scanOut->setErrorCallback(&MiniLabDevice::errorCallback, this);
    }
    if (!m_watch) {
        // Without it a keyboard replugged between two scans goes unnoticed; the
        // scan itself still works, so it only reports and tries again next time.
        m_watch = m_system->watch("Kalimbrosia (scan)", &MiniLabDevice::onChange, this, &error);
        if (!m_watch)
            reportScanProblem(QString::fromStdString(error));
    }

    // The names come from the scan objects; positions in m_in's list may differ.
    const auto inputs = portNames(m_scanIn->portCount(),
                                  [this](unsigned int i) { return m_scanIn->portName(i); });
    const auto outputs = portNames(m_scanOut->portCount(),
                                   [this](unsigned int i) { return m_scanOut->portName(i); });

    m_listedInputs = inputs;
    std::vector<InputPort> ports;
    ports.reserve(inputs.size());
    for (const std::string &name : inputs)
        ports.push_back({name, m_system->isHardwarePort(name)});
    const DevicePorts choice = chooseKeyboard(ports, outputs, m_wanted);

    // Example: linked to an unsupported keyboard when a supported model appears, the choice names
    // another input, so the link closes and reopens on the new one. A link with no output counts
    // as listed on its input alone.
    if (isConnected()) {
        const bool stillListed = listed(inputs, m_ports.inputName)
                                 && (m_ports.outputName.empty()
                                     || listed(outputs, m_ports.outputName));
        // A supported model plugged in beside another keyboard, or the one asked for, takes over.
        if (stillListed && (choice.input < 0 || choice.inputName == m_ports.inputName))
            return;
        close(true);
    }
    // With no choice, the link stays closed until a later scan finds one.
    if (choice.input >= 0)
        open(choice);
}

void MiniLabDevice::open(const DevicePorts &ports)
{
    // Every attempt has a generation of its own, so that messages still queued
    // by an earlier input are never taken for this one. Declared first, it
    // outlives the input below on every way out.
    auto connection = std::make_unique<Connection>();
    connection->device = this;
    connection->generation = ++m_lastGeneration;
    connection->model = ports.model;
    // The sink pointer is copied now; a later setInputSink does not reach this connection.
    connection->sink = m_sink;
    // The connection has its own decoder, kept apart from m_decoder, which handleChannel uses on
    // the link's thread.
    cs_decoder_init(&connection->decoder, ports.model);

    std::string error;
    std::unique_ptr<MidiInput> in = m_system->createInput("Kalimbrosia", 1000, &error);
    if (!in) {
        emit problem(QString::fromStdString(error));
        return;
    }
    in->setErrorCallback(&MiniLabDevice::errorCallback, this);
    // Looked up in the new input's own list. If the port has gone since the scan, the attempt ends
    // quietly and the next scan retries.
    const int input = positionOf(*in, ports.inputName);
    if (input < 0)
        return;
    in->openPort(unsigned(input), "Kalimbrosia in");
    if (!in->isPortOpen())
        return;
    in->ignoreTypes(false, true, true);
    // Before the output is opened: what the keyboard sends meanwhile is kept.
    in->setCallback(&MiniLabDevice::onMidi, connection.get());

    std::unique_ptr<MidiOutput> out;
    int output = -1;
    // An empty output name gives an input-only link. Failing to create the output object ends the
    // attempt, but a port that cannot be found or opened only leaves the link without output.
    if (!ports.outputName.empty()) {
        out = m_system->createOutput("Kalimbrosia", &error);
        if (!out) {
            emit problem(QString::fromStdString(error));
            return;
        }
        out->setErrorCallback(&MiniLabDevice::errorCallback, this);
        output = positionOf(*out, ports.outputName);
        if (output >= 0)
            out->openPort(unsigned(output), "Kalimbrosia out");
        if (!out->isPortOpen()) {
            out.reset();
            output = -1;
        }
    }

    // The old input stops calling back before the assignment below frees the Connection that it
    // points to.
    if (m_in) {
        m_in->cancelCallback();
        m_in.reset();
    }
    m_in = std::move(in);
    m_connection = std::move(connection);
    m_out = std::move(out);

    // The positions stored are those in the link's own lists, not the scan's.
    m_ports = ports;
    m_ports.input = input;
    m_ports.output = output;
    m_announced = false;
    m_model = ports.model;
    cs_decoder_init(&m_decoder, m_model);
    m_identity = DeviceIdentity();
    m_wrongMode = false;
    // Reset so that the first pad bank message after a connect is emitted even if it repeats the
    // last bank.
    m_lastBank = -1;

    emit connectedChanged(true);
    // Both write nothing without an output; takeDisplay also needs a supported model.
    requestIdentity();
    takeDisplay();
}

void MiniLabDevice::close(bool emitSignals)
{
    // With nothing open it emits nothing, so a second close does nothing.
    if (!m_in && !m_out)
        return;
    // Hands the display back while the output is still open; after m_out.reset() it could not be
    // sent.
    if (m_out && m_model) {
        uint8_t buffer[g_bufferSize];
        const size_t length = cs_disconnect(m_model, buffer, sizeof buffer);
        if (length)
            write(buffer, length,
                  [] { return QStringLiteral("Display given back to the device"); });
    }
    // The callback is cancelled before the Connection that it uses is freed.
    if (m_in) {
        m_in->cancelCallback();
        m_in.reset();
    }
    m_connection.reset();
    m_out.reset();

    // Lines, colours, m_decoder and m_lastBank stay as they are; open() resets the decoder and
    // bank, and takeDisplay replays the rest.
    m_ports = DevicePorts();
    m_model = nullptr;
    m_identity = DeviceIdentity();

    const bool wasWrongMode = m_wrongMode;
    m_wrongMode = false;
    if (emitSignals) {
        // wrongModeChanged(false) comes only if wrong mode was set, and always before
        // connectedChanged(false).
        if (wasWrongMode)
            emit wrongModeChanged(false);
        emit connectedChanged(false);
    }
}

void MiniLabDevice::rescan()
{
    // Closes even a link that is still listed, so the scan reopens it from scratch.
    close(true);
    scan();
}

void MiniLabDevice::setWrongMode(bool wrongMode)
{
    if (wrongMode == m_wrongMode)
        return;
    m_wrongMode = wrongMode;
    emit wrongModeChanged(wrongMode);
    // Leaving wrong mode takes the display again, since writes were held back while canShow() was
    // false.
    if (!wrongMode)
        takeDisplay();
}

bool MiniLabDevice::canShow() const
{
    return m_out && m_model && !m_wrongMode;
}

void MiniLabDevice::send(const unsigned char *bytes, size_t length, const QString &meaning)
{
    write(bytes, length, [&meaning] { return meaning; });
}

template <typename Meaning>
void MiniLabDevice::write(const unsigned char *bytes, size_t length, Meaning meaning)
{
    // Each SysEx is sent alone, from F0 up to the first F7. Example: F0..F7 F0..F7 gives two
    // messages. Any other first byte, or an F0 with no F7, sends all the remaining bytes as one
    // message.
    if (!m_out || !bytes || length == 0)
        return;
    size_t start = 0;
    while (start < length) {
        size_t end = length;
        if (bytes[start] == 0xF0) {
            const unsigned char *f7 = static_cast<const unsigned char *>(
                memchr(bytes + start, 0xF7, length - start));
            if (f7)
                end = size_t(f7 - bytes) + 1;
        }
        std::string error;
        if (!m_out->sendMessage(bytes + start, end - start, &error)) {
            // On failure the rest of the buffer is dropped.
            emit problem(QString::fromStdString(error));
            return;
        }
        if (isLogging())
            emit midiLogged(MidiLogEntry{
                steadyNs(), false,
                QByteArray(reinterpret_cast<const char *>(bytes + start), qsizetype(end - start)),
                meaning()});
        start = end;
    }
}

void MiniLabDevice::showText(const QString &line1, const QString &line2)
{
    // Stored before the check, so that takeDisplay and keepAlive can show the lines later.
    m_line1 = line1;
    m_line2 = line2;
    if (!canShow())
        return;
    const std::string ascii1 = oledLine(line1);
    const std::string ascii2 = oledLine(line2);
    uint8_t buffer[g_bufferSize];
    const size_t length = cs_text(m_model, ascii1.c_str(), ascii2.c_str(), buffer, sizeof buffer);
    if (length)
        write(buffer, length, [&] {
            return QStringLiteral("Display: \"%1\" / \"%2\"")
                .arg(QString::fromStdString(ascii1), QString::fromStdString(ascii2));
        });
}

void MiniLabDevice::showValue(bool fader, int value, const QString &line1, const QString &line2)
{
    if (!canShow())
        return;
    const std::string ascii1 = oledLine(line1);
    const std::string ascii2 = oledLine(line2);
    uint8_t buffer[g_bufferSize];
    // The display gets 0..127, but the log shows the value as given: 140 is displayed as 127 and
    // logged as 140.
    const size_t length = cs_value(m_model, fader ? CS_VALUE_FADER : CS_VALUE_KNOB,
                                   std::clamp(value, 0, 127), ascii1.c_str(), ascii2.c_str(),
                                   buffer, sizeof buffer);
    if (length)
        write(buffer, length, [&] {
            return QStringLiteral("Display: value %1 \"%2\" / \"%3\"")
                .arg(value)
                .arg(QString::fromStdString(ascii1), QString::fromStdString(ascii2));
        });
}

void MiniLabDevice::setPadColor(int pad, const QColor &color)
{
    // Pads 0..15; the colour is stored even while it cannot be shown.
    if (pad < 0 || pad >= int(m_padColors.size()))
        return;
    m_padColors[size_t(pad)] = color;
    if (!canShow())
        return;
    uint8_t buffer[g_bufferSize];
    // Channels 0..255 are halved to 0..127: 255 gives 127, 128 gives 64.
    const size_t length = cs_pad_light(m_model, pad, color.red() / 2, color.green() / 2,
                                       color.blue() / 2, buffer, sizeof buffer);
    if (length)
        write(buffer, length,
              [&] { return QStringLiteral("Pad %1 light %2").arg(pad + 1).arg(color.name()); });
}

void MiniLabDevice::setButtonLight(int csButton, const QColor &color)
{
    // Buttons 0..63, stored like pad colours.
    if (csButton < 0 || csButton >= int(m_buttonColors.size()))
        return;
    m_buttonColors[size_t(csButton)] = color;
    if (!canShow())
        return;
    uint8_t buffer[g_bufferSize];
    const size_t length = cs_button_light(m_model, csButton, color.red() / 2, color.green() / 2,
                                          color.blue() / 2, buffer, sizeof buffer);
    if (length)
        write(buffer, length, [&] {
            return QStringLiteral("%1 light %2").arg(buttonName(csButton), color.name());
        });
}

void MiniLabDevice::takeDisplay()
{
    if (!m_out || !m_model)
        return;
    uint8_t buffer[g_bufferSize];
    const size_t length = cs_connect(m_model, buffer, sizeof buffer);
    if (length)
        write(buffer, length, [] { return QStringLiteral("Display taken by Kalimbrosia"); });
    if (!m_line1.isEmpty() || !m_line2.isEmpty())
        showText(m_line1, m_line2);
    // A default QColor is invalid, so pads and buttons never set are skipped.
    for (int pad = 0; pad < int(m_padColors.size()); ++pad) {
        if (m_padColors[size_t(pad)].isValid())
            setPadColor(pad, m_padColors[size_t(pad)]);
    }
    for (int button = 0; button < int(m_buttonColors.size()); ++button) {
        if (m_buttonColors[size_t(button)].isValid())
            setButtonLight(button, m_buttonColors[size_t(button)]);
    }
}

void MiniLabDevice::requestIdentity()
{
    const std::vector<uint8_t> request = identityRequest();
    write(request.data(), request.size(), [] { return QStringLiteral("Identity request"); });
}

void MiniLabDevice::keepAlive()
{
    // Example: with input last at t=0, the ticks at 1000 to 9000 do nothing, the tick at 10000
    // re-sends the text, and the next refresh comes at 20000 unless input arrives first.
    if (!m_out || m_wrongMode)
        return;
    if (now() - m_idleSince < KeepAliveIdleMs)
        return;
    m_idleSince = now();
    if (!m_line1.isEmpty() || !m_line2.isEmpty())
        showText(m_line1, m_line2);
}

} // namespace kal::device
