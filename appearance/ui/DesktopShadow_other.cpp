#include "appearance/ui/DesktopShadow.h"

// Elsewhere the platform draws its shadows as it likes.
bool DesktopShadow::compositing() { return false; }
void DesktopShadow::setWindowShadow(QWidget*, bool) {}
