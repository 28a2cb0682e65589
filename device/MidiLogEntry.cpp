/*
 * Reads std::chrono::steady_clock and converts its time since the epoch to whole nanoseconds.
 */
#include "device/MidiLogEntry.h"

#include <chrono>

namespace kal::device {

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace kal::device
