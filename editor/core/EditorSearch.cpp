/*
 * Keeps the hits of the last search and a find-next position. decide compares the current row
 * count with the count at that search, to choose between stepping through the old hits and
 * searching again.
 */
#include "editor/core/EditorSearch.h"
#include "playlist/core/SearchPattern.h"

EditorSearch::Action EditorSearch::decide(const QString& boxText, int rowCount) const
{
    if (m_running)
        return Action::Ignore;
    if (rowCount == 0)
        return Action::EmptyList;
    if (boxText.size() < 2)
        return Action::TooShort;
    // forget sets the stored count to -1, which no row count equals, so a new search follows. A
    // last search with zero hits also falls through to a new search.
    if (rowCount == m_rowsAtSearch) {
        if (m_hits.size() >= 2 && m_next < m_hits.size())
            return Action::FindNext;
        if (m_hits.size() == 1)
            return Action::FocusBox;
    }
    return Action::NewSearch;
}

const QList<EditorSearch::Hit>& EditorSearch::search(const QStringList& paths, const QString& keyword)
{
    m_keyword = keyword.trimmed();
    m_rowsAtSearch = int(paths.size());
    m_hits.clear();
    m_next = 0;
    const SearchPattern pattern(m_keyword);
    for (int i = 0; i < paths.size(); ++i) {
        if (pattern.matches(paths.at(i)))
            m_hits.append(Hit{i, paths.at(i)});
    }
    // The first hit is shown now; find-next starts at the second unless it
    // directly follows the first.
    if (m_hits.size() >= 2 && m_hits.at(1).row != m_hits.at(0).row + 1)
        m_next = 1;
    return m_hits;
}

EditorSearch::Hit EditorSearch::next()
{
    if (m_hits.isEmpty())
        return {};
    // Hits at rows 3 and 9 set the position to 1, so find-next shows row 9 and then wraps back to
    // row 3.
    const Hit hit = m_hits.at(std::min<int>(m_next, int(m_hits.size()) - 1));
    if (++m_next >= m_hits.size())
        m_next = 0;
    return hit;
}

void EditorSearch::forget()
{
    m_hits.clear();
    m_next = 0;
    m_rowsAtSearch = -1;
}
