// The tempo the player taps: the average of the last few intervals between taps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kal::core {

class TapTempo
{
public:
    static constexpr double DefaultBpm = 120.0;
    static constexpr double MinBpm = 30.0;
    static constexpr double MaxBpm = 300.0;
    // A pause longer than this starts a new count.
    static constexpr int64_t RestartNs = 2'000'000'000;
    static constexpr size_t Intervals = 4;

    // A tap at a monotonic time; true when it gives (or changes) a tempo.
    bool tap(int64_t timeNs);
    bool isTapped() const { return m_bpm > 0; }
    // The tapped tempo, or DefaultBpm before two taps.
    double bpm() const { return m_bpm > 0 ? m_bpm : DefaultBpm; }
    // When the last tap fell: a beat of the tapped tempo. Meaningful once tapped.
    int64_t lastTapNs() const { return m_taps.empty() ? 0 : m_taps.back(); }

private:
    std::vector<int64_t> m_taps;
    double m_bpm = 0;
};

} // namespace kal::core
