#pragma once

// What the meter commands, the options window and the menus ask of the live
// meters in the main window. The meters part implements it; the commands
// change the settings through MeterOptions and call these to make the
// displays follow.
class MeterDisplay {
public:
    virtual ~MeterDisplay() = default;

    // Metered channels of what plays; 0 before the first level poll.
    virtual unsigned channelCount() const = 0;
    // A song is playing or paused (the bars exist only then).
    virtual bool songActive() const = 0;
    // A song is playing (not paused).
    virtual bool songPlaying() const = 0;
    virtual bool barsVisible() const = 0;
    virtual bool verticalMeterVisible() const = 0;
    // The main window is busy with a long operation: the options window does not open.
    virtual bool windowBusy() const = 0;

    // The large bars on or off while a song is active.
    virtual void showLevelBars() = 0;
    virtual void hideLevelBars() = 0;
    // The vertical meters follow "Small Vertical Peaks".
    virtual void applyVerticalMeter() = 0;
    // Both levels read 0 (nothing plays).
    virtual void zeroLevels() = 0;
    // "Show Falloff" and "Show Grid" reach the vertical meter control.
    virtual void applyFalloffAndGrid() = 0;
    // The meters are drawn again with the current settings.
    virtual void repaintMeters() = 0;
};
