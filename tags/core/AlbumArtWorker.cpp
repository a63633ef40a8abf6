/*
 * Writes one picture into a list of songs on a fresh QThread for each start, and reports progress
 * through signals. The calling thread and the worker share only the atomic flags m_cancel and
 * m_running.
 */
#include "tags/core/AlbumArtWorker.h"
#include "tags/core/AlbumArtCommands.h"
#include "tags/core/AlbumArtTag.h"

AlbumArtWorker::AlbumArtWorker(QObject* parent)
    : QObject(parent)
{
}

AlbumArtWorker::~AlbumArtWorker()
{
    // Setting cancel first makes the running loop stop before its next file. The wait then keeps
    // the thread from outliving the object it uses.
    m_cancel = true;
    wait();
}

bool AlbumArtWorker::qualifies(const QString& path)
{
    return AlbumArtCommands::qualifies(path);
}

bool AlbumArtWorker::start(const QStringList& songs, const QString& picturePath)
{
    if (m_running || (m_thread && m_thread->isRunning()))
        return false;
    // This joins a finished earlier thread before reset destroys and replaces it.
    wait();
    m_cancel = false;
    m_running = true;
    // The lambda captures its own copies of the list and the path.
    m_thread.reset(QThread::create([this, songs, picturePath] { run(songs, picturePath); }));
    m_thread->start();
    return true;
}

void AlbumArtWorker::wait()
{
    if (m_thread)
        m_thread->wait();
}

void AlbumArtWorker::run(const QStringList& songs, const QString& picturePath)
{
    // The picture is read once. If it cannot be read, every qualifying song is counted as failed.
    const QByteArray picture = AlbumArtTag::readPictureFile(picturePath);
    int processed = 0;
    QStringList failed;
    bool cancelled = false;
    for (int i = 0; i < songs.size(); ++i) {
        if (m_cancel) {
            cancelled = true;
            break;
        }
        emit fileStarted(i);
        const QString& song = songs.at(i);
        // Songs that do not qualify get fileStarted but no fileDone. They are counted neither as
        // processed nor as failed.
        if (!qualifies(song))
            continue;
        const bool written = !picture.isEmpty() && AlbumArtTag::write(song, picture) == AlbumArtTag::WriteError::None;
        if (written)
            ++processed;
        else
            failed << song;
        emit fileDone(i, written, processed);
    }
    m_running = false;
    emit finished(processed, failed, cancelled);
}
