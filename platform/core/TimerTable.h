#pragma once
#include <QHash>
#include <QObject>
#include <functional>

// A window's timers by small integer id, as window timers behave: arming an
// armed id replaces its period, killing an unarmed id does nothing, and every
// tick goes to one dispatcher. One-shot work kills its own id after the tick.
class TimerTable : public QObject {
    Q_OBJECT
public:
    using Dispatch = std::function<void(int id)>;
    explicit TimerTable(Dispatch onTimer, QObject* parent = nullptr);

    void start(int id, int ms);
    void stop(int id);
    void stopAll();
    bool isArmed(int id) const;
    int period(int id) const;   // -1 when not armed

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Entry {
        int qtId = 0;
        int ms = 0;
    };
    Dispatch m_dispatch;
    QHash<int, Entry> m_byId;     // our id -> Qt timer
    QHash<int, int> m_byQtId;     // Qt timer -> our id
};
