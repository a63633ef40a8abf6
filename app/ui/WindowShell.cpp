/*
 * Builds the window's desktop-facing parts (the tray icon, the options panel, the recent-playlists
 * panel, the look and the mouse handler) and parents them to this object, connects them in
 * attach(), and passes the key table's calls on to them. Its own event filter on the shell window
 * turns a window-manager minimise into a hide to the tray, and passes show and move events on to
 * the tray and the look. The window menu is built each time it opens from a fixed item table, and
 * the chosen item goes through runWindowMenuCommand. shutdown closes the recent panel, stops its
 * timers, removes the tray icon and finishes any fade.
 */
#include "app/ui/WindowShell.h"
#include "app/core/WindowOptions.h"
#include "app/ui/OptionsPanel.h"
#include "app/ui/RecentPanel.h"
#include "app/ui/ShellHost.h"
#include "app/ui/TrayIcon.h"
#include "app/ui/WindowLook.h"
#include "app/ui/WindowMouse.h"
#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

// All the parts share one WindowControls built from the host's window. The mouse part takes the
// recent panel by reference, so the recent panel is created before it.
WindowShell::WindowShell(ShellHost& host, WindowOptions& options, OptionsPages::Availability pages, QObject* parent)
    : QObject(parent),
      m_host(host)
{
    const WindowControls controls(host.shellWindow());
    m_tray = new TrayIcon(host, this);
    m_options = new OptionsPanel(host, controls, options, pages, this);
    m_recent = new RecentPanel(host, controls, options, this);
    m_look = new WindowLook(host, controls, options, this);
    m_mouse = new WindowMouse(host, *m_recent, this);
}

// The parts have this object as their Qt parent, so they are deleted with it.
WindowShell::~WindowShell() = default;

void WindowShell::attach()
{
    QWidget& window = m_host.shellWindow();
    m_options->attach();
    m_recent->attach();
    m_look->attach();
    m_mouse->attach();
    m_tray->attach();
    // Qt runs the filter installed last first, so this filter sees window events before the mouse
    // part's filter. It never consumes an event, so the mouse part still gets them.
    window.installEventFilter(this);
    // The strip's corners carry the window menu: the window manager's own menu takes no items.
    for (int id : {1067, 1068})
        if (QWidget* corner = window.findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly)) {
            // With a custom policy, the corner emits customContextMenuRequested with a local
            // position. The lambda maps that position to global coordinates for showWindowMenu.
            corner->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(corner, &QWidget::customContextMenuRequested, this,
                    [this, corner](const QPoint& at) { showWindowMenu(corner->mapToGlobal(at)); });
        }
}

void WindowShell::toggleTransparent() { m_look->toggleTransparent(); }
void WindowShell::toggleRecentPanel() { m_recent->toggle(); }
bool WindowShell::optionsPanelShown() const { return m_options->isShown(); }
void WindowShell::hideOptionsPanel() { m_options->hide(); }
void WindowShell::hideToTray() { m_tray->hideToTray(); }
void WindowShell::showFromTray() { m_tray->showFromTray(); }
bool WindowShell::hiddenInTray() const { return m_tray->hiddenInTray(); }

void WindowShell::showWindowMenu(QPoint global)
{
    // The menu lives on the stack, parented to the window. exec blocks until an item is chosen or
    // the menu is dismissed.
    QMenu menu(&m_host.shellWindow());
    menu.setObjectName(QStringLiteral("WindowMenu"));
    // Each item's command id goes into its action's data, so the chosen action maps back to a
    // WindowMenuCommand.
    const struct {
        int id;
        const char* text;
        bool enabled;
    } items[] = {
        {AboutItem, "&About Melodeck...", true},
        {RecentPlaylistsItem, "Recent &Playlists", true},
        {CheckForUpdateItem, "Check for &Update", true},
    };
    for (const auto& item : items) {
        QAction* a = menu.addAction(QString::fromLatin1(item.text));
        a->setData(item.id);
        a->setEnabled(item.enabled);
    }
    // exec returns null when the menu is dismissed, so no command runs.
    if (QAction* chosen = menu.exec(global))
        runWindowMenuCommand(chosen->data().toInt());
}

void WindowShell::runWindowMenuCommand(int id)
{
    // Any other id does nothing; for example, runWindowMenuCommand(0) returns at once.
    switch (id) {
    case AboutItem: m_host.showAbout(); break;
    case RecentPlaylistsItem: m_recent->openWithList(); break;
    case CheckForUpdateItem: m_host.checkForUpdate(); break;
    default: break;
    }
}

bool WindowShell::eventFilter(QObject* watched, QEvent* event)
{
    QWidget& window = m_host.shellWindow();
    // Only the shell window's own events are looked at, and every event is passed on.
    if (watched != &window)
        return false;
    switch (event->type()) {
    // While the program is closing, or when no tray icon is available and visible, the minimise is
    // left to the window manager.
    case QEvent::WindowStateChange:
        // The window manager's minimise hides the window to the tray, as "Minimize" does.
        if (window.isMinimized() && !m_host.closing() && m_tray->trayAvailable() && m_tray->icon()
            && m_tray->icon()->isVisible()) {
            // The hide is queued, so it runs after this state-change event. If the window is no
            // longer minimised by then, it stays shown. Otherwise the minimised flag is cleared
            // before the hide, so the window comes back from the tray unminimised.
            QMetaObject::invokeMethod(
                this,
                [this, &window] {
                    if (!window.isMinimized())
                        return;
                    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
                    m_tray->hideToTray();
                },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::Show: m_tray->windowShown(); break;
    case QEvent::Move: m_look->windowMoved(); break;
    default: break;
    }
    return false;
}

void WindowShell::shutdown()
{
    m_recent->close();
    m_recent->stopTimers();
    m_tray->shutdown();
    // finishFade takes the fade's remaining steps at once, so no fade step runs after shutdown.
    m_look->finishFade();
}
