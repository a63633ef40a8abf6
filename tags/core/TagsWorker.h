#pragma once
#include "tags/core/AlbumArtLookup.h"
#include "tags/core/TagReader.h"
#include <QObject>
#include <QThreadPool>
#include <atomic>

// Reads songs' tags and looks their pictures up on a thread of its own, so
// the GUI thread never waits on a song file. Jobs run one at a time in the
// order asked; of each kind only the newest request counts: a job overtaken
// before it starts is skipped, and the result of one overtaken while it ran
// is dropped. Results arrive as signals on the thread that owns the worker.
class TagsWorker : public QObject {
    Q_OBJECT
public:
    explicit TagsWorker(QObject* parent = nullptr);
    // Drops what was asked and waits for the job under way.
    ~TagsWorker() override;

    void requestTags(const QString& path, TagReader::ReadMode mode = TagReader::ReadMode::TitleOnly);
    // `finder` is copied: the job uses its temporary picture and data folder.
    void requestPicture(const AlbumArtLookup& finder, const QString& song);
    // A picture asked for earlier no longer matters (the list went empty).
    void dropPicture() { ++m_pictureRequest; }
    // Closing: nothing asked for so far matters; waits for the job under way.
    void stop();

    // Waits until the jobs asked for so far have run (tests, benchmarks);
    // their results still arrive through the event loop.
    void waitForIdle();

signals:
    void tagsRead(const QString& path, const TagInfo& info);
    void pictureFound(const AlbumArtLookup::Result& result);

private:
    std::atomic<quint64> m_tagsRequest{0};
    std::atomic<quint64> m_pictureRequest{0};
    QThreadPool m_pool;   // last: destroyed (and waited for) first
};
