#pragma once
#include <QRect>
#include <QSize>

// Where the editor window's controls go when its client area changes size.
// Most controls keep their distances to edges (the dialog table's anchors);
// two groups follow a moving centre instead: the search controls keep their
// place in group 1100 as it widens, and the playlist commands keep their
// offsets from the progress bar, which stays centred in the area right of
// the scan panel at a fixed distance from the bottom.
namespace EditorLayout {

enum class Rule {
    Anchored,            // the table's anchors
    SearchCentre,        // 1131, 1215, 1101, 1102
    BesideProgressBar,   // 1055, 1149 and the playlist commands around them
};

Rule ruleFor(int controlId);

// The control's rectangle for a client area that grew by `delta` since the
// table's layout (`recorded`, `anchors` from the table).
QRect place(int controlId, const QRect& recorded, int anchors, const QSize& delta);

// The smallest outer size the user may drag the window to, from the outer
// size W0 x H0 measured when the window was first made: its full width, and
// its height less 225 pixels.
QSize minimumSize(const QSize& firstOuterSize);

// The row to show at the top so that `caret` stays where the user saw it:
// `offset` rows below the top when that lies within the `visibleRows`,
// else in the middle. -1 when there is nothing to show.
int topRowForCaret(int caret, int offset, int visibleRows);

} // namespace EditorLayout
