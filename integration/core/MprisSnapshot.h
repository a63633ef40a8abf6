#pragma once
#include "playback/core/PlayState.h"
#include <QString>
#include <QtGlobal>

// What the desktop's media controls are told about the player at one
// moment: the play state, the song on the device with what its tags and
// pictures say, the volume, and which commands make sense.
struct MprisSnapshot {
    PlayState state = PlayState::Stopped;
    // Counts the songs opened this run; names the track (0: none).
    int songSerial = 0;
    QString path;          // the open song; empty when none
    QString title;         // the display title; the file's name when empty
    QString artist;
    QString album;
    qint64 lengthMs = 0;
    QString picturePath;   // the song's own picture file; empty when none
    int volume = 0;        // the volume slider, 0 to 1000
    bool hasSongs = false; // the list or the queue holds songs
    bool busy = false;     // a list worker runs: commands are refused

    bool operator==(const MprisSnapshot&) const = default;
};
