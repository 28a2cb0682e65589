// A keyboard link on the simulated MIDI system, with every signal recorded in order.
#pragma once

#include "SimMidiSystem.h"
#include "VirtualKeyLab.h"
#include "VirtualMiniLab3.h"

#include "device/MiniLabDevice.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace kal::sim {

// Each int is truncated to char, so expected MIDI bytes such as 0xF0 can be written as plain
// numbers.
inline QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

// Copies a simulated MIDI message byte for byte, so it can be compared with logged bytes.
inline QByteArray bytesOf(const Bytes &message)
{
    return QByteArray(reinterpret_cast<const char *>(message.data()), qsizetype(message.size()));
}

// Uppercase hex with spaces, e.g. bytes 0xF0 0x7E give "F0 7E".
inline QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

struct LinkFixture {
    // Members are initialised in declaration order: the MiniLab 3 is added at client 24 before the
    // device is built on the same system. Signals are recorded before anything else runs, and the
    // device's clock reads nowMs, so tests set time by assigning to it.
    explicit LinkFixture(bool withMiniLab = true)
        : system(std::make_shared<SimMidiSystem>())
        , miniLab(withMiniLab ? &system->addMiniLab3(24) : nullptr)
        , device(std::make_unique<kal::device::MiniLabDevice>(system))
    {
        record();
        // The clock captures this, one more reason the device must go before the other members.
        device->setClock([this] { return nowMs; });
    }
    // The link still logs while it closes, into members that must outlive it.
    ~LinkFixture() { device.reset(); }

    // Lets queued hand-overs from the input threads arrive.
    void settle()
    {
        system->waitDelivered();
        // Delivers the events queued from the input threads; a second pass picks up events posted
        // while the first was handled.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Events and states as "name(args)"; logs as "in: meaning" / "out: meaning".
    QStringList takeEvents()
    {
        // Returns what was recorded and clears it, so each check sees only the events since the
        // last call.
        QStringList taken = events;
        events.clear();
        return taken;
    }
    // Unlike takeEvents, this leaves events untouched; it strips the 5-character "out: " prefix
    // from outgoing log lines.
    QStringList outgoing() const
    {
        QStringList out;
        for (const QString &event : events) {
            if (event.startsWith(QLatin1String("out: ")))
                out << event.mid(5);
        }
        return out;
    }

    std::shared_ptr<SimMidiSystem> system;
    VirtualMiniLab3 *miniLab;
    std::unique_ptr<kal::device::MiniLabDevice> device;
    qint64 nowMs = 0;
    QStringList events;
    // Raw bytes of every outgoing logged message; takeEvents never clears it.
    QList<QByteArray> outBytes;

private:
    // Connects one device signal using the device as context, so the connection ends with it; each
    // argument goes through QVariant::toString and they are joined by commas, e.g. arguments 3 and
    // 100 give "knobChanged(3,100)".
    template <typename... Args>
    void on(void (kal::device::MiniLabDevice::*signal)(Args...), const char *name)
    {
        QObject::connect(device.get(), signal, device.get(), [this, name](Args... args) {
            QStringList parts;
            (void)(parts << ... << QVariant(args).toString());
            events << QStringLiteral("%1(%2)").arg(QLatin1String(name),
                                                   parts.join(QLatin1Char(',')));
        });
    }

    void record()
    {
        using D = kal::device::MiniLabDevice;
        on(&D::connectedChanged, "connectedChanged");
        on(&D::identityReceived, "identityReceived");
        on(&D::wrongModeChanged, "wrongModeChanged");
        on(&D::padChanged, "padChanged");
        on(&D::padPressure, "padPressure");
        on(&D::padBankChanged, "padBankChanged");
        on(&D::knobChanged, "knobChanged");
        on(&D::faderChanged, "faderChanged");
        on(&D::encoderTurned, "encoderTurned");
        on(&D::encoderClicked, "encoderClicked");
        on(&D::buttonChanged, "buttonChanged");
        on(&D::noteChanged, "noteChanged");
        on(&D::pitchBendChanged, "pitchBendChanged");
        on(&D::controlChanged, "controlChanged");
        on(&D::pressureChanged, "pressureChanged");
        on(&D::problem, "problem");
        // midiLogged carries a log entry rather than plain values, so it gets its own handler that
        // keeps the meaning text and, for outgoing entries, the bytes.
        QObject::connect(device.get(), &D::midiLogged, device.get(),
                         [this](const kal::device::MidiLogEntry &entry) {
                             events << (entry.incoming ? QStringLiteral("in: ")
                                                       : QStringLiteral("out: "))
                                           + entry.meaning;
                             if (!entry.incoming)
                                 outBytes << entry.bytes;
                         });
    }
};

} // namespace kal::sim
