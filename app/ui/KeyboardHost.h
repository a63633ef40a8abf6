#pragma once
#include "app/core/KeyTable.h"
#include <optional>

class QWidget;

// What the main window's keyboard needs of the rest of the player: the state
// its key table reads and the commands its keys run. Answered by
// KeyboardWiring, which calls the window and the parts.
class KeyboardHost {
public:
    virtual ~KeyboardHost() = default;

    // ---- state
    virtual QWidget* window() const = 0;
    // The table's state; `focus` is the widget that has the keyboard focus.
    virtual KeyTable::State keyState(QWidget* focus) const = 0;
    virtual bool isStopped() const = 0;
    virtual bool recentPanelShown() const = 0;

    // ---- controls
    virtual QWidget* control(int id) const = 0;
    // Runs a check box or button as a click does (its command included).
    virtual void clickControl(int id) = 0;

    // ---- the list
    virtual void focusList() = 0;
    virtual void selectAdjacentRow(bool down) = 0;
    virtual void moveSelectedRows(bool down) = 0;
    virtual void removeSelectedRows() = 0;
    virtual void enqueueSelections() = 0;
    virtual void toggleSongTitleView() = 0;
    virtual void searchAgain() = 0;
    virtual void playSearchHit() = 0;

    // ---- playback
    virtual void playFocusedRow() = 0;
    virtual void playPauseResume() = 0;
    virtual void stopPlayback() = 0;
    virtual void nextSong() = 0;
    virtual void previousSong() = 0;
    // The volume (or, with `balance`, the balance) slider one step up or down.
    virtual void stepLevel(bool balance, bool up) = 0;

    // ---- playlist files
    virtual void openPlaylist() = 0;
    virtual void savePlaylist() = 0;

    // ---- windows and panels of other parts
    virtual void toggleAlbumView() = 0;
    // Shown (true) or hidden (false) after the toggle; nothing when there are no meters.
    virtual std::optional<bool> toggleLevelMeters() = 0;
    virtual void toggleRecentPanel() = 0;
    virtual void toggleTransparent() = 0;
    virtual bool optionsPanelShown() const = 0;
    virtual void hideOptionsPanel() = 0;
    virtual void showAbout() = 0;
    virtual void toggleAllowM4a() = 0;
    virtual void hideFocusCuesOnce(int ms) = 0;
    virtual void showTransientMessage(const QString& text) = 0;

    // ---- closing
    // Escape: asks "Do you want close the Player!" and closes on Yes.
    virtual void askToClose() = 0;
};
