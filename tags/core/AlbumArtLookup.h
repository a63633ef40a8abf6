#pragma once
#include <QString>
#include <QStringList>

// Finds the picture of a song: the picture embedded in its tag (written to
// the temporary picture file), else a picture file in its folder, else the
// data folder's default pictures. Remembers the song looked up last, so that
// selecting it again costs nothing.
class AlbumArtLookup {
public:
    struct Result {
        bool skipped = false;    // same song as last time: nothing changed
        QString song;
        QString smallPicture;    // for the main window's picture control
        QString largePicture;    // for the album cover view
        bool embedded = false;
    };

    // Names in the song's folder, tried in this order.
    static const QStringList& folderPictureNames();
    // The "Data" folder beside the program.
    static QString defaultDataFolder();

    AlbumArtLookup(const QString& tempPicturePath, const QString& dataFolder = defaultDataFolder());

    Result lookup(const QString& song, bool force = false);
    // The list is empty: the default pictures.
    Result showDefault();
    // The next lookup runs even for the same song.
    void forgetLast() { m_lastSong.clear(); }

    const QString& lastSong() const { return m_lastSong; }
    const QString& largePicture() const { return m_largePicture; }
    QString defaultSmallPicture() const;
    QString defaultLargePicture() const;
    const QString& tempPicturePath() const { return m_tempPicture; }

    // The folder picture of a song's folder, by the names above; names
    // match in any letter case, as on the systems the names come from.
    static QString folderPicture(const QString& folder);

private:
    bool writeEmbedded(const QString& song);

    QString m_tempPicture;
    QString m_dataFolder;
    QString m_lastSong;
    QString m_largePicture;
};
