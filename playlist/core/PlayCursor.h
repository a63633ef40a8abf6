#pragma once
#include <QObject>
#include <QString>

// Where playback stands in the lists: the song chosen to play or playing,
// the playlist row playback left off at, and whether the last song started
// came from the active queue. Playback moves it; the list commands that
// choose a song (loading a playlist, showing the queue) set the current song.
class PlayCursor : public QObject {
    Q_OBJECT
public:
    explicit PlayCursor(QObject* parent = nullptr) : QObject(parent) {}

    const QString& currentSong() const { return m_currentSong; }
    void setCurrentSong(const QString& path)
    {
        if (path == m_currentSong)
            return;
        m_currentSong = path;
        emit currentSongChanged(path);
    }
    // The playlist row of the last song started from the list, or -1.
    int lastPlaylistRow() const { return m_lastPlaylistRow; }
    void setLastPlaylistRow(int row) { m_lastPlaylistRow = row; }
    bool lastSongFromQueue() const { return m_lastSongFromQueue; }
    void setLastSongFromQueue(bool fromQueue) { m_lastSongFromQueue = fromQueue; }

signals:
    void currentSongChanged(const QString& path);

private:
    QString m_currentSong;
    int m_lastPlaylistRow = -1;
    bool m_lastSongFromQueue = false;
};
