#pragma once

// The editor window's timers, by the ids the editor has always used. Only
// those whose work exists are armed; the others stay idle until their work
// arrives (the editor's playback, its playlist commands, list editing).
// The scan panel keeps its own timers (2, 4, 6, 46) under the same numbers.
enum class EditorTimer {
    PlaySelected = 1,        // play the selected row (editor playback)
    PositionTick = 5,        // position read-out and end of song, repeating (editor playback)
    InfoLineAnimation = 7,   // the info line blinks the row Remove would take, repeating
    PreviousKey = 9,         // "<<" after the Left key (editor playback)
    NextKey = 10,            // ">>" after the Right key (editor playback)
    NowPlayingText = 11,     // the info line shows the now-playing text again
    ClearSearchBox = 31,     // the search box shows its hint (list editing)
    EditorToFront = 35,      // the editor comes to the foreground
    HideFocusCues = 39,      // focus frames, shown by keyboard use, are hidden again
    ApplyLayout = 40,        // the layout follows a size change
    AlbumViewToFront = 41,   // the album cover view comes to the front after a picture click
    FlashOpenRecent = 42,    // "Open Recent Selection" flashes (playlist commands)
    ResetRecentBox = 43,     // the recent playlists box is reset (playlist commands)
    ArtistSearch = 44,       // the artist search follows the song (editor playback)
    SaveFinished = 45,       // the save worker ended (playlist commands)
    HideListHint = 46,       // the hint 1049 under the list goes again
    TrayTip = 47,            // the tray tip text (editor playback)
    BackToPlayingSong = 48,  // the current song returns to the playing song (editor playback)
    LevelMeter = 151,        // the level meter, repeating (editor playback)
};
