#pragma once
#include "meters/core/MeterColor.h"
#include "meters/core/MeterCommand.h"

class MeterDisplay;
class MeterOptions;

// What every meter command, the check box "Horizontal Meters" and the boxes
// of the options window do to the settings and the live meters. The parts
// that need a window (the options window, the colour chooser) come back to
// the caller as an outcome.
class MeterCommands {
public:
    enum class Outcome {
        Done,          // the command took effect
        OpenOptions,   // open the options window
        ChooseColor,   // ask for a colour, then call colorChosen()
        Refused,       // the options window may not open now
    };

    MeterCommands(MeterOptions& options, MeterDisplay& display);

    Outcome run(MeterCommand command);
    // The options window opens only when the window is not busy and the
    // first level poll has counted the channels.
    bool optionsMayOpen() const;

    // Check box 1142 "Horizontal Meters" changed by the user.
    void levelMeterBoxChanged(bool on);
    // A colour was chosen: it becomes the meter colour, and the grey and
    // text-colour modes go off.
    void colorChosen(MeterColor::Rgb color);

    // The options window's boxes with effects beyond their setting.
    void setDual(bool on);                   // 1232: never on with fewer than two channels
    void setHorizontal(bool horizontal);     // 1222 / 1223: always horizontal with fewer than two
    void setTextColor(bool on);              // 1224: turning it on turns grayscale off
    void setAmbientWithVertical(bool on);    // 1246
    void setAlwaysShowVertical(bool on);     // 1250
    void setShowFalloff(bool on);            // 1251
    void setShowGrid(bool on);               // 1254

private:
    void alwaysShowVerticalCommand();
    void largeHorizontalCommand();
    void ambientWithVerticalCommand();
    // "Small Vertical Peaks" takes `on`; the vertical meter follows when it
    // changed or does not show what the flag says.
    void setVerticalMeter(bool on);

    MeterOptions& m_options;
    MeterDisplay& m_display;
};
