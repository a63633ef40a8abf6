/*
 * Holds the on and off state of the main window's options in a list indexed by the enum's value,
 * and copies the ones kept between runs to and from Settings through pointers to its int fields.
 * OptionsPanelShown has no field, so takeFrom and putInto pass it by.
 */
#include "app/core/WindowOptions.h"
#include "settings/core/Settings.h"

int Settings::*WindowOptions::settingsField(Option option)
{
    switch (option) {
    case Option::ToolTips: return &Settings::toolTips;
    case Option::SongAnimations: return &Settings::songAnimations;
    case Option::AutoHideRecentList: return &Settings::autoHideRecentList;
    case Option::SplashScreen: return &Settings::splashScreen;
    case Option::PlayerTransparent: return &Settings::playerTransparent;
    case Option::OptionsPanelShown: return nullptr;
    }
    return nullptr;
}

// takeFrom and putInto walk this list, so its order is the order in which takeFrom announces
// changes.
const QList<WindowOptions::Option>& WindowOptions::all()
{
    static const QList<Option> options = {Option::ToolTips,     Option::SongAnimations,    Option::AutoHideRecentList,
                                          Option::SplashScreen, Option::PlayerTransparent, Option::OptionsPanelShown};
    return options;
}

// Every option is off until the settings are read.
WindowOptions::WindowOptions(QObject* parent) : QObject(parent), m_on(all().size(), false) {}

// The six enum values run from 0 to 5, matching the six slots the constructor sizes from all().
bool WindowOptions::isOn(Option option) const { return m_on.at(int(option)); }

void WindowOptions::setOn(Option option, bool on)
{
    if (m_on.at(int(option)) == on)
        return;
    m_on[int(option)] = on;
    emit changed(option, on);
}

// Any nonzero stored value counts as on; setOn emits only for options whose value differs, so
// reading settings equal to the current state is silent.
void WindowOptions::takeFrom(const Settings& settings)
{
    for (Option option : all())
        if (int Settings::*field = settingsField(option))
            setOn(option, settings.*field != 0);
}

// Each kept option is written as exactly 1 or 0.
void WindowOptions::putInto(Settings& settings) const
{
    for (Option option : all())
        if (int Settings::*field = settingsField(option))
            settings.*field = isOn(option) ? 1 : 0;
}
