/*
 * Lists a folder once as raw bytes, keeps entries whose last four bytes match one of the five
 * patterns, decodes each to a full path and groups it by pattern. The groups are sorted by
 * PlaylistSort and emitted in pattern order, so every .mp3 comes before every .wma. Matching
 * directories are walked at their sorted place, with one entered-folder set shared by the whole
 * walk.
 */
#include "playlist/core/FolderWalk.h"
#include "playlist/core/M4aQuestion.h"
#include "playlist/core/PlaylistSort.h"
#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace {
constexpr std::array<QLatin1StringView, 5> kPatterns = {
    QLatin1StringView(".mp3"), QLatin1StringView(".wma"), QLatin1StringView(".wav"),
    QLatin1StringView(".mp2"), QLatin1StringView(".m4a")};
// Index of ".m4a" in kPatterns, the one pattern whose files pass through the M4A question.
constexpr int kM4aPattern = 4;

struct Entry {
    QString path;
    qsizetype nameStart = 0;
    QByteArray native;   // folders only: where to list them
    bool isDir = false;

    QStringView name() const { return QStringView(path).sliced(nameStart); }
};

// The pattern of a name's last four bytes (the patterns are ASCII).
int patternOfNative(QByteArrayView name)
{
    if (name.size() < 4)
        return -1;
    // The bytes are read as Latin-1, so a non-ASCII byte never matches an ASCII pattern;
    // "Song.MP3" gives 0.
    const QLatin1StringView ext(name.last(4).data(), 4);
    for (int i = 0; i < int(kPatterns.size()); ++i) {
        if (ext.compare(kPatterns[i], Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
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
    TreeWalk::EnteredFolders entered;
    walkInto(folder, QFile::encodeName(folder), options, out, entered);
    return out;
}

void FolderWalk::walkInto(const QString& folder, QByteArrayView native, const Options& options, QStringList& out,
                          TreeWalk::EnteredFolders& entered)
{
    // One listing serves all five patterns. It reads the names as bytes, so
    // names that are not valid UTF-8 are seen (and counted) rather than
    // silently missing as they are from Qt's listing.
    std::array<std::vector<Entry>, kPatterns.size()> byPattern;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const bool listed = TreeWalk::listFolder(native, entered, [&](const TreeWalk::Entry& e) {
        const QByteArrayView bytes = e.name();
        const int p = patternOfNative(bytes);
        if (p < 0)
            return true;
        const bool isDir = e.kind == TreeWalk::Kind::Directory;
        // The name is decoded straight behind the folder's path: one string per entry.
        Entry entry;
        // A UTF-8 name of n bytes decodes to at most n UTF-16 units, so this size always fits:
        // prefix "/m/" plus "é.mp3" (6 bytes) sizes the string to 9, and the truncate below trims
        // it to 8.
        entry.path.resize(prefix.size() + bytes.size());
        QChar* start = entry.path.data();
        std::copy(prefix.cbegin(), prefix.cend(), start);
        QChar* end = utf8.appendToBuffer(start + prefix.size(), bytes);
        if (utf8.hasError()) {
            // Clears the error before the next entry. The name is dropped and counted only for
            // files that would otherwise be kept, so an .m4a counts only while M4A is allowed.
            utf8.resetState();
            if (!isDir && options.notUtf8 && (p != kM4aPattern || (options.allowM4a && *options.allowM4a)))
                ++*options.notUtf8;
            return true;
        }
        entry.path.truncate(end - start);
        entry.nameStart = prefix.size();
        entry.isDir = isDir;
        if (isDir)
            entry.native = e.nativePath.toByteArray();
        byPattern[p].push_back(std::move(entry));
        return true;
    });
    if (!listed)
        return;

    for (int p = 0; p < int(byPattern.size()); ++p) {
        auto& entries = byPattern[p];
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return PlaylistSort::compare(a.name(), b.name()) < 0; });
        for (Entry& e : entries) {
            // Checked before each entry, so stopping keeps the paths appended so far.
            if (options.stop && *options.stop)
                return;
            if (options.between)
                options.between();
            if (e.isDir) {
                // The subfolder's paths land here, between this group's earlier and later entries.
                if (options.recurse)
                    walkInto(e.path, e.native, options, out, entered);
                continue;
            }
            if (p == kM4aPattern) {
                bool dummy = false;
                // A Yes from the question sets the caller's flag, which admits this and every
                // later .m4a; with no flag a local false is used.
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
