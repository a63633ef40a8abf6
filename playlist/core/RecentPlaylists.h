#pragma once
#include <QStringList>

// The recent playlists offered by the recent box: most recent first, one copy
// of each path, at most ten offered.
class RecentPlaylists {
public:
    static constexpr int Offered = 10;

    const QStringList& paths() const { return m_paths; }
    void setPaths(const QStringList& paths);
    // Puts the path at the front and drops every other copy of it.
    void add(const QString& path);
    // Drops every copy of the path (a playlist that no longer exists).
    void remove(const QString& path);
    // The names shown when the box drops down: the file name without its
    // last four characters, for the first ten entries; empty names skipped.
    // `rows` receives the index in paths() of each name.
    QStringList names(QList<int>* rows = nullptr) const;

    // The file name part of a playlist path, and the same without its
    // extension (its last four characters), as the name label shows it.
    static QString fileName(const QString& path);
    static QString displayName(const QString& path);

private:
    QStringList m_paths;
};
