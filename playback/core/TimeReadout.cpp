/*
 * Formats the time read-out as mm:ss, elapsed or remaining, and tells callers when the shown
 * second changes so the read-out is redrawn once a second.
 */
#include "playback/core/TimeReadout.h"

QString TimeReadout::format(qint64 ms)
{
    if (ms < 0)
        ms = 0;
    const qint64 minutes = ms / 60000;
    const int seconds = int((ms / 1000) % 60);
    const QString text = QString::asprintf("0%lld:%02d", static_cast<long long>(minutes), seconds);
    // Minutes get a leading zero and only the last five characters are kept: 5 minutes gives
    // "05:ss", and 12 minutes gives "12:ss" from "012:ss".
    return text.right(5);
}

qint64 TimeReadout::shownMs(qint64 positionMs, qint64 lengthMs, bool ascending)
{
    return ascending ? positionMs : lengthMs - positionMs;
}

qint64 TimeReadout::msUntilChange(qint64 positionMs, qint64 lengthMs) const
{
    const qint64 t = shownMs(positionMs, lengthMs, m_ascending);
    if (m_ascending)
        return 1000 - (t < 0 ? 0 : t) % 1000;
    // Counting down, the second shown changes once the time left drops below it.
    return t <= 0 ? -1 : t % 1000 + 1;
}

bool TimeReadout::showTime(qint64 positionMs, qint64 lengthMs, QString* text)
{
    const qint64 t = shownMs(positionMs, lengthMs, m_ascending);
    const int seconds = int((t < 0 ? 0 : t) / 1000 % 60);
    if (seconds == m_lastSecond)
        return false;
    m_lastSecond = seconds;
    if (text)
        *text = format(t);
    return true;
}
