#pragma once
#include "appearance/core/AppearanceOptions.h"
#include "app/core/WindowOptions.h"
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

// Check boxes, volume and transparency sliders, skin choice.
void applyToControls(QWidget* window, const Settings& settings);
// Check boxes and sliders back into `settings`.
void takeFromControls(const QWidget* window, Settings& settings);

// The check boxes that show the window's own options, bound both ways:
// ticking a box sets the option, setting the option ticks the box. The
// settings in memory follow the options at once.
struct WindowOptionBox {
    int id;
    WindowOptions::Option option;
};
const QList<WindowOptionBox>& windowOptionBoxes();
// The settings in memory follow every option box at once, so no part
// needs to read a box to learn its option.
void bindOptionBoxes(QWidget* window, Settings& settings);
void bindWindowOptions(QWidget* window, WindowOptions& options, Settings& settings);
// The skin switches and the list colour boxes, bound both ways to the appearance options.
void bindAppearanceBoxes(QWidget* window, AppearanceOptions& appearance);
}
