/*
 * Holds the program-wide shadow choice and applies it through platform functions. setShown()
 * updates every visible top-level window, and an application-wide event filter catches windows as
 * they are shown.
 */
#include "appearance/ui/DesktopShadow.h"
#include <QApplication>
#include <QEvent>
#include <QWidget>

DesktopShadow::DesktopShadow(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

DesktopShadow::~DesktopShadow() { qApp->removeEventFilter(this); }

// A probe set by tests takes the place of the platform check.
bool DesktopShadow::available() const { return m_probe ? m_probe() : compositing(); }

void DesktopShadow::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            applyTo(w);
}

void DesktopShadow::applyTo(QWidget* window) const
{
    // Windows without a created native window are skipped, since the shadow is set on the native
    // window.
    if (window && window->isWindow() && window->testAttribute(Qt::WA_WState_Created))
        setWindowShadow(window, m_shown);
}

bool DesktopShadow::eventFilter(QObject* watched, QEvent* event)
{
    // Set before the window manager maps it, so the first frame is right.
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()
        && !m_shown)
        applyTo(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}
