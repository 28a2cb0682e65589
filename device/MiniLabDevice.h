// The link to the keyboard: finds and opens its MIDI ports, turns what it
// sends into controller events and writes its display and lights.
#pragma once

#include "device/DeviceState.h"
#include "device/Identity.h"
#include "device/MidiLogEntry.h"
#include "device/MidiPorts.h"
#include "device/MidiSystem.h"
#include "device/PlayedInput.h"
#include "labsupport/labsupport.h"

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kal::device {

class MiniLabDevice : public QObject
{
    Q_OBJECT

public:
    static constexpr int ScanIntervalMs = 1500;
    static constexpr int KeepAliveIntervalMs = 1000;
    static constexpr qint64 KeepAliveIdleMs = 10000;

    explicit MiniLabDevice(QObject *parent = nullptr);
    // Runs on `system` instead of RtMidi (the tests' simulated keyboard).
    MiniLabDevice(std::shared_ptr<MidiSystem> system, QObject *parent = nullptr);
    ~MiniLabDevice() override;

    void start();
    void scan();
    void open(const DevicePorts &ports);
    void close(bool emitSignals);
    void rescan();

    static QStringList compiledBackends();

    bool isConnected() const { return m_in != nullptr; }
    // Connected to a keyboard of no supported model: its keys play, nothing is written to it.
    bool isPlayOnly() const { return m_in != nullptr && m_model == nullptr; }
    // The keyboard to play, by the name of its input without the address; empty chooses a
    // supported model first, then any other keyboard. Once started, switches at once when listed.
    void setWantedKeyboard(const QString &key);
    QString wantedKeyboard() const { return QString::fromStdString(m_wanted); }
    // The names of the inputs listed at the last scan that a keyboard may be played through.
    QStringList keyboardChoices() const;
    bool hasOutput() const { return m_out != nullptr; }
    bool isWrongMode() const { return m_wrongMode; }
    DevicePorts ports() const { return m_ports; }
    DeviceIdentity identity() const { return m_identity; }
    QString modelName() const;
    QString modeHint() const;
    void setWrongMode(bool wrongMode);

    // Where what is played goes the moment it arrives, before the window thread hears of it;
    // set before start(), it must outlive the link.
    void setInputSink(InputSink *sink) { m_sink = sink; }

    // A message as if it had just come from the keyboard (by the link's clock).
    void handle(const QByteArray &bytes);
    // When the message being handled reached the program, in nanoseconds of the steady
    // clock (steadyNs()); outside a message, the present. Handlers of the link's signals
    // read it to time what they record.
    qint64 arrivalTime() const;

    void showText(const QString &line1, const QString &line2);
    void showValue(bool fader, int value, const QString &line1, const QString &line2);
    void setPadColor(int pad, const QColor &color);
    void setButtonLight(int csButton, const QColor &color);
    void takeDisplay();
    void requestIdentity();
    // Writes a buffer of one or more messages, logged as `meaning`.
    void send(const unsigned char *bytes, size_t length, const QString &meaning);
    // The display keep-alive, run by its timer every second.
    void keepAlive();

    // Milliseconds of a monotonic clock for the keep-alive and for messages given to
    // handle(); tests replace it to move time on without waiting. Messages from the MIDI
    // system keep the stamp their input thread gave them.
    void setClock(std::function<qint64()> nowMs);

signals:
    void connectedChanged(bool connected);
    void identityReceived();
    void wrongModeChanged(bool wrongMode);
    void padChanged(int pad, int velocity);
    void padPressure(int pad, int value);
    void padBankChanged(int bank);
    void knobChanged(int knob, int value, int delta);
    void faderChanged(int fader, int value);
    void encoderTurned(int steps);
    void encoderClicked(bool down);
    void buttonChanged(int csButton, bool down);
    void noteChanged(int note, int velocity, int channel);
    void pitchBendChanged(int value);
    void controlChanged(int channel, int controller, int value);
    void pressureChanged(int value);
    // Sent only while something is connected to it: formatting costs more than the rest.
    void midiLogged(const kal::device::MidiLogEntry &entry);
    void problem(const QString &message);

private:
    struct Connection;

    static void onMidi(double timeStamp, std::vector<unsigned char> *message, void *userData);
    static void errorCallback(MidiErrorKind kind, const std::string &text, void *userData);
    static void onChange(MidiChange change, int client, int port, void *userData);

    // What the MIDI system announced about a port (client, port; port -1 for the whole client).
    void portChanged(MidiChange change, int client, int port);

    void deliver(quint64 generation, const QByteArray &bytes, qint64 arrivedNs);
    void handleArrived(const QByteArray &bytes, qint64 arrivedNs);
    void handleChannel(const QByteArray &bytes);
    void handleSysEx(const QByteArray &bytes);
    // Writes a buffer of one or more messages; `meaning` is called only while logging.
    template <typename Meaning>
    void write(const unsigned char *bytes, size_t length, Meaning meaning);
    // Formatting a log line costs more than the rest of the hand-over, so it
    // is skipped while nothing listens (the diagnostic dialog is closed).
    bool isLogging() const;
    template <typename Meaning>
    void logIn(const QByteArray &bytes, Meaning meaning);
    void reportScanProblem(const QString &text);
    bool canShow() const;
    qint64 now() const;

    std::shared_ptr<MidiSystem> m_system;
    std::unique_ptr<MidiInput> m_scanIn;
    std::unique_ptr<MidiOutput> m_scanOut;
    std::unique_ptr<MidiWatch> m_watch;
    std::unique_ptr<MidiInput> m_in;
    std::unique_ptr<MidiOutput> m_out;
    // What the open input's callback hands over with each message.
    std::unique_ptr<Connection> m_connection;
    InputSink *m_sink = nullptr;
    // The last generation handed to an open attempt.
    quint64 m_lastGeneration = 0;
    // The system has announced the open connection; what it says about the
    // keyboard's address before that concerns an earlier connection.
    bool m_announced = false;
    DevicePorts m_ports;
    const cs_model *m_model = nullptr;
    cs_decoder m_decoder{};
    DeviceIdentity m_identity;
    QTimer *m_scanTimer;
    QTimer *m_refreshTimer;
    std::function<qint64()> m_now;
    // The arrival stamp of the message being handled, or -1.
    qint64 m_arrivalNs = -1;
    qint64 m_idleSince = 0;
    bool m_wrongMode = false;
    QString m_line1, m_line2;
    std::vector<QColor> m_padColors = std::vector<QColor>(16);
    std::array<QColor, 64> m_buttonColors{};
    int m_lastBank = -1;
    QString m_lastProblem;
    std::string m_wanted;
    std::vector<std::string> m_listedInputs;
};

} // namespace kal::device
