/*
 * Walks a folder tree depth-first through open folder descriptors, building each native path in
 * one shared buffer that is cut back as the walk returns. An entry is visited after its folder's
 * contents, and the root last. Folders are keyed by device and inode, so one reached twice,
 * through a link or a loop, is entered once. A false visitor answer or the cancel flag stops the
 * walk and makes walk return false.
 */
#include "platform/core/TreeWalk.h"
#include <QFile>
#include <QStringDecoder>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
using FolderId = std::pair<dev_t, ino_t>;

struct WalkState {
    const TreeWalk::Visitor& visit;
    const std::atomic_bool* cancel;
    std::set<FolderId> entered;
    QByteArray path;   // grows and shrinks as the walk goes down and up
};

bool cancelled(const WalkState& s)
{
    return s.cancel && s.cancel->load(std::memory_order_relaxed);
}

TreeWalk::Kind kindOf(int type)
{
    switch (type) {
    case DT_REG: return TreeWalk::Kind::File;
    case DT_DIR: return TreeWalk::Kind::Directory;
    default: return TreeWalk::Kind::Other;
    }
}

TreeWalk::Kind kindOfStat(const struct stat& st)
{
    if (S_ISREG(st.st_mode))
        return TreeWalk::Kind::File;
    if (S_ISDIR(st.st_mode))
        return TreeWalk::Kind::Directory;
    return TreeWalk::Kind::Other;
}

// Lists the folder open at `fd` (which this call owns) and walks each entry.
bool walkFolder(WalkState& s, int fd, int depth)
{
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        // A folder that cannot be listed is skipped, not a reason to stop; fdopendir failed, so
        // the descriptor is still ours to close.
        return true;
    }
    // base restores the caller's path on return; nameOffset is where each child's name starts,
    // just after the slash.
    const qsizetype base = s.path.size();
    if (!s.path.endsWith('/'))
        s.path.append('/');
    const qsizetype nameOffset = s.path.size();
    bool goOn = true;
    while (const dirent* d = ::readdir(dir)) {
        const char* name = d->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        if (cancelled(s)) {
            goOn = false;
            break;
        }
        s.path.truncate(nameOffset);
        s.path.append(name);
        TreeWalk::Kind kind = kindOf(d->d_type);
        int childFd = -1;
        // Links and unknown types are tried too, since readdir does not say whether they lead to a
        // folder.
        if (d->d_type == DT_DIR || d->d_type == DT_LNK || d->d_type == DT_UNKNOWN) {
            // Open first, then ask the open folder who it is: one call tells
            // a folder from a link to one and gives the loop key.
            childFd = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
            if (childFd >= 0) {
                kind = TreeWalk::Kind::Directory;
            } else if (d->d_type != DT_DIR) {
                struct stat st {};
                kind = ::fstatat(::dirfd(dir), name, &st, 0) == 0 ? kindOfStat(st) : TreeWalk::Kind::Other;
            }
        }
        if (childFd >= 0) {
            struct stat st {};
            // A folder already entered is not walked again, yet it is still visited as a readable
            // directory.
            if (::fstat(childFd, &st) == 0 && s.entered.insert({st.st_dev, st.st_ino}).second) {
                if (!walkFolder(s, childFd, depth + 1)) {
                    goOn = false;
                    break;
                }
                s.path.truncate(nameOffset);
                s.path.append(name);
            } else {
                ::close(childFd);
            }
        }
        const bool unreadable = kind == TreeWalk::Kind::Directory && childFd < 0;
        // The entry views the shared buffer, so its path holds only during this visit call.
        const TreeWalk::Entry entry{QByteArrayView(s.path), nameOffset, kind, depth + 1, unreadable};
        if (!s.visit(entry)) {
            goOn = false;
            break;
        }
    }
    ::closedir(dir);
    s.path.truncate(base);
    return goOn;
}
} // namespace

bool TreeWalk::Entry::endsWithExtension(QLatin1StringView ext) const
{
    if (nativePath.size() < ext.size())
        return false;
    const QByteArrayView tail = nativePath.last(ext.size());
    // The tail bytes are compared as Latin-1 ignoring case, so "Song.MP3" matches ".mp3".
    return QLatin1StringView(tail.data(), tail.size()).compare(ext, Qt::CaseInsensitive) == 0;
}

bool TreeWalk::Entry::decodePath(QString& out) const
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(nativePath);
    if (utf8.hasError())
        return false;
    out = std::move(text);
    return true;
}

bool TreeWalk::walk(const QString& root, const Visitor& visit, const std::atomic_bool* cancel)
{
    WalkState s{visit, cancel, {}, QFile::encodeName(root)};
    // For "/music/" the trailing slash is skipped and the slash at 0 found, so the root's name
    // starts at 1.
    const qsizetype slash = s.path.lastIndexOf('/', s.path.size() > 1 && s.path.endsWith('/') ? -2 : -1);
    const qsizetype rootName = slash < 0 ? 0 : slash + 1;

    Kind kind = Kind::Other;
    bool unreadable = false;
    const int fd = ::open(s.path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        kind = Kind::Directory;
        struct stat st {};
        // Marking the root keeps a link back to it inside the tree from walking it again.
        if (::fstat(fd, &st) == 0)
            s.entered.insert({st.st_dev, st.st_ino});
        if (!walkFolder(s, fd, 0))
            return false;
    } else {
        struct stat st {};
        if (::stat(s.path.constData(), &st) == 0)
            kind = kindOfStat(st);
        // A root that is a folder but cannot be opened is reported unreadable; one that cannot be
        // examined stays Other.
        unreadable = kind == Kind::Directory;
    }
    if (cancelled(s))
        return false;
    return visit(Entry{QByteArrayView(s.path), rootName, kind, 0, unreadable});
}
