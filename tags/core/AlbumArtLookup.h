#pragma once
#include <QImage>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

// Finds the picture of a song: the picture embedded in its tag (written to
// the temporary picture file), else a picture file in its folder, else the
// data folder's default pictures. Remembers the song looked up last, so that
// selecting it again costs nothing.
//
// The file work (find) touches no remembered state, so a worker may run it
// on a copy while the owner keeps asking and accepting on its own thread.
class AlbumArtLookup {
public:
    struct Result {
        bool skipped = false;    // same song as last time: nothing changed
        QString song;
        QString smallPicture;    // for the main window's picture control
        QString largePicture;    // for the album cover view
        bool embedded = false;
        // The small picture, read and decoded off the GUI thread; left
        // empty by find (the control then reads the file itself).
        std::optional<QImage> smallImage;
    };

    // Names in the song's folder, tried in this order.
    static const QStringList& folderPictureNames();
    // The "Data" folder beside the program.
    static QString defaultDataFolder();

    AlbumArtLookup(const QString& tempPicturePath, const QString& dataFolder = defaultDataFolder());

    // Asks and finds at once: a skipped result when `song` was asked last
    // and `force` is false.
    Result lookup(const QString& song, bool force = false);
    // The list is empty: the default pictures.
    Result showDefault();
    // The next lookup runs even for the same song.
    void forgetLast() { m_lastSong.clear(); }

    // Looking up in two halves: ask (false when the song was asked last and
    // `force` is false: nothing to do), find, then accept what was found.
    bool ask(const QString& song, bool force);
    Result find(const QString& song) const;
    void accept(const Result& result);

    // The song asked last (the key that skips a repeated lookup).
    const QString& lastSong() const { return m_lastSong; }
    // The song whose picture was accepted last, and its large picture.
    const QString& pictureSong() const { return m_pictureSong; }
    const QString& largePicture() const { return m_largePicture; }
    QString defaultSmallPicture() const;
    QString defaultLargePicture() const;
    const QString& tempPicturePath() const { return m_tempPicture; }

    // The folder picture of a song's folder, by the names above; names
    // match in any letter case, as on the systems the names come from.
    static QString folderPicture(const QString& folder);

private:
    bool writeEmbedded(const QString& song) const;

    QString m_tempPicture;
    QString m_dataFolder;
    QString m_lastSong;
    QString m_pictureSong;
    QString m_largePicture;
};

Q_DECLARE_METATYPE(AlbumArtLookup::Result)
