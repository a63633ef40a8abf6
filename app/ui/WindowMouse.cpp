#include "app/ui/WindowMouse.h"
#include "app/core/ContextMenuPlace.h"
#include "app/ui/RecentPanel.h"
#include "app/ui/ShellHost.h"
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QListView>
#include <QMouseEvent>
#include <QWheelEvent>

WindowMouse::WindowMouse(ShellHost& host, RecentPanel& recent, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_recent(recent)
{}

void WindowMouse::attach()
{
    QWidget& window = m_host.shellWindow();
    window.installEventFilter(this);
    // The picture and the centre text answer with the list's menu; the balance button with the slider's.
    for (int id : {1003, 1023, 1110})
        if (QWidget* w = window.findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly))
            w->installEventFilter(this);
    for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->objectName().isEmpty())
            w->installEventFilter(this);
}

QWidget* WindowMouse::controlOf(QObject* object) const
{
    QWidget& window = m_host.shellWindow();
    auto* w = qobject_cast<QWidget*>(object);
    while (w && w != &window && w->parentWidget() != &window)
        w = w->parentWidget();
    return w == &window ? nullptr : w;
}

void WindowMouse::contextMenuAt(QWidget* control, QPoint global)
{
    const int id = control ? control->objectName().toInt() : 0;
    ContextMenuPlace::Conditions c;
    c.recentPanelShown = m_recent.isShown();
    c.listWorkerRunning = m_host.listWorkerRunning();
    const ContextMenuPlace::Menu menu = ContextMenuPlace::menuFor(id, c);
    if (menu == ContextMenuPlace::StripMenu)
        m_recent.showStripMenu(global);
    else if (menu != ContextMenuPlace::None)
        m_host.showPartMenu(menu, global);
}

bool WindowMouse::eventFilter(QObject* watched, QEvent* event)
{
    QWidget& window = m_host.shellWindow();
    switch (event->type()) {
    case QEvent::ContextMenu: {
        auto* e = static_cast<QContextMenuEvent*>(event);
        QWidget* control = controlOf(watched);
        const int id = control ? control->objectName().toInt() : 0;
        // Controls that bring their own menu keep it (the list, the balance slider, the clock, the strip).
        if (id == 1001 || id == 1269 || id == 1104 || id == 1073)
            return false;
        if (e->reason() == QContextMenuEvent::Keyboard) {
            contextMenuAt(control, window.mapToGlobal(QPoint(20, 20)));
            return true;
        }
        if (id == 1003 || id == 1023 || id == 1110) {
            contextMenuAt(control, e->globalPos());
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        // A right click on the background selects no rows.
        if (watched == &window && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            m_host.deselectAll();
        return false;
    case QEvent::MouseButtonDblClick:
        // A double click on the background closes the recent-playlists panel.
        if (watched == &window && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
            && !m_host.listWorkerRunning())
            m_recent.close();
        return false;
    case QEvent::Wheel: {
        // A wheel no control took (the list, a slider) reaches the window: it
        // scrolls the list of the playlist view.
        if (watched != &window || m_forwardingWheel || m_host.songTitleView() || m_host.listWorkerRunning())
            return false;
        auto* list = window.findChild<QListView*>(QStringLiteral("1001"), Qt::FindDirectChildrenOnly);
        if (!list || !list->isVisible())
            return false;
        list->setFocus();
        auto* e = static_cast<QWheelEvent*>(event);
        QWheelEvent copy(list->viewport()->mapFromGlobal(e->globalPosition()), e->globalPosition(), e->pixelDelta(),
                         e->angleDelta(), e->buttons(), e->modifiers(), e->phase(), e->inverted());
        // A list at its end passes the wheel back up; it stops there.
        m_forwardingWheel = true;
        QCoreApplication::sendEvent(list->viewport(), &copy);
        m_forwardingWheel = false;
        return true;
    }
    default: return false;
    }
}
