#pragma once

// How the session's peaks become the levels the meters show: both channels
// with dual meters and two channels or more, else the one overall peak on
// both; with "Meters Show Output Volume" scaled by the player's volume and
// balance (0..1000 each, balance 500 the centre), so the meters show what
// leaves the speakers rather than what the songs hold.
namespace LevelScaling {

struct Input {
    float left = 0;               // the session's peaks, 0..1
    float right = 0;
    unsigned channels = 0;        // metered channels
    bool dual = true;             // "Dual L R Meters"
    bool showOutputVolume = false;   // "Meters Show Output Volume"
    int volume = 1000;
    int balance = 500;
};

struct Levels {
    float left = 0;
    float right = 0;
};

Levels meterLevels(const Input& in);

// A level as the vertical meter takes it: a whole percentage, truncated.
int percent(float level);

} // namespace LevelScaling
