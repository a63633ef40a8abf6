/*
 * Lets the user pick the level meter colour, starting from the current one and the custom colours.
 * On cancel nothing changes; otherwise the commands get the colour and the custom colours are
 * saved.
 */
#include "meters/ui/MeterColorChooser.h"
#include "meters/core/MeterCommands.h"
#include "meters/core/MeterOptions.h"
#include "platform/ui/Prompts.h"
#include "settings/ui/ColorChooser.h"

const QString MeterColorChooser::kTitle = QStringLiteral("Melodeck Level Meter Color");

bool MeterColorChooser::choose(Prompts& prompts, QWidget* owner, MeterOptions& options, MeterCommands& commands)
{
    MeterColor::Rgb color = options.levelMeterColor();
    ColorChooser::CustomColors custom = options.customColors();
    if (!ColorChooser::choose(prompts, owner, kTitle, color, custom))
        return false;
    commands.colorChosen(color);
    options.setCustomColors(custom);
    return true;
}
