// Touch: how hard a key or pad is struck becomes how loud it plays, through a curve the player
// chooses, or one fitted to their own soft and hard strikes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kal::instrument {

enum class TouchCurve : uint8_t { Linear, Soft, Hard, Fixed, Calibrated };
inline constexpr int g_touchCurves = 5;

struct Touch {
    TouchCurve curve = TouchCurve::Linear;
    int fixed = 100; // the velocity of every strike with Fixed
    // With Calibrated: the player's typical soft and hard strikes, as the keyboard sends them.
    int soft = 32;
    int hard = 127;

    bool operator==(const Touch &) const = default;
};

// Velocity out for every velocity in, 0 (a release) staying 0 and every strike at least 1:
// computed once when the touch changes, looked up on the input thread.
using VelocityTable = std::array<uint8_t, 128>;
VelocityTable velocityTable(const Touch &touch);

// Where a calibrated curve puts the player's soft strikes.
inline constexpr int g_calibratedSoft = 32;

// A calibration: the player strikes softly a few times, then hard a few times.
class TouchCalibration
{
public:
    static constexpr int Strikes = 4;
    enum class Step { Soft, Hard, Done };

    // A strike's velocity; releases are not strikes.
    void strike(int velocity);
    Step step() const;
    int strikesLeft() const;
    // The fitted touch, once done: soft lands low and hard reaches the top.
    Touch result() const;

private:
    std::vector<int> m_soft, m_hard;
};

} // namespace kal::instrument
