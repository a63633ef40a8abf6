#pragma once
#include <QRect>
#include <QSize>

// How a dialog's controls follow its client area when it is resized: the
// arithmetic shared by every resizable window, kept free of widgets.
namespace AnchorRules {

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

} // namespace AnchorRules
