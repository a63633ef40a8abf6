#include "tags/core/AlbumArtLookup.h"
#include "tags/core/Id3File.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cstdio>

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
    m_pictureSong.clear();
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

bool AlbumArtLookup::writeEmbedded(const QString& song) const
{
    if (m_tempPicture.isEmpty())
        return false;
    const QByteArray picture = Id3File(song).pictureData();
    if (picture.isEmpty())
        return false;
    // A display copy in our private folder: no need to wait for the disk.
    // It is written beside the old copy and takes its name when complete,
    // so a control that reads the file meanwhile finds the old picture, no
    // file, or the new one, never half of it. The old copy goes first: a
    // rename over an existing file makes some file systems flush.
    QFile out(m_tempPicture + QStringLiteral(".part"));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = out.write(picture) == picture.size();
    out.close();
    QFile::remove(m_tempPicture);
    if (!written || std::rename(QFile::encodeName(out.fileName()).constData(),
                                QFile::encodeName(m_tempPicture).constData()) != 0) {
        out.remove();
        return false;
    }
    return true;
}

AlbumArtLookup::Result AlbumArtLookup::lookup(const QString& song, bool force)
{
    if (!ask(song, force)) {
        Result result;
        result.song = song;
        result.skipped = true;
        result.largePicture = m_largePicture;
        return result;
    }
    const Result result = find(song);
    accept(result);
    return result;
}

bool AlbumArtLookup::ask(const QString& song, bool force)
{
    if (!force && song == m_lastSong)
        return false;
    m_lastSong = song;
    return true;
}

void AlbumArtLookup::accept(const Result& result)
{
    if (result.skipped)
        return;
    m_pictureSong = result.song;
    m_largePicture = result.largePicture;
}

AlbumArtLookup::Result AlbumArtLookup::find(const QString& song) const
{
    Result result;
    result.song = song;
    if (writeEmbedded(song)) {
        result.embedded = true;
        result.smallPicture = result.largePicture = m_tempPicture;
        return result;
    }
    // No picture in the tag: the copy of another song's must not show.
    if (!m_tempPicture.isEmpty())
        QFile::remove(m_tempPicture);
    const QString folderPic = folderPicture(QFileInfo(song).absolutePath());
    if (!folderPic.isEmpty()) {
        result.smallPicture = result.largePicture = folderPic;
        return result;
    }
    result.smallPicture = defaultSmallPicture();
    result.largePicture = defaultLargePicture();
    return result;
}
