#pragma once
#include "settings/core/Settings.h"

class QWidget;

// The main window's option check boxes and sliders against the settings in
// memory: set from the settings at start-up, read back before saving.
namespace SettingsBinding {
struct OptionBox {
    int id;
    int Settings::*value;
};
const QList<OptionBox>& optionBoxes();

// Check boxes, volume and transparency sliders, skin choice, list colours.
void applyToControls(QWidget* window, const Settings& settings);
// Check boxes and sliders back into `settings`.
void takeFromControls(const QWidget* window, Settings& settings);
}
