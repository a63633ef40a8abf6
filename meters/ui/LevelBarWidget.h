#pragma once
#include "meters/core/LevelBarInputs.h"
#include <QWidget>

// One of the two large level bars (control 1218 left, 1219 right): draws a
// frame of the bar at a level in the style the inputs give, or the paused
// pulse. (Interface in place; the styles are being built.)
class LevelBarWidget : public QWidget {
    Q_OBJECT
public:
    enum class Channel { Left, Right };
    explicit LevelBarWidget(Channel channel, QWidget* parent = nullptr);
    ~LevelBarWidget() override;

    Channel channel() const { return m_channel; }
    // One normal frame: the bar at `level` (0..1) drawn from `inputs`.
    void drawLevel(float level, const LevelBarInputs& inputs);
    // One frame of the paused pulse: the background in `color`'s shades.
    void drawPaused(MeterColor::Rgb color);

signals:
    void doubleClicked();
    void contextMenuRequested(const QPoint& globalPos);

private:
    Channel m_channel;
};
