/*
 * Keeps the main window's tray icon. attach makes the icon and its desktop notifier once;
 * hideToTray and showFromTray move the window between the tray and the screen; refreshTexts lets
 * TrayTexts decide whether a now-playing notice shows. Two timers, RemoveNotice and TrayTexts, run
 * through onTimer. Clicks arrive through onActivated and the notifier. m_hiddenInTray is the state
 * most paths consult, and ignoresTray drops tray input while the host is closing or its list
 * worker runs. The menu is rebuilt from TrayMenuItems on every right click.
 */
#include "app/ui/TrayIcon.h"
#include "app/core/TrayTexts.h"
#include "app/ui/DesktopNotifier.h"
#include "app/ui/ShellHost.h"
#include "resources/ResourceArt.h"
#include <QAbstractButton>
#include <QCursor>
#include <QMenu>
#include <QWidget>

TrayIcon::TrayIcon(ShellHost& host, QObject* parent) : QObject(parent), m_host(host) {}

TrayIcon::~TrayIcon()
{
    // The timers are stopped first, so none fires into this object while it is destroyed.
    m_timers.stopAll();
    // m_menu is a QPointer: once the menu has closed and deleted itself it reads null, and
    // deleting null does nothing.
    delete m_menu;
}

void TrayIcon::attach()
{
    // A second call does nothing: the icon and notifier are made once.
    if (m_icon)
        return;
    m_icon = std::make_unique<QSystemTrayIcon>(ResourceArt::icon(128));
    // The icon carries control number 100 as its object name, like the window's controls.
    m_icon->setObjectName(QStringLiteral("100"));
    m_icon->setToolTip(tip());
    m_notifier = new DesktopNotifier(*m_icon, this);
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, &TrayIcon::onActivated);
    connect(m_notifier, &DesktopNotifier::clicked, this, &TrayIcon::notificationClicked);
    // Without a tray the icon is made but kept hidden, and hideToTray then falls back to an
    // ordinary minimise.
    if (trayAvailable())
        m_icon->show();
}

bool TrayIcon::trayAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

QString TrayIcon::tip() const { return TrayTexts::tip(m_host.displayTitle()); }

// ---- Hiding and showing ----------------------------------------------------------

void TrayIcon::hideToTray()
{
    QWidget& window = m_host.shellWindow();
    if (!m_icon || !trayAvailable() || !m_icon->isVisible()) {
        // Without a tray the window would be stranded: an ordinary minimise.
        window.showMinimized();
        return;
    }
    // The window stays disabled while hidden; showFromTray or windowShown enables it again.
    window.setEnabled(false);
    // Only the first hide sets m_firstHidePending and refreshes the texts. The refresh comes after
    // m_hiddenInTray is set, so the notice decision sees the window as hidden.
    const bool firstHide = !m_hiddenOnce;
    if (firstHide) {
        m_hiddenOnce = true;
        m_firstHidePending = true;
    }
    window.hide();
    m_hiddenInTray = true;
    if (firstHide)
        refreshTexts();
    // After the hide, focus goes to the Next button (1012), looked up among the window's direct
    // children.
    if (auto* next = window.findChild<QAbstractButton*>(QStringLiteral("1012"), Qt::FindDirectChildrenOnly))
        next->setFocus();
}

void TrayIcon::showFromTray()
{
    QWidget& window = m_host.shellWindow();
    window.setEnabled(true);
    m_hiddenInTray = false;
    // A 1 ms RemoveNotice takes away any notice shown while the window was hidden.
    m_timers.start(TrayTimer::RemoveNotice, 1);
    // showNormal only when the window is minimised or hidden, so a visible window keeps its state.
    if (window.isMinimized() || window.isHidden())
        window.showNormal();
    window.update();
    window.raise();
    window.activateWindow();
    m_host.slideTitleText();
    m_host.keepInsideDesktop();
}

void TrayIcon::windowShown()
{
    // Acts only when the window was hidden through the tray: it clears that state and enables the
    // window again.
    if (!m_hiddenInTray)
        return;
    m_hiddenInTray = false;
    m_host.shellWindow().setEnabled(true);
}

// ---- Texts -----------------------------------------------------------------------

void TrayIcon::refreshTexts()
{
    // Nothing is done before attach or while the host is closing.
    if (!m_icon || m_host.closing())
        return;
    const QString tipText = tip();
    m_icon->setToolTip(tipText);
    TrayTexts::NoticeInput in;
    in.notificationsOn = m_host.notificationsOn();
    in.hiddenInTray = m_hiddenInTray;
    in.titleBarShown = m_host.titleBarShown();
    in.firstHidePending = m_firstHidePending;
    in.state = m_host.playState();
    const TrayTexts::Notice notice = TrayTexts::decide(in, tipText);
    if (!notice.show)
        return;
    // The first-hide hint stays pending until TrayTexts reports a notice that used it.
    if (notice.clearsFirstHideHint)
        m_firstHidePending = false;
    m_notifier->show(notice.title, notice.text, notice.timeoutMs);
    // Each notice shown is taken away after the time TrayTexts chose for it.
    m_timers.start(TrayTimer::RemoveNotice, notice.removeAfterMs);
}

void TrayIcon::refreshTextsSoon()
{
    // Calls made before the queued refresh runs collapse into one: the flag stays set until the
    // lambda clears it. If state, song and title change in one pass, refreshTexts runs once, after
    // all three.
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_refreshQueued = false;
            refreshTexts();
        },
        Qt::QueuedConnection);
}

void TrayIcon::removeNotice()
{
    if (m_icon)
        m_icon->setToolTip(tip());
    if (m_notifier)
        m_notifier->remove();
}

void TrayIcon::onTimer(TrayTimer id)
{
    switch (id) {
    case TrayTimer::RemoveNotice: removeNotice(); break;
    case TrayTimer::TrayTexts: refreshTexts(); break;
    }
}

// ---- Menu --------------------------------------------------------------------------

QList<TrayMenuItems::Item> TrayIcon::menuItems() const
{
    TrayMenuItems::State s;
    s.hasSongs = m_host.holdsSongs();
    s.state = m_host.playState();
    QWidget& window = m_host.shellWindow();
    // A control is looked up among the window's direct children by its number; a missing control
    // counts as disabled.
    const auto enabled = [&window](int id) {
        const QWidget* w = window.findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
        return w && w->isEnabled();
    };
    s.playEnabled = enabled(1016);
    s.stopEnabled = enabled(1008);
    s.nextEnabled = enabled(1012);
    s.previousEnabled = enabled(1013);
    s.random = m_host.randomOn();
    s.playAll = m_host.playAllOn();
    s.titleBarShown = m_host.titleBarShown();
    s.hiddenInTray = m_hiddenInTray;
    return TrayMenuItems::build(s);
}

void TrayIcon::runMenuCommand(int id)
{
    using namespace TrayMenuItems;
    switch (id) {
    case PlayPauseResume: m_host.playPauseResume(); break;
    case Stop: m_host.stopPlaying(); break;
    case Next: m_host.nextSong(); break;
    case Previous: m_host.previousSong(); break;
    case RandomSelections: m_host.toggleRandom(); break;
    case PlayAll: m_host.togglePlayAll(); break;
    case OpenPlaylist: m_host.openPlaylist(); break;
    case TitleBar: m_host.toggleTitleBar(); break;
    case Minimize: hideToTray(); break;
    case Maximize: showFromTray(); break;
    case Exit:
        // Exit stops any pending text refresh and queues the notice's removal before the program
        // is told to exit.
        m_timers.stop(TrayTimer::TrayTexts);
        m_timers.start(TrayTimer::RemoveNotice, 1);
        m_host.exitProgram();
        break;
    case About: m_host.showAbout(); break;
    // Ids that match no item are ignored.
    default: break;
    }
}

// ---- Mouse -------------------------------------------------------------------------

bool TrayIcon::ignoresTray() const { return m_host.closing() || m_host.listWorkerRunning(); }

void TrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    // Trigger is the single click, Context the right click that opens the menu.
    case QSystemTrayIcon::Trigger: leftButtonDown(); break;
    case QSystemTrayIcon::DoubleClick: leftDoubleClick(); break;
    case QSystemTrayIcon::Context: rightButtonUp(); break;
    default: break;
    }
}

void TrayIcon::windowToFront()
{
    // While the editor plays, its window comes forward instead of the player's.
    if (m_host.editorPlaying()) {
        m_host.editorToFront();
        return;
    }
    QWidget& window = m_host.shellWindow();
    window.raise();
    window.activateWindow();
}

void TrayIcon::leftButtonDown()
{
    if (ignoresTray())
        return;
    // A pending refresh is stopped, so each click restarts the one-second wait.
    m_timers.stop(TrayTimer::TrayTexts);
    windowToFront();
    // While hidden, a click shows what is playing a moment later (a double click stops that).
    if (m_hiddenInTray)
        m_timers.start(TrayTimer::TrayTexts, 1000);
    m_host.focusList();
}

void TrayIcon::leftDoubleClick()
{
    if (ignoresTray())
        return;
    m_timers.stop(TrayTimer::TrayTexts);
    // A double click takes the notice away at once, whether or not the window was hidden.
    m_timers.start(TrayTimer::RemoveNotice, 1);
    if (m_hiddenInTray)
        showFromTray();
    m_host.focusList();
}

void TrayIcon::notificationClicked()
{
    if (ignoresTray())
        return;
    // Both timers are stopped, then RemoveNotice is started again at 1 ms so the notice goes right
    // away.
    m_timers.stop({TrayTimer::TrayTexts, TrayTimer::RemoveNotice});
    m_timers.start(TrayTimer::RemoveNotice, 1);
    // A click on the notice of a hidden player brings the player back.
    if (m_hiddenInTray && !m_host.editorPlaying())
        showFromTray();
    windowToFront();
}

void TrayIcon::rightButtonUp()
{
    // No menu is offered while the editor plays.
    if (ignoresTray() || m_host.editorPlaying())
        return;
    // The menu from the last right click is deleted, unless it has already closed and deleted
    // itself.
    delete m_menu;
    m_menu = new QMenu;
    m_menu->setObjectName(QStringLiteral("TrayMenu"));
    // The menu deletes itself when closed, and the QPointer then reads null.
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const TrayMenuItems::Item& item : menuItems()) {
        if (item.isSeparator()) {
            m_menu->addSeparator();
            continue;
        }
        QAction* a = m_menu->addAction(item.text);
        a->setData(item.id);
        a->setEnabled(item.enabled);
        a->setCheckable(item.checkable);
        a->setChecked(item.checked);
        // The item with id 0 becomes the menu's default action.
        if (item.id == 0)
            m_menu->setDefaultAction(a);
    }
    // The command runs once the menu has closed: Exit ends the window the menu belongs to.
    connect(m_menu, &QMenu::triggered, this, [this](QAction* a) {
        // The id is read from the action now, because the action belongs to the menu, which is
        // deleted once it closes.
        QMetaObject::invokeMethod(this, [this, id = a->data().toInt()] { runMenuCommand(id); }, Qt::QueuedConnection);
    });
    m_menu->popup(QCursor::pos());
}

void TrayIcon::shutdown()
{
    // Timers stop first so no refresh brings the notice back after it is removed.
    m_timers.stopAll();
    removeNotice();
    if (m_menu)
        m_menu->close();   // deleted once closed
    if (m_icon)
        m_icon->hide();
}
