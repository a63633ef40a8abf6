#include "tags/core/AlbumArtLookup.h"
#include "tags/core/Id3File.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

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
    while (m_dataFolder.endsWith(QLatin1Char('/')) && m_dataFolder.size() > 1)
        m_dataFolder.chop(1);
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
    const QDir dir(folder);
    for (const QString& name : folderPictureNames()) {
        if (QFileInfo(dir.filePath(name)).isFile())
            return dir.filePath(name);
    }
    // The same names in another letter case ("cover.jpg"); only the few
    // entries that could match are looked at, however big the folder.
    QStringList candidates;
    QDirIterator it(folder, {QStringLiteral("folder.*"), QStringLiteral("cover.*")},
                    QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        // Regular files only (links followed): the picture control would
        // wait for ever on a FIFO.
        if (it.fileInfo().isFile())
            candidates << it.fileName();
    }
    candidates.sort();
    for (const QString& name : folderPictureNames()) {
        for (const QString& entry : std::as_const(candidates)) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
        }
    }
    return {};
}

bool AlbumArtLookup::writeEmbedded(const QString& song)
{
    if (m_tempPicture.isEmpty())
        return false;
    const QByteArray picture = Id3File(song).pictureData();
    if (picture.isEmpty())
        return false;
    // A display copy in our private folder: no need to wait for the disk.
    QFile out(m_tempPicture);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (out.write(picture) != picture.size()) {
        out.close();
        out.remove();
        return false;
    }
    return true;
}

AlbumArtLookup::Result AlbumArtLookup::lookup(const QString& song, bool force)
{
    Result result;
    result.song = song;
    if (!force && song == m_lastSong) {
        result.skipped = true;
        result.largePicture = m_largePicture;
        return result;
    }
    m_lastSong = song;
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
