#include "instrument/Touch.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kal::instrument {

namespace {

// The soft curve plays louder for a light touch, the hard one needs a firmer one.
constexpr double g_softExponent = 0.6;
constexpr double g_hardExponent = 1.7;
// A calibrated curve bends no further than these.
constexpr double g_flattest = 0.25, g_steepest = 4.0;

int average(const std::vector<int> &values)
{
    if (values.empty())
        return 0;
    return int(
        std::lround(std::accumulate(values.begin(), values.end(), 0.0) / double(values.size())));
}

// Velocity 1 to 127 through 127 x (v / top)^exponent, all past top at 127.
VelocityTable powerTable(double exponent, int top)
{
    VelocityTable table{};
    for (int v = 1; v < 128; ++v) {
        const double x = std::min(1.0, double(v) / double(top));
        table[size_t(v)] = uint8_t(
            std::clamp(int(std::lround(127.0 * std::pow(x, exponent))), 1, 127));
    }
    return table;
}

} // namespace

VelocityTable velocityTable(const Touch &touch)
{
    switch (touch.curve) {
    case TouchCurve::Linear:
        return powerTable(1.0, 127);
    case TouchCurve::Soft:
        return powerTable(g_softExponent, 127);
    case TouchCurve::Hard:
        return powerTable(g_hardExponent, 127);
    case TouchCurve::Fixed: {
        VelocityTable table{};
        std::fill(table.begin() + 1, table.end(), uint8_t(std::clamp(touch.fixed, 1, 127)));
        return table;
    }
    case TouchCurve::Calibrated: {
        // The hard strikes reach the top; the exponent puts the soft ones at the low mark.
        const int hard = std::clamp(touch.hard, 2, 127);
        const int soft = std::clamp(touch.soft, 1, hard - 1);
        const double exponent = std::clamp(std::log(double(g_calibratedSoft) / 127.0)
                                               / std::log(double(soft) / hard),
                                           g_flattest, g_steepest);
        return powerTable(exponent, hard);
    }
    }
    return powerTable(1.0, 127);
}

void TouchCalibration::strike(int velocity)
{
    if (velocity < 1)
        return;
    if (step() == Step::Soft)
        m_soft.push_back(velocity);
    else if (step() == Step::Hard)
        m_hard.push_back(velocity);
}

TouchCalibration::Step TouchCalibration::step() const
{
    if (int(m_soft.size()) < Strikes)
        return Step::Soft;
    return int(m_hard.size()) < Strikes ? Step::Hard : Step::Done;
}

int TouchCalibration::strikesLeft() const
{
    return step() == Step::Soft   ? Strikes - int(m_soft.size())
           : step() == Step::Hard ? Strikes - int(m_hard.size())
                                  : 0;
}

Touch TouchCalibration::result() const
{
    Touch touch;
    touch.curve = TouchCurve::Calibrated;
    touch.hard = std::clamp(average(m_hard), 2, 127);
    // Strikes the player meant as soft but played as hard leave the curve straight.
    touch.soft = std::clamp(average(m_soft), 1, touch.hard - 1);
    return touch;
}

} // namespace kal::instrument
