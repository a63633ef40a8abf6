/*
 * Drives PeakMeterState through data-driven QtTest cases with no widget involved. The helpers
 * build the meter the way the player sets it up, let it decay until nothing moves, and spell the
 * lit cells as letters. Each test feeds values through setData, advances time with decayTick, and
 * compares bands, cell classes, colours and geometry against worked numbers. Call order matters: a
 * meter just set up by setMeterBands starts with every band at its maximum, so tests that feed
 * values call settle first. Geometry depends on setHorizontal and setMeterBands having been called
 * before cellRect, gridLine or marker.
 */
#include "meters/core/PeakMeterState.h"
#include "support/TestSupport.h"
#include <QApplication>

using MeterColor::rgb;
using MeterColor::Rgb;

namespace {
// The vertical meter as the player sets it up: 2 bands of 12 cells, range 0/85/99.
PeakMeterState playerMeter()
{
    PeakMeterState s;
    s.setRangeValue(0, 85, 99);
    s.setBackgroundColor(rgb(50, 50, 50));
    s.setFalloffDelay(2);
    // setMeterBands comes last, and the "reset" row of resetFallsToZero shows the bands then start
    // at the maximum 99, with holdCount equal to the falloff delay 2.
    s.setMeterBands(2, 12);
    return s;
}

// Lets the meter fall until nothing moves; returns the number of ticks that moved something.
int settle(PeakMeterState& s)
{
    // The 1000-tick cap ends the loop even if decayTick kept reporting movement, so a decay that
    // never rests fails a comparison instead of hanging the run; a player meter settles in 26
    // ticks.
    int ticks = 0;
    while (s.decayTick() && ticks < 1000)
        ++ticks;
    return ticks;
}

// One letter per lit cell: L low, M medium, H high.
QString litPattern(const PeakMeterState& s, int value)
{
    QString out;
    // litCells(value) gives how many cells a value lights and litClass(j) the class of cell j, so
    // the string checks both the count and the colouring of the lit cells.
    for (int j = 0; j < s.litCells(value); ++j) {
        switch (s.litClass(j)) {
        case PeakMeterState::CellColor::Low: out += QLatin1Char('L'); break;
        case PeakMeterState::CellColor::Medium: out += QLatin1Char('M'); break;
        case PeakMeterState::CellColor::High: out += QLatin1Char('H'); break;
        // An unexpected class shows as '?' and makes the comparison fail visibly.
        default: out += QLatin1Char('?');
        }
    }
    return out;
}
} // namespace

class PeakMeterStateTest : public QObject {
    Q_OBJECT
private slots:
    void litCells_data()
    {
        QTest::addColumn<int>("ledCount");
        QTest::addColumn<int>("lowEnd");
        QTest::addColumn<int>("mediumEnd");
        QTest::addColumn<int>("maxValue");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("pattern");
        // The expected counts match value*ledCount/maxValue rounded down: 91*12/99 = 11.03 lights
        // 11 cells, 9*12/99 = 1.09 lights one, and 8*12/99 = 0.97 lights none.
        QTest::newRow("player, full")          << 12 << 0 << 85 << 99 << 99 << "MMMMMMMMMMHH";
        QTest::newRow("player, 8 lights none") << 12 << 0 << 85 << 99 << 8 << "";
        QTest::newRow("player, 9 lights one")  << 12 << 0 << 85 << 99 << 9 << "M";
        QTest::newRow("player, half")          << 12 << 0 << 85 << 99 << 50 << "MMMMMM";
        QTest::newRow("player, 90")            << 12 << 0 << 85 << 99 << 90 << "MMMMMMMMMM";
        QTest::newRow("player, 91 reaches red") << 12 << 0 << 85 << 99 << 91 << "MMMMMMMMMMH";
        // The classes agree with comparing each cell's top edge, (j+1)*max/leds, against the range
        // ends: with 8 cells of 100, cell 4 tops at 62.5, past the low end 60, so it is M, and
        // cell 6 tops at 87.5, past 80, so it is H.
        QTest::newRow("defaults, full")        << 8 << 60 << 80 << 100 << 100 << "LLLLMMHH";
        QTest::newRow("defaults, 60")          << 8 << 60 << 80 << 100 << 60 << "LLLL";
        QTest::newRow("defaults, 75")          << 8 << 60 << 80 << 100 << 75 << "LLLLMM";
        // A ledCount of 1 gives ten cells of a tenth each: 35*10/100 = 3.5 lights 3 of them, and
        // full shows six low, two medium and two high.
        QTest::newRow("one led: tenths, full") << 1 << 60 << 80 << 100 << 100 << "LLLLLLMMHH";
        QTest::newRow("one led: tenths, 35")   << 1 << 60 << 80 << 100 << 35 << "LLL";
        QTest::newRow("zero")                  << 12 << 0 << 85 << 99 << 0 << "";
    }
    void litCells()
    {
        QFETCH(int, ledCount);
        QFETCH(int, lowEnd);
        QFETCH(int, mediumEnd);
        QFETCH(int, maxValue);
        QFETCH(int, value);
        QFETCH(QString, pattern);
        PeakMeterState s;
        s.setRangeValue(lowEnd, mediumEnd, maxValue);
        // The band count stays at 2; only the cell count and the range vary between rows.
        s.setMeterBands(2, ledCount);
        QCOMPARE(litPattern(s, value), pattern);
    }

    void litColourFollowsClass()
    {
        PeakMeterState s = playerMeter();
        const Rgb low = rgb(1, 2, 3), medium = rgb(4, 5, 6), high = rgb(7, 8, 9);
        s.setColors(low, medium, high);
        // With low end 0 the player meter has no low cells; cell 10's top edge, 11*99/12 = 90.75,
        // passes 85, so cells 10 and 11 take the high colour.
        QCOMPARE(s.litColor(0), medium);
        QCOMPARE(s.litColor(9), medium);
        QCOMPARE(s.litColor(10), high);
        QCOMPARE(s.litColor(11), high);
        s.setRangeValue(30, 85, 99);   // cells 0..2 now low
        // Cell 2 tops at 3*99/12 = 24.75, inside the new low end 30, while cell 3 tops at 33 and
        // stays medium.
        QCOMPARE(s.litColor(2), low);
        QCOMPARE(s.litColor(3), medium);
    }

    void setDataClamps_data()
    {
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("shown");
        QTest::newRow("inside") << 50 << 50;
        QTest::newRow("top") << 99 << 99;
        // Values are clamped into 0..maxValue before they are stored, so 150 shows as 99 and -5 as
        // 0.
        QTest::newRow("above the range") << 150 << 99;
        QTest::newRow("negative") << -5 << 0;
    }
    void setDataClamps()
    {
        QFETCH(int, in);
        QFETCH(int, shown);
        PeakMeterState s = playerMeter();
        // Settling first empties the full starting bands, so the fed value is not compared against
        // leftover peaks.
        settle(s);
        const int values[2] = {in, 7};
        s.setData(values, 2);
        QCOMPARE(s.bands()[0].value, shown);
        QCOMPARE(s.bands()[0].falloff, shown);
        // A nonzero value also sets the marker to it and restarts the hold at the falloff delay 2;
        // a value clamped to 0 leaves the hold at 0.
        QCOMPARE(s.bands()[0].holdCount, shown > 0 ? 2 : 0);
        QCOMPARE(s.bands()[1].value, 7);
    }

    void lowerValueKeepsMarkerAndHold()
    {
        PeakMeterState s = playerMeter();
        settle(s);
        const int peak[2] = {80, 80};
        s.setData(peak, 2);
        // One tick spends one unit of the hold, taking it from 2 to 1, and still counts as
        // movement.
        QVERIFY(s.decayTick());
        QCOMPARE(s.bands()[0].holdCount, 1);
        const int lower[2] = {40, 40};
        // A lower value moves only the bar: the marker stays at the old peak 80 and the hold keeps
        // its count of 1.
        s.setData(lower, 2);
        QCOMPARE(s.bands()[0].value, 40);
        QCOMPARE(s.bands()[0].falloff, 80);
        QCOMPARE(s.bands()[0].holdCount, 1);
        const int higher[2] = {90, 90};
        // A value above the marker lifts the marker and restarts the hold at 2.
        s.setData(higher, 2);
        QCOMPARE(s.bands()[0].falloff, 90);
        QCOMPARE(s.bands()[0].holdCount, 2);
    }

    void onlyTheFirstTwoValuesCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("values");
        // Only count values are read, and at most two reach the bands: with three bands the third
        // stays at 0 after settling even when count is 3, and count 0 leaves every band empty.
        QTest::newRow("three given") << 3 << QList<int>{10, 20, 0};
        QTest::newRow("one given") << 1 << QList<int>{10, 0, 0};
        QTest::newRow("none given") << 0 << QList<int>{0, 0, 0};
    }
    void onlyTheFirstTwoValuesCount()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, values);
        PeakMeterState s = playerMeter();
        s.setMeterBands(3, 12);
        settle(s);
        const int given[3] = {10, 20, 30};
        s.setData(given, count);
        QCOMPARE(int(s.bands().size()), 3);
        for (int b = 0; b < 3; ++b)
            QCOMPARE(s.bands()[size_t(b)].value, values.at(b));
    }

    void nullDataChangesNothing()
    {
        PeakMeterState s = playerMeter();
        // The tick leaves value 91, falloff 99 and hold 1, and a null array must leave all of them
        // as they were.
        s.decayTick();
        const auto before = s.bands();
        s.setData(nullptr, 2);
        QCOMPARE(s.bands()[0].value, before[0].value);
        QCOMPARE(s.bands()[1].falloff, before[1].falloff);
        QCOMPARE(s.bands()[1].holdCount, before[1].holdCount);
    }

    void resetFallsToZero_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("falloff");
        QTest::addColumn<int>("hold");
        // The rows match the value falling 8 per tick (99/12 rounded down) and the marker holding
        // while holdCount is above 0, then falling 4 per tick. Tick 2 ends the hold and already
        // lowers the marker to 95; after 25 ticks it is 99-4*24 = 3, and tick 26 takes it to 0.
        QTest::newRow("reset") << 0 << 99 << 99 << 2;
        QTest::newRow("held") << 1 << 91 << 99 << 1;
        QTest::newRow("hold ends, marker sinks") << 2 << 83 << 95 << 0;
        QTest::newRow("sinking") << 3 << 75 << 91 << 0;
        QTest::newRow("value nearly out") << 12 << 3 << 55 << 0;
        QTest::newRow("value out") << 13 << 0 << 51 << 0;
        QTest::newRow("marker nearly out") << 25 << 0 << 3 << 0;
        QTest::newRow("all out") << 26 << 0 << 0 << 0;
    }
    void resetFallsToZero()
    {
        QFETCH(int, ticks);
        QFETCH(int, value);
        QFETCH(int, falloff);
        QFETCH(int, hold);
        PeakMeterState s = playerMeter();
        for (int i = 0; i < ticks; ++i)
            QVERIFY(s.decayTick());
        for (const MeterBandState& band : s.bands()) {
            QCOMPARE(band.value, value);
            QCOMPARE(band.falloff, falloff);
            QCOMPARE(band.holdCount, hold);
        }
    }

    void restsWhenEverythingIsZero()
    {
        PeakMeterState s = playerMeter();
        // 26 moving ticks, the marker being last to reach 0; after that decayTick reports rest
        // until setData gives a band something to fall from.
        QCOMPARE(settle(s), 26);
        QVERIFY(!s.decayTick());
        const int values[2] = {20, 0};
        s.setData(values, 2);
        QVERIFY(s.decayTick());
    }

    void decayWithOneLed_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("falloff");
        // With ten cells of a tenth of 100, the value falls 10 per tick and the marker 5 once its
        // hold ends: after 5 ticks the value is 50 and the marker 100-5*4 = 80.
        QTest::newRow("held") << 1 << 90 << 100;
        QTest::newRow("tenth per tick, marker by 5") << 2 << 80 << 95;
        QTest::newRow("later") << 5 << 50 << 80;
    }
    void decayWithOneLed()
    {
        QFETCH(int, ticks);
        QFETCH(int, value);
        QFETCH(int, falloff);
        // A default meter; the rows show its maximum is 100.
        PeakMeterState s;
        s.setFalloffDelay(2);
        s.setMeterBands(1, 1);
        for (int i = 0; i < ticks; ++i)
            s.decayTick();
        QCOMPARE(s.bands()[0].value, value);
        QCOMPARE(s.bands()[0].falloff, falloff);
    }

    void cellRect_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("bandCount");
        QTest::addColumn<int>("ledCount");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QRect>("rect");
        // Vertical: 12 px bands, 7 px cells from the bottom, 6 rows left over at the top.
        QTest::newRow("vertical, first cell") << false << 2 << 12 << QSize(24, 90) << 0 << 0 << QRect(1, 84, 10, 6);
        // Each 7 px row keeps its top pixel as a gap and each 12 px band one pixel on both sides,
        // so cell 0 spans rows 83..89 but is drawn from 84 with height 6, and cell 11 of band 1
        // starts at 90-12*7+1 = 7.
        QTest::newRow("vertical, second cell") << false << 2 << 12 << QSize(24, 90) << 0 << 1 << QRect(1, 77, 10, 6);
        QTest::newRow("vertical, right top") << false << 2 << 12 << QSize(24, 90) << 1 << 11 << QRect(13, 7, 10, 6);
        // With one band there are no side gaps, and the cell spans the full width of 24.
        QTest::newRow("vertical, one band: no side gaps") << false << 1 << 12 << QSize(24, 90) << 0 << 0 << QRect(0, 84, 24, 6);
        // One cell over 50 px becomes ten 5 px tenths, and the bottom one is drawn from 45 at its
        // full height.
        QTest::newRow("vertical, tenths: no top gap") << false << 1 << 1 << QSize(10, 50) << 0 << 0 << QRect(0, 45, 10, 5);
        // Horizontal: 10 px cells from the left, 12 px bands starting 1 row down.
        QTest::newRow("horizontal, first cell") << true << 2 << 12 << QSize(120, 25) << 0 << 0 << QRect(1, 2, 9, 10);
        // Cell 11 starts at 11*10+1 = 111, and band 1 starts at row 13, so its cell begins one row
        // further down, at 14.
        QTest::newRow("horizontal, last cell") << true << 2 << 12 << QSize(120, 25) << 1 << 11 << QRect(111, 14, 9, 10);
        // A single horizontal band fills the full height of 25 with no row offset, and cell 3
        // starts at 3*10+1 = 31.
        QTest::newRow("horizontal, one band") << true << 1 << 12 << QSize(120, 25) << 0 << 3 << QRect(31, 0, 9, 25);
    }
    void cellRect()
    {
        QFETCH(bool, horizontal);
        QFETCH(int, bandCount);
        QFETCH(int, ledCount);
        QFETCH(QSize, size);
        QFETCH(int, band);
        QFETCH(int, cell);
        QFETCH(QRect, rect);
        PeakMeterState s;
        s.setHorizontal(horizontal);
        s.setMeterBands(bandCount, ledCount);
        QCOMPARE(s.cellRect(size, band, cell), rect);
    }

    void gridLines_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QLine>("line");
        // Vertically the line lies three pixels above the bottom of the cell's row, at 87 for cell
        // 0 and 10 for cell 11, across the whole 12 px band; horizontally it runs down the cell's
        // middle column, 5 or 115, across the band's 12 rows.
        QTest::newRow("vertical, first cell") << false << QSize(24, 90) << 0 << 0 << QLine(0, 87, 11, 87);
        QTest::newRow("vertical, last cell") << false << QSize(24, 90) << 1 << 11 << QLine(12, 10, 23, 10);
        QTest::newRow("horizontal, first cell") << true << QSize(120, 25) << 0 << 0 << QLine(5, 1, 5, 12);
        QTest::newRow("horizontal, last cell") << true << QSize(120, 25) << 1 << 11 << QLine(115, 13, 115, 24);
    }
    void gridLines()
    {
        QFETCH(bool, horizontal);
        QFETCH(QSize, size);
        QFETCH(int, band);
        QFETCH(int, cell);
        QFETCH(QLine, line);
        PeakMeterState s = playerMeter();
        s.setHorizontal(horizontal);
        s.setShowGrid(true);
        // On the player meter cells 0 and 11 are the two cells with a grid line, as the next test
        // confirms.
        QVERIFY(s.hasGridLine(cell));
        QCOMPARE(s.gridLine(size, band, cell), line);
    }

    void gridTicksSitAtMediumStartAndTop_data()
    {
        QTest::addColumn<int>("lowEnd");
        QTest::addColumn<int>("ledCount");
        QTest::addColumn<QList<int>>("cells");
        // With lowEnd 0, cell 0 is already the first medium cell. With lowEnd 60 and 8 cells of
        // 99, cell 4 is the first whose top edge, 5*99/8 = 61.9, passes 60, and cell 7 is the top
        // cell.
        QTest::newRow("player") << 0 << 12 << QList<int>{0, 11};
        QTest::newRow("low range") << 60 << 8 << QList<int>{4, 7};
    }
    void gridTicksSitAtMediumStartAndTop()
    {
        QFETCH(int, lowEnd);
        QFETCH(int, ledCount);
        QFETCH(QList<int>, cells);
        PeakMeterState s;
        s.setRangeValue(lowEnd, 85, 99);
        s.setMeterBands(2, ledCount);
        s.setShowGrid(true);
        QList<int> found;
        for (int j = 0; j < s.leds(); ++j)
            if (s.hasGridLine(j))
                found << j;
        QCOMPARE(found, cells);
        // Turning the grid off removes the lines, even at cells that had one.
        s.setShowGrid(false);
        QVERIFY(!s.hasGridLine(cells.first()));
    }

    void marker_data()
    {
        QTest::addColumn<int>("bandCount");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("falloff");
        QTest::addColumn<QLine>("line");
        // The marker sits at the top of the lit height. 99 lights all 12 cells of 7 px, putting it
        // at 90-84 = 6; 50 lights 6 cells, giving 90-42 = 48. It spans the cell's inner columns
        // 1..10, or the full 0..23 with one band.
        QTest::newRow("top, left band") << 2 << 0 << 99 << QLine(1, 6, 10, 6);
        QTest::newRow("top, right band") << 2 << 1 << 99 << QLine(13, 6, 22, 6);
        QTest::newRow("half") << 2 << 0 << 50 << QLine(1, 48, 10, 48);
        QTest::newRow("one band: full width") << 1 << 0 << 50 << QLine(0, 48, 23, 48);
        // A falloff of 0 would put the marker at y 90, outside the 90 px window, so marker returns
        // no line.
        QTest::newRow("zero: below the window") << 2 << 0 << 0 << QLine();
    }
    void marker()
    {
        QFETCH(int, bandCount);
        QFETCH(int, band);
        QFETCH(int, falloff);
        QFETCH(QLine, line);
        PeakMeterState s = playerMeter();
        s.setMeterBands(bandCount, 12);
        // Settling first, so the marker reflects the fed value and not the starting peak of 99.
        settle(s);
        const int values[2] = {falloff, falloff};
        s.setData(values, 2);
        const auto m = s.marker(QSize(24, 90), band);
        QCOMPARE(m.value_or(QLine()), line);
    }

    void noMarkerWhenOffOrHorizontal()
    {
        PeakMeterState s = playerMeter();
        // A fresh player meter shows a marker; hiding the falloff, or switching to horizontal,
        // removes it.
        QVERIFY(s.marker(QSize(24, 90), 0).has_value());
        s.setShowFalloff(false);
        QVERIFY(!s.marker(QSize(24, 90), 0).has_value());
        s.setShowFalloff(true);
        s.setHorizontal(true);
        QVERIFY(!s.marker(QSize(24, 90), 0).has_value());
    }

    void unlitAndMarkerColours_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<Rgb>("background");
        QTest::addColumn<Rgb>("unlit");
        // Without a grid the unlit colour is the background itself. With a grid, a dark background
        // gives grey 102, a light one is lowered by 32 per channel (240 to 208), and a horizontal
        // meter is raised by 32, each channel capped at 255, as the 240,10,240 row shows.
        QTest::newRow("no grid") << false << false << rgb(50, 50, 50) << rgb(50, 50, 50);
        QTest::newRow("grid, dark ground: mid grey") << true << false << rgb(50, 50, 50) << rgb(102, 102, 102);
        // These two rows are one step apart and fall on opposite sides of the switch between the
        // dark-ground and light-ground rules.
        QTest::newRow("grid, at the threshold") << true << false << Rgb(0x515150) << rgb(102, 102, 102);
        QTest::newRow("grid, just above") << true << false << Rgb(0x515151) << Rgb(0x313131);
        QTest::newRow("grid, light ground: darker") << true << false << rgb(240, 240, 240) << rgb(208, 208, 208);
        QTest::newRow("grid, horizontal: lighter") << true << true << rgb(50, 50, 50) << rgb(82, 82, 82);
        QTest::newRow("grid, horizontal, clamps") << true << true << rgb(240, 10, 240) << rgb(255, 42, 255);
    }
    void unlitAndMarkerColours()
    {
        QFETCH(bool, grid);
        QFETCH(bool, horizontal);
        QFETCH(Rgb, background);
        QFETCH(Rgb, unlit);
        PeakMeterState s;
        s.setShowGrid(grid);
        s.setHorizontal(horizontal);
        s.setBackgroundColor(background);
        QCOMPARE(s.unlitColor(), unlit);
        // In every row the grid pen and marker colours come from the background through the
        // MeterColor helpers, whatever the grid and orientation settings.
        QCOMPARE(s.gridPenColor(), MeterColor::darkenColor32(background));
        QCOMPARE(s.markerColor(), MeterColor::lightenColor(background, 175));
    }
};

// The moc include is needed because this .cpp file declares a class with Q_OBJECT.
MELODECK_TEST_MAIN(PeakMeterStateTest)
#include "tst_peakmeterstate.moc"
