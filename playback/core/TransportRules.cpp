/*
 * Pure decisions over a State snapshot, changing nothing: songEnded picks the end-of-song action
 * and, for Continue, the anchor and queue adjustments; nextInQueue, nextInList, previousInQueue
 * and previousInList pick the entry or row for Next and Previous.
 */
#include "playback/core/TransportRules.h"

TransportRules::EndDecision TransportRules::songEnded(const State& s, bool sortRunning, bool playlistReplaced)
{
    EndDecision d;
    const Options& o = s.options;
    if (sortRunning) {
        d.action = EndAction::WaitForSort;
        return d;
    }
    if (o.repeat) {
        d.action = playlistReplaced ? EndAction::StopThenNext : EndAction::RestartSong;
        return d;
    }
    const int rowCount = s.rows;
    if (rowCount <= 0) {   // the list was emptied while the song played
        d.action = EndAction::Stop;
        return d;
    }
    // Last is read only without Random; with Random the list's end never stops playback unless a
    // single row remains.
    const bool last = s.current == rowCount - 1;
    if (!o.random) {
        if (rowCount == 1)
            d.action = (o.loopPlaylist && o.playAll) ? EndAction::StopThenPlayAgain : EndAction::Stop;
        else if (!last)
            d.action = o.playAll ? EndAction::Continue : EndAction::Stop;
        else if (!o.loopPlaylist || !o.playAll)
            d.action = EndAction::EndOfPlaylist;
        else
            d.action = EndAction::Continue;   // Next wraps to the first row
    } else {
        if (rowCount == 1)
            d.action = EndAction::EndOfPlaylist;
        else
            d.action = o.playAll ? EndAction::Continue : EndAction::Stop;
    }
    if (d.action != EndAction::Continue)
        return d;

    d.anchor = s.anchor;
    // Example: current 3 with anchor 7 set when the user picked row 7 mid-song, caret on 7: the
    // anchor becomes 6, so Next's +1 lands on 7.
    if (s.current != s.anchor && s.selectedCount < 2)
        d.anchor = s.focused - 1;   // a row picked during the song plays next
    if (s.selectedCount >= 2 && !s.queueActive) {
        d.keepOnlyCurrentSelected = true;
        d.anchor = s.focused;
    }
    if (s.queueBeingPlayed() && s.queueCursor + 1 >= s.queueSize)
        d.queueStartsOver = true;
    return d;
}

TransportRules::NextQueueStep TransportRules::nextInQueue(const State& s)
{
    NextQueueStep step;
    if (!s.queueBeingPlayed() || s.queueCursor + 1 > s.queueSize)
        return step;   // the list decides; the queue keeps its state
    if (!s.queueStarted || (s.queueSize == 1 && s.currentIsQueued)) {
        step.deactivateQueue = true;
        return step;
    }
    const bool restart = s.queueRestart && !s.currentIsQueueFirst;
    int cursor = s.queueCursor + 1;
    // A cursor past the last entry, a one-entry queue or a pending restart all go back to entry 0.
    if (cursor >= s.queueSize || s.queueSize < 2 || restart)
        cursor = 0;
    step.kind = NextQueueStep::PlayQueued;
    step.cursor = cursor;
    step.clearRestart = true;
    return step;
}

TransportRules::NextListChoice TransportRules::nextInList(const State& s, int randomValue)
{
    NextListChoice c;
    const int rowCount = s.rows;
    c.anchor = s.anchor;
    if (rowCount <= 0)
        return c;
    if (s.focused == rowCount - 1) {
        c.anchor = -1;
        c.clearSelection = true;
    }
    // The caret on the last row already set the anchor to -1, so this stops only an anchor on the
    // last row with the caret elsewhere.
    if (c.anchor == rowCount - 1 && !s.options.random)
        return c;   // nothing new; the selection stays
    // A pending queue restart leaves the anchor where it is instead of advancing, and reports the
    // flag consumed.
    if (s.queueRestart)
        c.restartConsumed = true;
    else
        c.anchor += 1;
    int row = c.anchor;
    if (s.options.random && ((s.startupFinished && rowCount >= 2) || s.current > rowCount)) {
        row = randomValue % rowCount;
        if (row < 0)
            row += rowCount;
        // Random steps off the last played row, down from the last row and up otherwise: 5 rows,
        // lastPlayed 4 and value 9 give 9 % 5 = 4, moved to 3.
        if (row == s.lastPlayed && rowCount >= 2)
            row = row == rowCount - 1 ? row - 1 : row + 1;
    }
    if (row < 0 || row >= rowCount)
        row = 0;   // an anchor left beyond the list (rows removed) starts over at the top
    c.chosen = true;
    c.row = row;
    c.anchor = row;
    return c;
}

int TransportRules::previousInQueue(const State& s)
{
    if (s.queueSize == 1 && s.currentIsQueued)
        return s.queueCursor;
    // From the first entry, Previous wraps to the last entry.
    if (s.queueCursor <= 0)
        return s.queueSize - 1;
    return s.queueCursor - 1;
}

int TransportRules::previousInList(const State& s)
{
    const int rowCount = s.rows;
    if (rowCount <= 1)
        return -1;
    // Example: 5 rows, anchor 0 gives start 5 and row 4; anchor 3 gives row 2.
    int start = s.queueView ? s.queueCursor : s.anchor;
    if (start <= 0 || start > rowCount)
        start = rowCount;   // from the first row to the last
    return start - 1;
}
