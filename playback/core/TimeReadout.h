#pragma once
#include <QString>
#include <QtGlobal>

// The time read-out: elapsed or remaining time as "mm:ss", cut to five
// characters, redrawn only when the shown second changes.
class TimeReadout {
public:
    // "0%d:%02d" of minutes and seconds, the last five characters.
    static QString format(qint64 ms);
    // The time shown for a position: elapsed, or remaining when counting down.
    static qint64 shownMs(qint64 positionMs, qint64 lengthMs, bool ascending);

    bool ascending() const { return m_ascending; }
    void setAscending(bool up) { m_ascending = up; forget(); }
    void flip() { setAscending(!m_ascending); }
    // The next ShowTime writes whatever it shows.
    void forget() { m_lastSecond = -1; }

    // ShowTime: true with the new text when the shown second changed.
    bool showTime(qint64 positionMs, qint64 lengthMs, QString* text);
    // How far the position must move on before the shown second changes;
    // -1 when it never does (counting down at the end).
    qint64 msUntilChange(qint64 positionMs, qint64 lengthMs) const;

private:
    bool m_ascending = true;
    int m_lastSecond = -1;
};
