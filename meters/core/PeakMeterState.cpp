/*
 * Holds the LED meter's settings and bands and works out all of its drawing geometry in integers.
 * setData raises the first bands and their peak markers, decayTick lowers them once per tick, and
 * the painting code asks cellRect, gridLine, marker and the colour getters for each band and cell.
 * setMeterBands rebuilds the bands through resetBands, while setRangeValue and setFalloffDelay
 * leave existing bands as they are. Divisions go through range() and leds(), both at least 1.
 */
#include "meters/core/PeakMeterState.h"
#include <algorithm>

using MeterColor::Rgb;

namespace {
// Rectangles are worked as left/top inclusive, right/bottom exclusive, and
// only turned into a QRect at the end.
QRect fromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}
} // namespace

// The background defaults to a light button face; the control gives it the
// palette's button colour.
PeakMeterState::PeakMeterState() : m_background(MeterColor::rgb(240, 240, 240)) {}

void PeakMeterState::resetBands()
{
    // A fresh or reshaped meter starts with every value and marker at m_maxValue and a full hold,
    // so it sinks into place under decayTick.
    m_bands.assign(size_t(std::max(m_bandCount, 0)), MeterBandState{m_maxValue, m_maxValue, m_holdTicks});
}

void PeakMeterState::setMeterBands(int bandCount, int ledCount)
{
    m_bandCount = std::max(bandCount, 0);
    m_ledCount = std::max(ledCount, 1);
    resetBands();
}

void PeakMeterState::setRangeValue(int lowEnd, int mediumEnd, int maxValue)
{
    m_lowEnd = lowEnd;
    m_mediumEnd = mediumEnd;
    m_maxValue = maxValue;
}

void PeakMeterState::setColors(Rgb low, Rgb medium, Rgb high)
{
    m_low = low;
    m_medium = medium;
    m_high = high;
}

void PeakMeterState::setData(const int* values, int count)
{
    if (!values)
        return;
    // Only the first two bands take data: count 1 with eight bands updates band 0 alone.
    const int n = std::min({2, count, int(m_bands.size())});
    for (int i = 0; i < n; ++i) {
        MeterBandState& band = m_bands[size_t(i)];
        band.value = std::clamp(values[i], 0, std::max(m_maxValue, 0));
        // Only a value above the marker lifts it and restarts its hold.
        if (band.falloff < band.value) {
            band.falloff = band.value;
            band.holdCount = m_holdTicks;
        }
    }
}

// A cell's worth of the range; never 0, so a meter always comes to rest.
int PeakMeterState::decayStep() const
{
    // With 8 LEDs and maxValue 100 the step is 12; with one LED it is a tenth of maxValue.
    const int step = m_ledCount < 2 ? m_maxValue * 10 / 100 : m_maxValue / m_ledCount;
    return std::max(step, 1);
}

bool PeakMeterState::decayTick()
{
    const int step = decayStep();
    const int markerStep = std::max(m_ledCount < 2 ? 5 : step / 2, 1);
    bool changed = false;
    for (MeterBandState& band : m_bands) {
        if (band.value > 0) {
            band.value = std::max(band.value - step, 0);
            changed = true;
        }
        // The tick that brings the hold to 0 already sinks the marker, so a hold of 10 keeps it
        // still for 9 ticks.
        bool expired = true;
        if (band.holdCount > 0) {
            --band.holdCount;
            changed = true;
            expired = band.holdCount == 0;
        }
        if (expired && band.falloff > 0) {
            band.falloff = std::max(band.falloff - markerStep, 0);
            changed = true;
        }
    }
    return changed;
}

int PeakMeterState::leds() const
{
    const int n = m_ledCount < 2 ? m_maxValue * 10 / 100 : m_ledCount;
    return std::max(n, 1);
}

// Defaults: 8 × 60 / 100 = 4 low cells, and medium cells end before 8 × 80 / 100 = 6.
int PeakMeterState::lowLed() const { return leds() * m_lowEnd / range(); }

int PeakMeterState::mediumLed() const { return leds() * m_mediumEnd / range(); }

int PeakMeterState::litCells(int value) const
{
    // Truncates: value 55 of 100 over 8 cells lights 440 / 100 = 4 cells.
    return std::clamp(value * leds() / range(), 0, leds());
}

PeakMeterState::CellColor PeakMeterState::litClass(int cell) const
{
    if (cell <= lowLed() - 1)
        return CellColor::Low;
    if (cell <= mediumLed() - 1)
        return CellColor::Medium;
    return CellColor::High;
}

Rgb PeakMeterState::litColor(int cell) const
{
    switch (litClass(cell)) {
    case CellColor::Low:
        return m_low;
    case CellColor::Medium:
        return m_medium;
    default:
        return m_high;
    }
}

Rgb PeakMeterState::unlitColor() const
{
    if (!m_showGrid)
        return m_background;
    if (m_horizontal)
        return MeterColor::lightenColor(m_background, 32);
    // Light backgrounds get darker empty cells, dark ones a fixed mid grey.
    return m_background > 0x515150u ? MeterColor::darkenColor32(m_background) : MeterColor::rgb(102, 102, 102);
}

bool PeakMeterState::hasGridLine(int cell) const
{
    return m_showGrid && (cell == lowLed() || cell == leds() - 1);
}

QRect PeakMeterState::cellRect(QSize size, int band, int cell) const
{
    if (m_bandCount < 1)
        return {};
    // A one-pixel gap is cut between cells, and at the edges of a band, only when there are
    // several of them.
    const int cellGap = m_ledCount > 1 ? 1 : 0;
    const int bandGap = m_bandCount > 1 ? 1 : 0;
    if (m_horizontal) {
        const int cellWidth = size.width() / leds();
        const int bandHeight = size.height() / m_bandCount;
        // Leftover rows go above the first band: height 50 with 8 bands gives 6-row bands starting
        // at row 2.
        const int top = size.height() % m_bandCount + band * bandHeight;
        const int left = cell * cellWidth;
        return fromEdges(left + cellGap, top + bandGap, left + cellWidth, top + bandHeight - bandGap);
    }
    const int bandWidth = size.width() / m_bandCount;
    const int cellHeight = size.height() / leds();
    const int left = band * bandWidth;
    // Cells stack up from the bottom edge; leftover rows stay empty at the top.
    const int bottom = size.height() - cell * cellHeight;
    return fromEdges(left + bandGap, bottom - cellHeight + cellGap, left + bandWidth - bandGap, bottom);
}

QLine PeakMeterState::gridLine(QSize size, int band, int cell) const
{
    if (m_bandCount < 1)
        return {};
    const QRect c = cellRect(size, band, cell);
    if (m_horizontal) {
        const int bandHeight = size.height() / m_bandCount;
        const int top = size.height() % m_bandCount + band * bandHeight;
        const int x = (c.left() + c.right() + 1) / 2;
        return QLine(x, top, x, top + bandHeight - 1);
    }
    const int bandWidth = size.width() / m_bandCount;
    const int y = (c.top() + c.bottom() + 1) / 2;
    return QLine(band * bandWidth, y, (band + 1) * bandWidth - 1, y);
}

int PeakMeterState::markerY(QSize size, int falloff) const
{
    const int cellHeight = size.height() / leds();
    // Measured over the stacked cells, not the window: height 100, 8 cells, range 100 and falloff
    // 50 give 100 − 96 × 50 / 100 = 52.
    return size.height() - cellHeight * leds() * falloff / range();
}

std::optional<QLine> PeakMeterState::marker(QSize size, int band) const
{
    if (m_horizontal || !m_showFalloff || m_bandCount < 1 || band < 0 || band >= int(m_bands.size()))
        return std::nullopt;
    const int y = markerY(size, m_bands[size_t(band)].falloff);
    // Falloff 0 lands on row height, just below the window, so a resting marker is not drawn.
    if (y < 0 || y >= size.height())
        return std::nullopt;
    const int bandWidth = size.width() / m_bandCount;
    const int inset = m_bandCount > 1 ? 1 : 0;
    const int left = band * bandWidth + inset;
    const int right = (band + 1) * bandWidth - inset - 1;
    if (right < left)
        return std::nullopt;
    return QLine(left, y, right, y);
}
