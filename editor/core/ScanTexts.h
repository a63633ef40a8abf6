#pragma once
#include <QString>
#include <QStringList>

// The folder scanner's own words: status and info lines, hints, questions
// and messages, in one place so the panel and its tests read the same text.
namespace ScanTexts {
QString programTitle();                 // "Melodeck", the caption of the scan's messages

// Scan status line (1042).
QString mayTakeAWhile();
QString searching();                    // once per 5,000 unwanted paths
QString canceled();
QString noNewFilesYet();
QString filesFound(int added);          // during the merge, every 20 entries
QString completeReplaced(int count);
QString completeAdded(int added, int count);

// Info line (1096).
QString searchingInfo(const QString& folder, const QString& summary);
QString maximumReached();
QString processing();

// Messages.
QString listFullMessage();
QString pathsNotScannedMessage(int remaining);   // the further search paths left at the limit
QString noDefaultFolderMessage();
QString defaultFolderOffer();
QString saveQuestion(bool hasPlaylistFile);
QString saveQuestionCaption(bool hasPlaylistFile);

// Hint line (1201).
QString mediaTypesHint(const QString& summary);
QString searchPathsHint(const QStringList& paths);

// Folder choosers.
QString scanChooserTitle();
QString scanChooserPrompt(const QString& summary);
QString defaultChooserTitle();
QString defaultChooserPrompt(bool m4a);
QString addPathChooserTitle();
QString addPathChooserPrompt(bool m4a);

// Captions.
QString rescanCaption();                // 1133 at rest
QString cancelCaption();                // 1133 while a scan runs
QString defaultFolderCaption();         // 1147 once a default folder is saved
QString changesSaved();                 // 1053
QString searchFrameCaption();           // 1100 after a scan that left rows

// The search paths dialog.
QString pathLimitMessage();
QString replaceRootQuestion(const QString& root, const QString& chosen);
QString lastPathKeptMessage();
}
