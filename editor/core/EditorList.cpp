/*
 * Holds the editor's paths, capped at Limit rows, and reports each change as a before/after signal
 * pair followed by countChanged. That is the order an item model needs to update its view in step.
 * Swaps and moves emit only rowMoved, since the count does not change.
 */
#include "editor/core/EditorList.h"
#include <algorithm>
#include <vector>

EditorList::EditorList(QObject* parent) : QObject(parent) {}

QString EditorList::countText(int rows)
{
    return QString::number(rows) + (rows == 1 ? QStringLiteral(" File in list") : QStringLiteral(" Files in list"));
}

int EditorList::findRowIgnoringCase(const QString& text) const
{
    for (int i = 0; i < rowCount(); ++i) {
        if (m_paths.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int EditorList::append(const QStringList& paths)
{
    const int room = Limit - rowCount();
    // With 32760 rows and 10 paths given, room is 7, so 7 paths are taken. A full list or an empty
    // input takes 0 and emits nothing.
    const int take = std::min<int>(room, int(paths.size()));
    if (take <= 0)
        return 0;
    const int first = rowCount();
    emit rowsAboutToBeInserted(first, first + take - 1);
    m_paths.append(paths.mid(0, take));
    emit rowsInserted();
    emit countChanged(rowCount());
    return take;
}

bool EditorList::append(const QString& path)
{
    return append(QStringList{path}) == 1;
}

void EditorList::replaceAll(const QStringList& paths)
{
    emit aboutToReset();
    m_paths = paths.mid(0, Limit);
    emit reset();
    emit countChanged(rowCount());
}

void EditorList::clear()
{
    if (m_paths.isEmpty())
        return;
    replaceAll({});
}

void EditorList::removeRows(QList<int> rows)
{
    // Sorting and dropping duplicates lets the loop below group neighbouring indices into runs.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    bool changed = false;
    // From the bottom up, in runs, so the view sees few large removals.
    for (int i = int(rows.size()) - 1; i >= 0;) {
        // Rows {2,3,4,7} remove row 7 first, then rows 2 to 4 as one run. Removing the bottom run
        // first keeps the indices of the runs above still valid.
        const int last = rows.at(i);
        int first = last;
        while (i > 0 && rows.at(i - 1) == first - 1)
            first = rows.at(--i);
        --i;
        // A run that starts below 0 or ends past the last row is skipped as a whole.
        if (first < 0 || last >= rowCount())
            continue;
        emit rowsAboutToBeRemoved(first, last);
        m_paths.remove(first, last - first + 1);
        emit rowsRemoved();
        changed = true;
    }
    if (changed)
        emit countChanged(rowCount());
}

int EditorList::removeMany(const QList<int>& rows)
{
    const int count = rowCount();
    // One flag per row marks the removals, so a repeated index counts once and an out-of-range
    // index counts not at all.
    std::vector<char> gone(size_t(count), 0);
    int removing = 0;
    for (int row : rows) {
        if (row >= 0 && row < count && !gone[size_t(row)]) {
            gone[size_t(row)] = 1;
            ++removing;
        }
    }
    if (removing == 0)
        return 0;
    QStringList kept;
    kept.reserve(count - removing);
    for (int i = 0; i < count; ++i) {
        if (!gone[size_t(i)])
            kept.append(m_paths.at(i));
    }
    emit aboutToReset();
    m_paths = std::move(kept);
    emit reset();
    emit countChanged(rowCount());
    return removing;
}

void EditorList::swapRows(int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= rowCount() || b >= rowCount())
        return;
    m_paths.swapItemsAt(a, b);
    emit rowMoved(a, b);
}

void EditorList::moveRow(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= rowCount() || to >= rowCount())
        return;
    m_paths.move(from, to);
    emit rowMoved(from, to);
}
