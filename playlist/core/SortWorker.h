#pragma once
#include "playlist/core/PlaylistSort.h"
#include <QFutureWatcher>
#include <QObject>
#include <atomic>

// Sorts a copy of the shown list on a pool thread and hands the result back
// to the thread that owns the worker through a queued signal. One sort at a
// time: start() refuses while a sort runs.
class SortWorker : public QObject {
    Q_OBJECT
public:
    explicit SortWorker(QObject* parent = nullptr);
    ~SortWorker() override;

    bool isRunning() const { return m_running; }
    // False (and nothing happens) while a sort runs.
    bool start(PlaylistSort::View view, const QStringList& list);
    // Asks a running sort to stop early (the program is closing).
    void cancel() { m_stop = true; }

signals:
    void finished(const PlaylistSort::Result& result);

private:
    QFutureWatcher<PlaylistSort::Result> m_watcher;
    bool m_running = false;
    std::atomic<bool> m_stop = false;
};
