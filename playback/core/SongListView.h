#pragma once
#include <QList>

// What choosing a song needs of the list the user sees: where the caret
// is, which rows are selected, and a way to select, page and say that the
// list ended. The window's list view implements it; tests use a plain
// stand-in. Rows are zero-based rows of the list that is shown.
class SongListView {
public:
    virtual ~SongListView() = default;

    virtual int caretRow() const = 0;
    virtual QList<int> selectedRows() const = 0;
    // Only `row` selected and the caret on it; `keepTop` leaves the top row
    // where it is (the paging rules decide it later).
    virtual void selectOnly(int row, bool keepTop = false) = 0;
    virtual void clearSelection() = 0;
    virtual void scrollToRow(int row) = 0;
    // The song changed to `row` by Next or Previous: the list pages to it
    // when the user asked for that.
    virtual void followSongChange(int row) = 0;
    virtual void showEndOfPlaylist() = 0;
    virtual void showEmptyPlaylist() = 0;
};
