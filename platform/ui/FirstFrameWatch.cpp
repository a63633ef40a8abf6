/*
 * Runs a callback once, after a window's first paint. A watcher parented to the window filters its
 * events; on the first Paint event it removes itself, queues the callback on the window and
 * deletes itself.
 */
#include "platform/ui/FirstFrameWatch.h"
#include <QEvent>
#include <QTimer>
#include <QWidget>

FirstFrameWatch::FirstFrameWatch(QWidget* window, std::function<void()> then)
    : QObject(window), m_window(window), m_then(std::move(then))
{
    window->installEventFilter(this);
}

void FirstFrameWatch::afterFirstFrame(QWidget* window, std::function<void()> then)
{
    new FirstFrameWatch(window, std::move(then));
}

bool FirstFrameWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Paint) {
        m_window->removeEventFilter(this);
        // The frame is flushed once the painting this event starts is over.
        QTimer::singleShot(0, m_window, std::move(m_then));
        deleteLater();
    }
    return false;
}
