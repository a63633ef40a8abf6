/*
 * Paints the picture stretched over the whole widget, then the title over it in bold, centred and
 * elided at the right. The title and the resting name both feed the accessible name. setTitle and
 * setTitleShown return early when the value is unchanged, so they repaint only on a real change.
 */
#include "app/ui/TitleStrip.h"
#include <QPainter>

TitleStrip::TitleStrip(QWidget* parent) : QWidget(parent)
{
    QPalette pal = palette();
    // Light grey is the colour paintEvent uses for the title.
    pal.setColor(QPalette::WindowText, QColor(215, 215, 215));
    setPalette(pal);
}

void TitleStrip::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void TitleStrip::setTitle(const QString& title)
{
    if (m_title == title)
        return;
    m_title = title;
    updateAccessibleName();
    update();
}

void TitleStrip::setTitleShown(bool shown)
{
    if (m_titleShown == shown)
        return;
    m_titleShown = shown;
    update();
}

void TitleStrip::setRestingName(const QString& name)
{
    m_restingName = name;
    updateAccessibleName();
}

void TitleStrip::updateAccessibleName()
{
    // A screen reader names the strip by the title it shows.
    setAccessibleName(m_title.isEmpty() ? m_restingName : m_title);
}

void TitleStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_picture.isNull())
        p.drawPixmap(rect(), m_picture);
    // With the title hidden or empty, only the picture is drawn.
    if (!m_titleShown || m_title.isEmpty())
        return;
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    // An 8-pixel margin on each side: a 200-pixel-wide strip leaves 184 pixels for the elided
    // title.
    const QRect area = rect().adjusted(8, 0, -8, 0);
    p.drawText(area, Qt::AlignCenter, p.fontMetrics().elidedText(m_title, Qt::ElideRight, area.width()));
}
