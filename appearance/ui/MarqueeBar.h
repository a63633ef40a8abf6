#pragma once
#include <QBasicTimer>
#include <QWidget>

// A thin progress bar that runs as a marquee: a green block crosses a grey
// track, a step every 50 ms, while it shows. It says only that work goes on.
class MarqueeBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStepMs = 50;
    static constexpr int kSteps = 40;   // steps for the block to cross and leave

    explicit MarqueeBar(QWidget* parent = nullptr);

    int position() const { return m_position; }   // 0 .. kSteps - 1
    bool running() const { return m_timer.isActive(); }
    // One step of the block (the timer's work).
    void step();

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QBasicTimer m_timer;
    int m_position = 0;
};
