#pragma once

class QWidget;
class WindowFade;

// What the About box and the Credits window do alike with their places.
namespace DialogPlacing {
// Puts `replacement` where control `old` is (number, name, place) and deletes `old`.
void replaceControl(QWidget* old, QWidget* replacement);
// Centres the window on its owner, or on the screen when the owner is hidden.
void centreOnOwner(QWidget* window);
// Shows the window modal over its owner, centred, fading in.
void openOverOwner(QWidget* window, WindowFade& fade, int fadeInMs);
}
