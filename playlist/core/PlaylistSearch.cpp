/*
 * Stateless helpers that turn a keyword and the master list into hits, the filtered rows, and
 * find-next steps. They also map the inputs of a Search press or a filter-box click to actions.
 * findNext keeps its cursor in the caller's Hits, and it wraps through the hits in master order.
 * decide and filterClicked test their inputs in a fixed order, and the first rule that applies
 * decides the result.
 */
#include "playlist/core/PlaylistSearch.h"
#include "playlist/core/SearchPattern.h"
#include <algorithm>

QList<int> PlaylistSearch::findHits(const QStringList& master, const QString& keyword)
{
    const SearchPattern pattern(keyword);
    QList<int> hits;
    // Hits are master indices in ascending order, whatever the shown view.
    for (qsizetype i = 0; i < master.size(); ++i) {
        if (pattern.matches(master.at(i)))
            hits.append(int(i));
    }
    return hits;
}

int PlaylistSearch::firstNextPosition(const QList<int>& hits)
{
    // For hits {3,4,9}, 9 does not follow 4, so find-next starts at 1. Hits {3,4,5}, or fewer than
    // three hits, start at 0.
    return (hits.size() >= 3 && hits.at(2) != hits.at(1) + 1) ? 1 : 0;
}

void PlaylistSearch::sortFilteredRows(QStringList& rows)
{
    // This is the same stable, case-insensitive ordering that PlaylistModel::showFiltered uses.
    std::stable_sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

PlaylistSearch::Filtered PlaylistSearch::filter(const QStringList& master, const QString& keyword)
{
    Filtered f;
    f.hits = findHits(master, keyword);
    // After sorting, rows[i] no longer matches hits[i]. Only hits keeps the master order.
    f.rows.reserve(f.hits.size());
    for (int i : f.hits)
        f.rows.append(master.at(i));
    sortFilteredRows(f.rows);
    return f;
}

PlaylistSearch::Step PlaylistSearch::findNext(Hits& state, bool ctrlHeld)
{
    Step step;
    // A missing or out-of-range cursor gives masterIndex -1 and leaves the state untouched.
    if (state.hits.isEmpty() || state.next < 0 || state.next >= state.hits.size())
        return step;
    if (!ctrlHeld) {
        // Status work is skipped while Ctrl is held.
        if (state.next == 2)
            step.clearStatus = true;
        else if (state.next == 0 && state.hits.size() >= 2)
            step.showPlayHint = true;
    }
    step.masterIndex = state.hits.at(state.next);
    // The cursor wraps. For hits {4,9,12} with next 2, the step returns 12 and next becomes 0.
    ++state.next;
    if (state.next >= state.hits.size())
        state.next = 0;
    return step;
}

PlaylistSearch::Decision PlaylistSearch::decide(const Inputs& in)
{
    Decision d;
    // Every keyword comparison below uses the trimmed text.
    d.keyword = in.keyword.trimmed();
    if (in.workerBusy) {
        d.action = Action::Busy;
        return d;
    }
    bool filter = in.filterChecked;
    // In the queue view a keyword forces filtering, and the caller is told to check the box.
    if (in.queueView && !d.keyword.isEmpty()) {
        d.checkFilterBox = true;
        filter = true;
    }
    // A repeated filtered keyword only reports and does not search again. This check comes before
    // the searchRunning test.
    if (filter && in.hits.filteredCount > 0 && d.keyword == in.hits.lastKeyword) {
        d.action = in.recentPanelShown ? Action::FilterSelectedBox : Action::FilterSelectedStatus;
        return d;
    }
    if (in.searchRunning) {
        d.action = Action::Busy;
        return d;
    }
    if (in.queueView && in.masterCount == 0) {
        d.action = Action::EmptyMaster;
        return d;
    }
    // ClearBox covers a keyword shorter than two characters and an empty list. tooShort is set
    // only for the first case.
    if (d.keyword.size() < 2 || in.rowCount == 0) {
        d.action = Action::ClearBox;
        d.tooShort = d.keyword.size() < 2;
        return d;
    }
    if (filter) {
        d.action = Action::Filtered;
        return d;
    }
    const bool sameKeyword = d.keyword == in.hits.lastKeyword;
    // Find-next is used only for the same keyword and a cursor inside the hits. Otherwise a new
    // find runs.
    if (sameKeyword && !in.queueView && !in.hits.hits.isEmpty() && in.hits.next >= 0
        && in.hits.next < in.hits.hits.size()) {
        d.action = Action::FindNext;
        return d;
    }
    if (in.rowCount >= in.masterCount - 1 || !in.queueView) {
        d.action = Action::NewFind;
        return d;
    }
    // The queue view shows only part of the playlist.
    d.action = sameKeyword ? Action::Nothing : Action::Filtered;
    return d;
}

bool PlaylistSearch::canPlayCurrentHit(const QString& keyword, const Hits& hits, bool filterChecked, bool queueView)
{
    // Playing needs the box to still hold the last non-empty keyword with hits, and a plain find
    // outside the queue view.
    return keyword.trimmed() == hits.lastKeyword && !hits.lastKeyword.isEmpty() && !hits.hits.isEmpty()
        && !filterChecked && !queueView;
}

PlaylistSearch::FilterClick PlaylistSearch::filterClicked(const FilterInputs& in)
{
    FilterClick c;
    // Unchecking while both the queue and filtered flags are set rebuilds the playlist and stops
    // there, before the busy check.
    if (!in.checked && in.queueView && in.filteredView) {
        c.rebuildPlaylist = true;
        c.flashViewButton = true;
        c.stop = true;
        return c;
    }
    // While busy, nothing else is done, not even resetting the box.
    if (in.busy) {
        c.stop = true;
        return c;
    }
    c.resetBox = in.keyword.trimmed().isEmpty() || in.rowCount == 0;
    if (!in.checked) {
        if (in.filteredHits == 0) {
            // With no filtered hits, nothing is rebuilt when the plain view already shows the
            // whole master: 50 rows of 50.
            const bool wholePlaylist = !in.queueView && !in.filteredView && in.rowCount == in.masterCount;
            if (!wholePlaylist) {
                c.rebuildPlaylist = !in.queueView;
                c.refillQueue = in.queueView;
            }
        } else if (!in.queueView || in.queueCount == 0) {
            c.rebuildPlaylist = true;
            c.resetFilteredCount = true;
        } else {
            c.refillQueue = true;
        }
    }
    // Every path that does not stop arms the timers. A checked click sets only resetBox, armTimers
    // and flashViewButton.
    c.armTimers = true;
    c.flashViewButton = in.queueView || in.filteredView;
    return c;
}
