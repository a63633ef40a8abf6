#pragma once
#include "resources/AnchorRules.h"
#include <QRect>
#include <QSize>

// Arithmetic of the main window's layout and sizing, kept free of widgets.
namespace LayoutRules {

// How a control follows the client area, shared with the other windows.
using enum AnchorRules::Anchor;
using AnchorRules::Anchor;
using AnchorRules::place;
using AnchorRules::sizeGripRect;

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
