#pragma once
#include <QString>

// The texts of the splash and the About box: the version with the maker's
// line, the update wait, and the web site with its failure message.
namespace AboutTexts {
// The maker's line under the version.
QString makerLine();
// The web site "&Web Site" opens.
QString webSite();
// The About box's text 1142: a line break, the version, the maker's line.
QString aboutText(const QString& version);
// Text 1142 while the update check runs.
QString checkingText(const QString& version);
// The splash's two lines: the version, then the maker's line.
QString splashText(const QString& version);
// When the default handler could not open the web site.
QString webSiteFailure();
}
