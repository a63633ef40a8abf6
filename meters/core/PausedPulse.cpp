/*
 * Bounces m_value one unit per step between kBottom and kTop, starting from kRestart after reset,
 * and scales a colour by value / 255 for the paused bars.
 */
#include "meters/core/PausedPulse.h"
#include "meters/core/LevelBarFrame.h"

void PausedPulse::reset()
{
    m_value = kRestart;
    m_falling = false;
}

bool PausedPulse::step()
{
    if (!m_falling) {
        // From kRestart, the 97th rising step reaches 256 (159 + 97), turns to falling and returns
        // false.
        if (++m_value >= kTop) {
            m_falling = true;
            return false;
        }
        return true;
    }
    if (--m_value <= kBottom) {
        m_falling = false;
        return false;
    }
    return true;
}

MeterColor::Rgb PausedPulse::color(const LevelBarInputs& inputs) const
{
    if (inputs.style.grayScale)
        return LevelBarFrame::scaledBy(LevelBarFrame::paleGrey(inputs.style), 0, brightness());
    return LevelBarFrame::scaledBy(inputs.pulseColor, 80, brightness());
}
