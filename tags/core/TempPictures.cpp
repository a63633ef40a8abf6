/*
 * Chooses, once per run and under a mutex, the private folder for the temporary picture files. It
 * prefers a "melodeck" folder under the runtime folder and falls back to the temporary folder.
 * Both picture paths are empty when neither can be made private.
 */
#include "tags/core/TempPictures.h"
#include "platform/core/PrivateFolder.h"
#include <QFile>
#include <QMutex>

namespace {

QMutex g_mutex;
bool g_chosen = false;
QString g_folder;

QString makePrivateFolder(const QString& path)
{
    // Any status other than Private yields an empty string, which callers treat as "no folder".
    return PrivateFolder::make(path) == PrivateFolder::Status::Private ? path : QString();
}

QString chooseFolder()
{
    const QString runtime = PrivateFolder::runtimeFolder();
    if (!runtime.isEmpty()) {
        const QString folder = makePrivateFolder(runtime + QStringLiteral("/melodeck"));
        if (!folder.isEmpty())
            return folder;
    }
    // Reached when there is no runtime folder or its "melodeck" folder could not be made private.
    return makePrivateFolder(PrivateFolder::temporaryFolder());
}

} // namespace

namespace TempPictures {

QString folder()
{
    QMutexLocker lock(&g_mutex);
    if (!g_chosen) {
        g_folder = chooseFolder();
        // Set even when the choice failed, so an empty result is not retried until
        // resetForTesting().
        g_chosen = true;
    }
    // Checked again on every use: the folder may have been removed since.
    if (!g_folder.isEmpty() && !PrivateFolder::isPrivate(g_folder))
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
    // Calling the path functions here goes through folder(), which may recreate the folder before
    // the files are removed.
    for (const QString& path : {mainPicturePath(), editorPicturePath()}) {
        if (!path.isEmpty()) {
            QFile::remove(path);
            QFile::remove(path + QStringLiteral(".part"));   // left by a write that was cut short
        }
    }
}

void resetForTesting()
{
    QMutexLocker lock(&g_mutex);
    g_chosen = false;
    g_folder.clear();
}

} // namespace TempPictures
