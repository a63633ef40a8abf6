#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <atomic>
#include <functional>

// A depth-first walk of a folder tree at the speed the file system lists it:
// entry types come from the listing (a stat only when the type is unknown or
// a link), loops are caught by device and inode, and no path is turned into
// a QString unless the caller asks for it.
class TreeWalk {
public:
    enum class Kind { File, Directory, Other };   // Other: a FIFO, socket, device or dangling link

    struct Entry {
        QByteArrayView nativePath;   // the full path in the file system's bytes; valid during the call
        qsizetype nameOffset = 0;    // where the entry's own name starts in nativePath
        Kind kind = Kind::Other;
        int depth = 0;               // 0 for the root
        bool unreadable = false;     // a folder that could not be opened to list it (not entered)

        QByteArrayView name() const { return nativePath.sliced(nameOffset); }
        // True when the path's last four bytes are `ext` (ASCII, e.g. ".mp3") in any letter case.
        bool endsWithExtension(QLatin1StringView ext) const;
        // The path as text; false (and `out` untouched) when the bytes are not valid UTF-8.
        bool decodePath(QString& out) const;
    };

    // Return false to end the walk.
    using Visitor = std::function<bool(const Entry&)>;

    // Walks `root` in the order the file system lists each folder. Every
    // entry's contents are visited before the entry itself, and the root
    // comes last. Links are followed; a folder reached a second time (the
    // same device and inode) is not entered again; a folder that cannot be
    // read is visited (marked unreadable) but not entered. `cancel` is
    // read before every entry. Returns false when the walk was ended early (visitor or cancel).
    static bool walk(const QString& root, const Visitor& visit, const std::atomic_bool* cancel = nullptr);
};
