#pragma once

class QWidget;
class WindowFade;

// What the About box and the Credits window do alike: their making from the
// dialog table and their places.
namespace DialogPlacing {
// Builds dialog `dialogId`'s controls on `window` and gives it the table's
// number and caption, a fixed size and its owner's icon; it goes when closed.
void build(QWidget* window, int dialogId);
// Puts `replacement` where control `old` is (number, name, place) and deletes `old`.
void replaceControl(QWidget* old, QWidget* replacement);
// Centres the window on its owner, or on the screen when the owner is hidden.
void centreOnOwner(QWidget* window);
// Shows the window modal over its owner, centred, fading in.
void openOverOwner(QWidget* window, WindowFade& fade, int fadeInMs);
}
