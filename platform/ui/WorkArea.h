#pragma once

class QWidget;

// The screen's work area: the desktop without its panels.
namespace WorkArea {
// Moves `window` so that its frame is centred in the work area of its screen
// (the primary screen when it has none yet).
void centre(QWidget* window);
// Centres `window` each time it is shown, once its size is final.
void centreWhenShown(QWidget* window);
}
