/*
 * The update check's pure rules: where the updater lives, the arguments for its silent check, how
 * its exit code is read, the once-a-day shortcut and the texts shown. dayKey() feeds
 * answersAtOnce(): when the stored key of a check that found nothing equals today's key, the
 * answer comes after quickAnswerDelayMs() instead of a new run.
 */
#include "integration/core/UpdateRules.h"
#include <QDir>

namespace UpdateRules {

Outcome outcomeOf(int exitCode, bool normalExit)
{
    // A crash or kill gives Nothing, whatever the exit code says.
    if (!normalExit)
        return Outcome::Nothing;
    switch (exitCode) {
    case 0: return Outcome::NoUpdate;
    case 1: return Outcome::CheckFailed;
    case 2: return Outcome::UpdateAvailable;
    case 3: return Outcome::RunInteractive;
    // Codes such as 4 or -1 also give Nothing.
    default: return Outcome::Nothing;
    }
}

QStringList checkArguments()
{
    return {QStringLiteral("-quickcheck"), QStringLiteral("-justcheck"), QStringLiteral("-noerr")};
}

QString programFolder(const QString& installData, const QString& runningProgramFolder)
{
    // The recorded folder wins when set; for example, "/opt/a/../b/" becomes "/opt/b".
    return QDir::cleanPath(installData.isEmpty() ? runningProgramFolder : installData);
}

QString updaterPath(const QString& programFolder)
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("melodeck-updater.exe");
#else
    const QString name = QStringLiteral("melodeck-updater");
#endif
    return QDir(programFolder).filePath(name);
}

QString dayKey(const QDate& day)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An invalid day gives an empty key, which answersAtOnce() never matches, so the check runs;
    // otherwise day 5 is written " 5" and year 987 "0987".
    if (!day.isValid())
        return QString();
    // The textual time pads the day to two places with a blank.
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(months[day.month() - 1]))
        .arg(day.day(), 2, 10, QLatin1Char(' '))
        .arg(day.year(), 4, 10, QLatin1Char('0'));
}

bool answersAtOnce(const QString& todayKey, const QString& lastNoUpdateDay)
{
    // The empty test stops an empty stored value from matching an empty key for today.
    return !todayKey.isEmpty() && todayKey == lastNoUpdateDay;
}

// Random 4242 gives 300 + 242 = 542 ms; the remainder keeps every input in range.
int quickAnswerDelayMs(quint32 random) { return 300 + int(random % 1000); }

QString idleCaption() { return QStringLiteral("Check for Update"); }
QString runningCaption() { return QStringLiteral("Click to Cancel"); }

QString captionAfter(Outcome outcome)
{
    // Only a failed check gets the capital "For"; every other outcome goes back to idleCaption().
    return outcome == Outcome::CheckFailed ? QStringLiteral("Check For Update") : idleCaption();
}

QString updaterWindowTitle() { return QStringLiteral("Harmonvale - Melodeck Update"); }

QString connectionFailedText()
{
    return QStringLiteral("There was a problem connecting to Harmonvale's server\n\n"
                          "Internet Connection failed\nPlease try again later.");
}

QString noUpdateText(const QString& versionText)
{
    // Two blank lines first, then the version text on the last line.
    return QStringLiteral("\n\nYou have the latest version!\nMelodeck\n") + versionText;
}

QString systemPackagesText()
{
    return QStringLiteral("Melodeck's updates come with your system's packages.\n\n"
                          "Use your system's software updater to get a newer version.");
}

} // namespace UpdateRules
