#pragma once
#include "meters/core/MeterColor.h"
#include <QLine>
#include <QRect>
#include <QSize>
#include <QtGlobal>
#include <optional>
#include <vector>

// One band (column) of the LED peak meter: the level shown, the peak marker
// and the ticks the marker is still held before it sinks.
struct MeterBandState {
    qint32 value = 0;
    qint32 falloff = 0;
    qint32 holdCount = 0;
};

// Everything the LED peak meter knows, without a widget: its settings, the
// bands, how values arrive and decay, and where each cell, tick mark and peak
// marker is drawn in a window of a given size. All arithmetic is integer, so
// the drawing is pixel exact and can be checked with tables.
class PeakMeterState {
public:
    enum class CellColor { Unlit, Low, Medium, High };

    PeakMeterState();

    int bandCount() const { return m_bandCount; }
    int ledCount() const { return m_ledCount; }
    int lowEnd() const { return m_lowEnd; }
    int mediumEnd() const { return m_mediumEnd; }
    int maxValue() const { return m_maxValue; }
    int holdTicks() const { return m_holdTicks; }
    bool showGrid() const { return m_showGrid; }
    bool showFalloff() const { return m_showFalloff; }
    bool horizontal() const { return m_horizontal; }
    MeterColor::Rgb backgroundColor() const { return m_background; }
    MeterColor::Rgb lowColor() const { return m_low; }
    MeterColor::Rgb mediumColor() const { return m_medium; }
    MeterColor::Rgb highColor() const { return m_high; }
    const std::vector<MeterBandState>& bands() const { return m_bands; }

    // Every band full with its marker at the top and held: the meter falls in.
    void resetBands();
    void clearBands() { m_bands.clear(); }
    void setMeterBands(int bandCount, int ledCount);
    void setRangeValue(int lowEnd, int mediumEnd, int maxValue);
    void setColors(MeterColor::Rgb low, MeterColor::Rgb medium, MeterColor::Rgb high);
    void setBackgroundColor(MeterColor::Rgb color) { m_background = color; }
    void setFalloffDelay(int holdTicks) { m_holdTicks = holdTicks; }
    void setShowGrid(bool on) { m_showGrid = on; }
    void setShowFalloff(bool on) { m_showFalloff = on; }
    void setHorizontal(bool on) { m_horizontal = on; }

    // The first two values (at most `count`) become the first two bands'
    // values, clamped to 0..maxValue; a value above a band's marker lifts the
    // marker and holds it again. Null changes nothing.
    void setData(const int* values, int count);
    // One decay step: values sink a cell, holds count down, expired markers
    // sink half a cell. False when nothing changed (everything is at zero).
    bool decayTick();

    // Cells per band: ledCount, or one per tenth of the range when it is 1.
    int leds() const;
    int lowLed() const;
    int mediumLed() const;
    // How many cells, from the first, a band of this value lights.
    int litCells(int value) const;
    // The colour class of cell `cell` when it is lit.
    CellColor litClass(int cell) const;
    MeterColor::Rgb litColor(int cell) const;
    MeterColor::Rgb unlitColor() const;
    MeterColor::Rgb gridPenColor() const { return MeterColor::darkenColor32(m_background); }
    MeterColor::Rgb markerColor() const { return MeterColor::lightenColor(m_background, 175); }
    // Grid tick marks go beside the first cell of the medium range and the last cell.
    bool hasGridLine(int cell) const;

    // The cell's rectangle, gaps already taken off, in a window of `size`.
    QRect cellRect(QSize size, int band, int cell) const;
    // The grid line drawn under the cell (both ends included); only its ends
    // in the gaps stay visible once the cell is filled.
    QLine gridLine(QSize size, int band, int cell) const;
    // The peak marker line of a band (both ends included); none in the
    // horizontal layout, with the marker off, or outside the window.
    std::optional<QLine> marker(QSize size, int band) const;
    // The marker's row for a falloff value (may be the row below the window).
    int markerY(QSize size, int falloff) const;

private:
    int range() const { return m_maxValue > 0 ? m_maxValue : 1; }
    int decayStep() const;

    int m_bandCount = 8;
    int m_ledCount = 8;
    int m_lowEnd = 60;
    int m_mediumEnd = 80;
    int m_maxValue = 100;
    MeterColor::Rgb m_background;
    MeterColor::Rgb m_low = MeterColor::rgb(0, 255, 0);
    MeterColor::Rgb m_medium = MeterColor::rgb(255, 255, 0);
    MeterColor::Rgb m_high = MeterColor::rgb(255, 0, 0);
    int m_holdTicks = 10;
    bool m_showGrid = false;
    bool m_showFalloff = true;
    bool m_horizontal = false;
    std::vector<MeterBandState> m_bands;
};
