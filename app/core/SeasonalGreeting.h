#pragma once
#include <QDate>
#include <QString>

// The greeting the main window may slide into its centre text at start-up on
// December 24 and 25, once per season ("Cs1" remembers it was shown).
namespace SeasonalGreeting {
bool inSeason(const QDate& day);
// Shown when in season, no start-up argument was given and not shown yet.
bool shouldShow(const QDate& day, bool hasStartupArgument, int shownFlag);
// The flag to keep: 1 after showing, 0 outside the season, else unchanged.
int nextShownFlag(const QDate& day, bool shown, int shownFlag);
QString text();
}
