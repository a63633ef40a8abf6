/*
 * Pure helpers that pick the main window's control colours from the skin state. They keep no
 * state, so callers ask again whenever the skin, the theme or a message changes.
 */
#include "appearance/core/ControlColours.h"
#include <QDir>
#include <algorithm>

namespace ControlColours {

MeterColor::Rgb statusLineText(bool temporaryMessage)
{
    return temporaryMessage ? kStatusLineMessage : kStatusLineText;
}

bool darkSkinActive(bool skinning, const QString& skin)
{
    return skinning && skin.compare(QLatin1String("Dark"), Qt::CaseInsensitive) == 0;
}

MeterColor::Rgb songTitleBackground(bool darkSkinActive)
{
    return darkSkinActive ? kSongTitleOnDark : kSongTitleBackground;
}

bool countLineHoverColoured(bool hoverText, bool skinning, const QString& theme, const QString& dataFolder)
{
    if (!hoverText || !skinning)
        return false;
    // A bare file name is one of the data folder's skins.
    const QString file = QDir::cleanPath(QDir::isRelativePath(theme) ? dataFolder + theme : theme);
    for (const char* name : {"Dark.skn", "Melodeck Black.skn"})
        if (file == QDir::cleanPath(dataFolder + QLatin1String(name)))
            return true;
    return false;
}

Gradient songTitleGradient(MeterColor::Rgb title)
{
    // Example: a title channel of 200 gives edge min(max(100,5),50) = 50 and middle max(120,60) =
    // 120; a channel of 40 gives edge 5 and middle 60.
    const auto edge = [](int c) { return std::min(std::max(c - 100, 5), 50); };
    const auto middle = [](int c) { return std::max(c - 80, 60); };
    using namespace MeterColor;
    return {rgb(edge(red(title)), edge(green(title)), edge(blue(title))),
            rgb(middle(red(title)), middle(green(title)), middle(blue(title)))};
}

}   // namespace ControlColours
