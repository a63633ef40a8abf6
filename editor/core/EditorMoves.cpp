/*
 * Turns a one-place move of the selection into three things: a list of neighbour swaps, the
 * resulting selection, and the list's next top row. The list carries out the swaps in the given
 * order.
 */
#include "editor/core/EditorMoves.h"
#include <algorithm>

bool EditorMoves::refused(Direction direction, int selected, int rowCount, int caret, bool mainBusy)
{
    if (selected == 0 || selected >= rowCount || mainBusy)
        return true;
    return direction == Direction::Down && caret == rowCount - 1;
}

EditorMoves::Plan EditorMoves::plan(Direction direction, QList<int> selected, int rowCount)
{
    Plan p;
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    p.selected = selected;
    if (selected.isEmpty())
        return p;
    const bool up = direction == Direction::Up;
    if ((up && selected.first() <= 0) || (!up && selected.last() >= rowCount - 1))
        return p;
    p.moved = true;
    p.selected.clear();
    // Moving rows {1,2,3} up swaps (1,0), (2,1) and (3,2). This carries the row above past the
    // whole block to row 3, and the selection becomes {0,1,2}. Down walks from the bottom for the
    // same reason.
    const int step = up ? -1 : 1;
    const int n = int(selected.size());
    for (int k = 0; k < n; ++k) {
        const int row = selected.at(up ? k : n - 1 - k);
        p.swaps.append({row, row + step});
        p.selected.append(row + step);
    }
    std::sort(p.selected.begin(), p.selected.end());
    return p;
}

int EditorMoves::topRowAfter(Direction direction, int top, int caret, int selectedCount, int visibleRows, int rowCount)
{
    const bool up = direction == Direction::Up;
    if (selectedCount > 1 && caret != 0)
        return std::max(0, top + (up ? -1 : 1));
    if (up) {
        if (top == caret && caret != 0)
            return std::max(0, top - visibleRows);
        return top;
    }
    // Take top 10, caret 30, 20 visible rows and one selected row. The caret sits a full page
    // below the top, so it becomes the new top row.
    if (caret - top >= visibleRows && caret != rowCount - 1 && selectedCount == 1)
        return caret;
    return top;
}
