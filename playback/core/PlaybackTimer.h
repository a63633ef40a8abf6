#pragma once

// The timers of playback, by the ids the window used to give them.
enum class PlaybackTimer {
    PositionTick = 1,        // position read-out and slider while playing
    SongTitleRefresh = 4,    // the song title shown again
    TimeReadout = 6,         // the time read-out redrawn at once
    StartSelectedSong = 12,  // the chosen song opened on the device
    ClearOpenInProgress = 37,
    PlayPressed = 38,
};
