/*
 * Runs tag reads and picture lookups on a pool limited to one thread and hands the results back
 * through queued calls on the worker's own thread. Each request kind has a counter: a request
 * takes the next number, and a job whose number is no longer the newest is skipped before it runs
 * and its result is dropped before the signal.
 */
#include "tags/core/TagsWorker.h"
#include "tags/core/PictureFile.h"

TagsWorker::TagsWorker(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<TagInfo>();
    qRegisterMetaType<AlbumArtLookup::Result>();
    // One thread: the picture jobs share one temporary picture file, and a
    // song's tags come back before the picture asked for after them.
    m_pool.setMaxThreadCount(1);
}

TagsWorker::~TagsWorker()
{
    stop();
}

void TagsWorker::stop()
{
    // Bumping both counters makes every queued job return at once and drops any result still
    // waiting in the event loop.
    ++m_tagsRequest;
    ++m_pictureRequest;
    // clear() discards jobs that have not started, and waitForDone() then waits only for the job
    // already running.
    m_pool.clear();
    m_pool.waitForDone();
}

void TagsWorker::requestTags(const QString& path, TagReader::ReadMode mode)
{
    const quint64 request = ++m_tagsRequest;
    m_pool.start([this, request, path, mode] {
        // Checked on the pool thread before the slow read, so a burst of requests reads only the
        // newest song.
        if (request != m_tagsRequest)
            return;
        const TagInfo info = TagReader::read(path, mode);
        QMetaObject::invokeMethod(
            this,
            [this, request, path, info] {
                // Checked again on the owning thread, because a newer request or stop() may have
                // come while the read ran.
                if (request == m_tagsRequest)
                    emit tagsRead(path, info);
            },
            Qt::QueuedConnection);
    });
}

void TagsWorker::requestPicture(const AlbumArtLookup& finder, const QString& song)
{
    const quint64 request = ++m_pictureRequest;
    m_pool.start([this, request, finder, song] {
        if (request != m_pictureRequest)
            return;
        AlbumArtLookup::Result result = finder.find(song);
        // The picture bytes are read here on the pool thread, so the GUI thread gets them ready in
        // the result.
        result.smallImage = PictureFile::read(result.smallPicture);
        QMetaObject::invokeMethod(
            this,
            [this, request, result] {
                if (request == m_pictureRequest)
                    emit pictureFound(result);
            },
            Qt::QueuedConnection);
    });
}

void TagsWorker::waitForIdle()
{
    m_pool.waitForDone();
}
