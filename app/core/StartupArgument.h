#pragma once
#include <QString>
#include <QStringList>

// Decisions about the file or folder named on the command line.
namespace StartupArgument {

// The last four characters, upper-cased (".MP3" for "song.mp3").
QString upperTail(const QString& argument);
// One of ".MP3" ".MP2" ".WMA" ".WAV" ".M4A" (M4A whatever the option says).
bool hasAudioTail(const QString& argument);

// The extension as the shell reports it: from the last dot of the last path
// component, as written; empty when there is none.
QString shellExtension(const QString& argument);

// Second start: whether the argument is handed to the running player (an
// existing folder or an audio file name; the running player decides about
// M4A and missing files). Empty and anything else only restore the window.
// A name that is not valid UTF-8 is forwarded too, so the running player can
// tell the user why nothing was added.
bool shouldForward(const QString& argument, bool isExistingFolder);
bool shouldForward(const QString& argument);   // asks the file system

// First start: what the main window does with its start-up argument.
enum class Kind {
    Empty,            // nothing given: reopen the remembered playlist
    AskM4a,           // an M4A file while M4A is off: ask first, then classify again
    Folder,           // add the folder
    SingleFile,       // add the file and play it
    Unsupported,      // show the unsupported-type message
    RefusedM4a,       // M4A stays off: nothing happens
    BadName,          // a name a playlist cannot keep (a line break, not UTF-8): say so
};
// `m4aAsked`: the one-time question was already put for this argument.
Kind classifyKnown(const QString& argument, bool allowM4a, bool isExistingFolder, bool m4aAsked = false);
Kind classify(const QString& argument, bool allowM4a, bool m4aAsked = false);   // asks the file system

// The argument as a full, clean path: relative to `currentFolder` when it is
// relative ("song.mp3", "../Albums/"); empty stays empty.
QString absolutePath(const QString& argument, const QString& currentFolder);
QString absolutePath(const QString& argument);   // this process's current folder

// The command line (program name first): the first argument that is not a
// switch, and the show-splash indication (off for the embedding/automation
// and registration switches of a document application).
struct CommandLine {
    QString argument;
    bool showSplash = true;
    // The splash may show only for a start without a file or folder.
    bool splashPermission() const { return argument.isEmpty() && showSplash; }
};
CommandLine parseCommandLine(const QStringList& arguments);

// The player refuses Windows before XP (major below 5, or exactly 5.0);
// every other system is supported.
bool isSupportedSystem(bool isWindows, int major, int minor);
bool isCurrentSystemSupported();

QString unsupportedCaption();
QString unsupportedText(const QString& argument);   // uses shellExtension
QString unsupportedOsText();

} // namespace StartupArgument
