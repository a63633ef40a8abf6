/*
 * Declares the main window's KeyboardHost. MainKeyboard reads key state from it and calls its
 * overrides to carry out each decided action. Each override forwards to MainWindow or one of its
 * parts.
 */
#pragma once
#include "app/ui/KeyboardHost.h"

class MainWindow;

// The window's side of the keyboard: the key table's state read from the
// parts, and the keys' commands carried out by them.
class KeyboardWiring : public KeyboardHost {
public:
    // The window must outlive this object, since every call goes through the stored reference.
    explicit KeyboardWiring(MainWindow& window);

    QWidget* window() const override;
    // The snapshot KeyTable::decide reads. The focus may be null, as when the shortcuts window is
    // built, and then counts as Focus::Other.
    KeyTable::State keyState(QWidget* focus) const override;
    bool isStopped() const override;
    bool recentPanelShown() const override;
    QWidget* control(int id) const override;
    void clickControl(int id) override;
    void focusList() override;
    void selectAdjacentRow(bool down) override;
    void moveSelectedRows(bool down) override;
    void removeSelectedRows() override;
    void enqueueSelections() override;
    void toggleSongTitleView() override;
    void searchAgain() override;
    void playSearchHit() override;
    void playFocusedRow() override;
    void playPauseResume() override;
    void stopPlayback() override;
    void nextSong() override;
    void previousSong() override;
    void stepLevel(bool balance, bool up) override;
    void openPlaylist() override;
    void savePlaylist() override;
    void toggleAlbumView() override;
    std::optional<bool> toggleLevelMeters() override;
    void toggleRecentPanel() override;
    void toggleTransparent() override;
    bool optionsPanelShown() const override;
    void hideOptionsPanel() override;
    void showAbout() override;
    void toggleAllowM4a() override;
    void hideFocusCuesOnce(int ms) override;
    void showTransientMessage(const QString& text) override;
    void askToClose() override;

private:
    // Fills State::focus for keyState; kept private because only that snapshot needs it.
    KeyTable::Focus focusKind(QWidget* focus) const;

    // Referenced, not owned.
    MainWindow& m_window;
};
