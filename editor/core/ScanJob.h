#pragma once
#include "editor/core/MediaKinds.h"
#include "editor/core/ScanMerge.h"
#include <QFutureWatcher>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>

// A scan's file work on a worker thread: first the walk of the scan folder
// and, in a re-scan, of the further search paths; then, when the panel asks,
// the merge of what was found. Everything it reports arrives on the owner's
// thread as signals. The status line's texts are coalesced there, so a fast
// walk shows the newest path a few dozen times a second instead of flooding
// the event loop. A job destroyed while it runs is cancelled and nothing it
// found is reported.
class ScanJob : public QObject {
    Q_OBJECT
public:
    struct WalkOutcome {
        QStringList found;
        int matches = 0;              // wanted files found (the progress range of the merge)
        bool cancelled = false;
        int pathsNotScanned = 0;      // further search paths left at the limit, the first skipped included
        int notUtf8 = 0;
    };

    // The newest status text is shown at most this often while the walk runs.
    static constexpr int StatusIntervalMs = 30;

    explicit ScanJob(QObject* parent = nullptr);
    ~ScanJob() override;

    // Walks `folders` in order: the first unless cancelled, each further one
    // while the found list has room; `listRows` is the editor list's count.
    void startWalk(const QStringList& folders, const MediaKinds& kinds, int listRows);
    // Merges `found` into a list holding `currentRows`.
    void startMerge(const QStringList& found, const QStringList& currentRows, ScanMerge::Mode mode);

    // A new scan: no cancel requested. A cancel asked for after this and
    // before the walk starts stops the walk at its first entry.
    void reset();
    void cancel();
    bool cancelRequested() const;
    bool isRunning() const;
    // Blocks until the worker has ended; its result is dropped (teardown).
    void abandon();

signals:
    // The newest wanted path, "Searching ............. Please Wait", "Scan
    // Canceled", or during a merge the number found so far.
    void statusChanged(const QString& text);
    // A further search path (index 1 and up) is about to be walked.
    void pathStarted(int index, const QString& path);
    void walkFinished(const ScanJob::WalkOutcome& outcome);
    // After every 20 merged entries: the progress bar's step count.
    void mergeStepped(int steps);
    void mergeFinished(const ScanMerge::Result& result);

private:
    struct Shared;
    void post(const QString& text);
    void showStatus();
    void flushStatus();

    std::shared_ptr<Shared> m_shared;
    QFutureWatcher<WalkOutcome>* m_walk = nullptr;
    QFutureWatcher<ScanMerge::Result>* m_merge = nullptr;
};
