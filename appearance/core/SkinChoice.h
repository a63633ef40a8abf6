#pragma once
#include <QString>
#include <functional>

// The decisions of the skin options as pure functions: which file a chosen
// skin name means, what is stored, and what the user is told. The skin part
// carries them out on the appearance options and the controls.
namespace SkinChoice {

// Whether a skin file can be used: it exists and reads as a skin of ours.
using SkinUsable = std::function<bool(const QString& path)>;

// Applying the skin named by "Skin" (at start and after a combo choice).
struct Plan {
    QString theme;              // the new "Theme"
    QString skin;               // the new "Skin": the combo text, or the external file's path
    bool useTheme = false;      // the new "UseTheme": the theme file can be used
    bool missingMessage = false;   // tell "Skin file was not found..." (a ".skn" that cannot be used)
};
Plan planChosenSkin(const QString& skin, const QString& theme, const QString& dataFolder, const SkinUsable& usable);

// The message when a ".skn" file chosen by name cannot be used.
QString missingBuiltInText();
// An external file that does not exist.
QString missingExternalText();
// An external file that exists but is not a skin of ours: the skin stays.
QString notASkinText(const QString& path);
// The status message when a skin is applied with the grayscale filter on.
QString grayscaleOnText();

// Whether the selected check boxes (Random, Play All, Repeat of the main
// window, Play All and Random of the editor) take the dark schema: under the
// "Black" and "Brushed" skins, when the dark schema's file is there.
bool darkCheckBoxes(bool skinned, const QString& theme, bool darkSchemaPresent);

// Whether the grayscale filter takes effect: it is on, skinning is on and a theme is set.
bool grayscaleActive(bool filterOn, bool skinned, const QString& theme);

// The drop shadow under the windows: only while skinned, with the setting on,
// where the desktop draws shadows at all.
bool dropShadow(bool desktopShadows, bool settingOn, bool skinned);

}
