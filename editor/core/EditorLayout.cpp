/*
 * Places each editor control for a grown client area. ruleFor sorts control ids into three rules,
 * and place either shifts a rectangle by a share of the growth or passes it, with its anchors, to
 * AnchorRules::place. The file also gives the minimum drag size and the top row that keeps the
 * caret in view.
 */
#include "editor/core/EditorLayout.h"
#include "resources/AnchorRules.h"
#include <algorithm>

namespace EditorLayout {

Rule ruleFor(int controlId)
{
    switch (controlId) {
    case 1131: case 1215: case 1101: case 1102:
        return Rule::SearchCentre;
    case 1055: case 1149:
    case 1284: case 1283: case 1281: case 1282: case 1050: case 1046:
    case 1150: case 1218: case 1048: case 1090: case 1202: case 1042:
        return Rule::BesideProgressBar;
    default:
        return Rule::Anchored;
    }
}

QRect place(int controlId, const QRect& recorded, int anchors, const QSize& delta)
{
    // A centre moves by half of what its area gains.
    switch (ruleFor(controlId)) {
    case Rule::SearchCentre:
        return recorded.translated(delta.width() / 2, 0);
    case Rule::BesideProgressBar:
        // With a delta of 100 x 40 the rectangle moves 50 right and 40 down, so its distance from
        // the bottom stays the same.
        return recorded.translated(delta.width() / 2, delta.height());
    case Rule::Anchored:
        break;
    }
    return AnchorRules::place(recorded, anchors, delta);
}

QSize minimumSize(const QSize& firstOuterSize)
{
    return QSize(firstOuterSize.width(), std::max(0, firstOuterSize.height() - 225));
}

int topRowForCaret(int caret, int offset, int visibleRows)
{
    if (caret < 0)
        return -1;
    // Caret 50, offset 5 and 20 visible rows give 45. An offset of 30 falls outside the visible
    // rows and gives 50 - 10 = 40.
    const int top = (offset >= 0 && offset <= visibleRows) ? caret - offset : caret - visibleRows / 2;
    return std::max(0, top);
}

} // namespace EditorLayout
