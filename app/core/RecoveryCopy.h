#pragma once
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <functional>

class PlaylistModel;

// A copy of the master playlist kept on disk while it has unsaved changes,
// so a crash or a kill loses no list. Written in the playlist file format,
// atomically, on a worker thread of its own, within two seconds of the last
// change; removed again once the list is saved (or no longer unsaved) and at
// a normal end. A copy found at start means the last run did not end normally.
class RecoveryCopy : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 1000;   // changes are gathered this long, then written

    // `unsaved` says whether the master playlist has changes no playlist file holds.
    RecoveryCopy(PlaylistModel& model, std::function<bool()> unsaved, const QString& path = defaultPath(),
                 QObject* parent = nullptr);
    ~RecoveryCopy() override;

    // The program's data folder + "Recovered Playlist.txt".
    static QString defaultPath();
    QString path() const { return m_path; }
    // A copy was there before this run wrote one.
    bool foundAtStart() const { return m_foundAtStart; }

    // Something about the list changed: look again within kDelayMs.
    void listChanged();
    // The list is written to a playlist file, or the program ends normally:
    // the copy goes. Nothing is written after `finish`.
    void discard();
    // A normal end: the copy goes and the writer is done before this returns.
    void finish();

    // Reads a copy on a worker thread; `done` gets its entries on this object's thread.
    void readCopy(std::function<void(bool ok, const QStringList& entries)> done);

signals:
    // The writer finished one step (a copy written or removed); for tests.
    void settled();

private:
    void check();
    void post(std::function<void()> work);

    PlaylistModel& m_model;
    std::function<bool()> m_unsaved;
    QString m_path;
    QTimer m_delay;
    QThreadPool m_writer;         // one thread: the steps stay in order
    QStringList m_written;        // the list of the copy on disk
    bool m_copyOnDisk = false;
    bool m_foundAtStart = false;
    bool m_finished = false;
};
