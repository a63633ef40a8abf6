#pragma once
#include "integration/core/MprisSnapshot.h"
#include <QString>

// What the desktop media control service asks of the player: its state,
// and the same commands the window's buttons and sliders give. The
// window's wiring implements it.
class MprisHost {
public:
    virtual ~MprisHost() = default;

    virtual MprisSnapshot snapshot() const = 0;
    // Where the open song is, read without waiting on the device.
    virtual qint64 positionMs() const = 0;

    virtual void pressPlay() = 0;   // the Play button: play, pause or resume
    virtual void stop() = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    // As the position slider dropped at `ms` (the open song only).
    virtual void seekTo(qint64 ms) = 0;
    // As the volume slider moved to `volume` (0 to 1000).
    virtual void setVolume(int volume) = 0;
    virtual void raiseWindow() = 0;
    // The exit command, with its refusals and questions.
    virtual void exitProgram() = 0;
};
