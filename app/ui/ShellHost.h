#pragma once
#include "playback/core/PlayState.h"
#include <QPoint>
#include <QString>

class QWidget;

// What the window shell (tray icon, options panel, recent-playlists panel,
// window behaviours) needs from the rest of the player. Answered by
// ShellWiring.
class ShellHost {
public:
    virtual ~ShellHost() = default;

    // The main window, whose own controls and placement the shell looks after.
    virtual QWidget& shellWindow() = 0;

    // ---- The player's state
    virtual PlayState playState() const = 0;
    virtual bool holdsSongs() const = 0;             // the list or the queue
    virtual bool randomOn() const = 0;
    virtual bool playAllOn() const = 0;
    virtual QString displayTitle() const = 0;
    virtual bool listWorkerRunning() const = 0;
    virtual bool editorPlaying() const = 0;
    virtual bool titleBarShown() const = 0;          // the floating song title window
    virtual bool notificationsOn() const = 0;        // "Now Playing Tray Notifications When Minimized"
    virtual bool closing() const = 0;
    virtual bool songTitleView() const = 0;
    virtual bool scrollToViewOn() const = 0;

    // ---- Commands of other parts
    virtual void playPauseResume() = 0;
    virtual void stopPlaying() = 0;
    virtual void nextSong() = 0;
    virtual void previousSong() = 0;
    virtual void toggleRandom() = 0;
    virtual void togglePlayAll() = 0;
    virtual void openPlaylist() = 0;
    virtual void toggleTitleBar() = 0;
    virtual void showAbout() = 0;
    virtual void checkForUpdate() = 0;
    virtual void exitProgram() = 0;
    virtual void editorToFront() = 0;
    virtual void focusList() = 0;
    virtual void deselectAll() = 0;                  // command 32852
    virtual void slideTitleText() = 0;
    virtual void scrollCurrentSongIntoView() = 0;
    virtual void refreshCentreText() = 0;
    virtual void keepInsideDesktop() = 0;
    virtual void listGeometryChanged(int id) = 0;    // a control moved on purpose
    virtual void setAlwaysOnTopOfOthers(bool onTop) = 0;   // editor, album cover view
    virtual void keepOthersOnScreen() = 0;
    // The menu of another part, numbered as its resource, shown at `global`.
    // False when that menu is not there.
    virtual bool showPartMenu(int menu, QPoint global) = 0;
    // The recent playlists box back at its first item, "Recent playlists".
    virtual void resetRecentList() = 0;
    virtual void dropDownRecentList() = 0;
};
