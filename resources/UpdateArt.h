#pragma once

class QPainter;
class QRect;

// Pictures of the update dialogs, drawn by our own hand.
namespace UpdateArt {
// Bitmap 177: a green arrow into a tray, the install picture of "Update Available!".
void installPicture(QPainter& p, const QRect& r);
}
