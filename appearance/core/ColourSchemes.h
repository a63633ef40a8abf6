#pragma once
#include "meters/core/MeterColor.h"
#include <QList>
#include <QString>
#include <QStringList>

// The colour presets of the scheme chooser (button 1268 turns the recent
// playlists box 1208 into it): each preset sets the playlist background and
// text, the song title's text and the meters' colour at once.
namespace ColourSchemes {

struct Scheme {
    const char* name;
    MeterColor::Rgb playlistBackground;   // "BackgroundColorPL"
    MeterColor::Rgb playlistText;         // "FontColorPL"
    MeterColor::Rgb songTitleText;        // "FontColorSD"
    MeterColor::Rgb meter;                // "LevelMeterColor"
};

// The presets, in the order the chooser lists them.
const QList<Scheme>& table();

// The chooser's entries: the skin's own colours, a separator line, then
// every preset's name.
QStringList chooserItems();
inline constexpr int kSkinDefaultItem = 0;
inline constexpr int kSeparatorItem = 1;

// What choosing entry `index` of the chooser does. With Ctrl held only the
// meters take the preset's colour; the skin's own colours and the separator
// then do nothing.
struct Choice {
    enum class SkinColors { Unchanged, On, Off };
    const Scheme* scheme = nullptr;                  // the preset, when one was chosen
    bool setListAndTitle = false;                    // the three list and title colours
    bool setMeter = false;                           // "LevelMeterColor"
    SkinColors skinColors = SkinColors::Unchanged;   // "Default Skin Colors"
    bool meterTextColorOff = false;                  // "PeakTColor": the meters stop borrowing a text colour
};
Choice choose(int index, bool ctrlHeld);

}   // namespace ColourSchemes
