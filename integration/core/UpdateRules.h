#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

// The update check's decisions, apart from the process and the windows:
// where the updater is, how it is asked, what its exit code means, and the
// once-a-day rule.
namespace UpdateRules {

// What the updater's check run answered.
enum class Outcome {
    NoUpdate,          // exit code 0
    CheckFailed,       // 1: the server could not be reached
    UpdateAvailable,   // 2
    RunInteractive,    // 3: the updater wants its own window
    Nothing,           // any other code, a crash or a cancelled wait
};

Outcome outcomeOf(int exitCode, bool normalExit);

// The check-only run: silent, no window, answers by exit code only.
QStringList checkArguments();

// The updater program: "melodeck-updater" in the program folder, which is
// the installation folder the installer recorded ("install data") when there
// is one, else the folder of the running program.
QString programFolder(const QString& installData, const QString& runningProgramFolder);
QString updaterPath(const QString& programFolder);

// Today's key in the stored form: month, day and year as the C library's
// textual time writes them ("Dec 24 2026", "Jan  5 2027"), in English
// whatever the locale, so stored keys compare across runs.
QString dayKey(const QDate& day);
// A check that found nothing today answers at once instead of running again.
bool answersAtOnce(const QString& todayKey, const QString& lastNoUpdateDay);
// The wait before that answer: 300 to 1299 ms from any random number.
int quickAnswerDelayMs(quint32 random);

// The main window button's caption while idle, while a check runs, and
// after `outcome` (a failed check leaves its own spelling).
QString idleCaption();
QString runningCaption();
QString captionAfter(Outcome outcome);

// The window title the updater gives its own window.
QString updaterWindowTitle();
QString connectionFailedText();
// Dialog 178's text for `versionText` ("Version 1.0 Release Build 9.3").
QString noUpdateText(const QString& versionText);
// Said instead of failing silently when no updater is installed.
QString systemPackagesText();

} // namespace UpdateRules
