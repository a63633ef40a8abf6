#pragma once
#include <QObject>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <memory>

// Writes one picture into many songs on a thread of its own. It sees only
// copies of the paths; what it does reaches the window through queued
// signals. Cancel takes effect before the next file; the file being written
// is finished first.
class AlbumArtWorker : public QObject {
    Q_OBJECT
public:
    explicit AlbumArtWorker(QObject* parent = nullptr);
    ~AlbumArtWorker() override;

    // False while a run is under way.
    bool start(const QStringList& songs, const QString& picturePath);
    void cancel() { m_cancel = true; }
    bool isRunning() const { return m_running; }
    // Waits for the thread to end (tests, and closing during a run).
    void wait();

    // Songs of these types get pictures.
    static bool qualifies(const QString& path);

signals:
    // Before each file: the index of the file about to be written.
    void fileStarted(int index);
    // After each file; written is false when its tag could not be written.
    void fileDone(int index, bool written, int processed);
    // processed counts the files whose tag was written; failed names the others.
    void finished(int processed, const QStringList& failed, bool cancelled);

private:
    void run(const QStringList& songs, const QString& picturePath);

    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_running{false};
};
