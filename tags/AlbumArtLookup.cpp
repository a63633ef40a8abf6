/*
 * Picks the pictures to show for a song: its embedded picture written to a temporary file, else a
 * known picture file in the song's folder, else the two default bitmaps in the data folder. The
 * object remembers the last song and the large picture it chose, so a repeat lookup for the same
 * song without force only reports that picture and is marked skipped.
 */
#include "tags/AlbumArtLookup.h"
#include "tags/Id3File.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

const QStringList& AlbumArtLookup::folderPictureNames()
{
    static const QStringList names = {
        QStringLiteral("Folder.jpg"), QStringLiteral("Folder.jpeg"), QStringLiteral("Folder.bmp"),
        QStringLiteral("Folder.gif"), QStringLiteral("Folder.png"),  QStringLiteral("Cover.jpg"),
        QStringLiteral("Cover.bmp"),  QStringLiteral("Cover.png"),   QStringLiteral("Cover.gif"),
    };
    return names;
}

QString AlbumArtLookup::defaultDataFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Data");
}

AlbumArtLookup::AlbumArtLookup(const QString& tempPicturePath, const QString& dataFolder)
    : m_tempPicture(tempPicturePath), m_dataFolder(dataFolder)
{
}

QString AlbumArtLookup::defaultSmallPicture() const
{
    return m_dataFolder + QStringLiteral("/Melodeck.bmp");
}

QString AlbumArtLookup::defaultLargePicture() const
{
    return m_dataFolder + QStringLiteral("/MelodeckLarge.bmp");
}

AlbumArtLookup::Result AlbumArtLookup::showDefault()
{
    Result result;
    result.smallPicture = defaultSmallPicture();
    result.largePicture = m_largePicture = defaultLargePicture();
    return result;
}

QString AlbumArtLookup::folderPicture(const QString& folder)
{
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Names are tried in list order, each first exactly and then ignoring case, so a folder with
    // "cover.PNG" and "FOLDER.GIF" yields FOLDER.GIF, since Folder.gif comes before every Cover
    // name.
    for (const QString& name : folderPictureNames()) {
        if (entries.contains(name))
            return QDir(folder).filePath(name);
        for (const QString& entry : entries) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return QDir(folder).filePath(entry);
        }
    }
    return {};
}

bool AlbumArtLookup::writeEmbedded(const QString& song)
{
    // Without a temporary path, embedded pictures are never used.
    if (m_tempPicture.isEmpty())
        return false;
    const QByteArray picture = Id3File(song).pictureData();
    if (picture.isEmpty())
        return false;
    QSaveFile out(m_tempPicture);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(picture);
    return out.commit();
}

AlbumArtLookup::Result AlbumArtLookup::lookup(const QString& song, bool force)
{
    Result result;
    result.song = song;
    // A skipped result carries only the remembered large picture; its small picture stays empty.
    if (!force && song == m_lastSong) {
        result.skipped = true;
        result.largePicture = m_largePicture;
        return result;
    }
    m_lastSong = song;
    // Removing the old temporary picture first keeps the previous song's picture from being taken
    // as this song's when no new one is written.
    if (!m_tempPicture.isEmpty())
        QFile::remove(m_tempPicture);

    if (writeEmbedded(song) && QFileInfo::exists(m_tempPicture)) {
        result.embedded = true;
        result.smallPicture = result.largePicture = m_largePicture = m_tempPicture;
        return result;
    }
    const QString folderPic = folderPicture(QFileInfo(song).absolutePath());
    if (!folderPic.isEmpty()) {
        result.smallPicture = result.largePicture = m_largePicture = folderPic;
        return result;
    }
    result.smallPicture = defaultSmallPicture();
    result.largePicture = m_largePicture = defaultLargePicture();
    return result;
}
