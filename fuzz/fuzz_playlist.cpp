// The playlist reader on arbitrary bytes, for both the player's and the
// editor's options; whatever it takes up must survive a save and a re-read.
#include "playlist/core/PlaylistFile.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool allowM4a = size > 0 && (data[size - 1] & 1);
    const PlaylistFile::Options player = PlaylistFile::Options::forPlayer(allowM4a, false);
    const PlaylistFile::Result r = PlaylistFile::parse(bytes, player);
    if (r.entries.size() > PlaylistFile::EntryLimit)
        std::abort();
    if (!r.ok() && !r.entries.isEmpty())
        std::abort();
    for (const QString& e : r.entries)
        if (!PlaylistFile::isAccepted(e, allowM4a) || e.contains(QLatin1Char('\n')))
            std::abort();
    // A save and re-read gives the same list, except that repeats which were
    // apart in the file only because of a skipped line now sit together.
    QStringList collapsed;
    for (const QString& e : r.entries)
        if (collapsed.isEmpty() || collapsed.last() != e)
            collapsed << e;
    const PlaylistFile::Result again = PlaylistFile::parse(PlaylistFile::serialize(r.entries), player);
    if (!again.ok() || again.entries != collapsed)
        std::abort();
    const PlaylistFile::Result editor = PlaylistFile::parse(bytes, PlaylistFile::Options::forEditor(allowM4a));
    if (editor.entries != r.entries || editor.status != r.status)
        std::abort();
    return 0;
}
