#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the options window opens over the main window: while the main window
// is about its start-up height, just above the level bars (its bottom 8
// pixels above the left bar), else centred on the main window.
struct MeterOptionsPlacement {
    QRect mainFrame;        // the main window's frame, screen coordinates
    int mainHeight = 0;     // the main window's client height now
    int startupHeight = 0;  // its client height at start-up; 0 when not known
    int leftBarTop = 0;     // the left bar's top, screen coordinates

    static constexpr int kTallerAllowance = 45;
    static constexpr int kGapAboveBars = 8;

    bool aboveBars() const { return startupHeight > 0 && mainHeight <= startupHeight + kTallerAllowance; }
    // The window's top left for a frame of `size`.
    QPoint topLeft(QSize size) const;
};
