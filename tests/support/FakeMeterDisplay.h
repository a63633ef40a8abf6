#pragma once
#include "meters/core/MeterDisplay.h"
#include <QStringList>

// The live meters as the meter commands and the options window see them:
// a state the test sets, and a log of what they were asked to do.
class FakeMeterDisplay : public MeterDisplay {
public:
    unsigned channels = 2;
    bool active = false;       // a song is playing or paused
    bool playing = false;      // a song is playing
    bool bars = false;         // the bars are on screen
    bool vertical = false;     // the vertical meter is on screen
    bool busy = false;
    QStringList calls;

    unsigned channelCount() const override { return channels; }
    bool songActive() const override { return active; }
    bool songPlaying() const override { return playing; }
    bool barsVisible() const override { return bars; }
    bool verticalMeterVisible() const override { return vertical; }
    bool windowBusy() const override { return busy; }
    void showLevelBars() override { calls << QStringLiteral("show bars"); }
    void hideLevelBars() override { calls << QStringLiteral("hide bars"); }
    void applyVerticalMeter() override { calls << QStringLiteral("apply vertical"); }
    void zeroLevels() override { calls << QStringLiteral("zero levels"); }
    void applyFalloffAndGrid() override { calls << QStringLiteral("falloff and grid"); }
    void repaintMeters() override { calls << QStringLiteral("repaint"); }
};
