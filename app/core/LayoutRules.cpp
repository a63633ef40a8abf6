/*
 * Size and position arithmetic for the main window. sizeLimits turns a snapshot of window state
 * into minimum and maximum sizes, largeSize clips a fixed large size to that maximum, and
 * keepInside pulls a rectangle back into an area.
 */
#include "app/core/LayoutRules.h"
#include <algorithm>

namespace LayoutRules {

MinMax sizeLimits(const MinMaxInput& in)
{
    MinMax out;
    const int minWidth = in.recordedMinimum.width() + 19;
    // Example: a window 600 high with a 400-high list gives a 200 minimum; a list taller than the
    // window clamps to 0.
    const int minHeight = (in.optionsPanelShown || !in.startupFinished)
                              ? in.recordedMinimum.height()
                              : std::max(0, in.window.height() - in.listHeight);
    out.minimum = QSize(minWidth, minHeight);
    out.maximum = QSize(in.workArea.height() + 175, in.workArea.height());
    return out;
}

QSize largeSize(const QSize& maximum)
{
    return QSize(std::min(2100, maximum.width()), std::min(2920, maximum.height()));
}

QRect keepInside(const QRect& window, const QRect& area)
{
    if (area.isEmpty())
        return window;
    QRect r = window;
    // Right and bottom are corrected before left and top, so a window larger than the area ends
    // aligned to the area's top-left, overflowing right and bottom.
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

} // namespace LayoutRules
