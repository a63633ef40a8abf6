/*
 * Keeps the recent playlist paths newest first and capped at Offered. It also derives, from each
 * path's last segment, the names the recent box shows.
 */
#include "playlist/core/RecentPlaylists.h"

void RecentPlaylists::setPaths(const QStringList& paths)
{
    // Keeps the given order and drops empty paths and anything past the tenth. Repeated paths in
    // the input are not merged here.
    m_paths.clear();
    for (const QString& p : paths)
        if (!p.isEmpty() && m_paths.size() < Offered)
            m_paths << p;
}

void RecentPlaylists::add(const QString& path)
{
    if (path.isEmpty())
        return;
    // Removing every copy before prepending leaves exactly one copy, now at the front.
    m_paths.removeAll(path);
    m_paths.prepend(path);
    while (m_paths.size() > Offered)
        m_paths.removeLast();
}

void RecentPlaylists::remove(const QString& path)
{
    m_paths.removeAll(path);
}

QStringList RecentPlaylists::names(QList<int>* rows) const
{
    QStringList out;
    if (rows)
        rows->clear();
    // An entry with an empty name is skipped, so names and paths can drift apart; rows records the
    // index each kept name came from.
    for (int i = 0; i < m_paths.size() && i < Offered; ++i) {
        const QString name = displayName(m_paths.at(i));
        if (name.isEmpty())
            continue;
        out << name;
        if (rows)
            *rows << i;
    }
    return out;
}

QString RecentPlaylists::fileName(const QString& path)
{
    // Either separator counts. With none, lastIndexOf gives -1 and mid(0) keeps the whole path, so
    // "dir\\sub/a.m3u" gives "a.m3u".
    const qsizetype slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

QString RecentPlaylists::displayName(const QString& path)
{
    const QString name = fileName(path);
    // qMax covers names shorter than four characters: "ab" gives left(0), an empty name, which
    // names() then skips.
    return name.left(qMax<qsizetype>(0, name.size() - 4));
}
