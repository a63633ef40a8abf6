#pragma once
#include "platform/core/TimerTable.h"
#include <functional>

// Timers of the other parts that they still arm through the window by
// number. Each tick goes to `forward`; a one-shot timer stops first. Numbers
// that are not listed are not armed (their work does not exist). This goes
// once every part owns its timers.
class PartTimerForwarding {
public:
    using Forward = std::function<void(int id)>;
    explicit PartTimerForwarding(Forward forward);

    static bool isForwarded(int id);
    static bool isOneShot(int id);

    void start(int id, int ms);
    void stop(int id) { m_table.stop(id); }
    void stopAll() { m_table.stopAll(); }
    // What a tick of `id` does, now.
    void tick(int id);
    TimerTable& table() { return m_table; }

private:
    Forward m_forward;
    TimerTable m_table;
};
