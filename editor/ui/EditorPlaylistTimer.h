#pragma once

// The timers of the editor's playlist commands, by the editor's timer ids.
enum class EditorPlaylistTimer {
    SortInfoLine = 7,        // the info line alternates its sort texts, then clears "Removing Duplicates"
    NowPlayingText = 11,     // after "Sorting Complete!" the now-playing text returns
    EditorToFront = 35,      // the editor comes to the foreground after the save dialog
    FlashOpenRecent = 42,    // "Open Recent Selection" flashes, repeating
    ResetRecentBox = 43,     // the recent playlists box goes back to rest
    SaveFinished = 45,       // the save ended: the player is offered a reload
};
