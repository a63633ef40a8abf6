/*
 * Supplies the editor's fixed dialog and status texts, and builds the ones that embed a playlist
 * name or a row count. shortName strips the folder and the last four characters, and both the name
 * line and the save question use it. The clear question and the saved message show the name as
 * they receive it. reloadWanted is the one rule here: after a save, it decides whether the player
 * should be asked to reload.
 */
#include "editor/core/EditorPlaylistTexts.h"
#include <QFileInfo>

namespace EditorPlaylistTexts {

QString programTitle() { return QStringLiteral("Melodeck"); }
QString notFound() { return QStringLiteral("Playlist not found"); }
QString cannotOpen(const QString& path) { return QStringLiteral("Cannot open the playlist\n\n") + path; }
QString notPlaylist() { return QStringLiteral("This does not seem to be a Melodeck playlist file."); }

QString shortName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // "mix.pls" gives "mix". A name of four characters or fewer gives an empty string, because
    // qMax stops the count from going negative.
    return name.left(qMax(0, name.size() - 4));
}

QString playlistNameText(const QString& path)
{
    // Without a file, the name line stays empty instead of showing empty quotes.
    if (path.isEmpty())
        return {};
    return QStringLiteral("Current Playlist\n\" ") + shortName(path) + QStringLiteral(" \"");
}

QString saveOptionsCaption() { return QStringLiteral("Save Playlist Options"); }

QString saveOptionsText(const QString& path)
{
    return QStringLiteral("Would you like to Save the playlist as \" ") + shortName(path)
        + QStringLiteral(" \"\n\nSelect No to save as another playlist name\nor Cancel to return.");
}

QString saving() { return QStringLiteral("Saving Playlist"); }

QString saved(const QString& fileName, int rows)
{
    return QStringLiteral("Playlist \" ") + fileName + QStringLiteral(" \" saved and contains ") + QString::number(rows)
        + QStringLiteral(" files");
}

QString reloadCaption() { return QStringLiteral("Reload the playlist?"); }

QString reloadText()
{
    return QStringLiteral(
        "Changes were made to the playlist loaded in the player\nWould you like to update the player with these changes? ");
}

QString openQuestionCaption(bool hasFile)
{
    return hasFile ? QStringLiteral("Save Changes To Playlist?") : QStringLiteral("Save Playlist?");
}

QString openQuestionText(bool hasFile)
{
    return hasFile ? QStringLiteral("Changes were made to the playlist\n\nWould you like to save before opening a playlist?")
                   : QStringLiteral("Would you like to save before opening a playlist?");
}

QString opening() { return QStringLiteral("Opening Playlist"); }

QString clearQuestionCaption(bool hasFile)
{
    return hasFile ? QStringLiteral("Save Changes?") : QStringLiteral("Playlist Editing");
}

QString clearQuestionText(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("End editing of this the playlist?\n\nAny changes will be lost!");
    // This shows the full file name, extension included, unlike the save question's short name.
    return QStringLiteral("You made changes to the playlist \" ") + QFileInfo(path).fileName()
        + QStringLiteral(" \"\nWould you like to save the playlist ? ");
}

QString clearedCount() { return QStringLiteral("0 files in list"); }

QString sortingWait(bool dots)
{
    return dots ? QStringLiteral("Sorting Playlist..........")
                : QStringLiteral("Sorting Playlist.......... Please Wait");
}

QString removingDuplicates() { return QStringLiteral("Removing Duplicates"); }
QString sortingComplete() { return QStringLiteral("Sorting Complete!"); }
QString recentBoxRest() { return QStringLiteral("Recent playlists"); }
QString loadIntoPlayerText() { return QStringLiteral("Would you like to load this playlist into the player"); }

bool reloadWanted(const QString& savedPath, const QString& playerPlaylist, bool editedBefore, int rows, int playerRows)
{
    // Only a save over the file the player has loaded can concern the player.
    if (savedPath.isEmpty() || savedPath != playerPlaylist)
        return false;
    // Take the same file, not edited before, with 10 rows against the player's 10: the result is
    // false. With 11 rows it is true, and an edited list with any rows also gives true.
    return (editedBefore && rows > 0) || rows != playerRows;
}

}
