#pragma once
#include "meters/core/LevelBarInputs.h"
#include "meters/core/LevelBarPlan.h"
#include "meters/ui/LevelBarPainter.h"
#include <QWidget>

// One of the two large level bars (control 1218 left, 1219 right): draws a
// frame of the bar at a level in the style the inputs give, or the paused
// pulse. A frame equal to the one shown repaints nothing; a new one
// repaints only the part that differs.
class LevelBarWidget : public QWidget {
    Q_OBJECT
public:
    enum class Channel { Left, Right };
    explicit LevelBarWidget(Channel channel, QWidget* parent = nullptr);
    ~LevelBarWidget() override;

    Channel channel() const { return m_channel; }
    // One normal frame: the bar at `level` (0..1) drawn from `inputs`.
    void drawLevel(float level, const LevelBarInputs& inputs);
    // One frame of the paused pulse: the background in `color`'s shades
    // (the colour at the pulse's brightness, see PausedPulse::color).
    void drawPaused(MeterColor::Rgb color);

    // The frame shown (or about to be shown).
    const LevelBarPlan& frame() const { return m_plan; }
    // The level of the last normal frame (0 while paused).
    float level() const { return m_paused ? 0.0f : m_level; }
    bool paused() const { return m_paused; }

signals:
    void doubleClicked();
    void contextMenuRequested(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    LevelBarPlan makePlan() const;
    void present(const LevelBarPlan& next);

    Channel m_channel;
    LevelBarPainter m_painter;
    LevelBarPlan m_plan;
    // What the last frame was drawn from, to draw it again at a new size.
    LevelBarInputs m_inputs;
    float m_level = 0;
    bool m_paused = false;
    MeterColor::Rgb m_pausedColor = 0;
};
