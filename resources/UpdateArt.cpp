/*
 * Draws the update dialog's install picture as vector shapes: a dark disc with a green rim, an
 * open tray, and a green gradient arrow pointing down into the tray. The whole picture is scaled
 * to fit any rectangle.
 */
#include "resources/UpdateArt.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace UpdateArt {

void installPicture(QPainter& p, const QRect& r)
{
    // The painter's state is saved here and restored at the end, so the caller's pen, brush,
    // transform and render hints are unchanged afterwards.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.topLeft());
    // Every coordinate below lies in a 64 by 64 design square; for a 32 by 32 rectangle the scale
    // is 0.5, so the disc's 58-unit box becomes 29 pixels.
    p.scale(r.width() / 64.0, r.height() / 64.0);
    // A dark disc with a green rim.
    QRadialGradient disc(QPointF(28, 24), 40);
    disc.setColorAt(0, QColor(60, 70, 64));
    disc.setColorAt(1, QColor(14, 18, 16));
    p.setPen(QPen(QColor(60, 200, 80), 2.5));
    p.setBrush(disc);
    p.drawEllipse(QRectF(3, 3, 58, 58));
    // The tray.
    p.setPen(QPen(QColor(170, 180, 175), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(17, 38), QPointF(17, 46), QPointF(47, 46), QPointF(47, 38)}));
    // The arrow going down into it.
    QLinearGradient g(0, 12, 0, 42);
    g.setColorAt(0, QColor(150, 255, 150));
    g.setColorAt(1, QColor(20, 170, 40));
    QPainterPath arrow;
    arrow.moveTo(27, 12);
    arrow.lineTo(37, 12);
    arrow.lineTo(37, 28);
    arrow.lineTo(44, 28);
    arrow.lineTo(32, 42);
    arrow.lineTo(20, 28);
    arrow.lineTo(27, 28);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(10, 80, 20), 1.2));
    p.setBrush(g);
    p.drawPath(arrow);
    p.restore();
}

} // namespace UpdateArt
