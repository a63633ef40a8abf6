#pragma once

// The timers of the playlist part (the list view, its commands and the
// playlist files), by their window timer numbers.
enum class PlaylistTimer {
    HideProgress = 5,         // the progress bar 1056 goes after a load or save
    RefreshCounts = 16,       // the count line 1030
    FollowPlayingRow = 17,    // after a song start: the playing row loses its highlight, then paging follows
    FlashOpenRecent = 22,     // "Open Recent Selection" flashes (repeating)
    RefreshListView = 26,     // the list's enabled state and counts
    PageToPlayingRow = 27,    // the list pages to the playing row
    KeyboardCounts = 28,      // the counts after keyboard moves
    RememberSelection = 29,   // the multi-selection paging brings back
    FlashViewButton = 46,     // "View Queue" flashes (repeating)
    FlashQueueButton = 47,    // the queue button flashes (repeating)
};
