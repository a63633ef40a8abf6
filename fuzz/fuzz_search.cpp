// The keyword search and the sort order on arbitrary text: the first line is
// the keyword, every further line a path. Checks the matcher against its
// definition on short inputs and the order's symmetry.
#include "playlist/core/PlaylistSort.h"
#include "playlist/core/SearchPattern.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

namespace {
bool reference(QStringView t, QStringView p)
{
    if (p.isEmpty())
        return t.isEmpty();
    if (p.front() == u'*')
        return reference(t, p.mid(1)) || (!t.isEmpty() && reference(t.mid(1), p));
    if (t.isEmpty())
        return false;
    if (p.front() != u'?' && SearchPattern::upper(p.front().unicode()) != SearchPattern::upper(t.front().unicode()))
        return false;
    return reference(t.mid(1), p.mid(1));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QString keyword = lines.value(0);
    const SearchPattern pattern(keyword);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& path = lines.at(i);
        const bool hit = pattern.matches(path);
        const QString transformed = SearchPattern::transform(path);
        if (transformed.size() > path.size())
            std::abort();
        // The exponential definition only on short inputs.
        if (transformed.size() <= 12 && pattern.pattern().size() <= 8
            && hit != reference(transformed, pattern.pattern()))
            std::abort();
        const int ab = PlaylistSort::compare(keyword, path);
        if (ab != -PlaylistSort::compare(path, keyword) || (ab == 0) != (keyword == path))
            std::abort();
    }
    QStringList list = lines;
    const auto r = PlaylistSort::run(PlaylistSort::View::Playlist, list);
    for (qsizetype i = 1; i < r.list.size(); ++i) {
        if (PlaylistSort::compare(r.list.at(i - 1), r.list.at(i)) >= 0)
            std::abort();
    }
    return 0;
}
