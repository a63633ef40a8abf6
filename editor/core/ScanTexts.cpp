/*
 * Builds each text the folder scanner shows, from fixed literals joined with counts, folder paths
 * and the media kinds summary. Every call returns a new string, and the spacing inside the
 * literals is part of the text.
 */
#include "editor/core/ScanTexts.h"

namespace ScanTexts {

QString programTitle() { return QStringLiteral("Melodeck"); }

QString mayTakeAWhile() { return QStringLiteral(" This may take a while please wait"); }
QString searching() { return QStringLiteral("Searching ............. Please Wait"); }
QString canceled() { return QStringLiteral("Scan Canceled"); }
QString noNewFilesYet() { return QStringLiteral("O New files so far. Searching, Please Wait."); }
// filesFound(40) gives "40 Files Found " with its trailing space.
QString filesFound(int added) { return QString::number(added) + QStringLiteral(" Files Found "); }

QString completeReplaced(int count)
{
    // completeReplaced(120) gives " Search Complete    120 Files Found ".
    return QStringLiteral(" Search Complete    ") + QString::number(count) + QStringLiteral(" Files Found ");
}

QString completeAdded(int added, int count)
{
    // completeAdded(5, 120) gives " Search Complete    5 Files Added     120 Total Files".
    return QStringLiteral(" Search Complete    ") + QString::number(added) + QStringLiteral(" Files Added     ")
        + QString::number(count) + QStringLiteral(" Total Files");
}

QString searchingInfo(const QString& folder, const QString& summary)
{
    // With folder "/music" and summary "mp3, wav" this gives "Searching /music including
    // subfolders for mp3, wav  files....".
    return QStringLiteral("Searching ") + folder + QStringLiteral(" including subfolders for ") + summary
        + QStringLiteral("  files....");
}

QString maximumReached() { return QStringLiteral("Maximum playlist items Reached"); }
QString processing() { return QStringLiteral(" Processing Playlist......  Please Wait"); }

QString listFullMessage()
{
    // The limit in the message is fixed text; it does not follow kListLimit or kFoundLimit.
    return QStringLiteral("Maximum playlist items of 32,767 Reached.\n\nYou could Check Clear List Before Scanning.");
}

QString pathsNotScannedMessage(int remaining)
{
    // The count and its noun appear twice: remaining 1 gives "1 path" and "1 default search path",
    // remaining 3 gives "3 paths" and "3 default search paths".
    const QString r = QString::number(remaining);
    const QString w = remaining == 1 ? QStringLiteral(" path") : QStringLiteral(" paths");
    return QStringLiteral("Playlist size limit of 32,767 Reached \n") + r + w
        + QStringLiteral(" will not be scanned or added.\n\nYou could save this playlist then scan and save\nthe remaining ")
        + r + QStringLiteral(" default search") + w + QStringLiteral(" to another playlist.");
}

QString noDefaultFolderMessage()
{
    return QStringLiteral("Please set your default music folder before doing a custom scan");
}

QString defaultFolderOffer()
{
    return QStringLiteral(
        "Would you like to set this as your default folder for music\n\n"
        "Setting a default folder allows you to do quick rescans\n"
        "when you add music to that folder or it's subfolders.\n\n"
        "You can also set the default folder to scan in the bottom left section\n"
        " using the \"Default Folder\" and \"Save Default Folder Setting\" buttons.");
}

QString saveQuestion(bool hasPlaylistFile)
{
    // With a playlist file the question is preceded by a line saying changes were made.
    return hasPlaylistFile
        ? QStringLiteral("Changes were made to the playlist\n\nWould you like to save before opening a playlist?")
        : QStringLiteral("Would you like to save before opening a playlist?");
}

QString saveQuestionCaption(bool hasPlaylistFile)
{
    // The caption mentions changes only when a playlist file exists.
    return hasPlaylistFile ? QStringLiteral("Save Changes To Playlist?") : QStringLiteral("Save Playlist?");
}

QString mediaTypesHint(const QString& summary)
{
    // The summary sits inside quotes with a space on each side: "mp3, wav" gives Scan for " mp3,
    // wav " media files.
    return QStringLiteral("Scan for \" ") + summary + QStringLiteral(" \" media files.\nTo change click Media Types.");
}

QString searchPathsHint(const QStringList& paths)
{
    // Paths are joined with two spaces, a comma and two spaces: "/a" and "/b" give "/a  ,  /b".
    const QString joined = paths.join(QStringLiteral("  ,  "));
    // One path or none takes the single-directory text with the hint to add more; an empty list
    // still reads "1 Directory Selected" with nothing between the quotes.
    if (paths.size() <= 1)
        return QStringLiteral("1 Directory Selected \" ") + joined
            + QStringLiteral(" \"\nSelect The Add More Default Folders Button Above To Add Additional Default Search Paths.");
    return QStringLiteral("Multiple Directories Selected \" ") + joined + QStringLiteral(" \"");
}

QString scanChooserTitle() { return QStringLiteral("Select folder to scan for music"); }

QString scanChooserPrompt(const QString& summary)
{
    // The summary is quoted with a space on each side, as in the media types hint.
    return QStringLiteral("Browse to your Media folder. All subdirectories (subfolders)\nwill be searched for \" ")
        + summary + QStringLiteral(" \" files");
}

QString defaultChooserTitle() { return QStringLiteral("Select your Default Media Folder"); }

QString defaultChooserPrompt(bool m4a)
{
    // The flag only adds m4a to a fixed list; the other kinds are named whatever their settings.
    return m4a ? QStringLiteral("Set the Path of the folder containing\n\" mp3 , mp2 , wma , wav , m4a \" type media files")
               : QStringLiteral("Set the Path of the folder containing\n\" mp3 , mp2 , wma , wav \" type media files");
}

QString addPathChooserTitle() { return QStringLiteral("Select a folder containing music"); }

QString addPathChooserPrompt(bool m4a)
{
    // Same kinds list as the default folder prompt; only the first line differs.
    return m4a ? QStringLiteral("Select a folder containing\n\" mp3 , mp2 , wma , wav , m4a \" type media files")
               : QStringLiteral("Select a folder containing\n\" mp3 , mp2 , wma , wav \" type media files");
}

QString rescanCaption() { return QStringLiteral("Re-Scan Default Folders"); }
QString cancelCaption() { return QStringLiteral("Click to Cancel Scan"); }
QString defaultFolderCaption() { return QStringLiteral("Your default music folder to scan"); }
QString changesSaved() { return QStringLiteral("Changes Saved"); }
QString searchFrameCaption() { return QStringLiteral("Search"); }

QString pathLimitMessage()
{
    // The limit of 10 is fixed text here.
    return QStringLiteral("Multiple Search Path limit is 10\nYou will have to remove a path first");
}

QString replaceRootQuestion(const QString& root, const QString& chosen)
{
    // Both paths are quoted with a space inside each quote: root "/music" and chosen "/music/live"
    // name the root first, then the chosen folder it includes.
    return QStringLiteral("\" ") + root + QStringLiteral(" \"\n is the root of and includes\n\" ") + chosen
        + QStringLiteral(" \"\nDo you want to replace it with your selection?");
}

QString lastPathKeptMessage()
{
    // Shown when the last remaining path is asked to be removed.
    return QStringLiteral("At least one path is necessary.\n\nThe default path was not removed.");
}

} // namespace ScanTexts
