/*
 * Filters a row selection down to MP3 and MP2 songs and grades how much of it qualified, finds
 * which player holds one of those songs, and derives folder and save names for the picture
 * dialogs. Memory is one process-wide instance that every caller shares for the whole run.
 */
#include "tags/core/AlbumArtCommands.h"
#include <QFileInfo>

namespace AlbumArtCommands {

bool qualifies(const QString& path)
{
    // Only the last four characters count, upper-cased: "song.mp3" gives ".MP3" and qualifies. A
    // path shorter than four characters is compared whole and fails unless it is ".mp3" or ".mp2"
    // itself.
    const QString extension = path.right(4).toUpper();
    return extension == QLatin1String(".MP3") || extension == QLatin1String(".MP2");
}

Selection select(const QStringList& selectedRows)
{
    Selection result;
    for (const QString& row : selectedRows) {
        if (qualifies(row))
            result.songs << row;
    }
    // With 3 rows of which 2 qualify, the result is Some. An empty selection gives None.
    if (result.songs.isEmpty())
        result.compatibility = Compatibility::None;
    else if (result.songs.size() < selectedRows.size())
        result.compatibility = Compatibility::Some;
    else
        result.compatibility = Compatibility::All;
    return result;
}

Holder playingHolder(const QStringList& songs, const PlayerState& main, const PlayerState& editor)
{
    // Songs are tried in list order, and for each song the main window is checked before the
    // editor. The first song that either player holds decides the result.
    for (const QString& song : songs) {
        if (!main.stopped && !main.song.isEmpty() && song == main.song)
            return Holder::MainWindow;
        if (!editor.stopped && !editor.song.isEmpty() && song == editor.song)
            return Holder::Editor;
    }
    return Holder::Nobody;
}

QString folderOf(const QString& path)
{
    const QFileInfo info(path);
    // A path that does not exist is not a folder, so its parent folder is returned.
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

QString withDefaultExtension(const QString& path)
{
    // "cover" becomes "cover.jpg", while "my.cover" stays as it is because its suffix is "cover".
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".jpg") : path;
}

Memory& memory()
{
    // This is a function-local static, built on the first call and shared by every later call.
    static Memory m;
    return m;
}

} // namespace AlbumArtCommands
