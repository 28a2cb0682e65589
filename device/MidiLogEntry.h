// One line of the link's MIDI log: a message that came from the keyboard or went to it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace kal::device {

struct MidiLogEntry {
    // Nanoseconds of the steady clock (the clock of steadyNs()): when an incoming message
    // reached the MIDI input thread, when an outgoing one was sent.
    qint64 timeNs = 0;
    bool incoming = false;
    QByteArray bytes;
    QString meaning;
};

// The steady clock, in nanoseconds; the same clock std::chrono::steady_clock reads.
qint64 steadyNs();

} // namespace kal::device
