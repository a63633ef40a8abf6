/*
 * Centres top-level widgets in their screen's available geometry, either once on demand or on
 * every Show event through an event filter. The filter is parented to the window, so it lives and
 * dies with it.
 */
#include "platform/ui/WorkArea.h"
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
class CentreOnShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            WorkArea::centre(static_cast<QWidget*>(watched));
        // The Show event is passed on after centring, never consumed.
        return QObject::eventFilter(watched, event);
    }
};
}

namespace WorkArea {

void centre(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

void centreWhenShown(QWidget* window)
{
    // Installing it again on the same window adds a second filter, so the window would be centred
    // twice per show.
    window->installEventFilter(new CentreOnShow(window));
}

} // namespace WorkArea
