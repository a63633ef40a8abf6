#pragma once
#include <QList>
#include <QPair>

// Moving the editor's selected rows up or down by one place ("Up" 1264,
// "Dn" 1265): which rows swap, which rows are selected afterwards, and where
// the list's top row goes. Pure decisions; the list and its view carry them out.
class EditorMoves {
public:
    enum class Direction { Up, Down };

    // Refused with no row or every row selected, while the main window is
    // busy, and (down) when the caret row is the last row.
    static bool refused(Direction direction, int selected, int rowCount, int caret, bool mainBusy);

    struct Plan {
        QList<QPair<int, int>> swaps;   // in order: each swaps a selected row with its neighbour
        QList<int> selected;            // the rows selected afterwards
        bool moved = false;             // false: the first (last) selected row is already at the edge
    };
    // `selected` in any order; each selected row swaps with the row above
    // (below), walking the selection from the top (bottom).
    static Plan plan(Direction direction, QList<int> selected, int rowCount);

    // The top row after a move: with several rows selected and a caret other
    // than row 0 the list scrolls one row along; otherwise up pages back a
    // full page when the caret was the top row, and down brings a single
    // caret row that sits a page or more below the top (and is not the last
    // row) to the top. `caret` is the caret row before the move.
    static int topRowAfter(Direction direction, int top, int caret, int selectedCount, int visibleRows,
                           int rowCount);
};
