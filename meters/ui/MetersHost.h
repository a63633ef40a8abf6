#pragma once
#include "platform/core/PlayerDevice.h"
#include <QString>

class Prompts;
class QWidget;
struct Settings;

// What the live meters ask of the window around them. The window's wiring
// implements it; each method is named for what is asked.
class MetersHost {
public:
    virtual ~MetersHost() = default;

    virtual QWidget* hostWindow() = 0;              // owner of the options window and the menus
    virtual QWidget* control(int id) const = 0;     // by resource number
    // Puts `replacement` where control `id` is and deletes the old one.
    virtual QWidget* replaceControl(int id, QWidget* replacement) = 0;
    virtual Settings& settings() = 0;
    virtual Prompts& prompts() = 0;

    // The levels of everything the program plays, with the channel count
    // of the songs open (0 while none is).
    virtual PlayerDevice::Levels sessionLevels() const = 0;
    // The player device says it is paused.
    virtual bool devicePaused() const = 0;
    // The player's volume and balance, 0..1000 each (balance 500 the centre).
    virtual int volume() const = 0;
    virtual int balance() const = 0;
    // The song-title view is the one selected (its text colour is the meters' with "PeakTColor").
    virtual bool songTitleViewSelected() const = 0;
    // A long operation runs: the options window does not open.
    virtual bool windowBusy() const = 0;
    virtual bool recentPanelShown() const = 0;
    // The window is shrunk to its small size: the information panel comes back without a slide.
    virtual bool miniMode() const = 0;
    // The album picture moves sideways by `dx` pixels (making room for the vertical meter) and stays there.
    virtual void moveAlbumPicture(int dx) = 0;
};
