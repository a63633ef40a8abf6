#pragma once
#include <QRect>
#include <QSize>

// Arithmetic of the main window's layout and sizing, kept free of widgets.
namespace LayoutRules {

// How a control follows the client area when the window is resized.
enum Anchor : int {
    Fixed = 0,
    Right = 1,    // keeps its distance to the right edge
    Bottom = 2,   // keeps its distance to the bottom edge
    Wide = 4,     // takes the change in width
    Tall = 8,     // takes the change in height
};

// The control's rectangle for a client area that changed by `delta` since
// `recorded` was taken. Sizes never go below zero.
QRect place(const QRect& recorded, int anchors, const QSize& delta);

// The size grip sits 1 pixel from the right and 2 from the bottom.
QRect sizeGripRect(const QSize& client, const QSize& grip);

struct MinMaxInput {
    QSize recordedMinimum;      // the window size recorded at start-up
    QSize window;               // the current window size
    int listHeight = 0;         // current height of the playlist
    bool optionsPanelShown = false;
    bool startupFinished = false;
    QRect workArea;             // the desktop's work area
};
struct MinMax {
    QSize minimum;
    QSize maximum;
};
// Minimum: recorded width + 19; recorded height while the options panel is
// shown or start-up is running, else the window height less the list's (the
// list may shrink to nothing). Maximum: work-area height + 175 wide, the
// work-area height high.
MinMax sizeLimits(const MinMaxInput& in);

// The "large" size of the caption double click, clipped by the maximum.
QSize largeSize(const QSize& maximum);

// Moves `window` (keeping its size where it fits) back inside `area`.
QRect keepInside(const QRect& window, const QRect& area);

} // namespace LayoutRules
