/*
 * Draws the credits roll. A CreditsRoll decides tick by tick when to scroll and which line to
 * take, and this widget turns each taken line into a placed band whose top follows from the tick
 * count. advance() records new lines, drops bands that have left the top and scrolls the contents
 * up a pixel. paintEvent then draws only the bands that cross the exposed region. Pictures come
 * from the supplied source and are cached by name.
 */
#include "appearance/ui/CreditsView.h"
#include "resources/ResourceArt.h"
#include <QPaintEvent>
#include <QPainter>

namespace {
QFont fontOf(const CreditsRoll::Style& style)
{
    // The first family names the font and the whole list is set as fallbacks; bold wins over thin
    // when both are set.
    QFont f(style.families.value(0));
    f.setFamilies(style.families);
    f.setPixelSize(style.pixelSize);
    f.setWeight(style.bold ? QFont::Bold : style.thin ? QFont::Thin : QFont::Normal);
    f.setItalic(style.italic);
    return f;
}
}

QPixmap CreditsView::programPicture(const QString& name)
{
    const int number = CreditsRoll::bitmapNumber(name);
    // A name that CreditsRoll does not map to a positive bitmap number gives a null pixmap.
    return number > 0 ? ResourceArt::bitmap(number) : QPixmap();
}

CreditsView::CreditsView(QStringList lines, PictureSource pictures, QWidget* parent)
    : QWidget(parent),
      m_roll(std::move(lines)),
      m_source(std::move(pictures))
{
    // Every pixel is drawn here, so scrolling moves what is on screen and
    // draws only the new strip.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

QPixmap CreditsView::picture(const QString& name)
{
    auto it = m_pictures.constFind(name);
    if (it == m_pictures.constEnd())
        it = m_pictures.insert(name, m_source ? m_source(name) : QPixmap());
    return *it;
}

bool CreditsView::advance()
{
    const CreditsRoll::Tick tick = m_roll.tick([this](const QString& name) {
        const QPixmap pm = picture(name);
        // -1 tells the roll that the picture could not be loaded.
        return pm.isNull() ? -1 : pm.height();
    });
    if (tick.tookLine && !m_roll.stopped()) {
        const CreditsRoll::Line line = CreditsRoll::parse(m_roll.lines().at(tick.line));
        // A line takes at least kTicksPerLine pixels. A text line takes its font's height if that
        // is taller, and a picture takes exactly its pixmap's height.
        int height = CreditsRoll::kTicksPerLine;
        if (line.kind == CreditsRoll::Kind::Picture)
            height = picture(line.text).height();
        else if (line.kind == CreditsRoll::Kind::Text)
            height = qMax(height, QFontMetrics(fontOf(line.style)).height());
        // Take a 200-pixel area with ticks() at 10 after the taking tick: takenAt is 9 and topOf
        // gives 199. Five ticks later it gives 194, one pixel up per tick.
        m_placed.append({tick.line, line, m_roll.ticks() - 1, height});
    }
    if (!tick.scrolled)
        return false;
    // Lines that went past the top are let go.
    while (!m_placed.isEmpty() && topOf(m_placed.first()) + m_placed.first().height < 0)
        m_placed.removeFirst();
    // scroll moves the drawn pixels and exposes only the bottom row, which paintEvent then fills.
    scroll(0, -1);
    return true;
}

int CreditsView::topOf(const Placed& placed) const { return height() - (m_roll.ticks() - placed.takenAt); }

QList<CreditsView::Shown> CreditsView::shownLines() const
{
    QList<Shown> out;
    for (const Placed& p : m_placed)
        if (topOf(p) < height() && topOf(p) + p.height > 0)
            out.append({p.index, topOf(p)});
    return out;
}

void CreditsView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // The exposed area is blackened first, since the widget is opaque and nothing else clears it.
    p.fillRect(event->rect(), Qt::black);
    p.setClipRect(event->rect());
    for (const Placed& placed : m_placed) {
        const QRect band(0, topOf(placed), width(), placed.height);
        if (!band.intersects(event->rect()))
            continue;
        const CreditsRoll::Line& line = placed.line;
        if (line.kind == CreditsRoll::Kind::Picture) {
            const QPixmap pm = picture(line.text);
            p.drawPixmap((width() - pm.width()) / 2, band.top(), pm);
        } else if (line.kind == CreditsRoll::Kind::Text) {
            p.setFont(fontOf(line.style));
            p.setPen(line.style.color);
            p.drawText(band, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, line.text);
        }
    }
}
