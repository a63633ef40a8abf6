/*
 * Keeps the last plan and what it was built from. drawLevel and drawPaused build a new plan
 * through makePlan, and present repaints only the area that changed. A resize drops the painter's
 * kept images and rebuilds the plan at the new size from the stored inputs, level or pause colour.
 * Double clicks and context menu requests are passed out as signals.
 */
#include "meters/ui/LevelBarWidget.h"
#include "meters/core/LevelBarFrame.h"
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

LevelBarWidget::LevelBarWidget(Channel channel, QWidget* parent) : QWidget(parent), m_channel(channel)
{
    // Every frame covers the whole window, so nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_inputs.style.levelMeter = false;   // nothing to show before the first frame
}

LevelBarWidget::~LevelBarWidget() = default;

LevelBarPlan LevelBarWidget::makePlan() const
{
    if (m_paused)
        return LevelBarFrame::pausedPlan(m_pausedColor, size());
    return LevelBarFrame::plan(m_inputs, m_channel == Channel::Right, m_level, size());
}

void LevelBarWidget::drawLevel(float level, const LevelBarInputs& inputs)
{
    m_inputs = inputs;
    m_level = level;
    m_paused = false;
    present(makePlan());
}

void LevelBarWidget::drawPaused(MeterColor::Rgb color)
{
    m_paused = true;
    m_pausedColor = color;
    present(makePlan());
}

void LevelBarWidget::present(const LevelBarPlan& next)
{
    // The changed area must be taken from the old plan before m_plan is replaced.
    const QRect changed = LevelBarFrame::changedArea(m_plan, next);
    m_plan = next;
    if (!changed.isEmpty())
        update(changed);   // nothing happens while hidden
}

void LevelBarWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_plan.background.kind == LevelBarPlan::Paint::Kind::None)
        painter.fillRect(rect(), MeterColor::toQColor(LevelBarFrame::kBackgroundBrush));
    m_painter.paint(painter, m_plan);
}

void LevelBarWidget::resizeEvent(QResizeEvent* event)
{
    m_painter.clear();
    // Rebuilt at the new size from the stored inputs, bypassing present.
    m_plan = makePlan();
    QWidget::resizeEvent(event);
}

void LevelBarWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void LevelBarWidget::contextMenuEvent(QContextMenuEvent* event)
{
    emit contextMenuRequested(event->globalPos());
}
