/*
 * Paints the splash, About and Credits pictures with QPainter rather than loading bitmaps. Three
 * local helpers do the shared drawing: wordmark writes the program name as an outlined,
 * gradient-filled path, levelBars draws a fixed pattern of meter bars, and disc draws a record
 * with label and hole. Each public function fills its rectangle with a background and places some
 * of these, sizing them from the rectangle so the art scales with it; programPicture instead hands
 * the area to ResourceArt::paintIcon.
 */
#include "resources/AboutArt.h"
#include "resources/ResourceArt.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

QFont scriptFont(int pixelSize)
{
    QFont f(QStringLiteral("KaushanScript-Regular"));
    // The family list gives Qt a second name to try when the first is not installed.
    f.setFamilies({QStringLiteral("KaushanScript-Regular"), QStringLiteral("Kaushan Script")});
    f.setPixelSize(pixelSize);
    return f;
}

// "Melodeck" in the script face, filled with a light-to-green gradient.
void wordmark(QPainter& p, const QRectF& box, int pixelSize)
{
    QPainterPath path;
    const QString text = QStringLiteral("Melodeck");
    QFont font = scriptFont(pixelSize);
    // Smaller where the box is too narrow for the name at that height.
    const double wide = QFontMetricsF(font).horizontalAdvance(text);
    // Example: text 300 wide in a 200-wide box exceeds the 190 limit, so pixel size 40 becomes
    // int(40 × 190 / 300) = 25, never below 6.
    if (wide > box.width() * 0.95)
        font.setPixelSize(qMax(6, int(pixelSize * box.width() * 0.95 / wide)));
    const QFontMetricsF fm(font);
    const double w = fm.horizontalAdvance(text);
    // The text is centred horizontally, and the baseline drops by half of ascent minus descent so
    // the glyphs' middle sits on the box's centre.
    const QPointF baseline(box.center().x() - w / 2, box.center().y() + (fm.ascent() - fm.descent()) / 2);
    path.addText(baseline, font, text);
    QLinearGradient g(0, box.top(), 0, box.bottom());
    g.setColorAt(0, QColor(235, 255, 235));
    g.setColorAt(1, QColor(40, 200, 70));
    // A 2 px dark outline keeps the light top of the fill visible against the backgrounds.
    p.setPen(QPen(QColor(0, 40, 10), 2));
    p.setBrush(g);
    p.drawPath(path);
}

// A row of level bars rising and falling, as the meters draw them.
void levelBars(QPainter& p, const QRectF& area, int count)
{
    const double step = area.width() / count;
    for (int i = 0; i < count; ++i) {
        // Heights follow a fixed wave rather than random values, so every paint looks the same: f
        // lies between 0.25 and 1.0, and bar 0 gets sin 0, so f = 0.25.
        const double f = 0.25 + 0.75 * std::abs(std::sin(i * 0.55) * std::cos(i * 0.21));
        // Each bar is 70% of its slot with 15% gaps, bottom-aligned to the area.
        const QRectF bar(area.left() + i * step + step * 0.15, area.bottom() - area.height() * f, step * 0.7,
                         area.height() * f);
        // The gradient spans the whole area, so only taller bars reach the yellow and red near the
        // top.
        QLinearGradient g(0, area.bottom(), 0, area.top());
        g.setColorAt(0, QColor(0, 150, 40));
        g.setColorAt(0.7, QColor(200, 220, 40));
        g.setColorAt(1, QColor(230, 60, 40));
        p.fillRect(bar, g);
    }
}

void disc(QPainter& p, const QPointF& c, double r)
{
    QRadialGradient g(c, r);
    g.setColorAt(0, QColor(70, 70, 78));
    // Stops at 0.3 and 0.31 make a sharp ring instead of a smooth blend.
    g.setColorAt(0.3, QColor(20, 20, 24));
    g.setColorAt(0.31, QColor(45, 45, 52));
    g.setColorAt(1, QColor(10, 10, 12));
    p.setPen(QPen(QColor(90, 95, 105), 1.5));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // Label at 28% of the radius and spindle hole at 5%.
    p.setBrush(QColor(30, 170, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r * 0.28, r * 0.28);
    p.setBrush(QColor(10, 10, 12));
    p.drawEllipse(c, r * 0.05, r * 0.05);
}

} // namespace

namespace AboutArt {

void splash(QPainter& p, const QRect& r)
{
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(40, 46, 54));
    g.setColorAt(1, QColor(8, 10, 12));
    p.fillRect(r, g);
    // The bottom band stays plain: the version text is written there.
    const QRectF art = QRectF(r).adjusted(16, 14, -16, -58);
    // The disc's diameter equals the art height, so it touches the left edge.
    disc(p, QPointF(art.left() + art.height() / 2, art.center().y()), art.height() / 2);
    const QRectF right = art.adjusted(art.height() + 14, 0, 0, 0);
    // The name takes the top 62% of the right area and the bars start at 66%, leaving a 4% gap.
    wordmark(p, QRectF(right.left(), right.top(), right.width(), right.height() * 0.62), int(right.height() * 0.42));
    levelBars(p, QRectF(right.left(), right.top() + right.height() * 0.66, right.width(), right.height() * 0.34), 22);
    p.setPen(QPen(QColor(90, 96, 104), 1));
    // The half-pixel offset centres the 1 px line on a pixel row so antialiasing keeps it crisp.
    p.drawLine(QPointF(r.left() + 16, r.bottom() - 48.5), QPointF(r.right() - 16, r.bottom() - 48.5));
}

void programPicture(QPainter& p, const QRect& r)
{
    p.fillRect(r, QColor(30, 33, 37));
    ResourceArt::paintIcon(128, &p, QRectF(r).adjusted(2, 2, -2, -2));
}

void logo(QPainter& p, const QRect& r)
{
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, QColor(36, 40, 45));
    g.setColorAt(1, QColor(14, 15, 17));
    p.fillRect(r, g);
    wordmark(p, QRectF(r).adjusted(4, 2, -4, -2), int(r.height() * 0.7));
}

void creditsTitle(QPainter& p, const QRect& r)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, Qt::black);
    // A 4 px margin around the disc; the name starts 10 px past it.
    const double d = r.height() - 8;
    disc(p, QPointF(r.left() + 4 + d / 2, r.center().y()), d / 2);
    wordmark(p, QRectF(r).adjusted(int(d) + 10, 0, 0, 0), int(r.height() * 0.5));
}

void creditsLevels(QPainter& p, const QRect& r)
{
    p.fillRect(r, Qt::black);
    levelBars(p, QRectF(r).adjusted(4, 4, -4, -4), 18);
}

void creditsHeadphones(QPainter& p, const QRect& r)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, Qt::black);
    const QRectF b = QRectF(r).adjusted(r.width() * 0.15, r.height() * 0.1, -r.width() * 0.15, -r.height() * 0.1);
    p.setPen(QPen(QColor(200, 205, 215), b.width() * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, so 0 to 180 × 16 draws the upper half of an
    // ellipse 1.2 times the box height.
    p.drawArc(QRectF(b.left(), b.top(), b.width(), b.height() * 1.2), 0, 180 * 16);
    p.setPen(QPen(QColor(20, 90, 40), 2));
    p.setBrush(QColor(30, 170, 60));
    const double cupW = b.width() * 0.22, cupH = b.height() * 0.45;
    // Each cup overhangs its side of the headband by 30% of the cup width.
    p.drawRoundedRect(QRectF(b.left() - cupW * 0.3, b.bottom() - cupH, cupW, cupH), 6, 6);
    p.drawRoundedRect(QRectF(b.right() - cupW * 0.7, b.bottom() - cupH, cupW, cupH), 6, 6);
}

} // namespace AboutArt
