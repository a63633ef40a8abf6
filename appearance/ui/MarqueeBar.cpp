#include "appearance/ui/MarqueeBar.h"
#include <QPainter>
#include <QTimerEvent>

namespace {
const QColor kTrack(70, 70, 70);
const QColor kBlock(15, 210, 15);
}

MarqueeBar::MarqueeBar(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MarqueeBar::step()
{
    m_position = (m_position + 1) % kSteps;
    update();
}

void MarqueeBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kTrack);
    // The block is a quarter of the track; it enters at the left and leaves at the right.
    const int block = qMax(4, width() / 4);
    const int travel = width() + block;
    const int left = -block + travel * m_position / kSteps;
    p.fillRect(QRect(left, 0, block, height()), kBlock);
}

void MarqueeBar::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer.timerId())
        step();
    else
        QWidget::timerEvent(event);
}

// The marquee runs only while it can be seen.
void MarqueeBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_position = 0;
    m_timer.start(kStepMs, this);
}

void MarqueeBar::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}
