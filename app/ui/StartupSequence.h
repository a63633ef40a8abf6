#pragma once

class CentreTextSlide;
class MainWindow;
class WindowSizing;
class WindowTimers;
class WindowToolTips;

// The main window's start-up, run once when it is first shown: the
// controls are prepared, the settings read and shown, the playback device
// created, the playlist and the start-up argument opened, and the window
// shown. run() lists the steps in their order.
class StartupSequence {
public:
    StartupSequence(MainWindow& window, WindowSizing& sizing, WindowToolTips& tips, CentreTextSlide& slide,
                    WindowTimers& timers);

    void run();
    bool hasStarted() const { return m_started; }
    // True from the moment the window is up and the list ready, before the last size checks.
    bool startupFinished() const { return m_finished; }
    // True when every step has run.
    bool isDone() const { return m_done; }

private:
    void tintProgressBar();
    void hideStartupControls();
    void setSliderRanges();
    void setSongTitleFont();
    void readSettings();
    void loadStripPicture();
    void showStripCorners();
    void restorePlacement();
    void showRememberedView();
    void reopenLastPlaylist();
    void clearStatus();
    void handleStartupArgument();
    void readRecentPlaylistsAndShow();
    void showSeasonalGreeting();
    void finish();

    MainWindow& m_window;
    WindowSizing& m_sizing;
    WindowToolTips& m_tips;
    CentreTextSlide& m_slide;
    WindowTimers& m_timers;
    bool m_started = false;
    bool m_finished = false;
    bool m_done = false;
};
