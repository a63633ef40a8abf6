/*
 * Paints the song-title backgrounds, each filling a whole rectangle: usually a vertical gradient
 * base, then texture, and for several a lighter top and darker bottom edge line. The backgrounds
 * with random detail seed Dice with their own bitmap number. Each call therefore draws the same
 * picture for the same rectangle, and cached pixmaps of different sizes stay alike. wave, brushed
 * and edgeLines are shared by several backgrounds.
 */
#include "resources/SongBackgroundArt.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace SongBackgroundArt {

namespace {

// The same picture every time: a small generator of our own, seeded per drawing.
class Dice {
public:
    explicit Dice(quint32 seed) : m_state(seed) {}
    // A linear congruential step modulo 2^32, whose top 24 bits become a fraction; from seed 0 the
    // first value is 1013904223 >> 8 = 3960563, over 2^24 about 0.236.
    double next()   // 0 <= x < 1
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) / double(1u << 24);
    }
    // Gives 0 to n - 1 for positive n.
    int below(int n) { return int(next() * n); }

private:
    quint32 m_state;
};

void verticalGradient(QPainter& p, const QRect& r, std::initializer_list<std::pair<double, QColor>> stops)
{
    // Ending one pixel past bottom() puts the last stop on the outer edge, since QRect's bottom is
    // its last row.
    QLinearGradient g(0, r.top(), 0, r.bottom() + 1);
    for (const auto& [at, c] : stops)
        g.setColorAt(at, c);
    p.fillRect(r, g);
}

// Faint horizontal strokes, as brushed metal.
void brushed(QPainter& p, const QRect& r, quint32 seed, const QColor& light, const QColor& dark)
{
    // One draw per row decides it: below 0.35 the row is left bare, above 0.7 it gets the light
    // colour, otherwise the dark.
    Dice dice(seed);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const double v = dice.next();
        if (v < 0.35)
            continue;
        p.setPen(v > 0.7 ? light : dark);
        // Strokes start in the first third and run a third of the width plus up to half more; qMax
        // keeps the limit positive for rectangles under 3 pixels wide.
        const int x0 = r.left() + dice.below(qMax(1, r.width() / 3));
        p.drawLine(x0, y, x0 + r.width() / 3 + dice.below(qMax(1, r.width() / 2)), y);
    }
}

// A wavy line across the picture: y = base + amplitude * sin(...).
QPainterPath wave(const QRect& r, double base, double amplitude, double period, double phase)
{
    QPainterPath path;
    // Sampled every 8 pixels and continued up to 8 past the right edge so the line reaches it. The
    // second term adds a ripple at 0.37 of the period and 0.35 of the amplitude, so y stays within
    // base plus or minus 1.35 amplitudes.
    for (int x = r.left(); x <= r.right() + 8; x += 8) {
        const double y = base + amplitude * std::sin((x / period) + phase)
                         + amplitude * 0.35 * std::sin((x / (period * 0.37)) + phase * 1.7);
        if (x == r.left())
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    return path;
}

void edgeLines(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom)
{
    p.setPen(top);
    p.drawLine(r.topLeft(), r.topRight());
    p.setPen(bottom);
    p.drawLine(r.bottomLeft(), r.bottomRight());
}

} // namespace

void black(QPainter& p, const QRect& r)
{
    verticalGradient(p, r, {{0, QColor(44, 45, 48)}, {0.45, QColor(14, 14, 16)}, {1, QColor(4, 4, 5)}});
    brushed(p, r, 203, QColor(255, 255, 255, 7), QColor(0, 0, 0, 18));
    // A soft sheen across the upper third.
    QLinearGradient sheen(0, r.top(), 0, r.top() + r.height() * 0.4);
    sheen.setColorAt(0, QColor(255, 255, 255, 26));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    // The sheen fills the top 2/5 of the rows, 38 of 97 at the natural size, while its gradient
    // fades over 0.4 of the height.
    p.fillRect(QRect(r.left(), r.top(), r.width(), r.height() * 2 / 5), sheen);
    edgeLines(p, r, QColor(96, 98, 104), QColor(0, 0, 0));
}

void blackGold(QPainter& p, const QRect& r)
{
    verticalGradient(p, r, {{0, QColor(26, 24, 20)}, {0.5, QColor(8, 7, 5)}, {1, QColor(2, 2, 1)}});
    p.setRenderHint(QPainter::Antialiasing);
    // Gold bands along both long edges.
    for (int edge = 0; edge < 2; ++edge) {
        // Each edge gets a 2-unit line inset 14 from the sides and a 0.8-unit line inset 30, set 3
        // units towards the middle.
        const double y = edge == 0 ? r.top() + 2.5 : r.bottom() - 2.5;
        QLinearGradient gold(r.left(), 0, r.right(), 0);
        gold.setColorAt(0, QColor(120, 84, 20));
        gold.setColorAt(0.5, QColor(250, 214, 110));
        gold.setColorAt(1, QColor(120, 84, 20));
        p.setPen(QPen(QBrush(gold), 2));
        p.drawLine(QPointF(r.left() + 14, y), QPointF(r.right() - 14, y));
        p.setPen(QPen(QBrush(gold), 0.8));
        p.drawLine(QPointF(r.left() + 30, y + (edge == 0 ? 3 : -3)), QPointF(r.right() - 30, y + (edge == 0 ? 3 : -3)));
    }
    // Scrolls in the two upper corners (the option row lies along the bottom).
    p.setPen(QPen(QColor(214, 170, 70), 1.6));
    p.setBrush(Qt::NoBrush);
    // corner only takes 0 and 1, so sy stays 1 and o stays near the top; corner 1 mirrors the
    // scroll in x.
    for (int corner = 0; corner < 2; ++corner) {
        const double sx = corner % 2 ? -1 : 1;
        const double sy = corner / 2 ? -1 : 1;
        const QPointF o(corner % 2 ? r.right() - 6 : r.left() + 6, corner / 2 ? r.bottom() - 6 : r.top() + 6);
        QPainterPath scroll;
        scroll.moveTo(o);
        scroll.cubicTo(o + QPointF(30 * sx, 0), o + QPointF(30 * sx, 22 * sy), o + QPointF(16 * sx, 18 * sy));
        scroll.cubicTo(o + QPointF(8 * sx, 14 * sy), o + QPointF(14 * sx, 8 * sy), o + QPointF(20 * sx, 12 * sy));
        p.drawPath(scroll);
    }
}

void blue(QPainter& p, const QRect& r)
{
    verticalGradient(p, r, {{0, QColor(214, 234, 252)}, {0.55, QColor(170, 208, 244)}, {1, QColor(138, 186, 236)}});
    p.setRenderHint(QPainter::Antialiasing);
    // Light waves, like ripples over water.
    for (int i = 0; i < 4; ++i) {
        // The four waves fade and thin as they go down: alpha 70 to 40, width 2.5 to 1.3, bases at
        // 35, 52, 69 and 86 percent of the height.
        p.setPen(QPen(QColor(255, 255, 255, 70 - i * 10), 2.5 - i * 0.4));
        p.drawPath(wave(r, r.top() + r.height() * (0.35 + i * 0.17), 5 + i, 90 + i * 25, i * 1.3));
    }
    edgeLines(p, r, QColor(245, 250, 255), QColor(90, 140, 200));
}

void brick(QPainter& p, const QRect& r)
{
    p.fillRect(r, QColor(62, 48, 40));   // mortar
    Dice dice(332);
    const int rowHeight = 14, brickWidth = 44, joint = 2;
    // Rows are 14 high; odd rows start half a brick further left so the joints stagger, and every
    // row begins at or left of the edge so part bricks fill it.
    for (int row = 0, y = r.top(); y <= r.bottom(); ++row, y += rowHeight) {
        const int shift = row % 2 ? brickWidth / 2 : 0;
        for (int x = r.left() - shift; x <= r.right(); x += brickWidth) {
            const int tone = dice.below(26);
            // The tone, 0 to 25, lifts red most: tone 25 gives (129, 56, 38).
            const QColor face(104 + tone, 44 + tone / 2, 30 + tone / 3);
            // Insetting by joint / 2 on each side leaves 2 pixels of mortar between neighbours.
            const QRect b(x + joint / 2, y + joint / 2, brickWidth - joint, rowHeight - joint);
            QLinearGradient g(0, b.top(), 0, b.bottom());
            g.setColorAt(0, face.lighter(112));
            g.setColorAt(1, face.darker(118));
            p.fillRect(b, g);
        }
    }
    // Shade towards the middle so the light title reads on every brick.
    QLinearGradient shade(0, r.top(), 0, r.bottom());
    shade.setColorAt(0, QColor(0, 0, 0, 40));
    shade.setColorAt(0.5, QColor(0, 0, 0, 95));
    shade.setColorAt(1, QColor(0, 0, 0, 40));
    p.fillRect(r, shade);
}

void gray(QPainter& p, const QRect& r)
{
    verticalGradient(p, r, {{0, QColor(92, 94, 98)}, {0.5, QColor(62, 63, 67)}, {1, QColor(44, 45, 48)}});
    brushed(p, r, 204, QColor(255, 255, 255, 14), QColor(0, 0, 0, 22));
    edgeLines(p, r, QColor(140, 142, 148), QColor(20, 20, 22));
}

void marbleBright(QPainter& p, const QRect& r)
{
    verticalGradient(p, r, {{0, QColor(246, 244, 240)}, {1, QColor(226, 222, 214)}});
    p.setRenderHint(QPainter::Antialiasing);
    // Each vein takes seven draws in a fixed order, so reordering them changes every later vein.
    Dice dice(290);
    // Veins: long thin waves in soft greys, a few darker.
    for (int i = 0; i < 11; ++i) {
        const double base = r.top() + dice.next() * r.height();
        const double amp = 6 + dice.next() * 18;
        const double period = 60 + dice.next() * 140;
        // Grey 168 to 207 with blue lowered most, a warm grey.
        const int grey = 168 + dice.below(40);
        p.setPen(QPen(QColor(grey, grey - 4, grey - 10, 90 + dice.below(70)), 0.6 + dice.next() * 1.4));
        p.drawPath(wave(r, base, amp, period, dice.next() * 6.28));
    }
    edgeLines(p, r, QColor(255, 255, 255), QColor(180, 176, 170));
}

void wood(QPainter& p, const QRect& r)
{
    verticalGradient(p, r, {{0, QColor(122, 76, 42)}, {0.5, QColor(98, 58, 30)}, {1, QColor(76, 44, 22)}});
    p.setRenderHint(QPainter::Antialiasing);
    Dice dice(205);
    // The grain: many close waves, darker and lighter.
    for (int i = 0; i < 26; ++i) {
        // Each grain line's base lies in its own 1/26 slice of the height, so the lines spread
        // evenly.
        const double base = r.top() + (i + dice.next()) * r.height() / 26.0;
        const bool dark = dice.next() < 0.6;
        p.setPen(QPen(dark ? QColor(52, 28, 12, 110) : QColor(170, 116, 70, 70), 0.7 + dice.next()));
        p.drawPath(wave(r, base, 1.5 + dice.next() * 3, 120 + dice.next() * 200, dice.next() * 6.28));
    }
    // Two knots.
    for (double at : {0.23, 0.71}) {
        // Knots at 23 and 71 percent across and, from 0.3 + at * 0.4, at about 39 and 58 percent
        // down.
        const QPointF c(r.left() + r.width() * at, r.top() + r.height() * (0.3 + at * 0.4));
        // Beyond radius 12 the gradient pads with its transparent end, so the 20 x 9 ellipse fades
        // out before its left and right rims.
        QRadialGradient knot(c, 12);
        knot.setColorAt(0, QColor(50, 26, 10, 200));
        knot.setColorAt(1, QColor(50, 26, 10, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(knot);
        p.drawEllipse(c, 20, 9);
    }
    edgeLines(p, r, QColor(150, 100, 60), QColor(40, 22, 10));
}

void christmas(QPainter& p, const QRect& r)
{
    verticalGradient(p, r, {{0, QColor(18, 74, 36)}, {0.6, QColor(8, 46, 22)}, {1, QColor(4, 30, 14)}});
    p.setRenderHint(QPainter::Antialiasing);
    Dice dice(243);
    // Falling snow.
    p.setPen(Qt::NoPen);
    // One flake per 6 pixels of width, 216 at the natural 1299.
    for (int i = 0; i < r.width() / 6; ++i) {
        const QPointF at(r.left() + dice.next() * r.width(), r.top() + dice.next() * r.height());
        p.setBrush(QColor(255, 255, 255, 60 + dice.below(120)));
        const double size = 0.8 + dice.next() * 1.8;
        p.drawEllipse(at, size, size);
    }
    // A garland along the top with coloured bulbs.
    const QPainterPath garland = wave(r, r.top() + 7, 3, 40, 0);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 110, 40), 3));
    p.drawPath(garland);
    const QColor bulbs[] = {QColor(230, 40, 40), QColor(250, 210, 50), QColor(70, 140, 250), QColor(240, 120, 30)};
    p.setPen(Qt::NoPen);
    // Bulbs every 34 pixels from 12 in, cycling through the four colours and hanging 5 pixels
    // below the garland.
    for (int i = 0, x = r.left() + 12; x < r.right(); x += 34, ++i) {
        // pointAtPercent takes a fraction of the path's length, not of x, so bulbs sit near the
        // intended x rather than on it; qBound keeps the fraction in the 0 to 1 range the call
        // needs.
        const QPointF at = garland.pointAtPercent(qBound(0.0, double(x - r.left()) / r.width(), 1.0));
        QRadialGradient glow(at + QPointF(0, 5), 7);
        glow.setColorAt(0, bulbs[i % 4].lighter(150));
        glow.setColorAt(0.5, bulbs[i % 4]);
        glow.setColorAt(1, QColor(0, 0, 0, 0));
        p.setBrush(glow);
        p.drawEllipse(at + QPointF(0, 5), 7, 7);
    }
    // Holly at both ends of the bottom edge.
    for (int side = 0; side < 2; ++side) {
        // Each sprig sits 26 pixels in from its side and 14 above the bottom: two leaves with
        // three berries.
        const QPointF c(side ? r.right() - 26 : r.left() + 26, r.bottom() - 14);
        p.setBrush(QColor(24, 120, 40));
        p.drawEllipse(c + QPointF(-10, 0), 11, 5);
        p.drawEllipse(c + QPointF(10, 0), 11, 5);
        p.setBrush(QColor(200, 20, 30));
        for (const QPointF& berry : {QPointF(-3, -3), QPointF(3, -3), QPointF(0, 2)})
            p.drawEllipse(c + berry, 3, 3);
    }
}

} // namespace SongBackgroundArt
