/*
 * Shows the song's title through the host: a cached tag title for the same path, otherwise the
 * file name at once while the tags are requested.
 */
#include "playback/core/SongTitle.h"
#include "playback/core/SongChooserHost.h"
#include <QFileInfo>

void SongTitle::show(const QString& path)
{
    if (path.isEmpty()) {
        m_host.songTitleChanged(QString());
        return;
    }
    if (path == m_path && !m_title.isEmpty()) {
        m_host.songTitleChanged(m_title);
        return;
    }
    m_host.songTitleChanged(QFileInfo(path).completeBaseName());
    m_host.requestSongTags(path);
}

void SongTitle::tagsRead(const QString& path, const QString& title, const QString& currentSong)
{
    m_path = path;
    m_title = title;
    // A late answer for an earlier song is cached but not shown.
    if (path == currentSong && !title.isEmpty())
        m_host.songTitleChanged(title);
}
