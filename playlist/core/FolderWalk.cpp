#include "playlist/core/FolderWalk.h"
#include "playlist/core/M4aQuestion.h"
#include "playlist/core/PlaylistSort.h"
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <dirent.h>
#include <sys/stat.h>

namespace {
constexpr std::array<QLatin1StringView, 5> kPatterns = {
    QLatin1StringView(".mp3"), QLatin1StringView(".wma"), QLatin1StringView(".wav"),
    QLatin1StringView(".mp2"), QLatin1StringView(".m4a")};
constexpr int kM4aPattern = 4;

struct Entry {
    QString name;
    QString path;
    int pattern = -1;
    bool isDir = false;
};
} // namespace

int FolderWalk::patternOf(QStringView name)
{
    if (name.size() < 4)
        return -1;
    const QStringView ext = name.right(4);
    for (int i = 0; i < int(kPatterns.size()); ++i) {
        if (ext.compare(kPatterns[i], Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringList FolderWalk::walk(const QString& folder, const Options& options)
{
    QStringList out;
    QSet<QString> visited;
    walkInto(folder, options, out, visited);
    return out;
}

void FolderWalk::walkInto(const QString& folder, const Options& options, QStringList& out, QSet<QString>& visited)
{
    // A directory reached twice (a link back up the tree) is walked once.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    visited.insert(canonical);

    // One listing serves all five patterns. It reads the names as bytes, so
    // names that are not valid UTF-8 are seen (and counted) rather than
    // silently missing as they are from Qt's listing.
    std::array<std::vector<Entry>, kPatterns.size()> byPattern;
    const QByteArray native = QFile::encodeName(folder);
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    const QByteArray nativePrefix = native.endsWith('/') ? native : native + '/';
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    while (const dirent* d = ::readdir(dir)) {
        const QByteArrayView bytes(d->d_name);
        if (bytes == "." || bytes == "..")
            continue;
        // The patterns are ASCII: the last four bytes decide.
        const int p = patternOf(QString::fromLatin1(bytes.last(std::min<qsizetype>(4, bytes.size()))));
        if (p < 0)
            continue;
        bool isDir = d->d_type == DT_DIR;
        if (d->d_type == DT_UNKNOWN || d->d_type == DT_LNK) {
            struct stat st {};
            isDir = ::stat((nativePrefix + bytes.toByteArray()).constData(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        QString name = utf8.decode(bytes);
        if (utf8.hasError()) {
            utf8.resetState();
            if (!isDir && options.notUtf8 && (p != kM4aPattern || (options.allowM4a && *options.allowM4a)))
                ++*options.notUtf8;
            continue;
        }
        Entry e;
        e.isDir = isDir;
        e.path = prefix + name;
        e.name = std::move(name);
        e.pattern = p;
        byPattern[p].push_back(std::move(e));
    }
    ::closedir(dir);

    for (int p = 0; p < int(byPattern.size()); ++p) {
        auto& entries = byPattern[p];
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return PlaylistSort::compare(a.name, b.name) < 0; });
        for (Entry& e : entries) {
            if (options.stop && *options.stop)
                return;
            if (options.between)
                options.between();
            if (e.isDir) {
                if (options.recurse)
                    walkInto(e.path, options, out, visited);
                continue;
            }
            if (p == kM4aPattern) {
                bool dummy = false;
                bool& allow = options.allowM4a ? *options.allowM4a : dummy;
                if (options.question)
                    options.question->askFor(e.path, allow);
                if (!allow)
                    continue;
            }
            out.append(std::move(e.path));
        }
    }
}
