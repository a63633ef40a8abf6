/*
 * Chooses, once per process, a private folder for the temporary album pictures and builds the two
 * picture paths inside it. The folder is a melodeck subfolder of XDG_RUNTIME_DIR when that
 * directory is private, and otherwise a per-user folder in the temp directory. A folder that is
 * not a real directory owned by the user with no group or other permissions is rejected, which
 * yields an empty path. A mutex guards the choice, and removeAll deletes both pictures.
 */
#include "tags/TempPictures.h"
#include <QDir>
#include <QFile>
#include <QMutex>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QMutex g_mutex;
bool g_chosen = false;
QString g_folder;

// A real folder (not a link), ours, closed to everybody else.
bool isPrivateFolder(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // lstat is used instead of stat, so a symbolic link fails the S_ISDIR test. Mode 0755 fails
    // the permission test and 0700 passes.
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

QString makePrivateFolder(const QString& path)
{
    // A folder that already exists is accepted only if it then passes isPrivateFolder. The umask
    // can only narrow mkdir's 0700, never widen it.
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return isPrivateFolder(path) ? path : QString();
}

QString chooseFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime)) {
        const QString folder = makePrivateFolder(runtime + QStringLiteral("/melodeck"));
        if (!folder.isEmpty())
            return folder;
    }
    return makePrivateFolder(QDir::tempPath() + QStringLiteral("/melodeck-") + QString::number(::getuid()));
}

} // namespace

namespace TempPictures {

QString folder()
{
    QMutexLocker lock(&g_mutex);
    if (!g_chosen) {
        g_folder = chooseFolder();
        g_chosen = true;
    }
    // Checked again on every use: the folder may have been removed since.
    if (!g_folder.isEmpty() && !isPrivateFolder(g_folder))
        g_folder = makePrivateFolder(g_folder);
    return g_folder;
}

QString mainPicturePath()
{
    const QString dir = folder();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/MelodeckTmpImage.jpg");
}

QString editorPicturePath()
{
    const QString dir = folder();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/MelodeckTmpImage2.jpg");
}

void removeAll()
{
    for (const QString& path : {mainPicturePath(), editorPicturePath()}) {
        if (!path.isEmpty())
            QFile::remove(path);
    }
}

// Lets the next call to folder() choose the folder again.
void resetForTesting()
{
    QMutexLocker lock(&g_mutex);
    g_chosen = false;
    g_folder.clear();
}

} // namespace TempPictures
