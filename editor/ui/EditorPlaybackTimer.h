#pragma once

// The editor's playback timers, by the ids the editor has always used.
enum class EditorPlaybackTimer {
    PlaySelected = 1,        // the chosen row is played
    PositionTick = 5,        // position, read-out and end of song, repeating while a song is loaded
    NowPlayingText = 11,     // the info line shows the now-playing text again
    EditorToFront = 35,      // the editor comes back to the foreground after the player stopped
    BackToPlayingSong = 48,  // the current song returns to the playing song
    LevelMeter = 151,        // the level bar, repeating while playing
};
