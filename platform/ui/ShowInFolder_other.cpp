/*
 * Opens the folder derived for a file, returning false when that folder is no directory.
 */
#include "platform/ui/ShowInFolder.h"
#include <QFileInfo>

bool ShowInFolder::show(const QString& filePath)
{
    const QUrl folder = folderUrl(filePath);
    if (!QFileInfo(folder.toLocalFile()).isDir())
        return false;
    return openFolder(folder);
}
