#pragma once
#include "meters/core/MeterColor.h"
#include "meters/core/PeakMeterState.h"
#include <QPixmap>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class QRegion;

// The LED peak meter (the player's vertical meter, control 1248): bands of
// LED cells lit to each band's value, a peak marker that holds and sinks, an
// optional grid, and a decay animation of its own between data updates.
// The control knows nothing of audio: it is given values 0..maxValue.
// The background, grid ticks and unlit cells are a cached pixmap, drawn again
// only on resize or a change of layout, range or colours; a new value or a
// decay step repaints only the cells and markers that changed.
class PeakMeterControl : public QWidget {
    Q_OBJECT
public:
    explicit PeakMeterControl(QWidget* parent = nullptr);
    ~PeakMeterControl() override;

    // Every band full, its marker at the top, held: the meter then falls in.
    void resetControl();
    void setMeterBands(int bandCount, int ledCount);
    void setRangeValue(int lowEnd, int mediumEnd, int maxValue);
    void setColors(MeterColor::Rgb low, MeterColor::Rgb medium, MeterColor::Rgb high);
    void setBackgroundColor(MeterColor::Rgb color);
    void setFalloffDelay(int holdTicks);
    void showGrid(bool on);
    void showFalloff(bool on);
    // Bands stacked with cells running left to right instead of side by side.
    void setHorizontal(bool horizontal);
    // The first two values become the first two bands' values; null changes nothing.
    void setData(const int* values, int count);
    // The decay animation every `periodMs`; true when it now runs.
    bool start(int periodMs);
    // Ends the decay animation; true when it was running.
    bool stop();
    // Started, even while the decay rests because everything reached zero.
    bool isStarted() const;
    // The decay timer is ticking right now (false while started but at rest).
    bool isDecaying() const;

    // The bands' values and markers, the settings and the cell geometry.
    const PeakMeterState& state() const { return m_state; }
    // How many times the cached background has been drawn.
    int backgroundBuilds() const { return m_backgroundBuilds; }

signals:
    void doubleClicked();
    void contextMenuRequested(const QPoint& globalPos);

protected:
    // One decay step, run by the decay timer; a subclass may replace it.
    virtual void onDecayTick();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void rebuildBackground();
    // Repaints what differs between `before` and the bands now.
    void updateChanged(const std::vector<MeterBandState>& before);
    // The background must be drawn again before the next paint.
    void dropBackground();

    PeakMeterState m_state;
    QTimer m_decayTimer;
    QElapsedTimer m_sinceDecay;   // since the last decay step
    bool m_started = false;
    int m_decayPeriodMs = 10;
    QPixmap m_background;
    bool m_backgroundValid = false;
    int m_backgroundBuilds = 0;
};
