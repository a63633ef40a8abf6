#pragma once
#include "settings/core/WindowPlacement.h"

class QWidget;

// Moves between a window and its placement record.
namespace WidgetPlacement {
// The window's normal (restored) geometry and whether it is maximised or
// minimised. The rectangle is the window's client area in screen coordinates,
// the same thing `apply` restores.
WindowPlacement capture(const QWidget* window);

// Gives the window the record's normal geometry and its maximised state; a
// minimised record comes back as a normal window. A record with an empty
// rectangle is refused. Returns whether it was applied.
bool apply(QWidget* window, const WindowPlacement& placement);

// Applies the stored bytes, or centres the window on its screen when they are
// missing or not a valid record.
void applyOrCentre(QWidget* window, const QByteArray& bytes);

// Reads the named "MainFrame" record and applies it, or centres the window.
void restore(QWidget* window, const QString& name);
void store(const QWidget* window, const QString& name);

void centre(QWidget* window);
}
