/*
 * Maps caller ids onto QObject timers through two hashes kept in step, so each timer event is
 * turned back into the caller's id for the one dispatcher.
 */
#include "platform/core/TimerTable.h"
#include <QTimerEvent>

TimerTable::TimerTable(Dispatch onTimer, QObject* parent)
    : QObject(parent), m_dispatch(std::move(onTimer))
{
}

void TimerTable::start(int id, int ms)
{
    // Stopping first means re-arming an id replaces its period instead of leaving two timers
    // firing for it.
    stop(id);
    // Short periods (the 30 ms meter poll, the 10 ms first ticks) need a precise timer.
    const int qtId = startTimer(qMax(0, ms), ms < 100 ? Qt::PreciseTimer : Qt::CoarseTimer);
    // startTimer answers 0 on failure; the id then stays unarmed.
    if (qtId == 0)
        return;
    m_byId.insert(id, Entry{qtId, ms});
    m_byQtId.insert(qtId, id);
}

void TimerTable::stop(int id)
{
    const auto it = m_byId.find(id);
    if (it == m_byId.end())
        return;
    QObject::killTimer(it->qtId);
    m_byQtId.remove(it->qtId);
    m_byId.erase(it);
}

void TimerTable::stopAll()
{
    // Keys are copied first because stop erases from the hash.
    const auto ids = m_byId.keys();
    for (int id : ids)
        stop(id);
}

bool TimerTable::isArmed(int id) const
{
    return m_byId.contains(id);
}

int TimerTable::period(int id) const
{
    const auto it = m_byId.constFind(id);
    return it == m_byId.constEnd() ? -1 : it->ms;
}

void TimerTable::timerEvent(QTimerEvent* event)
{
    const auto it = m_byQtId.constFind(event->timerId());
    if (it == m_byQtId.constEnd()) {
        QObject::timerEvent(event);
        return;
    }
    if (m_dispatch)
        m_dispatch(*it);
}
