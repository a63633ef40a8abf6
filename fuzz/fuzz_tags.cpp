// Feeds arbitrary bytes to the tag reader as a song file: damaged, truncated
// and oversized tags must read as a title from the file name (or a tag
// title), never a crash, a hang or an unbounded allocation.
#include "tags/AlbumArtTag.h"
#include "tags/TagReader.h"
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path = QDir::tempPath() + QStringLiteral("/melodeck-fuzz-%1/07 Fuzzed Song.mp3").arg(::getpid());
    static const bool ready = QDir().mkpath(QFileInfo(path).absolutePath());
    if (!ready)
        std::abort();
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
    return 0;
}
