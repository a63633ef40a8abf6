/*
 * Makes the skin decisions without touching files or widgets itself. planChosenSkin resolves a
 * chosen name into the theme, the stored name and the switch, and it calls the supplied usable
 * check only for a non-empty theme. The other functions return fixed texts or combine flags.
 */
#include "appearance/core/SkinChoice.h"
#include "appearance/core/BuiltInSkins.h"

namespace SkinChoice {

Plan planChosenSkin(const QString& skin, const QString& theme, const QString& dataFolder, const SkinUsable& usable)
{
    Plan plan;
    plan.theme = theme;
    // Shown and stored: the chosen name, else the name of the theme's file.
    plan.skin = skin.isEmpty() ? BuiltInSkins::nameForTheme(theme) : skin;
    // A built-in name replaces the theme with its file in the data folder: "dark" with dataFolder
    // "/d/" gives theme "/d/Dark.skn" and skin "Dark". Any other name keeps the given theme.
    if (const QString file = BuiltInSkins::fileFor(skin); !file.isEmpty()) {
        plan.theme = dataFolder + file;
        plan.skin = BuiltInSkins::canonicalName(skin);   // "dark" is stored back as "Dark"
    }
    plan.useTheme = !plan.theme.isEmpty() && usable && usable(plan.theme);
    // Only a theme ending in ".skn", in any case, brings the message; an empty theme or one with
    // another extension gives useTheme false without it.
    plan.missingMessage = !plan.useTheme && plan.theme.endsWith(QLatin1String(".skn"), Qt::CaseInsensitive);
    return plan;
}

QString missingBuiltInText()
{
    return QStringLiteral("Skin file was not found\n\nReinstall or update the program\nto restore the missing files");
}

QString missingExternalText() { return QStringLiteral("Skin file was not Found"); }

QString notASkinText(const QString& path)
{
    return QStringLiteral("\"%1\" is not a Melodeck skin file.\n\nThe current skin stays.").arg(path);
}

QString grayscaleOnText() { return QStringLiteral("Grayscale Skin Filter Is On"); }

bool darkCheckBoxes(bool skinned, const QString& theme, bool darkSchemaPresent)
{
    if (!skinned || !darkSchemaPresent)
        return false;
    return theme.endsWith(QLatin1String("Brushed.skn"), Qt::CaseInsensitive)
           || theme.endsWith(QLatin1String("Melodeck Black.skn"), Qt::CaseInsensitive);
}

bool grayscaleActive(bool filterOn, bool skinned, const QString& theme)
{
    return filterOn && skinned && !theme.isEmpty();
}

bool dropShadow(bool desktopShadows, bool settingOn, bool skinned)
{
    return desktopShadows && settingOn && skinned;
}

}
