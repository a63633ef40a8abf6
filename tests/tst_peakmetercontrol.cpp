#include "meters/ui/PeakMeterControl.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QSignalSpy>
#include <memory>

using MeterColor::rgb;
using MeterColor::Rgb;

namespace {
const Rgb kBackground = rgb(50, 50, 50);
const Rgb kLow = rgb(0, 0, 200);
const Rgb kMedium = rgb(0, 230, 57);
const Rgb kHigh = rgb(220, 40, 40);
const Rgb kGridPen = rgb(18, 18, 18);       // the background less 32
const Rgb kMarker = rgb(225, 225, 225);     // the background plus 175
const Rgb kUnlitVertical = rgb(102, 102, 102);
const Rgb kUnlitHorizontal = rgb(82, 82, 82);

// The control with its decay step in the test's hands, and the regions it painted.
class Meter : public PeakMeterControl {
public:
    using PeakMeterControl::onDecayTick;
    QList<QRegion> painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted << event->region();
        PeakMeterControl::paintEvent(event);
    }
};

// Set up as the player sets up its vertical meter, with the grid on.
void setUpAsPlayer(PeakMeterControl& m)
{
    m.setRangeValue(0, 85, 99);
    m.setBackgroundColor(kBackground);
    m.setFalloffDelay(2);
    m.setMeterBands(2, 12);
    m.setColors(kLow, kMedium, kHigh);
    m.showGrid(true);
    m.showFalloff(true);
}

void settle(Meter& m)
{
    for (int i = 0; i < 100; ++i)
        m.onDecayTick();
}

// A meter set up as the player's, fallen to rest.
std::unique_ptr<Meter> restingMeter(QSize size, bool grid = true, bool horizontal = false)
{
    auto m = std::make_unique<Meter>();
    m->resize(size);
    setUpAsPlayer(*m);
    m->showGrid(grid);
    m->setHorizontal(horizontal);
    settle(*m);
    return m;
}

QImage rendered(PeakMeterControl& m)
{
    QImage image(m.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    m.render(&image);
    return image;
}

Rgb at(const QImage& image, int x, int y)
{
    return MeterColor::fromQColor(image.pixelColor(x, y));
}

// The meter is a control inside a window, as in the player.
void showInWindow(QWidget& window, PeakMeterControl& m)
{
    m.setParent(&window);
    m.move(10, 10);
    window.resize(120, 140);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

QString name(Rgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(MeterColor::red(c)).arg(MeterColor::green(c)).arg(MeterColor::blue(c));
}
} // namespace

class PeakMeterControlTest : public QObject {
    Q_OBJECT
private slots:
    void verticalCells_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("litLeft");
        QTest::addColumn<int>("litRight");
        QTest::newRow("full and half") << 99 << 50 << 12 << 6;
        QTest::newRow("silent left") << 8 << 91 << 0 << 11;
        QTest::newRow("above the range") << 200 << -3 << 12 << 0;
    }
    void verticalCells()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, litLeft);
        QFETCH(int, litRight);
        auto meter = restingMeter(QSize(24, 90));
        Meter& m = *meter;
        const int values[2] = {left, right};
        m.setData(values, 2);
        const QImage image = rendered(m);
        const int lit[2] = {litLeft, litRight};
        // 12 px bands, 7 px cells from the bottom: a cell's middle.
        for (int band = 0; band < 2; ++band) {
            for (int cell = 0; cell < 12; ++cell) {
                const Rgb want = cell >= lit[band] ? kUnlitVertical : cell >= 10 ? kHigh : kMedium;
                QVERIFY2(at(image, band * 12 + 6, 90 - cell * 7 - 3) == want,
                         qPrintable(QStringLiteral("band %1 cell %2: %3, want %4")
                                        .arg(band).arg(cell)
                                        .arg(name(at(image, band * 12 + 6, 90 - cell * 7 - 3)), name(want))));
            }
        }
        // The gaps between cells and the rows left over at the top keep the background.
        QCOMPARE(at(image, 6, 83), kBackground);
        QCOMPARE(at(image, 6, 2), kBackground);
        QCOMPARE(at(image, 11, 40), kBackground);
    }

    void peakMarkerHoldsAndSinks()
    {
        auto meter = restingMeter(QSize(24, 90));
        Meter& m = *meter;
        const int loud[2] = {99, 50};
        m.setData(loud, 2);
        QImage image = rendered(m);
        // Left: the row above the top cell, between the side gaps.
        QCOMPARE(at(image, 1, 6), kMarker);
        QCOMPARE(at(image, 10, 6), kMarker);
        QCOMPARE(at(image, 0, 6), kBackground);
        QCOMPARE(at(image, 11, 6), kBackground);
        // Right: the gap row above the sixth cell.
        QCOMPARE(at(image, 18, 48), kMarker);
        QCOMPARE(at(image, 18, 6), kBackground);
        // Held for two ticks, then half a cell (4) down per tick.
        const int quiet[2] = {0, 0};
        m.setData(quiet, 2);
        m.onDecayTick();
        m.onDecayTick();
        image = rendered(m);
        QCOMPARE(at(image, 5, 6), kBackground);
        QCOMPARE(at(image, 5, 90 - 84 * 95 / 99), kMarker);
        m.showFalloff(false);
        image = rendered(m);
        QCOMPARE(at(image, 5, 90 - 84 * 95 / 99), kUnlitVertical);
    }

    void gridTicks_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<Rgb>("tick");
        QTest::addColumn<Rgb>("unlit");
        QTest::newRow("grid on") << true << kGridPen << kUnlitVertical;
        QTest::newRow("grid off") << false << kBackground << kBackground;
    }
    void gridTicks()
    {
        QFETCH(bool, grid);
        QFETCH(Rgb, tick);
        QFETCH(Rgb, unlit);
        const QImage image = rendered(*restingMeter(QSize(24, 90), grid));
        // Beside the first cell (row 87) and the top cell (row 10), in the side gaps.
        for (const QPoint p : {QPoint(0, 87), QPoint(11, 87), QPoint(12, 87), QPoint(23, 87), QPoint(0, 10), QPoint(23, 10)})
            QVERIFY2(at(image, p.x(), p.y()) == tick, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        QCOMPARE(at(image, 0, 86), kBackground);
        QCOMPARE(at(image, 0, 50), kBackground);
        QCOMPARE(at(image, 6, 87), unlit);
    }

    void horizontalLayout()
    {
        auto meter = restingMeter(QSize(120, 25), true, true);
        Meter& m = *meter;
        const int values[2] = {99, 50};
        m.setData(values, 2);
        const QImage image = rendered(m);
        // 10 px cells from the left; the bands start one row down, 12 rows each.
        for (int cell = 0; cell < 12; ++cell) {
            const Rgb top = cell >= 10 ? kHigh : kMedium;
            const Rgb bottom = cell >= 6 ? kUnlitHorizontal : kMedium;
            QVERIFY2(at(image, cell * 10 + 3, 7) == top, qPrintable(QString::number(cell)));
            QVERIFY2(at(image, cell * 10 + 3, 19) == bottom, qPrintable(QString::number(cell)));
        }
        QCOMPARE(at(image, 3, 0), kBackground);      // the leftover row
        QCOMPARE(at(image, 5, 1), kGridPen);         // tick over the first cell
        QCOMPARE(at(image, 115, 24), kGridPen);      // tick under the last cell
        QCOMPARE(at(image, 25, 1), kBackground);
        // No peak marker in this layout.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QVERIFY(at(image, x, y) != kMarker);
    }

    void startStop()
    {
        PeakMeterControl m;
        QVERIFY(!m.isStarted());
        QVERIFY(!m.stop());
        QVERIFY(m.start(55));
        QVERIFY(m.isStarted());
        QVERIFY(m.isDecaying());
        QVERIFY(m.stop());
        QVERIFY(!m.isStarted());
        QVERIFY(!m.isDecaying());
        QVERIFY(!m.stop());
    }

    void decayRestsAtZeroAndNewDataWakesIt()
    {
        PeakMeterControl m;
        m.setFalloffDelay(2);
        m.setMeterBands(2, 12);
        QVERIFY(m.start(1));
        QTRY_VERIFY(!m.isDecaying());
        QVERIFY(m.isStarted());
        for (const MeterBandState& band : m.state().bands()) {
            QCOMPARE(band.value, 0);
            QCOMPARE(band.falloff, 0);
        }
        const int values[2] = {60, 30};
        m.setData(values, 2);
        QVERIFY(m.isDecaying());
        QTRY_VERIFY(!m.isDecaying());
        QCOMPARE(m.state().bands()[0].value, 0);
        // Stopped, new data only shows: nothing decays.
        QVERIFY(m.stop());
        m.setData(values, 2);
        QVERIFY(!m.isDecaying());
        QVERIFY(!m.isStarted());
        QCOMPARE(m.state().bands()[0].value, 60);
    }

    void markersSinkWhileValuesKeepComing()
    {
        // The player feeds the meter about as often as it decays; new values
        // must not hold back the decay, or the markers stay at the top.
        PeakMeterControl m;
        m.setFalloffDelay(2);
        m.setMeterBands(2, 12);   // full, markers at the top
        QVERIFY(m.start(40));
        const int values[2] = {10, 10};
        for (int i = 0; i < 100 && m.state().bands()[0].falloff > 10; ++i) {
            m.setData(values, 2);
            QTest::qWait(25);
        }
        QVERIFY(m.state().bands()[0].falloff <= 10);
        QVERIFY(m.state().bands()[1].falloff <= 10);
    }

    void repaintsOnlyWhatChanged()
    {
        QWidget window;
        Meter& m = *restingMeter(QSize(24, 90)).release();   // the window owns it
        showInWindow(window, m);
        QTRY_VERIFY(!m.painted.isEmpty());
        const int builds = m.backgroundBuilds();
        m.painted.clear();

        const int left[2] = {99, 0};
        m.setData(left, 2);
        QTRY_VERIFY(!m.painted.isEmpty());
        QRegion all;
        for (const QRegion& r : m.painted)
            all += r;
        QVERIFY2(QRect(0, 0, 12, 90).contains(all.boundingRect()), "the right band was painted");
        QVERIFY(all.contains(QPoint(6, 87)));
        QVERIFY(all.contains(QPoint(6, 10)));

        m.painted.clear();
        m.onDecayTick();
        QTRY_VERIFY(!m.painted.isEmpty());
        QCOMPARE(m.backgroundBuilds(), builds);

        // Colours given again unchanged cost nothing; a new ground redraws the cache.
        m.painted.clear();
        m.setColors(kLow, kMedium, kHigh);
        m.setBackgroundColor(kBackground);
        QCoreApplication::processEvents();
        QVERIFY(m.painted.isEmpty());
        m.setBackgroundColor(rgb(60, 60, 60));
        QTRY_COMPARE(m.backgroundBuilds(), builds + 1);
        m.resize(30, 90);
        QTRY_COMPARE(m.backgroundBuilds(), builds + 2);
    }

    void mouse_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<int>("doubleClicks");
        QTest::addColumn<int>("menus");
        QTest::newRow("left double click") << Qt::LeftButton << true << 1 << 0;
        QTest::newRow("left click") << Qt::LeftButton << false << 0 << 0;
        QTest::newRow("right click") << Qt::RightButton << false << 0 << 1;
    }
    void mouse()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, doubleClick);
        QFETCH(int, doubleClicks);
        QFETCH(int, menus);
        QWidget window;
        auto* meter = new PeakMeterControl;
        PeakMeterControl& m = *meter;
        m.resize(24, 90);
        showInWindow(window, m);
        QSignalSpy dbl(&m, &PeakMeterControl::doubleClicked);
        QSignalSpy menu(&m, &PeakMeterControl::contextMenuRequested);
        const QPoint at(5, 40);
        if (doubleClick)
            QTest::mouseDClick(&m, button, {}, at);
        else
            QTest::mouseClick(&m, button, {}, at);
        QCOMPARE(dbl.count(), doubleClicks);
        QCOMPARE(menu.count(), menus);
        if (menus)
            QCOMPARE(menu.first().first().toPoint(), m.mapToGlobal(at));
    }
};

MELODECK_TEST_MAIN(PeakMeterControlTest)
#include "tst_peakmetercontrol.moc"
