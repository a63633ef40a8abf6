#pragma once
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>

class QPainter;
class QRectF;

// The program's icons and bitmaps, drawn by number (the resource numbers the
// windows use). Icons scale to any size; pixmaps are cached per size.
class ResourceArt {
public:
    static bool hasIcon(int id);
    static bool hasBitmap(int id);
    static QList<int> iconIds();
    static QList<int> bitmapIds();

    // A null icon / pixmap for an unknown number.
    static QIcon icon(int id);
    static QPixmap iconPixmap(int id, const QSize& size, bool disabled = false);
    static QPixmap bitmap(int id);           // at its natural size
    static QPixmap bitmap(int id, const QSize& size);

    // Draws icon `id` into `rect` (used by the icon engine).
    static void paintIcon(int id, QPainter* p, const QRectF& rect, bool disabled = false);
};
