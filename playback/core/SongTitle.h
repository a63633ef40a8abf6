#pragma once
#include <QString>

class SongChooserHost;

// The title shown for the song: the title read from its tags when known,
// its file name until they are read (the host asks for them and the answer
// comes back through tagsRead).
class SongTitle {
public:
    explicit SongTitle(SongChooserHost& host) : m_host(host) {}

    // Shows the title of `path` (nothing for an empty path).
    void show(const QString& path);
    // The tags of `path` were read; shown at once when it is `currentSong`.
    void tagsRead(const QString& path, const QString& title, const QString& currentSong);

private:
    SongChooserHost& m_host;
    QString m_path;    // the song whose title was read last
    QString m_title;
};
