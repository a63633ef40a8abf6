#include "meters/ui/LevelBarPainter.h"
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cstring>
#include <vector>

namespace {

using Paint = LevelBarPlan::Paint;
using Kind = Paint::Kind;
using namespace MeterColor;

// The colour `i` steps of `n - 1` from `from` to `to`, per channel.
QRgb between(Rgb from, Rgb to, int i, int n)
{
    if (n <= 1)
        return qRgb(red(to), green(to), blue(to));
    auto mix = [i, n](int a, int b) { return a + (b - a) * i / (n - 1); };
    return qRgb(mix(red(from), red(to)), mix(green(from), green(to)), mix(blue(from), blue(to)));
}

// One line of a horizontal fill of `rect`, or one column of a vertical one.
std::vector<QRgb> line(const Paint& paint, const QRect& rect)
{
    const int n = paint.vertical ? rect.height() : rect.width();
    std::vector<QRgb> px(size_t(std::max(n, 0)));
    if (paint.kind == Kind::Linear) {
        for (int i = 0; i < n; ++i)
            px[size_t(i)] = between(paint.from, paint.to, i, n);
        return px;
    }
    // Mirrored: the edges to the middle, x = right / 2 (right excluded), both halves.
    const int right = rect.left() + rect.width();
    const int middle = std::clamp(right / 2 - rect.left(), 0, n);
    for (int i = 0; i < middle; ++i)
        px[size_t(i)] = between(paint.from, paint.to, i, middle);
    const int rest = n - middle;
    for (int i = 0; i < rest; ++i)
        px[size_t(middle + i)] = between(paint.to, paint.from, i, rest);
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
    case Shape::RoundedClip: {
        if (b.isEmpty())
            return;
        QPainterPath path;
        path.addRoundedRect(QRectF(plan.clip), 6, 6);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        QBrush brush = plan.barPaint.kind == Kind::Solid ? QBrush(toQColor(plan.barPaint.from))
                                                          : QBrush(image(m_bar, plan.barPaint, b));
        brush.setTransform(QTransform::fromTranslate(b.left(), b.top()));
        QPainterPath box;
        box.addRect(QRectF(b));
        painter.fillPath(path.intersected(box), brush);
        painter.restore();
        return;
    }
    case Shape::RoundedFilled:
    case Shape::RoundedHollow: {
        if (b.isEmpty())
            return;
        const bool hollow = plan.shape == Shape::RoundedHollow;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(hollow ? toQColor(plan.barPaint.from) : QColor(Qt::black), 1));
        painter.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(toQColor(plan.barPaint.from)));
        // The outline runs along the rectangle's inside, as the edges exclude right and bottom.
        const qreal r = hollow ? 5 : 6;
        painter.drawRoundedRect(QRectF(b).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
        painter.restore();
        return;
    }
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
