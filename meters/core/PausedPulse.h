#pragma once
#include "meters/core/LevelBarInputs.h"

// The slow brightness swing of the bars while playback is paused. Every
// normal frame resets it, so each pause starts from the same brightness; on
// each poll tick while paused it takes one step, and the bars are filled
// with the pulse colour at that brightness.
class PausedPulse {
public:
    static constexpr int kRestart = 159;   // where a normal frame leaves it
    static constexpr int kTop = 256;       // rising turns to falling here (not drawn)
    static constexpr int kBottom = 175;    // falling turns to rising at or below this (not drawn)

    // A normal frame was drawn: back to the start, rising.
    void reset();
    // One tick: moves the pulse one step. False on the tick it turns, which draws nothing.
    bool step();

    int value() const { return m_value; }
    bool falling() const { return m_falling; }
    // value / 255
    double brightness() const { return m_value / 255.0; }

    // The colour of the bars at this brightness: the pale grey of the
    // grayscale styles scaled by it, or else the pulse colour with each
    // channel at least 80, scaled by it.
    MeterColor::Rgb color(const LevelBarInputs& inputs) const;

private:
    int m_value = kRestart;
    bool m_falling = false;
};
