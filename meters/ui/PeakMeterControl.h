#pragma once
#include "meters/core/MeterColor.h"
#include <QWidget>

// The LED peak meter (the player's vertical meter, control 1248): bands of
// LED cells lit to each band's value, a peak marker that holds and sinks, an
// optional grid, and a decay animation of its own between data updates.
// The control knows nothing of audio: it is given values 0..maxValue.
// (Interface in place; the drawing and the decay are being built.)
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
    bool isStarted() const;

signals:
    void doubleClicked();
    void contextMenuRequested(const QPoint& globalPos);
};
