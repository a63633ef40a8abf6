#include "meters/ui/MeterColorChooser.h"
#include "meters/core/MeterCommands.h"
#include "meters/core/MeterOptions.h"
#include "platform/ui/Prompts.h"
#include "settings/core/Settings.h"

const QString MeterColorChooser::kTitle = QStringLiteral("Melodeck Level Meter Color");

bool MeterColorChooser::choose(Prompts& prompts, QWidget* owner, MeterOptions& options, MeterCommands& commands)
{
    QColor color = MeterColor::toQColor(options.levelMeterColor());
    QList<QColor> custom;
    for (MeterColor::Rgb c : options.customColors())
        custom << MeterColor::toQColor(c);
    if (!prompts.chooseColor(owner, color, kTitle, &custom))
        return false;
    commands.colorChosen(MeterColor::fromQColor(color));
    std::array<MeterColor::Rgb, 16> kept = options.customColors();
    for (int i = 0; i < custom.size() && i < int(kept.size()); ++i)
        kept[i] = MeterColor::fromQColor(custom.at(i));
    options.setCustomColors(kept);
    SettingsStore::saveCustomColors(kept);
    return true;
}
