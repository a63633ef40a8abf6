/*
 * Creates one single-shot QTimer for each MainWindowTimer id, keyed by the id's number. When a
 * timer times out, the work registered with setWork runs. The constructor and ids() both read
 * allTimers, so an id added there gets a timer and counts as a window timer.
 */
#include "app/ui/WindowTimers.h"
#include <QTimer>

namespace {
const QList<MainWindowTimer>& allTimers()
{
    // Built once, on first use.
    static const QList<MainWindowTimer> timers = {
        MainWindowTimer::HideStatusLine, MainWindowTimer::StartupSlide,      MainWindowTimer::TextAnimation,
        MainWindowTimer::WindowToFront,  MainWindowTimer::EditorToFront,     MainWindowTimer::HideFocusCuesOnce,
    };
    return timers;
}
}   // namespace

WindowTimers::WindowTimers(QObject* parent) : QObject(parent)
{
    for (MainWindowTimer id : allTimers()) {
        auto* t = new QTimer(this);
        t->setSingleShot(true);
        connect(t, &QTimer::timeout, this, [this, id] { fire(id); });
        m_timers.insert(int(id), t);
    }
}

const QList<int>& WindowTimers::ids()
{
    // The numbers are computed on the first call and kept for every later call.
    static const QList<int> numbers = [] {
        QList<int> out;
        for (MainWindowTimer id : allTimers())
            out << int(id);
        return out;
    }();
    return numbers;
}

bool WindowTimers::isWindowTimer(int id) { return ids().contains(id); }

QTimer* WindowTimers::timer(MainWindowTimer id) const { return m_timers.value(int(id)); }

void WindowTimers::setWork(MainWindowTimer id, Work work) { m_work.insert(int(id), std::move(work)); }

// A negative period becomes 0; for example, start(id, -5) fires at the next pass of the event
// loop.
void WindowTimers::start(MainWindowTimer id, int ms) { timer(id)->start(qMax(ms, 0)); }

void WindowTimers::stop(MainWindowTimer id) { timer(id)->stop(); }

void WindowTimers::stopAll()
{
    for (QTimer* t : std::as_const(m_timers))
        t->stop();
}

bool WindowTimers::isArmed(MainWindowTimer id) const { return timer(id)->isActive(); }

int WindowTimers::period(MainWindowTimer id) const
{
    const QTimer* t = timer(id);
    // A stopped timer keeps its interval, so isActive decides. An armed 500 ms timer gives 500; a
    // stopped one gives -1.
    return t->isActive() ? t->interval() : -1;
}

void WindowTimers::fire(MainWindowTimer id)
{
    // Stopped before the work, so work that arms the timer again keeps the new period.
    stop(id);
    // An id with no work just stops. QHash::value returns a copy of the work, so the work runs
    // even if it replaces its own entry.
    if (const Work work = m_work.value(int(id)))
        work();
}
