#include "platform/core/PrivateFolder.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFolder {

Status check(const QString& path)
{
    if (path.isEmpty())
        return Status::Missing;
    struct stat st {};
    // lstat: a link is refused as it is, not judged by what it points to.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return Status::Missing;   // absent, or out of our reach
    if (S_ISLNK(st.st_mode))
        return Status::Link;
    if (!S_ISDIR(st.st_mode))
        return Status::NotAFolder;
    if (st.st_uid != ::geteuid())
        return Status::NotOurs;
    if ((st.st_mode & 077) != 0)
        return Status::OpenToOthers;
    return Status::Private;
}

Status make(const QString& path)
{
    const Status before = check(path);
    if (before != Status::Missing)
        return before;
    // 0700 from the start: there is no moment in which others could enter.
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return Status::Missing;
    return check(path);
}

QString reasonText(Status status)
{
    switch (status) {
    case Status::Private: return QString();
    case Status::Missing: return QStringLiteral("it cannot be created");
    case Status::NotAFolder: return QStringLiteral("it is not a folder");
    case Status::Link: return QStringLiteral("it is a link");
    case Status::NotOurs: return QStringLiteral("it belongs to another user");
    case Status::OpenToOthers: return QStringLiteral("other users can open it");
    }
    return QString();
}

QString temporaryFolder()
{
    return QDir::tempPath() + QStringLiteral("/melodeck-") + QString::number(::geteuid());
}

QString runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return isPrivate(runtime) ? runtime : QString();
}

} // namespace PrivateFolder
