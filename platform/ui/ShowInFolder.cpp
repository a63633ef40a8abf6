/*
 * Builds a file's folder URL and opens it through a replaceable opener that tests can set; when
 * none is set, the desktop services open the URL.
 */
#include "platform/ui/ShowInFolder.h"
#include <QDesktopServices>
#include <QFileInfo>

namespace {
std::function<bool(const QUrl&)>& opener()
{
    static std::function<bool(const QUrl&)> f;
    return f;
}
} // namespace

QUrl ShowInFolder::folderUrl(const QString& filePath)
{
    return QUrl::fromLocalFile(QFileInfo(filePath).absolutePath());
}

void ShowInFolder::setFolderOpener(std::function<bool(const QUrl&)> f)
{
    opener() = std::move(f);
}

bool ShowInFolder::openFolder(const QUrl& folder)
{
    if (opener())
        return opener()(folder);
    return QDesktopServices::openUrl(folder);
}
