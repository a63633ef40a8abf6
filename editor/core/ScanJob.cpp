/*
 * Runs the walk and the merge on the Qt thread pool and watches each with a QFutureWatcher, so
 * their results arrive as signals on the owner's thread. Worker texts go through the shared block:
 * post() keeps only the newest and queues one showStatus, which shows it and re-arms itself every
 * StatusIntervalMs until an interval passes with nothing new. Each finished handler flushes the
 * last unshown text before reporting the result. reset() is needed before a new scan, because the
 * cancel flag stays set once stored.
 */
#include "editor/core/ScanJob.h"
#include "editor/core/ScanTexts.h"
#include "editor/core/ScanWalk.h"
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <mutex>

// What the worker and the owner's thread share: the cancel flag and the
// newest status text. `posted` is set while a showing is on its way or the
// interval after one has not passed; the worker posts only when it is clear.
struct ScanJob::Shared {
    std::atomic_bool cancel{false};
    // Merge progress steps, bumped by the worker outside the lock.
    std::atomic_int steps{0};
    std::mutex lock;
    QString latest;
    quint64 written = 0;   // texts written by the worker
    quint64 shown = 0;     // the last of them shown
    bool posted = false;
    // Whether the current texts are merge counts, so a showing also emits mergeStepped.
    bool merging = false;
};

ScanJob::ScanJob(QObject* parent) : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_walk = new QFutureWatcher<WalkOutcome>(this);
    m_merge = new QFutureWatcher<ScanMerge::Result>(this);
    // Flushing first makes the last text's statusChanged arrive before walkFinished.
    connect(m_walk, &QFutureWatcherBase::finished, this, [this] {
        flushStatus();
        emit walkFinished(m_walk->result());
    });
    connect(m_merge, &QFutureWatcherBase::finished, this, [this] {
        flushStatus();
        emit mergeFinished(m_merge->result());
    });
}

ScanJob::~ScanJob()
{
    // Teardown waits for the worker, because its lambdas still call post() on this object.
    abandon();
}

void ScanJob::abandon()
{
    m_shared->cancel.store(true);
    // Disconnecting before the wait drops the finished handlers, so a job being torn down emits no
    // result.
    m_walk->disconnect(this);
    m_merge->disconnect(this);
    m_walk->waitForFinished();
    m_merge->waitForFinished();
}

void ScanJob::cancel()
{
    m_shared->cancel.store(true);
}

bool ScanJob::cancelRequested() const
{
    return m_shared->cancel.load();
}

bool ScanJob::isRunning() const
{
    return m_walk->isRunning() || m_merge->isRunning();
}

void ScanJob::post(const QString& text)
{
    // On the worker: keep the newest text; wake the owner's thread only when
    // it is not already going to look.
    std::lock_guard<std::mutex> hold(m_shared->lock);
    m_shared->latest = text;
    ++m_shared->written;
    if (m_shared->posted)
        return;
    m_shared->posted = true;
    QMetaObject::invokeMethod(this, &ScanJob::showStatus, Qt::QueuedConnection);
}

void ScanJob::showStatus()
{
    QString text;
    int steps = 0;
    bool merging = false;
    {
        std::lock_guard<std::mutex> hold(m_shared->lock);
        if (m_shared->shown == m_shared->written) {
            // Nothing new in the last interval: the next text posts at once.
            m_shared->posted = false;
            return;
        }
        text = m_shared->latest;
        // Marks every text written so far as shown, including any overwritten before they could be
        // shown.
        m_shared->shown = m_shared->written;
        steps = m_shared->steps.load();
        merging = m_shared->merging;
    }
    emit statusChanged(text);
    if (merging)
        emit mergeStepped(steps);
    // Texts written meanwhile wait for the end of the interval.
    QTimer::singleShot(StatusIntervalMs, this, &ScanJob::showStatus);
}

void ScanJob::flushStatus()
{
    QString text;
    bool merging = false;
    int steps = 0;
    {
        std::lock_guard<std::mutex> hold(m_shared->lock);
        // Leaves posted alone, so a running showStatus chain keeps its interval.
        if (m_shared->shown == m_shared->written)
            return;
        text = m_shared->latest;
        m_shared->shown = m_shared->written;
        merging = m_shared->merging;
        steps = m_shared->steps.load();
    }
    emit statusChanged(text);
    if (merging)
        emit mergeStepped(steps);
}

void ScanJob::reset()
{
    m_shared->cancel.store(false);
}

void ScanJob::startWalk(const QStringList& folders, const MediaKinds& kinds, int listRows)
{
    {
        std::lock_guard<std::mutex> hold(m_shared->lock);
        // Cleared under the lock because showStatus reads it there; a walk's texts are paths, not
        // merge counts.
        m_shared->merging = false;
    }
    ScanWalk::Events events;
    events.wanted = [this](const QString& path) { post(path); };
    events.searching = [this] { post(ScanTexts::searching()); };
    events.cancelled = [this] { post(ScanTexts::canceled()); };
    std::shared_ptr<Shared> shared = m_shared;
    // The worker holds its own copy of the shared block and by-value copies of the folders, kinds
    // and events.
    m_walk->setFuture(QtConcurrent::run([this, shared, folders, kinds, listRows, events] {
        WalkOutcome outcome;
        ScanWalk walk(kinds, &shared->cancel, events);
        for (int i = 0; i < folders.size(); ++i) {
            if (shared->cancel.load()) {
                outcome.cancelled = true;
                break;
            }
            if (i > 0) {
                const QString path = folders.at(i);
                // Queued so pathStarted is emitted on the owner's thread, not the worker's.
                QMetaObject::invokeMethod(this, [this, i, path] { emit pathStarted(i, path); }, Qt::QueuedConnection);
                // The limit is tested after the announcement, so the first skipped path is still
                // announced; with five folders and a full list before index 2, pathsNotScanned is
                // 5 - 2 = 3.
                if (outcome.found.size() >= ScanWalk::kFoundLimit) {
                    outcome.pathsNotScanned = int(folders.size()) - i;
                    break;
                }
            }
            // A false return means a cancel, including one seen after the last entry; a stop at
            // the found limit returns true and the next folder meets the size test above.
            if (!walk.walk(folders.at(i), outcome.found, listRows)) {
                outcome.cancelled = true;
                break;
            }
        }
        // Set after the loop, so it equals the found count whatever ended the walk.
        outcome.matches = int(outcome.found.size());
        outcome.notUtf8 = walk.notUtf8();
        return outcome;
    }));
}

void ScanJob::startMerge(const QStringList& found, const QStringList& currentRows, ScanMerge::Mode mode)
{
    {
        std::lock_guard<std::mutex> hold(m_shared->lock);
        m_shared->merging = true;
    }
    // Restarts for each merge; every20 bumps it once per progress call, so mergeStepped reports
    // how many 20-entry batches have passed.
    m_shared->steps.store(0);
    std::shared_ptr<Shared> shared = m_shared;
    m_merge->setFuture(QtConcurrent::run([this, shared, found, currentRows, mode] {
        auto every20 = [this, shared](int added) {
            shared->steps.fetch_add(1);
            post(ScanTexts::filesFound(added));
        };
        // The merge reads the same cancel flag that cancel() sets.
        return ScanMerge::merge(found, currentRows, mode, &shared->cancel, every20);
    }));
}
