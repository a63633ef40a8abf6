/*
 * Declares ShellWiring, the ShellHost that answers every override from a MainWindow it refers to.
 * It owns nothing, so the window passed in must outlive it.
 */
#pragma once
#include "app/ui/ShellHost.h"

class MainWindow;

// Answers the window shell's questions and requests from the main window
// and its other parts.
class ShellWiring : public ShellHost {
public:
    // Only a reference is kept.
    explicit ShellWiring(MainWindow& window) : m_window(window) {}

    QWidget& shellWindow() override;
    PlayState playState() const override;
    bool holdsSongs() const override;
    bool randomOn() const override;
    bool playAllOn() const override;
    QString displayTitle() const override;
    bool listWorkerRunning() const override;
    bool editorPlaying() const override;
    bool titleBarShown() const override;
    bool notificationsOn() const override;
    bool closing() const override;
    bool songTitleView() const override;
    bool scrollToViewOn() const override;

    void playPauseResume() override;
    void stopPlaying() override;
    void nextSong() override;
    void previousSong() override;
    void toggleRandom() override;
    void togglePlayAll() override;
    void openPlaylist() override;
    void toggleTitleBar() override;
    void showAbout() override;
    void checkForUpdate() override;
    void exitProgram() override;
    void editorToFront() override;
    void focusList() override;
    void deselectAll() override;
    void slideTitleText() override;
    void scrollCurrentSongIntoView() override;
    void refreshCentreText() override;
    void keepInsideDesktop() override;
    void listGeometryChanged(int id) override;
    void setAlwaysOnTopOfOthers(bool onTop) override;
    void keepOthersOnScreen() override;
    bool showPartMenu(int menu, QPoint global) override;
    void resetRecentList() override;
    void dropDownRecentList() override;

private:
    // Clicks the check box with this id as a user would, so its bindings run. Nothing happens when
    // the box is missing.
    void clickControl(int id);

    MainWindow& m_window;
};
