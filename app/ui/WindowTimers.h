#pragma once
#include <QHash>
#include <QObject>
#include <functional>

class QTimer;

// The main window's own timers; the values are the documented timer ids.
// Every one of them does its work once and stops.
enum class MainWindowTimer {
    HideStatusLine = 8,       // the transient message has been read
    StartupSlide = 14,        // the greeting slides back to the resting text
    TextAnimation = 20,       // the song title slides in after a song change
    WindowToFront = 35,       // the window comes to the front
    EditorToFront = 36,       // the playlist editor, made a moment ago, comes to the front
    HideFocusCuesOnce = 39,   // focus frames are hidden after the first mouse use
};

// One single-shot timer per id: arming an armed timer gives it the new
// period, stopping an idle one does nothing.
class WindowTimers : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void()>;
    explicit WindowTimers(QObject* parent = nullptr);

    // The ids of the window's timers, as numbers.
    static const QList<int>& ids();
    static bool isWindowTimer(int id);

    void setWork(MainWindowTimer timer, Work work);
    void start(MainWindowTimer timer, int ms);
    void stop(MainWindowTimer timer);
    void stopAll();
    bool isArmed(MainWindowTimer timer) const;
    int period(MainWindowTimer timer) const;   // -1 when not armed
    // What a tick does now: the timer stops, then its work runs.
    void fire(MainWindowTimer timer);

private:
    QTimer* timer(MainWindowTimer timer) const;
    QHash<int, QTimer*> m_timers;
    QHash<int, Work> m_work;
};
