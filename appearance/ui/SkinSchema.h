#pragma once

class QWidget;

// How one window or control stands apart from the active skin. The skin
// engine reads these marks when it draws; windows set them where they are
// made, without knowing which skin is active.
namespace SkinSchema {
// Drawn with the "Dark" skin instead of the active one (selected check
// boxes, the update dialogs); false gives it back to the active skin.
void setDark(QWidget* widget, bool dark);
bool isDark(const QWidget* widget);
// Left out of skinning: drawn in the control's own colours.
void setUnskinned(QWidget* widget, bool unskinned);
bool isUnskinned(const QWidget* widget);
}
