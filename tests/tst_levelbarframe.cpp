/*
 * Checks the pure layout and colour rules of a level meter. LevelBarFrame::plan() takes the meter
 * inputs built from short style words such as "dual grad round", plus a channel count, the two
 * channel peaks, a playing flag, the side, the bar level and the window size. From these it
 * returns a plan with a shape, bar, background and unlit paints, rectangles, chrome frames and a
 * channel letter. The helpers it relies on, bar length, gradient recipes, pale grey, ambient
 * factor and repaint area, are also checked one by one against worked numbers. PausedPulse is
 * stepped tick by tick, and its drawn flag, value and colour are compared. Colours are compared as
 * "r,g,b" text.
 */
#include "meters/core/LevelBarFrame.h"
#include "meters/core/PausedPulse.h"
#include "support/LevelBarCases.h"
#include "support/TestSupport.h"
#include <QTest>

using namespace MeterColor;
using Plan = LevelBarPlan;
using Shape = LevelBarPlan::Shape;
using Kind = LevelBarPlan::Paint::Kind;

using LevelBarCases::kGreen;
using LevelBarCases::style;

namespace {

// Both channel peaks default to 0.5, with a song playing.
LevelBarInputs inputs(const QString& words, unsigned channels, float left = 0.5f, float right = 0.5f, bool playing = true)
{
    return LevelBarCases::inputs(words, channels, left, right, playing);
}

// Turns a colour into "r,g,b" text, so a failed comparison prints readable values.
QString hex(Rgb c) { return LevelBarCases::rgbText(c); }

} // namespace

class LevelBarFrameTest : public QObject {
    Q_OBJECT
private slots:
    // The rows fit trunc(extent × level - 1.5), with results below zero held at 0. For example,
    // 300 × 0.5 - 1.5 = 148.5 gives 148, 300 × 0.0084 - 1.5 = 1.02 gives 1, and 18 × 1 - 1.5 =
    // 16.5 gives 16.
    void litLength_data()
    {
        QTest::addColumn<int>("extent");
        QTest::addColumn<float>("level");
        QTest::addColumn<int>("lit");
        QTest::newRow("full on 300")            << 300 << 1.0f << 298;
        QTest::newRow("half on 300")            << 300 << 0.5f << 148;
        QTest::newRow("silence")                << 300 << 0.0f << 0;
        // 300 × 0.0049 - 1.5 = -0.03, which gives no lit pixel.
        QTest::newRow("below 1.5 / width")      << 300 << 0.0049f << 0;
        QTest::newRow("just one pixel")         << 300 << 0.0084f << 1;
        QTest::newRow("short window, half")     << 18 << 0.5f << 7;
        QTest::newRow("short window, full")     << 18 << 1.0f << 16;
        // A zero-width window gives 0 even at full level, since 0 - 1.5 is held at 0.
        QTest::newRow("empty window")           << 0 << 1.0f << 0;
    }
    void litLength()
    {
        QFETCH(int, extent);
        QFETCH(float, level);
        QFETCH(int, lit);
        QCOMPARE(LevelBarFrame::litLength(extent, level), lit);
    }

    void recipes_data()
    {
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<Rgb>("color");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // A bar gradient ends at the meter colour itself. The start colour never goes below 91 in
        // any channel, as the black row shows.
        QTest::newRow("bar, green")                 << "bar" << kGreen << "91,130,91" << "0,230,57";
        QTest::newRow("bar, black floors at 91")    << "bar" << rgb(0, 0, 0) << "91,91,91" << "0,0,0";
        QTest::newRow("bar, white")                 << "bar" << rgb(255, 255, 255) << "155,155,155" << "255,255,255";
        QTest::newRow("blended, black")             << "blended" << rgb(0, 0, 0) << "86,86,86" << "56,56,56";
        QTest::newRow("blended, green")             << "blended" << kGreen << "86,145,86" << "56,175,56";
        // The number after "bg" is the shade passed to backgroundGradient(). With green, the
        // shades 40, 65 and 0 end at 190, 165 and 230 in the second channel, which is 230 minus
        // the shade.
        QTest::newRow("background, playing")        << "bg40" << kGreen << "70,80,70" << "80,190,80";
        QTest::newRow("background, shaded playing") << "bg65" << kGreen << "70,80,70" << "80,165,80";
        QTest::newRow("background, still")          << "bg0" << kGreen << "70,80,70" << "80,230,80";
        QTest::newRow("background, white")          << "bg0" << rgb(255, 255, 255) << "105,105,105" << "255,255,255";
    }
    void recipes()
    {
        QFETCH(QString, recipe);
        QFETCH(Rgb, color);
        QFETCH(QString, from);
        QFETCH(QString, to);
        LevelBarFrame::Paint p;
        // recipe.mid(2) strips "bg", leaving the shade number.
        if (recipe == QLatin1String("bar"))
            p = LevelBarFrame::barGradient(color, style("dual"), 2);
        else if (recipe == QLatin1String("blended"))
            p = LevelBarFrame::blendedGradient(color);
        else
            p = LevelBarFrame::backgroundGradient(color, recipe.mid(2).toInt());
        QCOMPARE(hex(p.from), from);
        QCOMPARE(hex(p.to), to);
        // Only the bar recipe is linear. The blended and background recipes are mirrored.
        QCOMPARE(int(p.kind), int(recipe == QLatin1String("bar") ? Kind::Linear : Kind::Mirrored));
    }

    // The grey used for a grey style, by style words. Square blended gradients and plain solid
    // bars, rounded or not, get 180. The other combinations listed get 220.
    void paleGrey_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("grey");
        QTest::newRow("blended gradient, square")  << "gray blend grad" << 180;
        QTest::newRow("blended solid, square")     << "gray blend" << 220;
        QTest::newRow("blended gradient, rounded") << "gray blend grad round" << 220;
        QTest::newRow("gradient")                  << "gray grad" << 220;
        QTest::newRow("hollow, solid")             << "gray hollow" << 220;
        QTest::newRow("solid")                     << "gray" << 180;
        QTest::newRow("solid, rounded")            << "gray round" << 180;
    }
    void paleGrey()
    {
        QFETCH(QString, words);
        QFETCH(int, grey);
        QCOMPARE(hex(LevelBarFrame::paleGrey(style(words))), hex(rgb(grey, grey, grey)));
    }

    // Which style a frame takes and what fills its bar, first match winning.
    void barStyle_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<unsigned>("channels");
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("vertical");
        // Enum values are stored as int, so the data columns need no extra meta-types.
        const auto sh = [](Shape s) { return int(s); };
        const auto k = [](Kind s) { return int(s); };
        // "dual" alone gives a solid bar in the meter colour itself, 0,230,57.
        QTest::newRow("solid") << "dual" << 2u << sh(Shape::Plain) << k(Kind::Solid) << "0,230,57" << "0,230,57" << false;
        QTest::newRow("gradient") << "dual grad" << 2u << sh(Shape::Plain) << k(Kind::Linear) << "91,130,91" << "0,230,57" << false;
        // Rounded shapes need "dual" and two channels. A rounded gradient is drawn clipped, a
        // rounded solid bar is filled, and mono or a single bar falls back to Plain.
        QTest::newRow("rounded gradient is clipped") << "dual grad round" << 2u << sh(Shape::RoundedClip) << k(Kind::Linear) << "91,130,91" << "0,230,57" << false;
        QTest::newRow("rounded gradient, mono") << "dual grad round" << 1u << sh(Shape::Plain) << k(Kind::Linear) << "91,130,91" << "0,230,57" << false;
        QTest::newRow("rounded solid") << "dual round" << 2u << sh(Shape::RoundedFilled) << k(Kind::Solid) << "0,230,57" << "0,230,57" << false;
        QTest::newRow("rounded solid, single bar") << "round" << 2u << sh(Shape::Plain) << k(Kind::Solid) << "0,230,57" << "0,230,57" << false;
        // "hollow" wins over "grad" with two channels, giving a solid hollow bar. In mono it is
        // ignored and the gradient stays.
        QTest::newRow("hollow beats gradient") << "dual grad hollow" << 2u << sh(Shape::RoundedHollow) << k(Kind::Solid) << "0,230,57" << "0,230,57" << false;
        QTest::newRow("hollow, mono") << "dual grad hollow" << 1u << sh(Shape::Plain) << k(Kind::Linear) << "91,130,91" << "0,230,57" << false;
        // "blend" turns a gradient into the mirrored blended recipe. Without "grad" it leaves a
        // solid bar.
        QTest::newRow("blended") << "dual grad blend" << 2u << sh(Shape::Plain) << k(Kind::Mirrored) << "86,145,86" << "56,175,56" << false;
        QTest::newRow("blended rounded") << "dual grad blend round" << 2u << sh(Shape::RoundedClip) << k(Kind::Mirrored) << "86,145,86" << "56,175,56" << false;
        QTest::newRow("blended rounded, single bar") << "grad blend round" << 2u << sh(Shape::Plain) << k(Kind::Mirrored) << "86,145,86" << "56,175,56" << false;
        QTest::newRow("blended without gradient is solid") << "dual blend" << 2u << sh(Shape::Plain) << k(Kind::Solid) << "0,230,57" << "0,230,57" << false;
        // Grey styles replace the meter colour with grey, whose value depends on the other words,
        // as in paleGrey().
        QTest::newRow("grey solid") << "dual gray" << 2u << sh(Shape::Plain) << k(Kind::Solid) << "165,165,165" << "165,165,165" << false;
        QTest::newRow("grey gradient") << "dual gray grad" << 2u << sh(Shape::Plain) << k(Kind::Linear) << "91,91,91" << "165,165,165" << false;
        QTest::newRow("grey blended") << "dual gray grad blend" << 2u << sh(Shape::Plain) << k(Kind::Mirrored) << "115,115,115" << "145,145,145" << false;
        QTest::newRow("grey blended rounded") << "dual gray grad blend round" << 2u << sh(Shape::RoundedClip) << k(Kind::Mirrored) << "125,125,125" << "155,155,155" << false;
        QTest::newRow("grey blended rounded, mono") << "dual gray grad blend round" << 1u << sh(Shape::Plain) << k(Kind::Mirrored) << "115,115,115" << "145,145,145" << false;
        QTest::newRow("grey rounded solid") << "dual gray round" << 2u << sh(Shape::RoundedFilled) << k(Kind::Solid) << "165,165,165" << "165,165,165" << false;
        // Chrome wins over rounded and paints the mirrored background-style gradient, but only
        // with "dual". Without it the row falls back to the plain bar gradient.
        QTest::newRow("chrome") << "dual grad chrome" << 2u << sh(Shape::Chrome) << k(Kind::Mirrored) << "70,80,70" << "80,190,80" << false;
        QTest::newRow("chrome beats rounded") << "dual round chrome" << 2u << sh(Shape::Chrome) << k(Kind::Mirrored) << "70,80,70" << "80,190,80" << false;
        QTest::newRow("grey chrome") << "dual gray chrome" << 2u << sh(Shape::Chrome) << k(Kind::Mirrored) << "90,90,90" << "200,200,200" << false;
        QTest::newRow("chrome needs dual") << "grad chrome" << 2u << sh(Shape::Plain) << k(Kind::Linear) << "91,130,91" << "0,230,57" << false;
        // With dir0 and two channels the meter fills vertically and has no bar. With no channels
        // known yet the bar's paint runs vertically, and mono keeps a horizontal bar.
        QTest::newRow("vertical direction, no channels yet") << "dir0 dual grad" << 0u << sh(Shape::Plain) << k(Kind::Linear) << "91,130,91" << "0,230,57" << true;
        QTest::newRow("vertical direction, mono") << "dir0 dual grad" << 1u << sh(Shape::Plain) << k(Kind::Linear) << "91,130,91" << "0,230,57" << false;
        QTest::newRow("vertical filling has no bar") << "dir0 dual grad" << 2u << sh(Shape::None) << k(Kind::None) << "0,0,0" << "0,0,0" << false;
        // "anm" (ambient only) and "off" both leave no bar and no bar paint.
        QTest::newRow("ambient only has no bar") << "dual grad amb anm round" << 2u << sh(Shape::None) << k(Kind::None) << "0,0,0" << "0,0,0" << false;
        QTest::newRow("bars off") << "off dual grad" << 2u << sh(Shape::None) << k(Kind::None) << "0,0,0" << "0,0,0" << false;
    }
    void barStyle()
    {
        QFETCH(QString, words);
        QFETCH(unsigned, channels);
        QFETCH(int, shape);
        QFETCH(int, kind);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, vertical);
        // The arguments are: left side, bar level 0.5, and a 300×18 window.
        const Plan p = LevelBarFrame::plan(inputs(words, channels), false, 0.5f, QSize(300, 18));
        QCOMPARE(int(p.shape), shape);
        QCOMPARE(int(p.barPaint.kind), kind);
        QCOMPARE(hex(p.barPaint.from), from);
        QCOMPARE(hex(p.barPaint.to), to);
        QCOMPARE(p.barPaint.vertical, vertical);
    }

    // The background: ambient ones follow the louder channel, shaded ones
    // darken the middle while a song plays.
    void background_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<float>("peak");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        const int mirrored = int(Kind::Mirrored);
        // Ambient backgrounds darken as the louder peak rises and brighten again when nothing
        // plays, while shaded ones ("bg") darken the middle more while playing.
        QTest::newRow("ambient, silence") << "dual grad bg amb" << 0.0f << true << mirrored << "70,80,70" << "80,190,80";
        QTest::newRow("ambient, half darkens") << "dual grad bg amb" << 0.5f << true << mirrored << "70,70,70" << "80,80,80";
        QTest::newRow("ambient, full is darkest") << "dual grad amb" << 1.0f << true << mirrored << "70,70,70" << "80,80,80";
        QTest::newRow("ambient, not playing") << "dual grad bg amb" << 0.0f << false << mirrored << "70,80,70" << "80,230,80";
        QTest::newRow("ambient only, silence") << "dual grad anm" << 0.0f << true << mirrored << "70,70,70" << "80,172,80";
        QTest::newRow("ambient only, full brightens") << "dual grad anm" << 1.0f << true << mirrored << "70,80,70" << "80,230,80";
        QTest::newRow("ambient, grey") << "dual gray grad amb" << 0.0f << true << mirrored << "70,70,70" << "180,180,180";
        QTest::newRow("ambient, pale grey") << "dual gray amb" << 0.0f << true << mirrored << "70,70,70" << "140,140,140";
        QTest::newRow("shaded, playing") << "dual grad bg" << 0.5f << true << mirrored << "70,70,70" << "80,142,80";
        QTest::newRow("shaded, still") << "dual grad bg" << 0.5f << false << mirrored << "70,70,70" << "80,207,80";
        QTest::newRow("shaded, blended deeper") << "dual grad blend bg" << 0.5f << false << mirrored << "70,70,70" << "80,180,80";
        QTest::newRow("shaded, hollow deeper") << "dual hollow bg" << 0.5f << false << mirrored << "70,70,70" << "80,180,80";
        QTest::newRow("shaded, grey") << "dual gray grad bg" << 0.5f << true << mirrored << "70,70,70" << "100,100,100";
        // Without bg, amb or anm the background is a flat 40,40,40.
        QTest::newRow("plain panel") << "dual grad" << 0.5f << true << int(Kind::Solid) << "40,40,40" << "40,40,40";
    }
    void background()
    {
        QFETCH(QString, words);
        QFETCH(float, peak);
        QFETCH(bool, playing);
        QFETCH(int, kind);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // The louder channel counts, whichever it is.
        const LevelBarInputs in = inputs(words, 2, peak / 2, peak, playing);
        // The bar's own level, 0.3, is separate. The background reads the input peaks, where left
        // is peak/2 and right is peak.
        const Plan p = LevelBarFrame::plan(in, false, 0.3f, QSize(300, 18));
        QCOMPARE(int(p.background.kind), kind);
        QCOMPARE(hex(p.background.from), from);
        QCOMPARE(hex(p.background.to), to);
    }

    void ambientFactor_data()
    {
        QTest::addColumn<bool>("only");
        QTest::addColumn<float>("peak");
        QTest::addColumn<double>("factor");
        // "amb" gives 1 - peak: 0.25 gives 0.75. "anm" gives 0.75 + 0.25 × peak, held at 1: 0.5
        // gives 0.875, and 1.6 would give 1.15 but is held at 1.
        QTest::newRow("ambient, silence") << false << 0.0f << 1.0;
        QTest::newRow("ambient, quarter") << false << 0.25f << 0.75;
        QTest::newRow("ambient, full") << false << 1.0f << 0.0;
        QTest::newRow("ambient only, silence") << true << 0.0f << 0.75;
        QTest::newRow("ambient only, half") << true << 0.5f << 0.875;
        QTest::newRow("ambient only, full") << true << 1.0f << 1.0;
        QTest::newRow("ambient only, over full is clamped") << true << 1.6f << 1.0;
    }
    void ambientFactor()
    {
        QFETCH(bool, only);
        QFETCH(float, peak);
        QFETCH(double, factor);
        LevelBarStyle s = style(only ? "dual anm" : "dual amb");
        // Called with the peak in either channel and the other at 0. Both calls must agree, so
        // only the louder channel counts.
        QCOMPARE(LevelBarFrame::ambientFactor(s, 0.0f, peak), factor);
        QCOMPARE(LevelBarFrame::ambientFactor(s, peak, 0.0f), factor);
    }

    // Where the bar lies in a 300×18 window.
    void barGeometry_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<float>("level");
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<QRect>("clip");
        // Dual bars leave two rows above and below in an 18-high window (y 2, height 14), while a
        // single bar takes all 18. The width is litLength: 298 when full, 148 at half.
        QTest::newRow("dual, full") << "dual" << 1.0f << QRect(0, 2, 298, 14) << QRect();
        QTest::newRow("single, full") << "" << 1.0f << QRect(0, 0, 298, 18) << QRect();
        QTest::newRow("dual, half") << "dual grad" << 0.5f << QRect(0, 2, 148, 14) << QRect();
        // A rounded solid bar uses one more row at the top and the bottom: y 1, height 16.
        QTest::newRow("rounded solid grows a row each way") << "dual round" << 0.5f << QRect(0, 1, 148, 16) << QRect();
        QTest::newRow("hollow") << "dual hollow" << 0.5f << QRect(0, 2, 148, 14) << QRect();
        // A rounded gradient keeps the normal bar and adds a clip one row higher: y 1, height 15.
        QTest::newRow("rounded clip a row higher") << "dual round grad" << 0.5f << QRect(0, 2, 148, 14) << QRect(0, 1, 148, 15);
        // Chrome insets the bar by one pixel on each side: 148×14 at (0,2) becomes 146×12 at
        // (1,3).
        QTest::newRow("chrome fills inside") << "dual chrome" << 0.5f << QRect(1, 3, 146, 12) << QRect();
    }
    void barGeometry()
    {
        QFETCH(QString, words);
        QFETCH(float, level);
        QFETCH(QRect, bar);
        QFETCH(QRect, clip);
        const Plan p = LevelBarFrame::plan(inputs(words, 2), false, level, QSize(300, 18));
        QCOMPARE(p.bar, bar);
        QCOMPARE(p.clip, clip);
    }

    // 300 × 0.004 - 1.5 = -0.3, so no pixel is lit. Every style listed then drops its bar but
    // still paints a background.
    void noBarBelowOnePixel()
    {
        for (const char* words : {"dual", "dual grad round", "dual round", "dual hollow", "dual grad blend"}) {
            const Plan p = LevelBarFrame::plan(inputs(QString::fromLatin1(words), 2), false, 0.004f, QSize(300, 18));
            QVERIFY2(p.shape == Shape::None, words);
            QVERIFY2(p.background.kind != Kind::None, words);
        }
    }

    void chromeFrames()
    {
        // A bar of 148 pixels from (0, 2) to (148, 16), edges excluded.
        Plan p = LevelBarFrame::plan(inputs("dual chrome", 2), false, 0.5f, QSize(300, 18));
        const Rgb light = kGreen;
        // Worked from kGreen: 20 × 200 / 255 = 15.7 gives 15, 230 → 180, and 57 → 44.
        const Rgb dark = rgb(15, 180, 44);   // max(ch, 20) × 200 / 255
        // Six nested frames, each one row lower and mostly narrower than the one before. The first
        // two have the dark edge top-left, the rest the light one.
        const std::array<Plan::Frame3D, 6> want{{
            {2, 4, 148, 13, dark, light},
            {3, 5, 147, 12, dark, light},
            {3, 6, 146, 11, light, dark},
            {3, 7, 146, 10, light, dark},
            {3, 8, 146, 9, light, dark},
            {3, 9, 146, 8, light, dark},
        }};
        // Each frame's rectangle and both edge colours must match exactly, in order.
        for (size_t i = 0; i < want.size(); ++i) {
            QCOMPARE(QRect(p.frames[i].x, p.frames[i].y, p.frames[i].width, p.frames[i].height),
                     QRect(want[i].x, want[i].y, want[i].width, want[i].height));
            QCOMPARE(hex(p.frames[i].topLeft), hex(want[i].topLeft));
            QCOMPARE(hex(p.frames[i].bottomRight), hex(want[i].bottomRight));
        }
        // A window whose own channel is nearly silent shows only the background.
        p = LevelBarFrame::plan(inputs("dual chrome", 2, 0.5f, 0.009f), true, 0.5f, QSize(300, 18));
        QCOMPARE(int(p.shape), int(Shape::None));
        // The second argument picks the right channel. Swapping which channel is quiet brings the
        // chrome bar back, even though the bar level is still 0.5.
        p = LevelBarFrame::plan(inputs("dual chrome", 2, 0.009f, 0.5f), true, 0.5f, QSize(300, 18));
        QCOMPARE(int(p.shape), int(Shape::Chrome));
    }

    void verticalFilling_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<float>("level");
        QTest::addColumn<QRect>("unlit");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The window is 40×60; the lit part is trunc(60 × level − 1.5) from the bottom.
        QTest::newRow("full, black cover") << "dir0 dual grad" << 1.0f << QRect(0, 0, 40, 2) << int(Kind::Solid) << "0,0,0" << "0,0,0";
        // Worked example: 60 × 0.5 - 1.5 = 28.5 gives 28 lit rows, leaving 32 unlit at the top. At
        // full level 58 are lit, leaving 2.
        QTest::newRow("half, black cover") << "dir0 dual grad" << 0.5f << QRect(0, 0, 40, 32) << int(Kind::Solid) << "0,0,0" << "0,0,0";
        QTest::newRow("silence covers all") << "dir0 dual" << 0.0f << QRect(0, 0, 40, 60) << int(Kind::Solid) << "0,0,0" << "0,0,0";
        // With "bg" the unlit cover is a vertical linear gradient, not flat black.
        QTest::newRow("shaded cover") << "dir0 dual grad bg" << 0.5f << QRect(0, 0, 40, 32) << int(Kind::Linear) << "91,91,91" << "11,135,33";
        QTest::newRow("shaded cover, grey") << "dir0 dual gray bg" << 0.5f << QRect(0, 0, 40, 32) << int(Kind::Linear) << "91,91,91" << "122,122,122";
    }
    void verticalFilling()
    {
        QFETCH(QString, words);
        QFETCH(float, level);
        QFETCH(QRect, unlit);
        QFETCH(int, kind);
        QFETCH(QString, from);
        QFETCH(QString, to);
        const Plan p = LevelBarFrame::plan(inputs(words, 2), false, level, QSize(40, 60));
        // For every dir0 row the background is a vertical linear gradient ending in the meter
        // colour, or in kGrey for grey styles.
        QCOMPARE(int(p.background.kind), int(Kind::Linear));
        QVERIFY(p.background.vertical);
        QCOMPARE(hex(p.background.to), hex(style(words).grayScale ? LevelBarFrame::kGrey : kGreen));
        QCOMPARE(p.unlit, unlit);
        QCOMPARE(int(p.unlitPaint.kind), kind);
        QCOMPARE(hex(p.unlitPaint.from), from);
        QCOMPARE(hex(p.unlitPaint.to), to);
        QCOMPARE(p.unlitPaint.vertical, kind == int(Kind::Linear));
    }

    void letters_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<unsigned>("channels");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("color");
        // Solid bars and chrome: the meter colour lightened by 220; gradient:
        // grey 210, or the playlist's text colour lightened by 10.
        QTest::newRow("left, gradient") << "dual grad text" << 2u << false << "L" << QPoint(4, 5) << "210,210,255";
        QTest::newRow("right, gradient") << "dual grad text" << 2u << true << "R" << QPoint(4, 5) << "210,210,255";
        // The meter colour plus 220, held at 255: 0,230,57 becomes 220,255,255.
        QTest::newRow("solid") << "dual text" << 2u << false << "L" << QPoint(4, 5) << "220,255,255";
        QTest::newRow("grey gradient") << "dual gray grad text" << 2u << false << "L" << QPoint(4, 5) << "210,210,210";
        QTest::newRow("grey solid") << "dual gray text" << 2u << false << "L" << QPoint(4, 5) << "255,255,255";
        // Chrome puts the letter two rows lower, at y 7.
        QTest::newRow("chrome, lower") << "dual grad chrome text" << 2u << true << "R" << QPoint(4, 7) << "220,255,255";
        QTest::newRow("rounded solid") << "dual round text" << 6u << true << "R" << QPoint(4, 5) << "220,255,255";
        QTest::newRow("vertical filling") << "dir0 dual grad text" << 2u << false << "L" << QPoint(4, 5) << "210,210,255";
        // When no letter is drawn, the letter is null, the point is (0,0) and the colour is black.
        // This happens without "text", for a single bar, in mono, and with "anm".
        QTest::newRow("letters off") << "dual grad" << 2u << false << "" << QPoint() << "0,0,0";
        QTest::newRow("single bar") << "grad text" << 2u << false << "" << QPoint() << "0,0,0";
        QTest::newRow("mono") << "dual grad text" << 1u << false << "" << QPoint() << "0,0,0";
        QTest::newRow("ambient only") << "dual grad text anm" << 2u << false << "" << QPoint() << "0,0,0";
    }
    void letters()
    {
        QFETCH(QString, words);
        QFETCH(unsigned, channels);
        QFETCH(bool, right);
        QFETCH(QString, letter);
        QFETCH(QPoint, at);
        QFETCH(QString, color);
        const Plan p = LevelBarFrame::plan(inputs(words, channels), right, 0.5f, QSize(300, 18));
        QCOMPARE(p.letter.isNull() ? QString() : QString(p.letter), letter);
        QCOMPARE(p.letterAt, at);
        QCOMPARE(hex(p.letterColor), color);
    }

    // What a new frame repaints.
    void changedArea_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<float>("before");
        QTest::addColumn<float>("after");
        QTest::addColumn<float>("peakAfter");
        QTest::addColumn<QRect>("area");
        // Identical plans repaint nothing.
        QTest::newRow("same frame") << "dual grad" << 0.5f << 0.5f << 0.5f << QRect();
        // A solid bar going from 148 to 178 lit pixels repaints only x 141 to 179, around the two
        // ends, not the whole bar.
        QTest::newRow("solid bar grows") << "dual" << 0.5f << 0.6f << 0.5f << QRect(141, 2, 38, 14);
        QTest::newRow("rounded bar shrinks") << "dual round" << 0.6f << 0.5f << 0.5f << QRect(141, 1, 38, 16);
        QTest::newRow("solid bar from nothing") << "dual" << 0.0f << 0.5f << 0.5f << QRect(0, 2, 149, 14);
        // A gradient is stretched over the whole lit length, so growing it repaints from 0 to the
        // new end at 178.
        QTest::newRow("gradient stretches: all of it") << "dual grad" << 0.5f << 0.6f << 0.5f << QRect(0, 2, 178, 14);
        // The bar does not change, but the ambient background follows the new peak of 0.1, so the
        // whole 300×18 window is repainted.
        QTest::newRow("ambient background follows") << "dual grad amb" << 0.5f << 0.5f << 0.1f << QRect(0, 0, 300, 18);
        // 18 × 0.5 - 1.5 gives 7 lit rows (11 unlit), and 18 × 0.25 - 1.5 gives 3 (15 unlit). Rows
        // 11 to 14 become covered.
        QTest::newRow("vertical filling, black cover") << "dir0 dual grad" << 0.5f << 0.25f << 0.5f << QRect(0, 11, 300, 4);
    }
    void changedArea()
    {
        QFETCH(QString, words);
        QFETCH(float, before);
        QFETCH(float, after);
        QFETCH(float, peakAfter);
        QFETCH(QRect, area);
        const Plan a = LevelBarFrame::plan(inputs(words, 2), false, before, QSize(300, 18));
        // Only the second plan gets new peaks, so the ambient row sees a different background
        // while the level stays the same.
        const Plan b = LevelBarFrame::plan(inputs(words, 2, peakAfter, peakAfter), false, after, QSize(300, 18));
        QCOMPARE(LevelBarFrame::changedArea(a, b), area);
    }

    // The pulse climbs from 160 to 255, then swings between 255 and 176,
    // skipping a frame at each turn.
    void pulse_data()
    {
        QTest::addColumn<int>("tick");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<int>("value");
        // The value rises by one per step: tick 1 gives 160 and tick 96 gives 255. Tick 97
        // overshoots to 256 and is not drawn, then the value falls by one per step down to 176 at
        // tick 177.
        QTest::newRow("first") << 1 << true << 160;
        QTest::newRow("top") << 96 << true << 255;
        QTest::newRow("turns down") << 97 << false << 256;
        QTest::newRow("falling") << 98 << true << 255;
        QTest::newRow("bottom") << 177 << true << 176;
        QTest::newRow("turns up") << 178 << false << 175;
        QTest::newRow("rising again") << 179 << true << 176;
        QTest::newRow("top again") << 258 << true << 255;
        QTest::newRow("turns down again") << 259 << false << 256;
    }
    void pulse()
    {
        QFETCH(int, tick);
        QFETCH(bool, drawn);
        QFETCH(int, value);
        PausedPulse pulse;
        bool last = false;
        // step() returns whether this tick is drawn. Only the last tick's answer is checked.
        for (int i = 0; i < tick; ++i)
            last = pulse.step();
        QCOMPARE(last, drawn);
        QCOMPARE(pulse.value(), value);
    }

    void pulseRestartsAfterNormalFrame()
    {
        PausedPulse pulse;
        // 120 steps are past the top at tick 96, so the pulse is falling.
        for (int i = 0; i < 120; ++i)
            pulse.step();
        QVERIFY(pulse.falling());
        // After reset() the pulse climbs again, and its first drawn step is back at 160.
        pulse.reset();
        QVERIFY(!pulse.falling());
        QVERIFY(pulse.step());
        QCOMPARE(pulse.value(), 160);
    }

    void pulseColor_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("color");
        // 80 × 160 / 255 = 50.2, 230 × 160 / 255 = 144.3
        QTest::newRow("colour, first") << "dual grad" << 1 << "50,144,50";
        // At the top value, 255, the pulse colour is the full green background colour.
        QTest::newRow("colour, brightest") << "dual grad" << 96 << "80,230,80";
        QTest::newRow("grey, brightest") << "dual gray grad" << 96 << "220,220,220";
        // 180 × 160 / 255 = 112.9 gives 112, so the pale grey style scales from 180, as in the
        // plain solid row of paleGrey_data.
        QTest::newRow("pale grey, first") << "dual gray" << 1 << "112,112,112";
    }
    void pulseColor()
    {
        QFETCH(QString, words);
        QFETCH(int, ticks);
        QFETCH(QString, color);
        PausedPulse pulse;
        for (int i = 0; i < ticks; ++i)
            pulse.step();
        LevelBarInputs in = inputs(words, 2);
        in.pulseColor = kGreen;   // never grey, even in grayscale mode
        QCOMPARE(hex(pulse.color(in)), color);
    }
};

MELODECK_TEST_MAIN(LevelBarFrameTest)
#include "tst_levelbarframe.moc"
