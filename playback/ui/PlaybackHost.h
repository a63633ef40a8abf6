#pragma once
#include "playback/core/SongChooserHost.h"
#include <QString>

class PlayCursor;
class PlaylistModel;
class PlaylistView;
class QWidget;
struct Settings;

// What playback asks of the window around it: what song choosing asks
// (SongChooserHost), and what the transport's controls need besides. The
// window's wiring implements it; each method is named for what is asked,
// never for the timer that may do it.
class PlaybackHost : public SongChooserHost {
public:
    virtual QWidget* hostWindow() = 0;              // owner of message boxes
    virtual QWidget* control(int id) const = 0;     // by resource number
    virtual void hideStatusLineLater(int ms) = 0;
    virtual Settings& settings() = 0;
    virtual PlaylistModel& playlistModel() = 0;
    virtual PlaylistView& playlistView() = 0;

    // "File Information" of the time read-out's menu: offered while this holds.
    virtual bool canShowFileInformation() const = 0;
    virtual void showFileInformation() = 0;
    // Mute was switched (the mute button's tooltip follows).
    virtual void muteChanged(bool muted) = 0;

    // Focus frames are no longer drawn after `ms`.
    virtual void hideFocusCuesOnce(int ms) = 0;
};
