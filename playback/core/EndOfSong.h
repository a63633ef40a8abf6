#pragma once

class SongChooser;

// What follows when a song has been heard to its end: the same song again
// (Repeat), the next row (Play All, Loop Playlist at the last row, the
// queue started over) or a stop, with the end texts at the end of the list.
class EndOfSong {
public:
    explicit EndOfSong(SongChooser& chooser) : m_chooser(chooser) {}

    // The device heard the song to its end.
    void deviceEnded();
    // The song counts as heard to its end (by the device or the slider).
    void songEnded();

private:
    SongChooser& m_chooser;
};
