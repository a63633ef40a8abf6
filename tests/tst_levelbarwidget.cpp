#include "meters/core/LevelBarFrame.h"
#include "meters/core/PausedPulse.h"
#include "meters/ui/LevelBarWidget.h"
#include "support/LevelBarCases.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace MeterColor;

namespace {

using LevelBarCases::kGreen;

LevelBarInputs inputs(const QString& words, float peak = 0.5f, Rgb color = kGreen)
{
    return LevelBarCases::inputs(words, 2, peak, peak, true, color);
}

QImage render(LevelBarWidget& bar)
{
    QImage image(bar.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    bar.render(&image);
    return image;
}

QImage frame(LevelBarWidget& bar, float level, const LevelBarInputs& in)
{
    bar.drawLevel(level, in);
    return render(bar);
}

// One past the rightmost column of row `y` where the two pictures differ; 0 if none.
int differsUpTo(const QImage& a, const QImage& b, int y)
{
    for (int x = a.width() - 1; x >= 0; --x)
        if (a.pixel(x, y) != b.pixel(x, y))
            return x + 1;
    return 0;
}

// The largest difference of one colour channel between two pictures of one size.
int largestChannelStep(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

QString at(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return QStringLiteral("%1,%2,%3").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p));
}

QString hex(Rgb c) { return LevelBarCases::rgbText(c); }

long brightness(const QImage& image)
{
    long sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    return sum;
}

// Counts the paint events a widget gets and the area they cover.
class PaintCounter : public QObject {
public:
    int paints = 0;
    QRect lastArea;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            lastArea = static_cast<QPaintEvent*>(e)->rect();
        }
        return false;
    }
};

// A bar in a shown window, placed as in the main window's panel.
struct ShownBar {
    QWidget window;
    LevelBarWidget* bar;
    explicit ShownBar(LevelBarWidget::Channel channel) : bar(new LevelBarWidget(channel, &window))
    {
        window.resize(320, 40);
        bar->setGeometry(10, 10, 300, 18);
    }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

} // namespace

class LevelBarWidgetTest : public QObject {
    Q_OBJECT
private slots:
    // Each horizontal style family: the bar reaches trunc(width × level − 1.5)
    // pixels (chrome's frames two beyond), and nothing changes with level 0.
    void barLengthFollowsLevel_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("beyond");
        QTest::newRow("solid")              << "dual bg amb" << 0;
        QTest::newRow("gradient")           << "dual grad bg" << 0;
        QTest::newRow("rounded gradient")   << "dual grad bg amb round text" << 0;
        QTest::newRow("rounded solid")      << "dual bg amb round" << 0;
        QTest::newRow("hollow rounded")     << "dual grad hollow" << 0;
        QTest::newRow("blended")            << "dual grad blend bg" << 0;
        QTest::newRow("blended rounded")    << "dual grad blend round amb" << 0;
        QTest::newRow("grey gradient")      << "dual gray grad amb" << 0;
        QTest::newRow("grey blended round") << "dual gray grad blend round" << 0;
        QTest::newRow("single bar")         << "grad bg" << 0;
        QTest::newRow("chrome neon")        << "dual grad chrome amb" << 2;
        QTest::newRow("grey chrome neon")   << "dual gray chrome bg" << 2;
    }
    void barLengthFollowsLevel()
    {
        QFETCH(QString, words);
        QFETCH(int, beyond);
        LevelBarWidget bar(LevelBarWidget::Channel::Left);
        bar.resize(300, 18);
        const LevelBarInputs in = inputs(words);
        const QImage empty = frame(bar, 0.0f, in);
        for (float level : {0.1f, 0.37f, 0.5f, 0.83f, 1.0f}) {
            const QImage full = frame(bar, level, in);
            const int lit = LevelBarFrame::litLength(300, level);
            QCOMPARE(differsUpTo(full, empty, 9), lit + beyond);
        }
        QCOMPARE(differsUpTo(frame(bar, 1.0f / 300, in), empty, 9), 0);
    }

    // A rounded bar's end looks the same at every length, short bars
    // included: the end is where the bar stops, not a stretched picture.
    void roundedEndsAlike_data()
    {
        QTest::addColumn<QString>("words");
        QTest::newRow("rounded solid") << "dual round";
        QTest::newRow("hollow rounded") << "dual hollow";
        QTest::newRow("grey rounded solid") << "dual gray round";
    }
    void roundedEndsAlike()
    {
        QFETCH(QString, words);
        LevelBarWidget bar(LevelBarWidget::Channel::Left);
        bar.resize(300, 18);
        const LevelBarInputs in = inputs(words);   // over the plain panel, alike everywhere
        auto end = [&](float level) {
            const int lit = LevelBarFrame::litLength(300, level);
            return frame(bar, level, in).copy(lit - 8, 0, 10, 18);
        };
        const QImage reference = end(0.7f);
        // Short bars are drawn straight, longer ones pieced from a kept
        // picture: the blending of the edge pixels may round one step apart.
        for (float level : {0.056f, 0.06f, 0.1f, 0.33f, 0.99f})
            QVERIFY2(largestChannelStep(end(level), reference) <= 1, qPrintable(QString::number(level)));
    }

    // The clipped rounded gradient: its corners show the background, its
    // straight part the gradient on every row.
    void roundedGradientCorners()
    {
        LevelBarWidget bar(LevelBarWidget::Channel::Left);
        bar.resize(300, 18);
        const LevelBarInputs in = inputs("dual grad round bg");
        const QImage empty = frame(bar, 0.0f, in);
        for (float level : {0.08f, 0.5f, 1.0f}) {
            const QImage image = frame(bar, level, in);
            const int lit = LevelBarFrame::litLength(300, level);
            for (int x : {0, lit - 1}) {
                QCOMPARE(image.pixel(x, 2), empty.pixel(x, 2));     // the corner is cut away
                QCOMPARE(image.pixel(x, 15), empty.pixel(x, 15));
                QVERIFY(image.pixel(x, 9) != empty.pixel(x, 9));
            }
            for (int y = 2; y < 16; ++y)                               // the bar's rows, uncut in the middle
                QCOMPARE(image.pixel(lit / 2, y), image.pixel(lit / 2, 9));
        }
    }

    // The gradient recipes as they land in pixels: the dark end, the full
    // colour at the end, the blended middle, even for a black colour.
    void gradientEnds_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<Rgb>("color");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("last");
        QTest::newRow("gradient, green") << "dual grad" << kGreen << "91,130,91" << "" << "0,230,57";
        QTest::newRow("gradient, black") << "dual grad" << rgb(0, 0, 0) << "91,91,91" << "" << "0,0,0";
        QTest::newRow("blended, black") << "dual grad blend" << rgb(0, 0, 0) << "86,86,86" << "56,56,56" << "86,86,86";
        QTest::newRow("blended, green") << "dual grad blend" << kGreen << "86,145,86" << "56,175,56" << "86,145,86";
        QTest::newRow("solid") << "dual" << kGreen << "0,230,57" << "0,230,57" << "0,230,57";
    }
    void gradientEnds()
    {
        QFETCH(QString, words);
        QFETCH(Rgb, color);
        QFETCH(QString, first);
        QFETCH(QString, middle);
        QFETCH(QString, last);
        LevelBarWidget bar(LevelBarWidget::Channel::Left);
        bar.resize(300, 18);
        const QImage image = frame(bar, 0.5f, inputs(words, 0.5f, color));
        const int lit = LevelBarFrame::litLength(300, 0.5f);   // 148
        QCOMPARE(at(image, 0, 9), first);
        if (!middle.isEmpty())
            QCOMPARE(at(image, lit / 2, 9), middle);
        QCOMPARE(at(image, lit - 1, 9), last);
    }

    // Vertical filling: the lit part grows from the bottom, the rest is covered.
    void verticalFilling_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("cover");
        QTest::newRow("black cover") << "dir0 dual grad" << "0,0,0";
        QTest::newRow("shaded cover") << "dir0 dual grad bg" << "91,91,91";
    }
    void verticalFilling()
    {
        QFETCH(QString, words);
        QFETCH(QString, cover);
        LevelBarWidget bar(LevelBarWidget::Channel::Right);
        bar.resize(40, 60);
        const LevelBarInputs in = inputs(words);
        // The lit part shows the window's gradient as at full level; the
        // cover above it differs from it.
        const QImage full = frame(bar, 1.0f, in);
        for (float level : {0.0f, 0.2f, 0.5f, 0.8f}) {
            const QImage image = frame(bar, level, in);
            int same = 0;
            while (same < 60 && image.pixel(20, 59 - same) == full.pixel(20, 59 - same))
                ++same;
            QCOMPARE(same, LevelBarFrame::litLength(60, level));
            if (level > 0)
                QCOMPARE(at(image, 20, 59), hex(kGreen));   // the gradient's full colour at the bottom
            QCOMPARE(at(image, 20, 0), cover);
        }
    }

    // The ambient backgrounds follow the sound: the plain one darkens, the
    // one without bars brightens and never shows a bar.
    void ambientBackgrounds()
    {
        LevelBarWidget bar(LevelBarWidget::Channel::Left);
        bar.resize(300, 18);
        const QImage quiet = frame(bar, 0.0f, inputs("dual grad amb", 0.1f));
        const QImage loud = frame(bar, 0.0f, inputs("dual grad amb", 0.9f));
        QVERIFY(brightness(loud) < brightness(quiet));

        const QImage onlyQuiet = frame(bar, 0.0f, inputs("dual grad amb anm", 0.1f));
        const QImage onlyLoud = frame(bar, 0.0f, inputs("dual grad amb anm", 0.9f));
        QVERIFY(brightness(onlyLoud) > brightness(onlyQuiet));
        for (float level : {0.5f, 1.0f})
            QCOMPARE(frame(bar, level, inputs("dual grad amb anm", 0.9f)), onlyLoud);
    }

    // The channel letter is drawn in its cell only, and differs per bar.
    void channelLetters()
    {
        LevelBarWidget left(LevelBarWidget::Channel::Left);
        LevelBarWidget right(LevelBarWidget::Channel::Right);
        left.resize(300, 18);
        right.resize(300, 18);
        const QImage plain = frame(left, 0.5f, inputs("dual grad bg"));
        const QImage withL = frame(left, 0.5f, inputs("dual grad bg text"));
        const QImage withR = frame(right, 0.5f, inputs("dual grad bg text"));
        const QRect cell(4, 5, 12, 12);
        int inCell = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const bool differs = plain.pixel(x, y) != withL.pixel(x, y);
                QVERIFY2(!differs || cell.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                inCell += differs;
            }
        QVERIFY(inCell > 4);
        QVERIFY(withL != withR);
    }

    // While paused the bars show only the pulse: the background gradient of
    // the pulse colour, no bar, no letter, brighter as the pulse rises.
    void pausedPulse()
    {
        LevelBarWidget bar(LevelBarWidget::Channel::Left);
        bar.resize(300, 18);
        const LevelBarInputs in = inputs("dual grad bg amb round text");
        frame(bar, 0.8f, in);
        PausedPulse pulse;
        pulse.reset();
        int previous = -1;
        for (int tick = 0; tick < 90; ++tick) {
            if (!pulse.step())
                continue;
            const Rgb color = pulse.color(in);
            bar.drawPaused(color);
            const QImage image = render(bar);
            const LevelBarPlan::Paint shades = LevelBarFrame::backgroundGradient(color, 0);
            QCOMPARE(at(image, 150, 9), hex(shades.to));       // the middle, x = right / 2
            QCOMPARE(at(image, 0, 9), hex(shades.from));
            for (int y = 0; y < image.height(); ++y)           // every column one colour: no bar, no letter
                for (int x = 0; x < image.width(); ++x)
                    QCOMPARE(image.pixel(x, y), image.pixel(x, 0));
            const int middle = qGreen(image.pixel(150, 9));
            QVERIFY(middle >= previous);
            previous = middle;
        }
        QVERIFY(previous > 144 + 50);   // well brighter than the first step
        QVERIFY(bar.paused());
        QCOMPARE(bar.level(), 0.0f);
    }

    // A frame equal to the one shown repaints nothing; a solid bar that
    // grows repaints only around its end; hidden, nothing is painted.
    void repaintsOnlyChanges()
    {
        ShownBar shown(LevelBarWidget::Channel::Left);
        LevelBarWidget* bar = shown.bar;
        PaintCounter counter;
        bar->installEventFilter(&counter);
        QVERIFY(shown.show());
        const LevelBarInputs in = inputs("dual round bg");
        bar->drawLevel(0.5f, in);
        QCoreApplication::processEvents();
        const int after = counter.paints;
        QVERIFY(after > 0);

        bar->drawLevel(0.5f, in);
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, after);

        bar->drawLevel(0.6f, in);
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, after + 1);
        QVERIFY2(counter.lastArea.width() < 60, qPrintable(QString::number(counter.lastArea.width())));
        QVERIFY(counter.lastArea.contains(LevelBarFrame::litLength(300, 0.6f) - 1, 9));

        bar->hide();
        bar->drawLevel(0.9f, in);
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, after + 1);
    }

    // After a run of partial repaints the window shows exactly what a full
    // paint of the last frame gives: no piece of an older bar stays behind.
    void partialRepaintsLeaveNothingBehind_data()
    {
        QTest::addColumn<QString>("words");
        QTest::newRow("solid") << "dual bg text";
        QTest::newRow("rounded solid") << "dual round amb text";
        QTest::newRow("hollow rounded") << "dual hollow bg";
        QTest::newRow("rounded gradient") << "dual grad round amb text";
        QTest::newRow("chrome neon") << "dual grad chrome text";
        QTest::newRow("vertical filling, black cover") << "dir0 dual grad text";
        QTest::newRow("vertical filling, shaded cover") << "dir0 dual grad bg";
    }
    void partialRepaintsLeaveNothingBehind()
    {
        QFETCH(QString, words);
        ShownBar shown(LevelBarWidget::Channel::Right);
        LevelBarWidget* bar = shown.bar;
        QVERIFY(shown.show());
        const LevelBarInputs in = inputs(words);
        for (float level : {0.2f, 0.7f, 0.65f, 0.4f, 0.95f, 0.1f, 0.0f, 0.55f, 0.56f}) {
            bar->drawLevel(level, in);
            QCoreApplication::processEvents();
            const QImage onScreen = shown.window.screen()->grabWindow(shown.window.winId(), 10, 10, 300, 18).toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(onScreen, render(*bar));
        }
    }

    void mouse()
    {
        ShownBar shown(LevelBarWidget::Channel::Right);
        LevelBarWidget* bar = shown.bar;
        QVERIFY(shown.show());
        QSignalSpy doubled(bar, &LevelBarWidget::doubleClicked);
        QSignalSpy menu(bar, &LevelBarWidget::contextMenuRequested);
        QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(30, 9));
        QCOMPARE(doubled.count(), 1);
        QCOMPARE(menu.count(), 0);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 5), bar->mapToGlobal(QPoint(40, 5)));
        QApplication::sendEvent(bar, &event);
        QCOMPARE(menu.count(), 1);
        QCOMPARE(menu.at(0).at(0).toPoint(), bar->mapToGlobal(QPoint(40, 5)));
        QCOMPARE(doubled.count(), 1);
    }
};

MELODECK_TEST_MAIN(LevelBarWidgetTest)
#include "tst_levelbarwidget.moc"
