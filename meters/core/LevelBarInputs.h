#pragma once
#include "meters/core/MeterColor.h"

// What one frame of the large level bars is drawn from, besides the bar's
// own level: the style settings and the state of the meters at that moment.
// Plain data, filled by the meters part on every poll.
struct LevelBarStyle {
    bool levelMeter = true;            // "Level_Meter"
    int peakDirection = 1;             // "Peak_Direction": 1 horizontal, 0 vertical filling
    bool grayScale = false;            // "GrayScale Peak Meters"
    bool gradientFill = true;          // "Gradient Fill Peaks"
    bool gradientBackground = true;    // "Gradient Meter Background"
    bool dual = true;                  // "Dual L R Meters"
    bool ambientBackground = true;     // "Ambient Peak Background"
    bool blended = false;              // "Blended Peaks"
    bool rounded = true;               // "Rounded Peak Meters"
    bool hollowRounded = false;        // "Hollow Rounded Peak Meters"
    bool channelText = true;           // "Peak Channel Text"
    bool ambientWithVertical = false;  // "Ambient Bak No Meters"
    bool chromeNeon = false;           // "3D Chrome Neon Peaks"
};

struct LevelBarInputs {
    LevelBarStyle style;
    unsigned channelCount = 0;
    float levelLeft = 0;               // 0..1, both bars' levels (the ambient background uses both)
    float levelRight = 0;
    bool songPlaying = false;          // a song plays (not paused)
    MeterColor::Rgb meterColor = 0;    // the resolved colour (grey in grayscale mode)
    MeterColor::Rgb pulseColor = 0;    // the paused pulse's colour ("PeakTColor" or "LevelMeterColor")
    MeterColor::Rgb playlistTextColor = 0;   // "FontColorPL", for the channel letters
};
