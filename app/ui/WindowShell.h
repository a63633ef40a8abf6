#pragma once
#include "app/core/OptionsPages.h"
#include <QObject>
#include <QPoint>

class OptionsPanel;
class RecentPanel;
class ShellHost;
class TrayIcon;
class WindowLook;
class WindowMouse;
class WindowOptions;

// The main window's place on the desktop: its tray icon and notifications,
// the options panel, the recent-playlists panel, Stay On Top, Keep On
// Screen, transparency, the window menu and the mouse on the background.
// The key table and the other parts reach it through the typed calls below.
class WindowShell : public QObject {
    Q_OBJECT
public:
    enum WindowMenuCommand { AboutItem = 16, RecentPlaylistsItem = 2222, CheckForUpdateItem = 2223 };

    WindowShell(ShellHost& host, WindowOptions& options, OptionsPages::Availability pages, QObject* parent = nullptr);
    ~WindowShell() override;

    // Once the window's controls and settings are in place.
    void attach();

    TrayIcon& tray() const { return *m_tray; }
    OptionsPanel& optionsPanel() const { return *m_options; }
    RecentPanel& recentPanel() const { return *m_recent; }
    WindowLook& look() const { return *m_look; }
    WindowMouse& mouse() const { return *m_mouse; }

    // ---- For the key table and the other parts
    void toggleTransparent();            // F9
    void toggleRecentPanel();            // F2
    bool optionsPanelShown() const;
    void hideOptionsPanel();             // Escape
    void hideToTray();                   // "Minimize"
    void showFromTray();                 // "Maximize" / restore
    bool hiddenInTray() const;

    // The window menu (the system menu's items), at `global`; runWindowMenuCommand runs one.
    void showWindowMenu(QPoint global);
    void runWindowMenuCommand(int id);

    // The program is closing: timers stop, the tray icon goes.
    void shutdown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ShellHost& m_host;
    TrayIcon* m_tray = nullptr;
    OptionsPanel* m_options = nullptr;
    RecentPanel* m_recent = nullptr;
    WindowLook* m_look = nullptr;
    WindowMouse* m_mouse = nullptr;
};
