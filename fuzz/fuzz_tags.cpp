// Feeds arbitrary bytes to the tag reader as a song file: damaged, truncated
// and oversized tags must read as a title from the file name (or a tag
// title), never a crash, a hang or an unbounded allocation.
#include "tags/core/AlbumArtTag.h"
#include "tags/core/Id3v2Scan.h"
#include "tags/core/TagReader.h"
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A folder of our own for the song, removed when the program ends.
    struct Folder {
        QString path = QDir::tempPath() + QStringLiteral("/melodeck-fuzz-%1").arg(::getpid());
        Folder() { QDir().mkpath(path); }
        ~Folder() { QDir(path).removeRecursively(); }
    };
    static const Folder folder;
    static const QString path = folder.path + QStringLiteral("/07 Fuzzed Song.mp3");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const TagInfo full = TagReader::read(path, TagReader::ReadMode::Full);
    const TagInfo quick = TagReader::read(path, TagReader::ReadMode::TitleOnly);
    if (full.displayTitle.isEmpty() || full.displayTitle != quick.displayTitle)
        std::abort();
    (void)AlbumArtTag::extract(path);

    // Adding a picture either refuses or gives a file whose audio (what
    // follows the tag) is unchanged and whose picture reads back.
    static const QByteArray png = QByteArray::fromHex(
        "89504e470d0a1a0a0000000d4948445200000001000000010802000000907753de0000000c4944415408d763f8cfc0"
        "000003010100c9fe92ef0000000049454e44ae426082");
    const qint64 before = Id3v2Scan::scanFile(path).tagBytes();
    const QByteArray original(reinterpret_cast<const char*>(data), qsizetype(size));
    if (AlbumArtTag::write(path, png) == AlbumArtTag::WriteError::None) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        const QByteArray after = file.readAll();
        if (after.mid(Id3v2Scan::scanFile(path).tagBytes()) != original.mid(before))
            std::abort();
        if (AlbumArtTag::extract(path).value_or(QByteArray()) != png)
            std::abort();
    }
    return 0;
}
