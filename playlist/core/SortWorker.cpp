/*
 * Runs PlaylistSort::run on a pool thread. The watcher's finished signal clears the running flag
 * and re-emits the result. The sort polls an atomic stop flag, reached through a pointer.
 */
#include "playlist/core/SortWorker.h"
#include <QtConcurrent/QtConcurrentRun>

SortWorker::SortWorker(QObject* parent)
    : QObject(parent)
{
    // Registration lets Result be queued across threads.
    qRegisterMetaType<PlaylistSort::Result>();
    connect(&m_watcher, &QFutureWatcherBase::finished, this, [this] {
        const PlaylistSort::Result result = m_watcher.result();
        // Cleared before emitting, so a slot can start the next sort.
        m_running = false;
        emit finished(result);
    });
}

SortWorker::~SortWorker()
{
    // Stops, then waits, so the task never outlives the m_stop it reads.
    m_stop = true;
    m_watcher.waitForFinished();
}

bool SortWorker::start(PlaylistSort::View view, const QStringList& list)
{
    if (m_running)
        return false;
    m_running = true;
    m_stop = false;
    const std::atomic<bool>* stop = &m_stop;
    // The list is captured by value, so the pool thread sorts its own copy.
    m_watcher.setFuture(QtConcurrent::run([view, list, stop] { return PlaylistSort::run(view, list, stop); }));
    return true;
}
