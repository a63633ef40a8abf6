/*
 * Draws an LED peak meter held in a PeakMeterState, with a decay animation driven by its own
 * timer. Setters that change cell geometry, the range, the background colour, the grid or the
 * orientation invalidate the cached background pixmap; setters that change only lit colours or
 * falloff markers just repaint. setData and onDecayTick both copy the bands, change the state,
 * then hand the copy to updateChanged, which repaints only the cells and marker rows that differ.
 * paintEvent copies the exposed part of the cached background, then draws lit cells and markers
 * over it. Right clicks, the menu key and left double clicks become signals.
 */
#include "meters/ui/PeakMeterControl.h"
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {
// A line as the rectangle covering both end points, normalised so a line given end to start still
// has a positive size: (0,5)–(9,5) gives a 10×1 rectangle.
QRect lineRect(const QLine& line)
{
    return QRect(line.p1(), line.p2()).normalized();
}
} // namespace

PeakMeterControl::PeakMeterControl(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted each time: Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // This writes the state directly instead of calling setBackgroundColor; no dropBackground is
    // needed, since m_backgroundValid starts false.
    m_state.setBackgroundColor(MeterColor::fromQColor(palette().color(QPalette::Button)));
    // A precise timer keeps short decay periods, such as the default 10 ms, close to their
    // requested length.
    m_decayTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_decayTimer, &QTimer::timeout, this, &PeakMeterControl::onDecayTick);
    m_state.resetBands();
}

PeakMeterControl::~PeakMeterControl()
{
    stop();
    m_state.clearBands();
}

void PeakMeterControl::resetControl()
{
    m_state.resetBands();
    update();
}

// No equality check here: the counts shape every cell, so the cached background is always dropped.
void PeakMeterControl::setMeterBands(int bandCount, int ledCount)
{
    m_state.setMeterBands(bandCount, ledCount);
    dropBackground();
}

// A repeat of the current range returns early and leaves the cached background alone.
void PeakMeterControl::setRangeValue(int lowEnd, int mediumEnd, int maxValue)
{
    if (lowEnd == m_state.lowEnd() && mediumEnd == m_state.mediumEnd() && maxValue == m_state.maxValue())
        return;
    m_state.setRangeValue(lowEnd, mediumEnd, maxValue);
    dropBackground();
}

void PeakMeterControl::setColors(MeterColor::Rgb low, MeterColor::Rgb medium, MeterColor::Rgb high)
{
    // The meter's owner hands the colours over on every level poll: only a
    // real change costs a repaint.
    if (low == m_state.lowColor() && medium == m_state.mediumColor() && high == m_state.highColor())
        return;
    m_state.setColors(low, medium, high);
    update();
}

void PeakMeterControl::setBackgroundColor(MeterColor::Rgb color)
{
    if (color == m_state.backgroundColor())
        return;
    m_state.setBackgroundColor(color);
    dropBackground();
}

// Only the state changes; no repaint is requested here.
void PeakMeterControl::setFalloffDelay(int holdTicks) { m_state.setFalloffDelay(holdTicks); }

void PeakMeterControl::showGrid(bool on)
{
    if (on == m_state.showGrid())
        return;
    m_state.setShowGrid(on);
    dropBackground();
}

// Markers are drawn over the background in paintEvent and are not cached, so a repaint is enough.
void PeakMeterControl::showFalloff(bool on)
{
    if (on == m_state.showFalloff())
        return;
    m_state.setShowFalloff(on);
    update();
}

// Orientation moves every cell, so the cached background must be drawn again.
void PeakMeterControl::setHorizontal(bool horizontal)
{
    if (horizontal == m_state.horizontal())
        return;
    m_state.setHorizontal(horizontal);
    dropBackground();
}

void PeakMeterControl::setData(const int* values, int count)
{
    if (!values)
        return;
    // Values come about as often as the meter decays. A decay step that is
    // due is taken now, just before the values, and the period starts
    // again: a fed meter wakes once per value instead of twice, and its
    // markers still sink. Left without values it decays on its timer.
    if (m_started && m_decayTimer.isActive() && m_sinceDecay.elapsed() >= m_decayPeriodMs / 2)
        onDecayTick();
    // A copy, not a reference, because setData changes the bands that updateChanged compares
    // against.
    const std::vector<MeterBandState> before = m_state.bands();
    m_state.setData(values, count);
    updateChanged(before);
    // This also restarts a timer that stopped itself at rest, using the period given to start().
    if (m_started)
        m_decayTimer.start(m_decayPeriodMs);
}

bool PeakMeterControl::start(int periodMs)
{
    // A second start while started keeps the first period and still returns true.
    if (!m_started) {
        m_started = true;
        m_decayPeriodMs = periodMs;
        m_decayTimer.start(periodMs);
        m_sinceDecay.start();
    }
    return true;
}

bool PeakMeterControl::stop()
{
    if (!m_started)
        return false;
    // The bands keep their values; only the animation ends.
    m_decayTimer.stop();
    m_started = false;
    return true;
}

bool PeakMeterControl::isStarted() const { return m_started; }

bool PeakMeterControl::isDecaying() const { return m_decayTimer.isActive(); }

void PeakMeterControl::onDecayTick()
{
    // The clock restarts first, so setData's half-period test counts from this step, including
    // when setData itself called it.
    m_sinceDecay.start();
    const std::vector<MeterBandState> before = m_state.bands();
    const bool changed = m_state.decayTick();
    updateChanged(before);
    // At rest the timer costs nothing; the control stays started, so the
    // next value brings the animation back at the same period.
    if (!changed)
        m_decayTimer.stop();
}

void PeakMeterControl::updateChanged(const std::vector<MeterBandState>& before)
{
    // A hidden control skips the work; showing it paints its whole area anyway.
    if (!isVisible())
        return;
    const std::vector<MeterBandState>& now = m_state.bands();
    // A change in band count moves every cell, so the whole control repaints.
    if (before.size() != now.size()) {
        update();
        return;
    }
    const QSize area = size();
    QRegion dirty;
    for (int b = 0; b < int(now.size()); ++b) {
        const int litBefore = m_state.litCells(before[size_t(b)].value);
        const int litNow = m_state.litCells(now[size_t(b)].value);
        // Only the cells between the old and new lit counts change: going from 3 to 7 lit cells
        // dirties cells 3 to 6, as one rectangle joining cell 3 and cell 6.
        if (litBefore != litNow) {
            const int first = std::min(litBefore, litNow);
            const int last = std::max(litBefore, litNow) - 1;
            dirty += m_state.cellRect(area, b, first).united(m_state.cellRect(area, b, last));
        }
        const int markerBefore = m_state.markerY(area, before[size_t(b)].falloff);
        const int markerNow = m_state.markerY(area, now[size_t(b)].falloff);
        // Marker rows are tracked only when falloff is shown and bands stand vertically.
        if (m_state.showFalloff() && !m_state.horizontal() && markerBefore != markerNow) {
            // The old marker's row goes back to what lies under it.
            if (const auto line = m_state.marker(area, b))
                dirty += lineRect(*line);
            // The new marker's line was added just above; this one-pixel strip across the band
            // covers the old row. The band width uses integer division: 25 pixels over 2 bands
            // gives 12.
            const int bandWidth = m_state.bandCount() > 0 ? area.width() / m_state.bandCount() : 0;
            dirty += QRect(b * bandWidth, markerBefore, bandWidth, 1);
        }
    }
    if (!dirty.isEmpty())
        update(dirty);
}

void PeakMeterControl::dropBackground()
{
    m_backgroundValid = false;
    update();
}

void PeakMeterControl::rebuildBackground()
{
    // The pixmap is sized in device pixels so cells stay sharp: a 20×200 control at ratio 2 gets a
    // 40×400 pixmap.
    const qreal ratio = devicePixelRatioF();
    m_background = QPixmap(size() * ratio);
    m_background.setDevicePixelRatio(ratio);
    m_background.fill(MeterColor::toQColor(m_state.backgroundColor()));
    QPainter p(&m_background);
    const QSize area = size();
    const QColor gridPen = MeterColor::toQColor(m_state.gridPenColor());
    const QColor unlit = MeterColor::toQColor(m_state.unlitColor());
    const int cells = m_state.leds();
    // Each grid line is filled before its cell, so the cell covers its middle.
    for (int b = 0; b < m_state.bandCount(); ++b) {
        for (int j = 0; j < cells; ++j) {
            // The line goes under the cell: only its ends in the gaps show.
            if (m_state.hasGridLine(j))
                p.fillRect(lineRect(m_state.gridLine(area, b, j)), gridPen);
            p.fillRect(m_state.cellRect(area, b, j), unlit);
        }
    }
    m_backgroundValid = true;
    ++m_backgroundBuilds;
}

void PeakMeterControl::paintEvent(QPaintEvent* event)
{
    // A size mismatch also catches a change of device pixel ratio, which does not go through
    // resizeEvent.
    if (!m_backgroundValid || m_background.size() != size() * devicePixelRatioF())
        rebuildBackground();
    QPainter p(this);
    const QRegion& region = event->region();
    const qreal ratio = m_background.devicePixelRatio();
    for (const QRect& r : region)
        p.drawPixmap(r, m_background, QRectF(r.topLeft() * ratio, r.size() * ratio));
    const QSize area = size();
    const QRect bounds = region.boundingRect();
    const std::vector<MeterBandState>& bands = m_state.bands();
    for (int b = 0; b < int(bands.size()); ++b) {
        const int lit = m_state.litCells(bands[size_t(b)].value);
        for (int j = 0; j < lit; ++j) {
            const QRect cell = m_state.cellRect(area, b, j);
            // Cells are tested against the region's bounding rectangle to skip work; painting is
            // still clipped to the exposed region.
            if (cell.intersects(bounds))
                p.fillRect(cell, MeterColor::toQColor(m_state.litColor(j)));
        }
        // Markers are drawn after the cells so they lie on top; the state decides whether a band
        // has one.
        if (const auto line = m_state.marker(area, b))
            p.fillRect(lineRect(*line), MeterColor::toQColor(m_state.markerColor()));
    }
}

void PeakMeterControl::resizeEvent(QResizeEvent* event)
{
    m_backgroundValid = false;
    QWidget::resizeEvent(event);
}

void PeakMeterControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only a left double click emits; the base handler still runs for every button.
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

// A right click asks for the menu when the button comes up; the menu key asks at once.
void PeakMeterControl::mouseReleaseEvent(QMouseEvent* event)
{
    // The release is accepted and the base handler skipped, so the right click is not passed on.
    if (event->button() == Qt::RightButton) {
        emit contextMenuRequested(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void PeakMeterControl::contextMenuEvent(QContextMenuEvent* event)
{
    // Mouse-reason events are not emitted here, because the release above has already asked; they
    // are still accepted so they do not reach the parent.
    if (event->reason() != QContextMenuEvent::Mouse)
        emit contextMenuRequested(event->globalPos());
    event->accept();
}
