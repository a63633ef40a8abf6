#include "tags/core/AlbumArtTag.h"
#include "tags/core/Id3File.h"
#include "tags/core/Id3Text.h"
#include "tags/core/Id3v2Scan.h"
#include "tags/core/RegularFile.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kPadding = 1024;   // room for later edits by other programs
constexpr qint64 kChunk = 256 * 1024;

// The bytes after the ID3v2 tag are the same in both files.
bool sameAudio(const QString& original, qint64 originalTag, const QString& copy, qint64 copyTag)
{
    QFile a;
    QFile b;
    if (!RegularFile::open(a, original) || !RegularFile::open(b, copy))
        return false;
    if (a.size() - originalTag != b.size() - copyTag || !a.seek(originalTag) || !b.seek(copyTag))
        return false;
    while (!a.atEnd()) {
        const QByteArray x = a.read(kChunk);
        const QByteArray y = b.read(x.size());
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
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

QByteArray syncsafeBytes(quint32 n)
{
    QByteArray b(4, '\0');
    b[0] = char((n >> 21) & 0x7F);
    b[1] = char((n >> 14) & 0x7F);
    b[2] = char((n >> 7) & 0x7F);
    b[3] = char(n & 0x7F);
    return b;
}

QByteArray bigEndianBytes(quint32 n, int width)
{
    QByteArray b(width, '\0');
    for (int i = 0; i < width; ++i)
        b[width - 1 - i] = char((n >> (8 * i)) & 0xFF);
    return b;
}

// The encoding byte and the terminated description of an old picture frame,
// so that the new picture takes the old one's place the way an in-place edit
// would; empty when the old frame cannot be read.
QByteArray oldEncodingAndDescription(int major, const Id3v2Scan::Frame* old)
{
    Id3v2Scan::PictureFields fields;
    if (!old || !old->readable || !Id3v2Scan::pictureFields(major, old->data, &fields) || fields.encoding > 3)
        return {};
    const QByteArrayView description = fields.description;
    const bool wide = fields.encoding == 1 || fields.encoding == 2;
    const bool terminated = wide ? description.size() >= 2 && description.endsWith(QByteArrayView("\0\0", 2))
                                 : description.endsWith('\0');
    if (!terminated)
        return {};
    return char(fields.encoding) + description.toByteArray();
}

// The new picture frame, header included; empty when it does not fit.
QByteArray pictureFrame(int major, const Id3v2Scan::Frame* old, const QByteArray& picture, const QByteArray& mime)
{
    QByteArray kept = oldEncodingAndDescription(major, old);
    if (kept.isEmpty())
        kept = QByteArray(2, '\0');   // ISO-8859-1, no description
    QByteArray content(1, kept[0]);
    content += major == 2 ? QByteArray(mime == "image/png" ? "PNG" : "JPG") : mime + '\0';
    content += '\x03';   // front cover
    content += kept.sliced(1);
    content += picture;
    if (major == 2) {
        if (content.size() > 0xFFFFFF)
            return {};
        return QByteArray("PIC") + bigEndianBytes(quint32(content.size()), 3) + content;
    }
    if (content.size() > 0x0FFFFFFF)
        return {};
    const QByteArray size = major == 4 ? syncsafeBytes(quint32(content.size()))
                                       : bigEndianBytes(quint32(content.size()), 4);
    return QByteArray("APIC") + size + QByteArray(2, '\0') + content;
}

struct Rebuilt {
    QByteArray tag;
    QList<QByteArray> frames;   // every frame of the new tag, as stored
};

// The old tag's frames byte for byte, with the first picture frame replaced
// by the new picture (or the picture added at the end), then padding. An
// extended header, a footer and the tag-wide unsynchronisation of versions
// 2.2 and 2.3 are left out: the frames are stored as they read.
std::optional<Rebuilt> rebuild(const Id3v2Scan& scan, QByteArrayView header, const QByteArray& picture,
                               const QByteArray& mime)
{
    const bool tagged = scan.verdict() == Id3v2Scan::Verdict::Ok;
    const int major = tagged ? scan.majorVersion() : 3;
    const Id3v2Scan::Frame* old = tagged ? scan.find("APIC") : nullptr;
    const QByteArray fresh = pictureFrame(major, old, picture, mime);
    if (fresh.isEmpty())
        return std::nullopt;
    Rebuilt result;
    for (const Id3v2Scan::Frame& frame : scan.frames())
        result.frames << (&frame == old ? fresh : frame.raw);
    if (!old)
        result.frames << fresh;
    QByteArray body;
    for (const QByteArray& frame : std::as_const(result.frames))
        body += frame;
    body += QByteArray(kPadding, '\0');
    if (body.size() > 0x0FFFFFFF)
        return std::nullopt;
    const char revision = tagged ? header[4] : '\0';
    const char flags = tagged && major > 2 ? char(header[5] & 0x20) : '\0';   // experimental stays
    result.tag = QByteArray("ID3") + char(major) + revision + flags + syncsafeBytes(quint32(body.size())) + body;
    return result;
}

// Removes the working copy when the write does not get as far as the rename.
class CopyGuard {
public:
    explicit CopyGuard(QString path) : m_path(std::move(path)) {}
    ~CopyGuard()
    {
        if (!m_path.isEmpty())
            ::unlink(QFile::encodeName(m_path).constData());
    }
    void release() { m_path.clear(); }

private:
    QString m_path;
};

bool writeCopy(QFile& original, qint64 tagBytes, const QByteArray& tag, int fd)
{
    QFile copy;
    if (!copy.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    if (copy.write(tag) != tag.size() || !original.seek(tagBytes))
        return false;
    while (!original.atEnd()) {
        const QByteArray chunk = original.read(kChunk);
        if (chunk.isEmpty() || copy.write(chunk) != chunk.size())
            return false;
    }
    return copy.flush() && ::fsync(copy.handle()) == 0;
}

} // namespace

QString AlbumArtTag::workingCopyPath(const QString& songPath)
{
    const QFileInfo info(songPath);
    const QString suffix = QStringLiteral(".melodeck-art");
    QString name = info.fileName();
    // A file name has at most 255 bytes: a long song name is cut, still one name per song.
    while (!name.isEmpty() && QFile::encodeName(QLatin1Char('.') + name + suffix).size() > 255)
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    return info.absolutePath() + QStringLiteral("/.") + name + suffix;
}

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
    QFile file;
    if (!RegularFile::open(file, path) || file.size() > kMaxPictureBytes)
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
    QFile original;
    if (song.isEmpty() || !RegularFile::open(original, song))
        return WriteError::CannotReadSong;
    const Id3v2Scan before = Id3v2Scan::scan(original);
    if (before.verdict() == Id3v2Scan::Verdict::Malformed)
        return WriteError::CannotReadSong;
    if (before.verdict() == Id3v2Scan::Verdict::Ok && !before.rebuildable())
        return WriteError::UnsupportedTag;
    // A song the user made read-only stays untouched (even for root).
    struct stat st {};
    if (::fstat(original.handle(), &st) != 0 || (st.st_mode & 0222) == 0
        || ::access(QFile::encodeName(song).constData(), W_OK) != 0)
        return WriteError::CannotWrite;
    if (!original.seek(0))
        return WriteError::CannotReadSong;
    const auto rebuilt = rebuild(before, original.peek(10), picture, mime);
    if (!rebuilt)
        return WriteError::CannotWrite;

    // One name per song: a copy that a killed write left behind goes first.
    const QString copyPath = workingCopyPath(song);
    const QByteArray copyName = QFile::encodeName(copyPath);
    if (::unlink(copyName.constData()) != 0 && errno != ENOENT)
        return WriteError::CannotWrite;
    const int fd = ::open(copyName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return WriteError::CannotWrite;
    CopyGuard guard(copyPath);
    if (!writeCopy(original, before.tagBytes(), rebuilt->tag, fd))
        return WriteError::CannotWrite;

    const Id3v2Scan after = Id3v2Scan::scanFile(copyPath);
    QList<QByteArray> frames;
    for (const Id3v2Scan::Frame& frame : after.frames())
        frames << frame.raw;
    if (after.verdict() != Id3v2Scan::Verdict::Ok || frames != rebuilt->frames
        || !sameAudio(song, before.tagBytes(), copyPath, after.tagBytes())
        || Id3File(copyPath).pictureData() != picture)
        return WriteError::CannotWrite;

    // Same owner where we may set it (we may not as an ordinary user: then it is ours anyway).
    if (::chown(copyName.constData(), st.st_uid, st.st_gid) != 0) {
        // Not allowed: the copy keeps our ownership.
    }
    if (::chmod(copyName.constData(), st.st_mode & 07777) != 0)
        return WriteError::CannotWrite;
    if (::rename(copyName.constData(), QFile::encodeName(song).constData()) != 0)
        return WriteError::CannotWrite;
    guard.release();
    syncFile(QFileInfo(song).absolutePath());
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
