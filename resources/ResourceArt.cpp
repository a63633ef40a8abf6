/*
 * Draws the program's icons and bitmaps in code and hands them out by resource number. An icon is
 * a function painting on a 100 x 100 canvas, and paintIcon scales it into any rectangle. icon()
 * wraps the number in an ArtIconEngine so Qt paints or asks for pixmaps on demand, and iconPixmap
 * renders one pixmap per number, size and disabled state. A bitmap pairs a natural size with a
 * function filling a whole rectangle, some supplied by UpdateArt, SongBackgroundArt and AboutArt;
 * bitmap() renders it over black. Both kinds share one pixmap cache whose keys begin with i or b,
 * so they never collide.
 */
#include "resources/ResourceArt.h"
#include "resources/UpdateArt.h"
#include "resources/SongBackgroundArt.h"
#include "resources/AboutArt.h"
#include <QHash>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

// Icons are drawn on a 100 x 100 canvas scaled into the requested rectangle.
using Draw = void (*)(QPainter&);

// Widths are in canvas units and scale with the icon: a width of 6 becomes 1.5 pixels in a 25 x 25
// icon.
QPen pen(const QColor& c, double w)
{
    QPen p(c, w);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// Two filled note heads, stems at x 45 and 77, and a thicker beam joining the stem tops, which
// stand higher on the right.
void note(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QRectF(26, 60, 22, 16));
    p.drawEllipse(QRectF(58, 52, 22, 16));
    p.setPen(pen(c, 6));
    p.drawLine(QPointF(45, 68), QPointF(45, 26));
    p.drawLine(QPointF(77, 60), QPointF(77, 18));
    p.setPen(pen(c, 9));
    p.drawLine(QPointF(45, 27), QPointF(77, 19));
}

// A rounded square with a top-to-bottom gradient, a translucent ring inset 10 units, and the note
// in near-white.
void programIcon(QPainter& p)
{
    QLinearGradient g(0, 0, 0, 100);
    g.setColorAt(0, QColor(38, 92, 118));
    g.setColorAt(1, QColor(12, 30, 42));
    p.setPen(pen(QColor(8, 18, 26), 3));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4, 4, 92, 92), 18, 18);
    p.setPen(pen(QColor(90, 210, 200, 150), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(14, 14, 72, 72));
    note(p, QColor(240, 250, 250));
}

void palette(QPainter& p)
{
    QPainterPath path;
    path.addEllipse(QRectF(8, 14, 84, 72));
    QPainterPath hole;
    hole.addEllipse(QRectF(58, 56, 16, 14));
    p.setPen(pen(QColor(90, 70, 40), 4));
    p.setBrush(QColor(225, 200, 150));
    // Subtracting the hole leaves it truly empty, so whatever lies under the icon shows through.
    p.drawPath(path.subtracted(hole));
    const QColor dots[] = {QColor(220, 40, 40), QColor(40, 170, 60), QColor(40, 90, 220), QColor(240, 200, 30)};
    const QPointF at[] = {{30, 34}, {52, 26}, {72, 36}, {26, 58}};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(dots[i]);
        p.drawEllipse(at[i], 8, 8);
    }
}

// The three pager states share this circled chevron and differ only in colours.
void chevronCircle(QPainter& p, const QColor& ring, const QColor& fill, const QColor& mark)
{
    p.setPen(pen(ring, 5));
    p.setBrush(fill);
    p.drawEllipse(QRectF(6, 6, 88, 88));
    p.setPen(pen(mark, 12));
    p.drawPolyline(QPolygonF({QPointF(40, 26), QPointF(64, 50), QPointF(40, 74)}));
}
void pager(QPainter& p) { chevronCircle(p, QColor(70, 90, 110), QColor(200, 215, 230), QColor(40, 60, 90)); }
void pagerSwitching(QPainter& p) { chevronCircle(p, QColor(150, 90, 20), QColor(255, 210, 140), QColor(170, 80, 0)); }
void pagerHot(QPainter& p) { chevronCircle(p, QColor(30, 110, 50), QColor(170, 240, 180), QColor(20, 120, 40)); }

// Text sizes are pixel sizes on the canvas, so the letters scale with the icon; the small letter's
// box overlaps the right part of the large one's.
void fontIcon(QPainter& p)
{
    QFont f(QStringLiteral("serif"));
    f.setPixelSize(78);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(30, 40, 70));
    p.drawText(QRectF(0, 0, 70, 96), Qt::AlignCenter, QStringLiteral("A"));
    f.setPixelSize(46);
    p.setFont(f);
    p.setPen(QColor(170, 40, 40));
    p.drawText(QRectF(54, 36, 46, 62), Qt::AlignCenter, QStringLiteral("a"));
}

void arrow(QPainter& p, bool up, const QColor& c)
{
    QPolygonF tri = up ? QPolygonF({QPointF(50, 8), QPointF(90, 52), QPointF(10, 52)})
                       : QPolygonF({QPointF(50, 92), QPointF(90, 48), QPointF(10, 48)});
    QRectF stem = up ? QRectF(34, 50, 32, 40) : QRectF(34, 10, 32, 40);
    QPainterPath path;
    path.addPolygon(tri);
    path.addRect(stem);
    // Simplifying merges the triangle and the stem, which overlap by 2 units, into one outline, so
    // the border is not drawn across the joint.
    path = path.simplified();
    p.setPen(pen(c.darker(170), 4));
    p.setBrush(c);
    p.drawPath(path);
}
void upArrow(QPainter& p) { arrow(p, true, QColor(70, 150, 220)); }
void downArrow(QPainter& p) { arrow(p, false, QColor(70, 150, 220)); }
void upArrowHot(QPainter& p) { arrow(p, true, QColor(90, 220, 120)); }
void downArrowHot(QPainter& p) { arrow(p, false, QColor(90, 220, 120)); }

void sortIcon(QPainter& p)
{
    p.setPen(pen(QColor(60, 70, 90), 11));
    p.drawLine(QPointF(10, 20), QPointF(64, 20));
    p.drawLine(QPointF(10, 44), QPointF(50, 44));
    p.drawLine(QPointF(10, 68), QPointF(36, 68));
    p.setPen(pen(QColor(200, 60, 40), 8));
    p.drawLine(QPointF(82, 14), QPointF(82, 84));
    p.drawPolyline(QPolygonF({QPointF(70, 70), QPointF(82, 86), QPointF(94, 70)}));
}

void gear(QPainter& p)
{
    QPainterPath path;
    const QPointF c(50, 50);
    const int teeth = 8;
    QPolygonF poly;
    // Sixteen steps of pi/8 alternate between tooth tips at radius 46 and gaps at 34, each adding
    // two points 0.16 rad either side, 32 corners in all; for i = 0 these are about (95.4, 42.7)
    // and (95.4, 57.3). The centre hole is then cut out of the path.
    for (int i = 0; i < teeth * 2; ++i) {
        const double a = M_PI * i / teeth;
        const double r = (i % 2) ? 34 : 46;
        for (double d : {-0.16, 0.16})
            poly << QPointF(c.x() + r * std::cos(a + d), c.y() + r * std::sin(a + d));
    }
    path.addPolygon(poly);
    path.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 14, 14);
    p.setPen(pen(QColor(50, 60, 70), 4));
    p.setBrush(QColor(150, 165, 180));
    p.drawPath(path.subtracted(hole));
}

void viewToggle(QPainter& p)
{
    p.setPen(pen(QColor(50, 60, 80), 5));
    p.setBrush(QColor(235, 240, 245));
    p.drawRoundedRect(QRectF(8, 10, 84, 80), 8, 8);
    p.setPen(pen(QColor(30, 120, 60), 10));
    p.drawLine(QPointF(24, 30), QPointF(76, 30));
    p.setPen(pen(QColor(90, 100, 120), 6));
    for (int y : {50, 64, 78})
        p.drawLine(QPointF(22, y), QPointF(78, y));
}

void speaker(QPainter& p, bool muted)
{
    p.setPen(pen(QColor(40, 50, 60), 4));
    p.setBrush(QColor(120, 140, 160));
    p.drawPolygon(QPolygonF({QPointF(8, 36), QPointF(26, 36), QPointF(50, 14), QPointF(50, 86),
                             QPointF(26, 64), QPointF(8, 64)}));
    p.setBrush(Qt::NoBrush);
    if (muted) {
        p.setPen(pen(QColor(210, 40, 40), 9));
        p.drawLine(QPointF(62, 34), QPointF(92, 66));
        p.drawLine(QPointF(92, 34), QPointF(62, 66));
    } else {
        p.setPen(pen(QColor(40, 120, 200), 6));
        // Qt arc angles are in sixteenths of a degree counter-clockwise from three o'clock, so
        // each arc spans -60 to +60 degrees, the side facing away from the cone.
        p.drawArc(QRectF(40, 30, 30, 40), -60 * 16, 120 * 16);
        p.drawArc(QRectF(36, 16, 52, 68), -60 * 16, 120 * 16);
    }
}
void speakerOn(QPainter& p) { speaker(p, false); }
void speakerMuted(QPainter& p) { speaker(p, true); }

void info(QPainter& p)
{
    p.setPen(pen(QColor(20, 70, 140), 5));
    p.setBrush(QColor(60, 130, 220));
    p.drawEllipse(QRectF(6, 6, 88, 88));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(50, 28), 8, 8);
    p.drawRoundedRect(QRectF(42, 42, 16, 38), 4, 4);
}

void wiki(QPainter& p, bool hot)
{
    p.setPen(pen(hot ? QColor(20, 70, 140) : QColor(70, 70, 70), 5));
    p.setBrush(hot ? QColor(60, 130, 220) : QColor(230, 230, 230));
    p.drawEllipse(QRectF(6, 6, 88, 88));
    QFont f(QStringLiteral("serif"));
    f.setPixelSize(58);
    p.setFont(f);
    p.setPen(hot ? Qt::white : QColor(20, 20, 20));
    p.drawText(QRectF(0, 0, 100, 100), Qt::AlignCenter, QStringLiteral("W"));
}
void wikiNormal(QPainter& p) { wiki(p, false); }
void wikiHot(QPainter& p) { wiki(p, true); }

void balance(QPainter& p)
{
    p.setPen(pen(QColor(60, 70, 80), 7));
    p.drawLine(QPointF(10, 40), QPointF(90, 40));
    p.setPen(pen(QColor(60, 70, 80), 4));
    p.setBrush(QColor(240, 190, 60));
    p.drawPolygon(QPolygonF({QPointF(50, 40), QPointF(66, 88), QPointF(34, 88)}));
    p.setBrush(QColor(120, 160, 200));
    // Starting at 180 degrees and sweeping 180 gives the lower half of each ellipse, so the pans
    // hang beneath the beam's ends.
    p.drawChord(QRectF(4, 34, 28, 26), 180 * 16, 180 * 16);
    p.drawChord(QRectF(68, 34, 28, 26), 180 * 16, 180 * 16);
}

// Three bars at y 10, 38 and 66 beside a down arrow; the three queue icons differ only in colour.
void queue(QPainter& p, const QColor& c)
{
    p.setPen(pen(c.darker(160), 4));
    p.setBrush(c);
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(8, 10 + i * 28, 60, 20), 5, 5);
    p.setPen(pen(c.darker(200), 10));
    p.drawLine(QPointF(84, 20), QPointF(84, 78));
    p.drawPolyline(QPolygonF({QPointF(72, 64), QPointF(84, 80), QPointF(96, 64)}));
}
void queueEmpty(QPainter& p) { queue(p, QColor(160, 160, 160)); }
void queueInactive(QPainter& p) { queue(p, QColor(70, 130, 230)); }
void queueActive(QPainter& p) { queue(p, QColor(60, 200, 90)); }

void addArt(QPainter& p)
{
    p.setPen(pen(QColor(70, 60, 40), 5));
    p.setBrush(QColor(250, 245, 230));
    p.drawRect(QRectF(6, 14, 72, 64));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 170, 230));
    p.drawRect(QRectF(10, 18, 64, 30));
    p.setBrush(QColor(70, 140, 70));
    p.drawPolygon(QPolygonF({QPointF(10, 74), QPointF(34, 40), QPointF(52, 62), QPointF(62, 50),
                             QPointF(74, 74)}));
    p.setBrush(QColor(40, 170, 60));
    p.setPen(pen(QColor(20, 100, 30), 3));
    p.drawEllipse(QRectF(58, 54, 40, 40));
    p.setPen(pen(Qt::white, 7));
    p.drawLine(QPointF(78, 62), QPointF(78, 86));
    p.drawLine(QPointF(66, 74), QPointF(90, 74));
}

void navArrow(QPainter& p, bool forward, const QColor& c)
{
    p.setPen(pen(c.darker(170), 4));
    p.setBrush(c);
    p.drawEllipse(QRectF(6, 6, 88, 88));
    p.setPen(pen(Qt::white, 10));
    // s mirrors the x offsets about the centre: forward runs the shaft from 28 to 70 with its tip
    // at 70, back from 72 to 30 with its tip at 30.
    const double s = forward ? 1 : -1;
    p.drawLine(QPointF(50 - 22 * s, 50), QPointF(50 + 20 * s, 50));
    p.drawPolyline(QPolygonF({QPointF(50 + 2 * s, 32), QPointF(50 + 20 * s, 50), QPointF(50 + 2 * s, 68)}));
}
void back(QPainter& p) { navArrow(p, false, QColor(70, 120, 200)); }
void forward(QPainter& p) { navArrow(p, true, QColor(70, 120, 200)); }
void go(QPainter& p) { navArrow(p, true, QColor(50, 170, 70)); }
void searchIcon(QPainter& p)
{
    p.setPen(pen(QColor(50, 60, 70), 10));
    p.setBrush(QColor(210, 230, 250));
    p.drawEllipse(QRectF(10, 10, 54, 54));
    p.setPen(pen(QColor(90, 60, 30), 14));
    p.drawLine(QPointF(58, 58), QPointF(88, 88));
}

// Built once on first use; a number absent here makes hasIcon false and icon() null.
const QHash<int, Draw>& icons()
{
    static const QHash<int, Draw> t = {
        {128, programIcon},   {276, palette},      {278, pager},         {279, pagerSwitching},
        {280, pagerHot},      {291, fontIcon},     {308, upArrow},       {309, downArrow},
        {310, sortIcon},      {314, gear},         {316, viewToggle},    {318, speakerOn},
        {319, speakerMuted},  {320, info},         {321, wikiNormal},    {322, wikiHot},
        {324, upArrowHot},    {325, downArrowHot}, {327, balance},       {328, queueEmpty},
        {329, queueActive},   {331, queueInactive}, {336, back},         {337, forward},
        {338, go},            {339, searchIcon},   {343, addArt},
    };
    return t;
}

// Bitmaps: natural size and a painter over the whole rectangle.
struct BitmapArt {
    // Natural size, used by bitmap(id) when no size is given.
    QSize size;
    // Draws into the whole target rectangle, placed at the origin, and takes its layout from that
    // rectangle, so it suits any requested size.
    void (*draw)(QPainter&, const QRect&);
};

// The top 8 percent of the height fades from a light band to dark, with a one-pixel highlight
// along the top row.
void cornerStrip(QPainter& p, const QRect& r)
{
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, QColor(78, 82, 88));
    g.setColorAt(0.08, QColor(52, 55, 60));
    g.setColorAt(1, QColor(18, 19, 21));
    p.fillRect(r, g);
    p.setPen(QColor(120, 126, 134));
    p.drawLine(r.topLeft(), r.topRight());
}

void infoPanel(QPainter& p, const QRect& r)
{
    cornerStrip(p, r);
    const QRectF inner = QRectF(r).adjusted(3, 3, -3, -3);
    QLinearGradient g(0, inner.top(), 0, inner.bottom());
    g.setColorAt(0, QColor(6, 8, 10));
    g.setColorAt(1, QColor(30, 34, 38));
    // Antialiasing stays on for the rest of this painter's life; bitmap() gives each drawing its
    // own painter.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(95, 100, 108), 1));
    p.setBrush(g);
    p.drawRoundedRect(inner, 4, 4);
}

void dialogBackground(QPainter& p, const QRect& r)
{
    // The gradient's end point lies a third of the way across as well as at the bottom, so the
    // shading runs on a slight diagonal.
    QLinearGradient g(0, r.top(), r.width() / 3.0, r.bottom());
    g.setColorAt(0, QColor(58, 62, 68));
    g.setColorAt(1, QColor(24, 26, 30));
    p.fillRect(r, g);
}

// The meter options window's banner: a dark band with a row of level cells
// rising to the right, the title is written over it.
void meterBanner(QPainter& p, const QRect& r)
{
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, QColor(10, 40, 14));
    g.setColorAt(0.5, QColor(4, 22, 8));
    g.setColorAt(1, QColor(0, 8, 2));
    p.fillRect(r, g);
    // Cells every 9 pixels, 6 wide, and at least one even when the band is narrower than 9.
    const int cells = qMax(1, r.width() / 9);
    for (int i = 0; i < cells; ++i) {
        const int x = r.left() + i * 9 + 2;
        // Heights climb over 12 cells and repeat: at the natural 440 x 45, h runs from 4 for cell
        // 0 up to 4 + 37 * 11 / 12 = 37 for cell 11.
        const int h = 4 + (r.height() - 8) * (i % 12) / 12;
        // The last two of every twelve cells are drawn yellower.
        const QColor c = i % 12 >= 10 ? QColor(120, 170, 40, 90) : QColor(0, 190, 40, 70);
        p.fillRect(QRect(x, r.bottom() - 2 - h, 6, h), c);
    }
    p.setPen(QColor(0, 250, 2, 120));
    p.drawLine(r.bottomLeft(), r.bottomRight());
}

// The check image of "Choose Custom Color": a small swatch of meter colours.
void colorSwatch(QPainter& p, const QRect& r)
{
    p.fillRect(r, QColor(30, 30, 30));
    const QColor c[] = {QColor(0, 230, 57), QColor(255, 220, 40), QColor(230, 50, 40), QColor(60, 120, 255)};
    // A 2 x 2 grid whose quarters are each inset by 1 pixel so the dark fill shows between them;
    // at 13 x 13 the cells are 5 x 5 at offsets 1 and 7, leaving column and row 12 dark.
    const int w = r.width() / 2, h = r.height() / 2;
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRect(r.left() + (i % 2) * w + 1, r.top() + (i / 2) * h + 1, w - 1, h - 1), c[i]);
}

// The meter options window's background tile: a dark green weave.
void meterPattern(QPainter& p, const QRect& r)
{
    p.fillRect(r, QColor(34, 40, 36));
    p.setPen(QColor(46, 56, 48));
    // Diagonals every 4 pixels, begun left of the tile so that tiles join.
    for (int i = -r.height(); i < r.width(); i += 4)
        p.drawLine(r.left() + i, r.top(), r.left() + i + r.height() - 1, r.bottom());
    p.setPen(QColor(26, 30, 27));
    // Dots every 4 pixels from x = 2 on the diagonal y = x, wrapped by the tile height; at 8 x 8
    // they land at (2, 2) and (6, 6). The height is never zero here because bitmap() rejects empty
    // sizes.
    for (int i = 2; i < r.width(); i += 4)
        p.drawPoint(r.left() + i, r.top() + i % r.height());
}

// Sizes are the natural ones; all the song backgrounds share 1299 x 97.
const QHash<int, BitmapArt>& bitmaps()
{
    static const QHash<int, BitmapArt> t = {
        {177, {QSize(64, 64), UpdateArt::installPicture}},
        {183, {QSize(130, 36), cornerStrip}},
        {187, {QSize(308, 36), infoPanel}},
        {211, {QSize(400, 300), dialogBackground}},
        {285, {QSize(440, 45), meterBanner}},
        {287, {QSize(13, 13), colorSwatch}},
        {289, {QSize(8, 8), meterPattern}},
        {203, {QSize(1299, 97), SongBackgroundArt::black}},
        {227, {QSize(1299, 97), SongBackgroundArt::blackGold}},
        {228, {QSize(1299, 97), SongBackgroundArt::blue}},
        {332, {QSize(1299, 97), SongBackgroundArt::brick}},
        {204, {QSize(1299, 97), SongBackgroundArt::gray}},
        {290, {QSize(1299, 97), SongBackgroundArt::marbleBright}},
        {205, {QSize(1299, 97), SongBackgroundArt::wood}},
        {243, {QSize(1299, 97), SongBackgroundArt::christmas}},
        {142, {QSize(480, 280), AboutArt::splash}},
        {258, {QSize(48, 48), AboutArt::programPicture}},
        {238, {QSize(240, 56), AboutArt::logo}},
        {8, {QSize(260, 80), AboutArt::creditsTitle}},
        {9, {QSize(240, 60), AboutArt::creditsLevels}},
        {10, {QSize(110, 90), AboutArt::creditsHeadphones}},
    };
    return t;
}

// Shared by icons and bitmaps; entries are only ever added, one for each number and size asked
// for.
QHash<QString, QPixmap>& cache()
{
    static QHash<QString, QPixmap> c;
    return c;
}

// Holds only the number, so clones are cheap and every paint or pixmap call redraws from the
// table. The disabled mode is drawn at 40 percent opacity, and every other mode and state is drawn
// like normal.
class ArtIconEngine : public QIconEngine {
public:
    explicit ArtIconEngine(int id) : m_id(id) {}
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        ResourceArt::paintIcon(m_id, p, rect, mode == QIcon::Disabled);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        return ResourceArt::iconPixmap(m_id, size, mode == QIcon::Disabled);
    }
    QIconEngine* clone() const override { return new ArtIconEngine(m_id); }
    QString key() const override { return QStringLiteral("melodeck-art"); }

private:
    int m_id;
};

} // namespace

bool ResourceArt::hasIcon(int id) { return icons().contains(id); }
bool ResourceArt::hasBitmap(int id) { return bitmaps().contains(id); }

// QHash order is arbitrary, so the keys are sorted to give a stable ascending list.
QList<int> ResourceArt::iconIds()
{
    QList<int> ids = icons().keys();
    std::sort(ids.begin(), ids.end());
    return ids;
}

QList<int> ResourceArt::bitmapIds()
{
    QList<int> ids = bitmaps().keys();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// An unknown number or an empty rectangle draws nothing.
void ResourceArt::paintIcon(int id, QPainter* p, const QRectF& rect, bool disabled)
{
    const Draw draw = icons().value(id);
    if (!draw || rect.isEmpty())
        return;
    // save and restore keep the transform, render hints and opacity from reaching the caller's
    // painter.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::TextAntialiasing);
    p->translate(rect.topLeft());
    // Each axis scales separately, so a 32 x 16 rectangle gives factors 0.32 and 0.16 and squashes
    // the icon.
    p->scale(rect.width() / 100.0, rect.height() / 100.0);
    if (disabled)
        p->setOpacity(0.4);
    draw(*p);
    p->restore();
}

QIcon ResourceArt::icon(int id)
{
    if (!hasIcon(id))
        return {};
    return QIcon(new ArtIconEngine(id));
}

// Each number, size and disabled state is drawn once and then served from the cache.
QPixmap ResourceArt::iconPixmap(int id, const QSize& size, bool disabled)
{
    if (!hasIcon(id) || size.isEmpty())
        return {};
    const QString key = QStringLiteral("i%1-%2x%3-%4").arg(id).arg(size.width()).arg(size.height()).arg(disabled);
    auto it = cache().constFind(key);
    if (it != cache().constEnd())
        return *it;
    QPixmap pm(size);
    // The transparent fill keeps the canvas outside the shapes clear.
    pm.fill(Qt::transparent);
    {
        // The painter lives in its own block so it has finished with the pixmap before the pixmap
        // is cached and returned.
        QPainter p(&pm);
        paintIcon(id, &p, QRectF(QPointF(0, 0), QSizeF(size)), disabled);
    }
    cache().insert(key, pm);
    return pm;
}

// Delegates with the natural size, so those pixmaps share cache entries with explicit requests of
// the same size.
QPixmap ResourceArt::bitmap(int id)
{
    const auto it = bitmaps().constFind(id);
    return it == bitmaps().constEnd() ? QPixmap() : bitmap(id, it->size);
}

QPixmap ResourceArt::bitmap(int id, const QSize& size)
{
    const auto art = bitmaps().constFind(id);
    if (art == bitmaps().constEnd() || size.isEmpty())
        return {};
    // Keyed by number and size, e.g. bitmap 289 at 8 x 8 is b289-8x8.
    const QString key = QStringLiteral("b%1-%2x%3").arg(id).arg(size.width()).arg(size.height());
    auto it = cache().constFind(key);
    if (it != cache().constEnd())
        return *it;
    QPixmap pm(size);
    // With black underneath, any area a drawing leaves unpainted comes out black.
    pm.fill(Qt::black);
    {
        QPainter p(&pm);
        art->draw(p, QRect(QPoint(0, 0), size));
    }
    cache().insert(key, pm);
    return pm;
}
