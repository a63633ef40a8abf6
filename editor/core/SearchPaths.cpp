/*
 * Pure list arithmetic on the folder paths of the search path list: it puts the default folder
 * first, finds rows by their text in any letter case, tests whether a chosen folder contains or is
 * contained by listed ones, and moves selected rows up or down with wrap-around. Every function
 * works on its own copy or a const reference and returns the result, so the caller applies it. The
 * root (a drive letter with colon and slash, or a leading slash) is split off, so containment
 * compares only the text after it.
 */
#include "editor/core/SearchPaths.h"
#include <algorithm>

namespace SearchPaths {

namespace {
// The length of a path's root: "C:\" on a drive, "/" otherwise.
int rootLength(const QString& path)
{
    // Example: "D:/music" gives 3 and "/home" gives 1; a relative "music" gives 0, so its whole
    // text counts as the tail.
    if (path.size() >= 3 && path.at(0).isLetter() && path.at(1) == QLatin1Char(':')
        && (path.at(2) == QLatin1Char('\\') || path.at(2) == QLatin1Char('/')))
        return 3;
    return path.startsWith(QLatin1Char('/')) ? 1 : 0;
}

bool sameRoot(const QString& a, const QString& b)
{
    const int n = rootLength(a);
    // Roots compare in any letter case, so "c:\" matches "C:\"; two relative paths, both of root
    // length 0, always match.
    return n == rootLength(b) && a.left(n).compare(b.left(n), Qt::CaseInsensitive) == 0;
}
} // namespace

QStringList withDefaultFirst(QStringList paths, const QString& folder, bool replaceMark)
{
    if (folder.isEmpty())
        return paths;
    if (replaceMark) {
        // With the mark, an exact (case-sensitive) equal entry is moved instead of duplicated;
        // with none, the first entry is overwritten, so the length only grows when the list was
        // empty.
        const int at = int(paths.indexOf(folder));
        if (at >= 0)
            paths.move(at, 0);
        else if (!paths.isEmpty())
            paths[0] = folder;
        else
            paths.append(folder);
        return paths;
    }
    // Every exact duplicate goes first, so the folder ends up once, at index 0.
    paths.removeAll(folder);
    paths.prepend(folder);
    return paths;
}

int findIgnoringCase(const QStringList& rows, const QString& text)
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int includingRoot(const QStringList& rows, const QString& chosen)
{
    const QString chosenTail = chosen.mid(rootLength(chosen));
    for (int i = 0; i < rows.size(); ++i) {
        const QString& row = rows.at(i);
        const QString rowTail = row.mid(rootLength(row));
        // Example: row "C:\a", chosen "C:\a\b": same root, tail "a" is found in "a\b", the row
        // differs and is shorter, so its index returns; the tail test is case-sensitive.
        if (sameRoot(row, chosen) && chosenTail.contains(rowTail) && row != chosen && row.size() < chosen.size())
            return i;
    }
    return -1;
}

QList<int> includedRows(const QStringList& rows, const QString& chosen)
{
    QList<int> out;
    // A plain substring test with no root handling: chosen "C:\a" lists both "C:\a\b" and "C:\ab".
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).size() > chosen.size() && rows.at(i).contains(chosen))
            out.append(i);
    return out;
}

Moved moveUp(QStringList rows, QList<int> selected)
{
    const int n = int(rows.size());
    // Ascending order makes each swap see rows already moved, so a selected block climbs one step
    // as a unit.
    std::sort(selected.begin(), selected.end());
    int wrapped = -1;
    QString top;
    for (int s : selected) {
        if (s == 0) {
            wrapped = 0;
            top = rows.first();
        } else {
            rows.swapItemsAt(s - 1, s);
            // Example: [A,B,C,D] with 0 and 1 selected: B rises to row 0, wrapped becomes 1, D
            // fills row 1 and A goes last: [B,D,C,A], rows 0 and 3 selected.
            if (wrapped >= 0 && s == wrapped + 1)
                wrapped = s;
        }
    }
    if (wrapped >= 0) {
        rows[wrapped] = rows.at(n - 1);
        rows[n - 1] = top;
    }
    QList<int> after;
    for (int s : selected)
        after.append(s > 0 ? s - 1 : n - 1);
    return {rows, after};
}

Moved moveDown(QStringList rows, QList<int> selected)
{
    const int n = int(rows.size());
    // Mirror of moveUp: descending order, the bottom row wraps to row 0, and a block ending at the
    // bottom is tracked downward.
    std::sort(selected.begin(), selected.end(), std::greater<int>());
    int wrapped = -1;
    QString bottom;
    for (int s : selected) {
        if (s == n - 1) {
            wrapped = n - 1;
            bottom = rows.last();
        } else {
            rows.swapItemsAt(s, s + 1);
            if (wrapped >= 0 && wrapped == s + 1)
                wrapped = s;
        }
    }
    if (wrapped >= 0) {
        rows[wrapped] = rows.at(0);
        rows[0] = bottom;
    }
    QList<int> after;
    for (int s : selected)
        after.append(s < n - 1 ? s + 1 : 0);
    return {rows, after};
}

} // namespace SearchPaths
