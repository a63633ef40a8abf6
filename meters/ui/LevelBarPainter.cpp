#include "meters/ui/LevelBarPainter.h"
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Paint = LevelBarPlan::Paint;
using Kind = Paint::Kind;
using namespace MeterColor;

// One channel stepping from a to b over n pixels: a + (b − a) × i / (n − 1)
// at pixel i, truncated toward zero, kept as a whole part and a remainder
// so no pixel divides.
struct Ramp {
    int value, sign, whole, part, rest = 0, den;
    Ramp(int a, int b, int n) : value(a), sign(b < a ? -1 : 1), den(std::max(n - 1, 1))
    {
        const int d = std::abs(b - a);
        whole = d / den;
        part = d % den;
    }
    int next()
    {
        const int v = value;
        rest += part;
        int step = whole;
        if (rest >= den) {
            rest -= den;
            ++step;
        }
        value += sign * step;
        return v;
    }
};

// n pixels from `from` to `to` (both ends exact) into `out`.
void ramp(QRgb* out, int n, Rgb from, Rgb to)
{
    if (n == 1) {
        *out = qRgb(red(to), green(to), blue(to));
        return;
    }
    Ramp r(red(from), red(to), n), g(green(from), green(to), n), b(blue(from), blue(to), n);
    for (int i = 0; i < n; ++i)
        out[i] = qRgb(r.next(), g.next(), b.next());
}

// One line of a horizontal fill of `rect`, or one column of a vertical one.
std::vector<QRgb> line(const Paint& paint, const QRect& rect)
{
    const int n = std::max(paint.vertical ? rect.height() : rect.width(), 0);
    std::vector<QRgb> px(static_cast<size_t>(n));
    if (paint.kind == Kind::Solid) {
        std::fill(px.begin(), px.end(), qRgb(red(paint.from), green(paint.from), blue(paint.from)));
    } else if (paint.kind == Kind::Linear) {
        ramp(px.data(), n, paint.from, paint.to);
    } else {
        // Mirrored: the edges to the middle, x = right / 2 (right excluded), both halves.
        const int right = rect.left() + rect.width();
        const int middle = std::clamp(right / 2 - rect.left(), 0, n);
        ramp(px.data(), middle, paint.from, paint.to);
        ramp(px.data() + middle, n - middle, paint.to, paint.from);
    }
    return px;
}

QFont letterFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(7);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Draws a rounded bar of `shape` at `b` (`clip` for the clipped gradient)
// straight from its path; `brush` fills the clipped one.
void drawRounded(QPainter& painter, LevelBarPlan::Shape shape, Rgb color, const QRect& b, const QRect& clip,
                 const QBrush& brush)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (shape == LevelBarPlan::Shape::RoundedClip) {
        QPainterPath path;
        path.addRoundedRect(QRectF(clip), 6, 6);
        // The rounded rectangle reaches a row above the bar; the bar's own rectangle cuts it.
        painter.setClipRect(b, Qt::IntersectClip);
        painter.fillPath(path, brush);
    } else {
        const bool hollow = shape == LevelBarPlan::Shape::RoundedHollow;
        painter.setPen(QPen(hollow ? toQColor(color) : QColor(Qt::black), 1));
        painter.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(toQColor(color)));
        // The outline runs along the rectangle's inside, as the edges exclude right and bottom.
        const qreal r = hollow ? 5 : 6;
        painter.drawRoundedRect(QRectF(b).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }
    painter.restore();
}

// Columns at the end of a rounded bar that hold its corners; the columns
// before them are all alike.
constexpr int kCap = 8;

// Draws the first `length - kCap` columns of `full` and then its last kCap
// columns after them: `full` shortened to `length`, corners and all.
void drawShortened(QPainter& painter, const QPoint& to, const QImage& full, int length)
{
    const int h = full.height();
    painter.drawImage(QRect(to.x(), to.y(), length - kCap, h), full, QRect(0, 0, length - kCap, h));
    painter.drawImage(QRect(to.x() + length - kCap, to.y(), kCap, h), full, QRect(full.width() - kCap, 0, kCap, h));
}

// Gives the first and the last kCap columns of `bar` the coverage of the
// first and the last kCap columns of `shape` (the columns between are
// fully inside the shape).
void cutCorners(QImage& bar, const QImage& shape)
{
    const int w = bar.width();
    const int sw = shape.width();
    auto scale = [](QRgb p, int a) {
        return qRgba(qRed(p) * a / 255, qGreen(p) * a / 255, qBlue(p) * a / 255, qAlpha(p) * a / 255);
    };
    for (int y = 0; y < bar.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bar.scanLine(y));
        const auto* mask = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int i = 0; i < kCap; ++i) {
            row[i] = scale(row[i], qAlpha(mask[i]));
            row[w - kCap + i] = scale(row[w - kCap + i], qAlpha(mask[sw - kCap + i]));
        }
    }
}

} // namespace

const QImage& LevelBarPainter::image(Fill& slot, const Paint& paint, const QRect& rect)
{
    if (!slot.image.isNull() && slot.paint == paint && slot.rect == rect)
        return slot.image;
    slot.paint = paint;
    slot.rect = rect;
    slot.image = QImage(rect.size(), QImage::Format_RGB32);
    const std::vector<QRgb> px = line(paint, rect);
    if (paint.vertical) {
        for (int y = 0; y < rect.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(slot.image.scanLine(y));
            std::fill(row, row + rect.width(), px[size_t(y)]);
        }
    } else {
        for (int y = 0; y < rect.height(); ++y)
            std::memcpy(slot.image.scanLine(y), px.data(), px.size() * sizeof(QRgb));
    }
    return slot.image;
}

void LevelBarPainter::fill(QPainter& painter, Fill& slot, const Paint& paint, const QRect& rect)
{
    if (rect.isEmpty() || paint.kind == Kind::None)
        return;
    if (paint.kind == Kind::Solid)
        painter.fillRect(rect, toQColor(paint.from));
    else
        painter.drawImage(rect.topLeft(), image(slot, paint, rect));
}

void LevelBarPainter::clear()
{
    m_background = {};
    m_unlit = {};
    m_bar = {};
    m_ends = {};
    m_masked = {};
}

void LevelBarPainter::paint(QPainter& painter, const LevelBarPlan& plan)
{
    fill(painter, m_background, plan.background, plan.rect);
    fill(painter, m_unlit, plan.unlitPaint, plan.unlit);
    paintBar(painter, plan);
    paintLetter(painter, plan);
}

void LevelBarPainter::paintBar(QPainter& painter, const LevelBarPlan& plan)
{
    using Shape = LevelBarPlan::Shape;
    const QRect& b = plan.bar;
    switch (plan.shape) {
    case Shape::None:
        return;
    case Shape::Plain:
        fill(painter, m_bar, plan.barPaint, b);
        return;
    case Shape::RoundedClip:
    case Shape::RoundedFilled:
    case Shape::RoundedHollow:
        if (!b.isEmpty())
            paintRounded(painter, plan);
        return;
    case Shape::Chrome:
        fill(painter, m_bar, plan.barPaint, b);
        for (const LevelBarPlan::Frame3D& f : plan.frames) {
            if (f.width < 1 || f.height < 1)
                continue;
            const QColor tl = toQColor(f.topLeft);
            const QColor br = toQColor(f.bottomRight);
            painter.fillRect(QRect(f.x, f.y, f.width - 1, 1), tl);
            painter.fillRect(QRect(f.x, f.y, 1, f.height - 1), tl);
            painter.fillRect(QRect(f.x + f.width - 1, f.y, 1, f.height), br);
            painter.fillRect(QRect(f.x, f.y + f.height - 1, f.width, 1), br);
        }
        return;
    }
}

void LevelBarPainter::paintRounded(QPainter& painter, const LevelBarPlan& plan)
{
    using Shape = LevelBarPlan::Shape;
    const QRect& b = plan.bar;
    const bool clipped = plan.shape == Shape::RoundedClip;
    const int length = b.width();
    if (length < 2 * kCap) {
        QBrush brush = clipped ? QBrush(image(m_bar, plan.barPaint, b)) : QBrush();
        brush.setTransform(QTransform::fromTranslate(b.left(), b.top()));
        drawRounded(painter, plan.shape, plan.barPaint.from, b, plan.clip, brush);
        return;
    }
    // The bar drawn once as long as the window (for the clipped gradient: its
    // shape in white), kept while its shape, colour and rows stay.
    const int reach = plan.rect.left() + plan.rect.width() - b.left();
    const QRect full(b.left(), b.top(), reach, b.height());
    const QRect fullClip(plan.clip.left(), plan.clip.top(), reach, plan.clip.height());
    const Rgb color = clipped ? 0 : plan.barPaint.from;
    if (m_ends.image.isNull() || m_ends.shape != plan.shape || m_ends.color != color || m_ends.rect != full
        || m_ends.clip != fullClip) {
        m_ends = {plan.shape, color, full, fullClip, QImage(full.size(), QImage::Format_ARGB32_Premultiplied)};
        m_ends.image.fill(Qt::transparent);
        QPainter p(&m_ends.image);
        p.translate(-full.topLeft());
        drawRounded(p, plan.shape, color, full, fullClip, QBrush(Qt::white));
        m_masked = {};
    }
    if (!clipped) {
        drawShortened(painter, b.topLeft(), m_ends.image, length);
        return;
    }
    // The gradient with the corners of the rounded shape cut away, kept for a held level.
    if (m_masked.image.isNull() || m_masked.paint != plan.barPaint || m_masked.rect != b) {
        m_masked.paint = plan.barPaint;
        m_masked.rect = b;
        m_masked.image = image(m_bar, plan.barPaint, b).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        cutCorners(m_masked.image, m_ends.image);
    }
    painter.drawImage(b.topLeft(), m_masked.image);
}

void LevelBarPainter::paintLetter(QPainter& painter, const LevelBarPlan& plan)
{
    if (plan.letter.isNull())
        return;
    if (m_letter.isNull() || m_letterChar != plan.letter || m_letterColor != plan.letterColor) {
        // The letter is drawn once into a small transparent image and copied after.
        m_letterChar = plan.letter;
        m_letterColor = plan.letterColor;
        const QFont font = letterFont();
        m_letter = QImage(12, 12, QImage::Format_ARGB32_Premultiplied);
        m_letter.fill(Qt::transparent);
        QPainter p(&m_letter);
        p.setFont(font);
        p.setPen(toQColor(plan.letterColor));
        p.drawText(QRect(0, 0, 12, 12), Qt::AlignLeft | Qt::AlignTop, QString(plan.letter));
    }
    painter.drawImage(plan.letterAt, m_letter);
}
