/*
 * Steady clock in nanoseconds from an arbitrary epoch: only differences between readings carry
 * meaning.
 */
#include "core/PlayedEvent.h"

#include <chrono>

namespace kal::core {

int64_t monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace kal::core
