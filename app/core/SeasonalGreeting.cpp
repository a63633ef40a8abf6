/*
 * Decides from the date, the start-up argument and a stored flag whether the December 24–25
 * greeting shows, and what the flag becomes.
 */
#include "app/core/SeasonalGreeting.h"

namespace SeasonalGreeting {

bool inSeason(const QDate& day)
{
    return day.month() == 12 && (day.day() == 24 || day.day() == 25);
}

bool shouldShow(const QDate& day, bool hasStartupArgument, int shownFlag)
{
    return inSeason(day) && !hasStartupArgument && shownFlag == 0;
}

int nextShownFlag(const QDate& day, bool shown, int shownFlag)
{
    // Leaving the season resets the flag, so the next season shows the greeting again.
    if (!inSeason(day))
        return 0;
    return shown ? 1 : shownFlag;
}

QString text()
{
    return QStringLiteral("Merry Christmas from Melodeck");
}

} // namespace SeasonalGreeting
