/*
 * Writes a JPEG or PNG picture into a song's ID3v2 tag, and reads pictures back or saves bytes to
 * a file. write checks the song with Id3v2Scan, copies it to a hidden temporary file beside it,
 * changes the tag in the copy through id3lib or by rebuilding a version 2.4 tag by hand, checks
 * the copy against the song, then gives it the song's owner and mode, syncs it and renames it over
 * the song.
 */
#include "tags/AlbumArtTag.h"
#include "tags/Id3File.h"
#include "tags/Id3v2Scan.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QtEndian>
#include <cstdio>
#include <fcntl.h>
#include <id3/tag.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bytes after the ID3v2 tag are the same in both files.
bool sameAudio(const QString& original, qint64 originalTag, const QString& copy, qint64 copyTag)
{
    QFile a(original);
    QFile b(copy);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    // The audio lengths must match before any byte is compared: with a 4,000-byte tag in a
    // 5,000,000-byte song, the copy needs 4,996,000 bytes after its own tag.
    if (a.size() - originalTag != b.size() - copyTag || !a.seek(originalTag) || !b.seek(copyTag))
        return false;
    constexpr qint64 kChunk = 256 * 1024;
    while (!a.atEnd()) {
        const QByteArray x = a.read(kChunk);
        const QByteArray y = b.read(x.size());
        // An empty read before the end stops the loop instead of spinning; the final atEnd check
        // refuses a copy with bytes left over.
        if (x.isEmpty() || x != y)
            return false;
    }
    return b.atEnd();
}

bool syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The data reaches the disk before the rename puts the copy in the song's place.
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool copyFile(const QString& from, QFile& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(256 * 1024);
        if (chunk.isEmpty() || to.write(chunk) != chunk.size())
            return false;
    }
    return to.flush();
}

bool writeFrame(const QString& path, const QByteArray& picture, const QByteArray& mime)
{
    try {
        ID3_Tag tag;
        tag.Link(QFile::encodeName(path).constData(), ID3TT_ID3V1 | ID3TT_ID3V2);
        ID3_Frame* frame = tag.Find(ID3FID_PICTURE);
        if (!frame) {
            // The tag takes the frame itself: id3lib's frame copy (AddFrame)
            // frees memory with the wrong size.
            auto fresh = std::make_unique<ID3_Frame>(ID3FID_PICTURE);
            if (tag.AttachFrame(fresh.get()))
                fresh.release();
            frame = tag.Find(ID3FID_PICTURE);
        }
        if (!frame || !frame->GetField(ID3FN_MIMETYPE) || !frame->GetField(ID3FN_PICTURETYPE)
            || !frame->GetField(ID3FN_DATA))
            return false;
        frame->GetField(ID3FN_MIMETYPE)->Set(mime.constData());
        frame->GetField(ID3FN_PICTURETYPE)->Set(uint32(3));   // front cover
        frame->GetField(ID3FN_DATA)->Set(reinterpret_cast<const uchar*>(picture.constData()),
                                          size_t(picture.size()));
        // Only the ID3v2 tag: an ID3v1 tag at the end stays as it was.
        return (tag.Update(ID3TT_ID3V2) & ID3TT_ID3V2) != 0;
    } catch (...) {
        return false;
    }
}

// Packs n into four 7-bit bytes, high part first: 200 becomes 0, 0, 1, 72, as 200 = 128 + 72. Only
// values below 2^28 fit.
QByteArray syncsafeBytes(quint32 n)
{
    QByteArray b(4, '\0');
    b[0] = char((n >> 21) & 0x7F);
    b[1] = char((n >> 14) & 0x7F);
    b[2] = char((n >> 7) & 0x7F);
    b[3] = char(n & 0x7F);
    return b;
}

// id3lib cannot read version 2.4 tags and would replace one with a tag of
// just the picture. A plain 2.4 tag (no unsynchronisation, extended header
// or footer) is rebuilt here: its frames byte for byte, the first picture
// frame replaced by the new one, then the audio as it was.
bool writeV24Frame(const QString& song, qint64 tagBytes, const QString& copyPath, const QByteArray& picture,
                   const QByteArray& mime)
{
    QFile in(song);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray tag = in.read(tagBytes);
    // The whole tag must have been read, be at least a 10-byte header, be version 4, and have none
    // of the four high header flag bits set.
    if (tag.size() != tagBytes || tag.size() < 10 || uchar(tag[3]) != 4 || (uchar(tag[5]) & 0xF0) != 0)
        return false;
    QByteArray frames;
    bool replaced = false;
    const QByteArray newFrame = [&] {
        // Body: text encoding 0, the MIME type and its zero, picture type 3 (front cover), an
        // empty description, then the picture; the header adds the syncsafe body size and two zero
        // flag bytes.
        QByteArray data = QByteArray(1, '\0') + mime + '\0' + '\x03' + '\0' + picture;
        return QByteArray("APIC") + syncsafeBytes(quint32(data.size())) + QByteArray(2, '\0') + data;
    }();
    qsizetype pos = 10;
    // Frames are walked until a zero byte starts the padding or fewer than ten bytes remain for a
    // header.
    while (pos + 10 <= tag.size() && tag[pos] != '\0') {
        const auto* p = reinterpret_cast<const uchar*>(tag.constData() + pos + 4);
        const bool safe = !((p[0] | p[1] | p[2] | p[3]) & 0x80);
        // A size with any high bit set cannot be syncsafe and is read as a plain big-endian number
        // instead.
        const quint32 size = safe ? (quint32(p[0]) << 21 | quint32(p[1]) << 14 | quint32(p[2]) << 7 | p[3])
                                  : qFromBigEndian<quint32>(p);
        // A frame running past the tag's end means the tag does not hold together, and nothing is
        // written.
        if (size > quint64(tag.size() - pos - 10))
            return false;
        const QByteArray whole = tag.mid(pos, 10 + size);
        if (!replaced && whole.startsWith("APIC")) {
            frames += newFrame;
            replaced = true;
        } else {
            frames += whole;
        }
        pos += 10 + size;
    }
    if (!replaced)
        frames += newFrame;
    frames += QByteArray(1024, '\0');   // padding for later edits
    QFile out(copyPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray header = tag.left(6);
    // The flags byte is cleared and the size is recomputed for the rebuilt frames plus padding.
    header[5] = '\0';
    out.write(header + syncsafeBytes(quint32(frames.size())) + frames);
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(256 * 1024);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return false;
    }
    return out.flush();
}

} // namespace

QByteArray AlbumArtTag::mimeTypeOf(const QByteArray& picture)
{
    if (picture.startsWith("\x89PNG\r\n\x1a\n"))
        return "image/png";
    if (picture.startsWith("\xFF\xD8\xFF"))
        return "image/jpeg";
    return {};
}

QByteArray AlbumArtTag::readPictureFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureBytes)
        return {};
    return file.readAll();
}

AlbumArtTag::WriteError AlbumArtTag::write(const QString& songPath, const QByteArray& picture)
{
    const QByteArray mime = mimeTypeOf(picture);
    if (mime.isEmpty() || picture.size() > kMaxPictureBytes)
        return WriteError::NotAPicture;
    // A link is followed: the song it names gets the picture, the link stays.
    const QString song = QFileInfo(songPath).canonicalFilePath();
    if (song.isEmpty())
        return WriteError::CannotReadSong;
    const Id3v2Scan before = Id3v2Scan::scanFile(song);
    if (before.verdict() == Id3v2Scan::Verdict::Malformed)
        return WriteError::CannotReadSong;
    // Tags id3lib cannot parse are accepted only when they are well-formed version 2.4, which
    // writeV24Frame handles; a file with more than one tag is refused either way.
    const bool ownV24 = before.verdict() == Id3v2Scan::Verdict::Ok && before.majorVersion() == 4;
    if ((!before.id3libCanParse() && !ownV24) || before.tagCount() > 1)
        return WriteError::UnsupportedTag;
    QFile original(song);
    if (!original.open(QIODevice::ReadOnly))
        return WriteError::CannotReadSong;
    original.close();
    // A song the user made read-only stays untouched (even for root).
    struct stat songStat {};
    // Both a write bit in the mode and write access for this process are required; a mode with no
    // write bits is refused even where access would allow it.
    if (::stat(QFile::encodeName(song).constData(), &songStat) != 0 || (songStat.st_mode & 0222) == 0
        || ::access(QFile::encodeName(song).constData(), W_OK) != 0)
        return WriteError::CannotWrite;

    const QFileInfo info(song);
    // The copy sits in the song's own folder, hidden by its leading dot, so the final rename stays
    // within that folder.
    QTemporaryFile copy(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!copy.open() || !copyFile(song, copy))
        return WriteError::CannotWrite;
    copy.close();
    const QString copyPath = copy.fileName();

    // For id3lib the copy is edited in place; writeV24Frame truncates it and writes the whole file
    // afresh from the song.
    const bool written = ownV24 ? writeV24Frame(song, before.tagBytes(), copyPath, picture, mime)
                                : writeFrame(copyPath, picture, mime);
    if (!written)
        return WriteError::CannotWrite;
    const Id3v2Scan after = Id3v2Scan::scanFile(copyPath);
    // The copy must scan cleanly, carry the old audio byte for byte after its new tag, and give
    // back exactly this picture.
    if (after.verdict() != Id3v2Scan::Verdict::Ok
        || !sameAudio(song, before.tagBytes(), copyPath, after.tagBytes())
        || Id3File(copyPath).pictureData() != picture)
        return WriteError::CannotWrite;

    struct stat st {};
    if (::stat(QFile::encodeName(song).constData(), &st) != 0)
        return WriteError::CannotWrite;
    const QByteArray copyName = QFile::encodeName(copyPath);
    // Same owner where we may set it (we may not as an ordinary user: then it is ours anyway).
    if (::chown(copyName.constData(), st.st_uid, st.st_gid) != 0) {
        // Not allowed: the copy keeps our ownership.
    }
    if (::chmod(copyName.constData(), st.st_mode & 07777) != 0 || !syncFile(copyPath))
        return WriteError::CannotWrite;
    if (::rename(copyName.constData(), QFile::encodeName(song).constData()) != 0)
        return WriteError::CannotWrite;
    // After the rename the song's name holds the copy, so the temporary must not be removed when
    // copy goes out of scope; every earlier return removes it.
    copy.setAutoRemove(false);
    syncFile(info.absolutePath());
    return WriteError::None;
}

std::optional<QByteArray> AlbumArtTag::extract(const QString& songPath)
{
    QByteArray picture = Id3File(songPath).pictureData();
    if (picture.isEmpty())
        return std::nullopt;
    return picture;
}

bool AlbumArtTag::saveFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
