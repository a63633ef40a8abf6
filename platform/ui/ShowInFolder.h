#pragma once
#include <QString>
#include <QUrl>
#include <functional>

// "Open Item Folder": shows a file in the desktop's file manager with the
// file selected (freedesktop FileManager1 over D-Bus where a file manager
// offers it), else opens its folder.
class ShowInFolder {
public:
    // Returns false when nothing could be asked (no such folder).
    static bool show(const QString& filePath);

    static QUrl folderUrl(const QString& filePath);
    // Tests replace how a folder is opened; an empty function restores the desktop's.
    static void setFolderOpener(std::function<bool(const QUrl&)> opener);
    static bool openFolder(const QUrl& folder);
};
