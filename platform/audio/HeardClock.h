#pragma once
#include <QtGlobal>

// The output frame being heard, between two looks at the sink. The engine
// looks only a few times a second; readers ask at any moment, so the clock
// runs on from the last look at the stream's rate. It never runs past what
// was written and never goes back between looks at the same stream (a later
// look may find the sink a little behind the clock: the clock then waits).
class HeardClock {
public:
    struct Look {
        qint64 atNs = 0;    // steady clock of the look
        qint64 heard = 0;   // output frames heard then
        qint64 limit = 0;   // output frames it may run up to (written so far)
        int rate = 0;       // frames per second; 0 while it stands still
    };

    // The same stream looked at again.
    void follow(const Look& look);
    // A new stream: what was shown before counts no more.
    void restart(const Look& look);
    // Stands still where it is at `nowNs` (paused); follow() runs it again.
    void hold(qint64 nowNs);
    bool running() const { return m_look.rate > 0; }

    // The output frame heard at `nowNs`.
    qint64 heardAt(qint64 nowNs);

private:
    Look m_look;
    qint64 m_floor = 0;   // the highest frame told since the last restart
};
