#pragma once
#include "meters/core/MeterColor.h"
#include <QString>

// The colours the main window gives its own controls, beside what the skin
// draws: the song-title view's background and gradient, the status line,
// the information line and the count line.
namespace ControlColours {

using MeterColor::rgb;

// The information line 1061.
inline constexpr MeterColor::Rgb kInformationLineText = rgb(210, 210, 210);
// The status line 1010: its resting colour and that of a temporary message.
inline constexpr MeterColor::Rgb kStatusLineText = rgb(190, 190, 190);
inline constexpr MeterColor::Rgb kStatusLineMessage = rgb(100, 255, 255);
// The count line 1030 while it shows the view button's hover text on a dark skin.
inline constexpr MeterColor::Rgb kCountLineHover = rgb(100, 175, 250);
// The song-title view's background under the "Dark" skin, and under any other.
inline constexpr MeterColor::Rgb kSongTitleOnDark = rgb(83, 83, 83);
inline constexpr MeterColor::Rgb kSongTitleBackground = rgb(0, 0, 0);

MeterColor::Rgb statusLineText(bool temporaryMessage);

// The skin named "Dark" is the one in use.
bool darkSkinActive(bool skinning, const QString& skin);
// The song-title view's plain background (the gradient off).
MeterColor::Rgb songTitleBackground(bool darkSkinActive);

// The count line takes kCountLineHover only while it shows the view
// button's hover text and the skin in use is the data folder's "Dark.skn"
// or "Melodeck Black.skn" (a bare file name lies in the data folder);
// otherwise it keeps the skin's colour. `dataFolder` ends with a separator.
bool countLineHoverColoured(bool hoverText, bool skinning, const QString& theme, const QString& dataFolder);

// The gradient behind the song title, from its text colour `title`: dark at
// both edges, brightest in the middle (per channel: edge min(max(c-100, 5), 50),
// middle max(c-80, 60)).
struct Gradient {
    MeterColor::Rgb edge;
    MeterColor::Rgb middle;
};
Gradient songTitleGradient(MeterColor::Rgb title);

}   // namespace ControlColours
