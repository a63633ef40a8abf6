#pragma once
#include "platform/core/TimerTable.h"
#include <QSet>
#include <functional>
#include <initializer_list>

// The timers one part owns, named by the part's own enumerator. A one-shot
// timer stops before its work runs (so work that arms it again keeps the
// new period); a repeating one runs until its work stops it. Arming an armed
// timer replaces its period.
template <class Id> class PartTimers {
public:
    using Work = std::function<void(Id)>;

    PartTimers(std::initializer_list<Id> repeating, Work work)
        : m_work(std::move(work)), m_table([this](int id) { tick(Id(id)); })
    {
        for (Id id : repeating)
            m_repeating.insert(int(id));
    }
    PartTimers(const PartTimers&) = delete;
    PartTimers& operator=(const PartTimers&) = delete;

    void start(Id id, int ms) { m_table.start(int(id), ms); }
    void stop(Id id) { m_table.stop(int(id)); }
    void stop(std::initializer_list<Id> ids)
    {
        for (Id id : ids)
            stop(id);
    }
    void stopAll() { m_table.stopAll(); }
    bool isArmed(Id id) const { return m_table.isArmed(int(id)); }
    int period(Id id) const { return m_table.period(int(id)); }

private:
    void tick(Id id)
    {
        if (!m_repeating.contains(int(id)))
            stop(id);
        m_work(id);
    }

    QSet<int> m_repeating;
    Work m_work;
    TimerTable m_table;
};
