/*
 * Estimates the output frame heard now by running the last look forward at its rate, capped at
 * what was written.
 */
#include "platform/audio/HeardClock.h"
#include <algorithm>

void HeardClock::follow(const Look& look)
{
    m_look = look;
}

void HeardClock::restart(const Look& look)
{
    m_look = look;
    m_floor = look.heard;
}

void HeardClock::hold(qint64 nowNs)
{
    const qint64 at = heardAt(nowNs);
    m_look = {nowNs, at, at, 0};
}

qint64 HeardClock::heardAt(qint64 nowNs)
{
    qint64 at = m_look.heard;
    if (m_look.rate > 0 && nowNs > m_look.atNs)
        at += (nowNs - m_look.atNs) * m_look.rate / 1000000000;
    at = std::min(at, std::max(m_look.limit, m_look.heard));
    m_floor = std::max(m_floor, at);
    return m_floor;
}
