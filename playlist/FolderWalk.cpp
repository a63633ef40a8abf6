/*
 * Collects the audio file paths in a folder tree for a playlist. Each directory is listed once,
 * and every entry is sorted into one bucket per extension. Buckets are emitted in kPatterns order,
 * each sorted by PlaylistSort. Matching subdirectories are recursed into at their place in that
 * order. A set of canonical paths stops a directory reached twice from being walked again, and the
 * options can stop the walk, run a callback per entry and ask about .m4a files.
 */
#include "playlist/FolderWalk.h"
#include "playlist/M4aQuestion.h"
#include "playlist/PlaylistSort.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace {
// The order here is the output order: all .mp3 entries come before all .wma entries, and so on,
// and index 4 must stay .m4a for kM4aPattern.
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
    // A name shorter than four characters cannot carry a four-character extension.
    if (name.size() < 4)
        return -1;
    // The last four characters, dot included, are compared without case, so "Song.MP3" gives 0 and
    // "a.flac" gives -1.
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
    // An empty canonical path means the folder does not exist, so nothing is walked.
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    visited.insert(canonical);

    // One listing serves all five patterns.
    std::array<std::vector<Entry>, kPatterns.size()> byPattern;
    // Hidden and system entries are listed too; names not ending in a pattern are dropped.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        const int p = patternOf(name);
        if (p < 0)
            continue;
        Entry e;
        e.isDir = it.fileInfo().isDir();
        e.path = it.filePath();
        e.name = name;
        e.pattern = p;
        byPattern[p].push_back(std::move(e));
    }

    for (int p = 0; p < int(byPattern.size()); ++p) {
        auto& entries = byPattern[p];
        // Files and directories share a bucket and sort together by name.
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return PlaylistSort::compare(a.name, b.name) < 0; });
        for (Entry& e : entries) {
            // The stop flag is polled before each entry; returning leaves in `out` whatever was
            // gathered so far.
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
                // Without a caller flag a local false is used, so the question's answer then lasts
                // only for this one file; with one, the answer is kept for later .m4a files,
                // recursion included.
                bool& allow = options.allowM4a ? *options.allowM4a : dummy;
                if (options.question)
                    options.question->askFor(e.path, allow);
                // Whether the file is appended depends on the flag after the question had its
                // chance to change it.
                if (!allow)
                    continue;
            }
            out.append(std::move(e.path));
        }
    }
}
