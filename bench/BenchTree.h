#pragma once
#include <QByteArray>
#include <QDir>
#include <QString>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>

// Generated folder trees for the walk benchmarks, and the plain readdir walk
// they are measured against.
namespace BenchTree {

// A scratch folder on tmpfs when there is one, so the disk does not count.
inline QString scratchBase()
{
    const QString shm = QStringLiteral("/dev/shm");
    if (QFileInfo(shm).isDir() && QFileInfo(shm).isWritable())
        return shm;
    return QDir::tempPath();
}

inline bool touch(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// `folders` folders of `perFolder` files each, as groups of `perGroup`
// folders under group folders (the group folders hold files too), named
// by `folderName(index)` and `fileName(folder, index)`. Returns the number of
// files made, or -1.
template <typename FolderName, typename FileName>
int makeTree(const QByteArray& root, int files, int perFolder, int perGroup, FolderName folderName,
             FileName fileName)
{
    if (::mkdir(root.constData(), 0755) != 0)
        return -1;
    int made = 0;
    QByteArray group;
    for (int folder = 0; made < files; ++folder) {
        QByteArray path;
        if (folder % perGroup == 0) {
            group = root + '/' + folderName(folder);
            path = group;
        } else {
            path = group + '/' + folderName(folder);
        }
        if (::mkdir(path.constData(), 0755) != 0)
            return -1;
        for (int i = 0; i < perFolder && made < files; ++i, ++made) {
            if (!touch(path + '/' + fileName(folder, i)))
                return -1;
        }
    }
    return made;
}

// The floor: opendir/readdir over the tree, entering folders by d_type.
inline long plainWalk(QByteArray& path)
{
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return 0;
    long entries = 0;
    const qsizetype base = path.size();
    while (const dirent* d = ::readdir(dir)) {
        if (d->d_name[0] == '.' && (d->d_name[1] == 0 || (d->d_name[1] == '.' && d->d_name[2] == 0)))
            continue;
        ++entries;
        if (d->d_type == DT_DIR) {
            path.append('/').append(d->d_name);
            entries += plainWalk(path);
            path.truncate(base);
        }
    }
    ::closedir(dir);
    return entries;
}

// CPU time of the calling thread in milliseconds: the other programs on a
// shared machine do not count.
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline long peakRssKiB()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

inline void removeTree(const QString& root)
{
    QDir(root).removeRecursively();
}

} // namespace BenchTree
