#pragma once
#include "app/core/TrayMenuItems.h"
#include "playlist/core/PartTimers.h"
#include <QObject>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <memory>

class DesktopNotifier;
class QMenu;
class ShellHost;

// The player's tray icon timers; the values are the documented ids.
enum class TrayTimer {
    RemoveNotice = 10,   // the notification is taken away, the tip set again
    TrayTexts = 34,      // the tip and the now-playing notification are shown again
};

// The main window in the notification area: the icon with its tip, the
// menu built each time it is asked for, the clicks, hiding the window to the
// tray and showing it again, and the now-playing notification. Where the
// desktop has no tray, hiding minimises the window instead.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(ShellHost& host, QObject* parent = nullptr);
    ~TrayIcon() override;

    // Puts the icon in the tray, when the desktop has one.
    void attach();
    bool trayAvailable() const;
    QSystemTrayIcon* icon() const { return m_icon.get(); }
    DesktopNotifier* notifier() const { return m_notifier; }

    bool hiddenInTray() const { return m_hiddenInTray; }
    bool firstHidePending() const { return m_firstHidePending; }
    // "Minimize (Hide Melodeck)" (1043): into the tray, or a normal minimise without one.
    void hideToTray();
    // "Maximize (Show Melodeck)" (1026).
    void showFromTray();
    // The window was shown or moved by other means.
    void windowShown();

    // The tip and, while hidden, the now-playing notification.
    void refreshTexts();
    // The same once the events now pending are handled: a song start changes
    // the state, the song and its title one after the other.
    void refreshTextsSoon();
    QString tip() const;

    // The tray menu as it would be built now; runMenuCommand runs one of its items.
    QList<TrayMenuItems::Item> menuItems() const;
    void runMenuCommand(int id);
    // The menu on show, if any (built at the right click).
    QMenu* menu() const { return m_menu; }

    // The tray's mouse events.
    void leftButtonDown();
    void leftDoubleClick();
    void rightButtonUp();
    void notificationClicked();

    const PartTimers<TrayTimer>& timers() const { return m_timers; }
    void stopTimers() { m_timers.stopAll(); }
    // The program is closing: no more notifications, the icon goes.
    void shutdown();

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void onTimer(TrayTimer id);
    void removeNotice();
    bool ignoresTray() const;
    void windowToFront();

    ShellHost& m_host;
    std::unique_ptr<QSystemTrayIcon> m_icon;
    DesktopNotifier* m_notifier = nullptr;
    QPointer<QMenu> m_menu;
    bool m_hiddenInTray = false;
    bool m_firstHidePending = false;
    bool m_hiddenOnce = false;
    bool m_refreshQueued = false;
    PartTimers<TrayTimer> m_timers{{}, [this](TrayTimer id) { onTimer(id); }};
};
