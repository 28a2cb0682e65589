/*
 * Averages the intervals among the last five taps into a clamped tempo.
 */
#include "core/TapTempo.h"

#include <algorithm>

namespace kal::core {

bool TapTempo::tap(int64_t timeNs)
{
    if (!m_taps.empty() && (timeNs - m_taps.back() > RestartNs || timeNs <= m_taps.back()))
        m_taps.clear();
    m_taps.push_back(timeNs);
    if (m_taps.size() > Intervals + 1)
        m_taps.erase(m_taps.begin());
    if (m_taps.size() < 2)
        return false;
    // Taps at 0, 0.5 and 1 s: 1 s over 2 intervals is 0.5 s, 120 bpm.
    const double meanNs = double(m_taps.back() - m_taps.front()) / double(m_taps.size() - 1);
    m_bpm = std::clamp(60e9 / meanNs, MinBpm, MaxBpm);
    return true;
}

} // namespace kal::core
