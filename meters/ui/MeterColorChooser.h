#pragma once
#include <QString>

class MeterCommands;
class MeterOptions;
class Prompts;
class QWidget;

// The meter colour chooser, shared by the options window and the full menu.
class MeterColorChooser {
public:
    static const QString kTitle;   // "Melodeck Level Meter Color"

    // Asks for a colour, starting at "LevelMeterColor". On OK the colour
    // becomes the meter colour (grey and text-colour modes go off) and the
    // chooser's 16 custom colours are saved. Returns whether one was chosen.
    static bool choose(Prompts& prompts, QWidget* owner, MeterOptions& options, MeterCommands& commands);
};
