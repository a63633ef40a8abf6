#pragma once
#include <QList>
#include <QSet>
#include <QString>

// The editor's context menus: their items in order and which are greyed.
namespace EditorMenus {

// Menu 195 (the list and the picture).
enum Command {
    AddToPlaylist = 32792,
    OpenItemFolder = 32784,
    Play = 32785,
    Stop = 32800,
    RemoveFromList = 32782,
    NewPlaylistClear = 32786,
    SavePlaylist = 32783,
    FileInformation = 32820,
    SendToPlayerQueue = 32854,
    SelectNone = 32892,
    SortPlaylist = 32899,
    SearchWikipedia = 32901,
    AddAlbumArt = 32907,
    ExtractAlbumArt = 32909,
    AddFiles = 32915,
    // Menu 268 (the time read-out).
    ClockDirection = 32844,
    ClockFileInformation = 32845,
};

struct Item {
    int command = 0;   // 0: a separator
    QString text;
};

QList<Item> listMenu();    // menu 195
QList<Item> clockMenu();   // menu 268

// What the greying of menu 195 looks at.
struct ListMenuState {
    int rows = 0;
    int selectedRows = 0;
    bool scanning = false;            // the editor scans
    bool editorSorting = false;
    bool editorPlaying = false;
    bool caretIsPlayingRow = false;   // the caret row is the row the editor plays
    bool mainBusy = false;            // the main window's busy flag
    bool mainLoading = false;         // the main window loads a playlist
    bool mainSorting = false;
};

// The greyed commands of menu 195; an item greyed by any rule stays greyed.
QSet<int> greyedInListMenu(const ListMenuState& state);
// "File Information" of menu 268 is greyed with an empty list or during a scan.
bool clockFileInformationGreyed(int rows, bool scanning);

} // namespace EditorMenus
