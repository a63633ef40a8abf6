/*
 * Builds the About box, update-check, splash and failure texts from a version string and fixed
 * strings. aboutText and checkingText start with a line break; splashText does not.
 */
#include "appearance/core/AboutTexts.h"

namespace AboutTexts {

QString makerLine() { return QStringLiteral("Harmonvale - Melodeck Audio Player"); }

// Where the project's pages are published.
QString webSite() { return QStringLiteral("https://melodeck.harmonvale.org/"); }

// For example, version "1.2" gives an empty first line, then "1.2", then the maker's line.
QString aboutText(const QString& version) { return QLatin1Char('\n') + version + QLatin1Char('\n') + makerLine(); }

QString checkingText(const QString& version)
{
    return QLatin1Char('\n') + version + QStringLiteral("\n\nChecking For Update . . . . . . .");
}

QString splashText(const QString& version) { return version + QLatin1Char('\n') + makerLine(); }

QString webSiteFailure()
{
    // The message ends with the site's address, so the site can still be visited by hand.
    return QStringLiteral("The web site could not be opened.\nPlease visit the Melodeck web site at\n") + webSite();
}

} // namespace AboutTexts
