/*
 * Arms numbered timers of other parts through one TimerTable and sends each tick to the forward
 * callback. The table lists every forwarded number and whether a single tick ends it; start() arms
 * only listed numbers, and tick() stops one-shot timers before forwarding.
 */
#include "app/ui/PartTimerForwarding.h"

namespace {
struct PartTimer {
    int id;
    bool once;   // one tick stops it
};
constexpr PartTimer kPartTimers[] = {
    {1, false}, {4, true},   {5, true},  {6, true},  {12, true}, {15, true},  {16, true},  {17, true},
    {18, true}, {22, false}, {23, true}, {25, true}, {26, true}, {27, true},  {28, true},  {29, true},
    {31, true}, {37, true},  {38, true}, {43, true}, {45, true}, {46, false}, {47, false}, {50, true},
};

// Linear search over the table; returns null for a number that is not listed.
const PartTimer* find(int id)
{
    for (const PartTimer& t : kPartTimers)
        if (t.id == id)
            return &t;
    return nullptr;
}
}   // namespace

PartTimerForwarding::PartTimerForwarding(Forward forward)
    : m_forward(std::move(forward)),
      m_table([this](int id) { tick(id); })
{}

bool PartTimerForwarding::isForwarded(int id) { return find(id) != nullptr; }

bool PartTimerForwarding::isOneShot(int id)
{
    const PartTimer* t = find(id);
    return t && t->once;
}

void PartTimerForwarding::start(int id, int ms)
{
    // Unlisted numbers are ignored without being armed.
    if (isForwarded(id))
        m_table.start(id, ms);
}

void PartTimerForwarding::tick(int id)
{
    if (!isForwarded(id))
        return;
    // Stopped before the work, so work that arms it again keeps the new period.
    if (isOneShot(id))
        m_table.stop(id);
    m_forward(id);
}
