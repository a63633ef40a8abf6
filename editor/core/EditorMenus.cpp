/*
 * Builds the two context menus as ordered item lists, with command 0 marking a separator. It also
 * decides which list-menu commands are greyed, from a snapshot of the editor's and the main
 * window's state. The greying rules are independent: each adds its commands to one set, so no rule
 * can re-enable what another rule greyed.
 */
#include "editor/core/EditorMenus.h"

namespace EditorMenus {

QList<Item> listMenu()
{
    return {
        {Play, QStringLiteral("Play")},
        {Stop, QStringLiteral("Stop")},
        {0, {}},
        {FileInformation, QStringLiteral("File Information")},
        {SearchWikipedia, QStringLiteral("Search Wikipedia for Artist")},
        {AddAlbumArt, QStringLiteral("Add Album Art To Selected")},
        {ExtractAlbumArt, QStringLiteral("Extract Album Art")},
        {OpenItemFolder, QStringLiteral("Open Item Folder")},
        {0, {}},
        {RemoveFromList, QStringLiteral("Remove from list")},
        {SelectNone, QStringLiteral("Select None")},
        {AddFiles, QStringLiteral("Add Files")},
        {0, {}},
        {SendToPlayerQueue, QStringLiteral("Send to Player Queue")},
        {AddToPlaylist, QStringLiteral("Add to a playlist")},
        {SavePlaylist, QStringLiteral("Save Playlist")},
        {SortPlaylist, QStringLiteral("Sort Playlist")},
        {NewPlaylistClear, QStringLiteral("New Playlist \"Clear\"")},
    };
}

QList<Item> clockMenu()
{
    return {
        {ClockDirection, QStringLiteral("Clock Direction")},
        {ClockFileInformation, QStringLiteral("File Information")},
    };
}

QSet<int> greyedInListMenu(const ListMenuState& s)
{
    QSet<int> greyed;
    auto grey = [&greyed](std::initializer_list<int> commands) {
        for (int c : commands)
            greyed.insert(c);
    };
    if (s.mainBusy || s.scanning || s.editorSorting || s.mainLoading)
        grey({AddFiles});
    if (s.editorPlaying && s.caretIsPlayingRow)
        grey({Play});
    if (!s.editorPlaying)
        grey({Stop});
    // Several selected rows grey the commands that act on a single file.
    if (s.selectedRows > 1)
        grey({OpenItemFolder, FileInformation, SearchWikipedia, ExtractAlbumArt});
    // Take 5 rows, none selected, and no scan or playback. Stop and the nine selection commands
    // are greyed, while Play, Sort, Add Files, Save and New Playlist stay enabled.
    if (s.rows > 0 && s.selectedRows == 0)
        grey({RemoveFromList, SendToPlayerQueue, OpenItemFolder, AddToPlaylist, FileInformation, SelectNone,
              SearchWikipedia, AddAlbumArt, ExtractAlbumArt});
    if (s.rows < 2 || s.scanning)
        grey({SortPlaylist});
    // Together with the rules above, an empty list leaves only Add Files enabled, and a scan greys
    // all fifteen items.
    if (s.rows == 0 || s.scanning)
        grey({AddToPlaylist, OpenItemFolder, Play, RemoveFromList, NewPlaylistClear, SavePlaylist, Stop,
              FileInformation, SendToPlayerQueue, SelectNone, SearchWikipedia, AddAlbumArt, ExtractAlbumArt});
    if (s.mainSorting || s.mainLoading)
        grey({SendToPlayerQueue});
    return greyed;
}

bool clockFileInformationGreyed(int rows, bool scanning)
{
    return rows == 0 || scanning;
}

} // namespace EditorMenus
