// What the MIDI system announces about the ports the program is connected to.
// The port lists alone cannot tell a keyboard that came back under the same
// address from one that never left, but the connection to it is gone either way.
#pragma once

namespace kal::device {

enum class MidiChange {
    // One of the program's own ports was connected to this port.
    Connected,
    // This port, or its whole client, left the system, or a connection between
    // it and one of the program's own ports was removed.
    Lost,
};

// Runs on the system's own thread; `port` is -1 when a whole client is meant.
using MidiChangeCallback = void (*)(MidiChange change, int client, int port, void *userData);

// Reports through its callback while it exists; once destroyed, no call is running or follows.
class MidiWatch
{
public:
    virtual ~MidiWatch() = default;
};

} // namespace kal::device
