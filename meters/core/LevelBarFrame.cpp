/*
 * Turns the style settings, levels and colours of one moment into a LevelBarPlan for each bar, and
 * compares two plans to find the region a repaint needs. `plan` tries its cases in order: nothing
 * when the level meter is off, then the vertical filling, the background alone under
 * ambientWithVertical, the chrome bars, the rounded bars, and last the gradient-or-solid fill.
 * Colour helpers feed each case and work channel by channel through eachChannel, so every result
 * is a truncated integer packed back by rgb. `changedArea` depends on plans being plain values
 * that can be compared.
 */
#include "meters/core/LevelBarFrame.h"
#include <algorithm>
#include <cmath>

namespace LevelBarFrame {

using namespace MeterColor;
using Kind = Paint::Kind;
using Shape = LevelBarPlan::Shape;

namespace {

// A rectangle given by its edges, right and bottom excluded.
QRect edges(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// Applies f to red, green and blue separately and repacks them; rgb keeps only the low 8 bits of
// each result.
template <typename F> Rgb eachChannel(Rgb c, F f) { return rgb(f(red(c)), f(green(c)), f(blue(c))); }

Paint solid(Rgb c) { return {Kind::Solid, c, c, false}; }

bool horizontalDual(const LevelBarStyle& s, unsigned channelCount)
{
    return s.dual && s.peakDirection == 1 && channelCount > 1;
}

} // namespace

// Example: extent 200 at level 0.5 gives trunc(98.5) = 98; any level below 0.0125 of 200 lights
// nothing, and level 0 gives -1, raised to 0.
int litLength(int extent, float level)
{
    return std::max(0, int(std::trunc(double(extent) * double(level) - 1.5)));
}

// Integer division truncates: channel 10 with floor 80 and 230/255 gives 80 × 230 / 255 = 72,
// while 255 gives exactly 230.
Rgb scaled(Rgb c, int floor, int num, int den)
{
    return eachChannel(c, [&](int ch) { return std::max(ch, floor) * num / den; });
}

Rgb scaledBy(Rgb c, int floor, double factor)
{
    return eachChannel(c, [&](int ch) { return int(std::trunc(std::max(ch, floor) * factor)); });
}

bool verticalFilling(const LevelBarStyle& s, unsigned channelCount)
{
    return s.peakDirection == 0 && s.dual && channelCount >= 2 && !s.ambientWithVertical;
}

Rgb paleGrey(const LevelBarStyle& s)
{
    const Rgb light = rgb(220, 220, 220);
    const Rgb dim = rgb(180, 180, 180);
    if (s.blended && !s.rounded && !s.hollowRounded)
        return s.gradientFill ? dim : light;
    return (s.gradientFill || s.hollowRounded) ? light : dim;
}

Rgb barColor(const LevelBarInputs& in) { return in.style.grayScale ? kGrey : in.meterColor; }

Paint barGradient(Rgb c, const LevelBarStyle& s, unsigned channelCount)
{
    // The start loses 100 per channel but stays at least 91, so 255 becomes 155 and 50 becomes 91.
    const Rgb start = eachChannel(c, [](int ch) { return std::max(ch - 100, 91); });
    const bool vertical = s.peakDirection == 0 && s.dual && channelCount != 1;
    return {Kind::Linear, start, c, vertical};
}

Paint backgroundGradient(Rgb c, int middleDrop)
{
    // Edges lose 150 per channel, floored at 70; the middle loses middleDrop, floored at 80, so a
    // drop of 0 leaves the middle at the colour itself wherever a channel is at least 80.
    return {Kind::Mirrored, eachChannel(c, [](int ch) { return std::max(ch - 150, 70); }),
            eachChannel(c, [&](int ch) { return std::max(ch - middleDrop, 80); }), false};
}

Paint blendedGradient(Rgb c)
{
    return {Kind::Mirrored, eachChannel(c, [](int ch) { return std::max(ch - 85, 86); }),
            eachChannel(c, [](int ch) { return std::max(ch - 55, 56); }), false};
}

bool roundedClip(const LevelBarStyle& s, unsigned channelCount) { return s.rounded && horizontalDual(s, channelCount); }

int backgroundMiddleDrop(const LevelBarInputs& in)
{
    // Ambient-with-vertical, or a stopped or paused song, gives a flat middle; the deeper 65
    // applies only to the shaded background without the ambient one.
    if (!in.songPlaying || in.style.ambientWithVertical)
        return 0;
    return (in.style.gradientBackground && !in.style.ambientBackground) ? 65 : 40;
}

double ambientFactor(const LevelBarStyle& s, float levelLeft, float levelRight)
{
    const double p = std::max(levelLeft, levelRight);
    // p is the louder bar; ambient-with-vertical brightens from 0.75 to 1 as p rises, plain
    // ambient darkens, so p = 0.4 gives 0.85 there and 0.6 here.
    const double f = s.ambientWithVertical ? 0.75 + 0.25 * p : 1.0 - p;
    return std::clamp(f, 0.0, 1.0);
}

Paint background(const LevelBarInputs& in)
{
    const LevelBarStyle& s = in.style;
    const int drop = backgroundMiddleDrop(in);
    // Either ambient mode overrides the plain and shaded backgrounds; the colour is floored at 80
    // before scaling, so channel 40 at factor 0.6 becomes 48.
    if (s.ambientBackground || s.ambientWithVertical) {
        const Rgb base = s.grayScale ? paleGrey(s) : in.meterColor;
        return backgroundGradient(scaledBy(base, 80, ambientFactor(s, in.levelLeft, in.levelRight)), drop);
    }
    if (!s.gradientBackground)
        return solid(kBackgroundBrush);
    if (s.grayScale)
        return backgroundGradient(kGrey, drop);
    // The darker 200/255 goes with blended gradient fills and hollow rounded bars; every other
    // shaded case uses 230/255.
    const bool deeper = (s.gradientFill && s.blended) || s.hollowRounded;
    return backgroundGradient(scaled(in.meterColor, 80, deeper ? 200 : 230, 255), drop);
}

Rgb letterColor(const LevelBarInputs& in)
{
    // Solid fills and the chrome style use the meter colour lightened by 220, which clamps any
    // channel of 35 or more to 255.
    if (!in.style.gradientFill || in.style.chromeNeon)
        return lightenColor(in.meterColor, 220);
    return in.style.grayScale ? rgb(210, 210, 210) : lightenColor(in.playlistTextColor, 10);
}

namespace {

void placeLetter(LevelBarPlan& p, const LevelBarInputs& in, bool rightBar, bool chrome)
{
    const LevelBarStyle& s = in.style;
    // Without channel text, dual meters and at least two channels the plan's letter stays null.
    if (!s.channelText || !s.dual || in.channelCount < 2)
        return;
    p.letter = rightBar ? QLatin1Char('R') : QLatin1Char('L');
    p.letterAt = chrome ? QPoint(4, 7) : QPoint(4, 5);
    p.letterColor = letterColor(in);
}

void planVerticalFilling(LevelBarPlan& p, const LevelBarInputs& in, float level)
{
    const LevelBarStyle& s = in.style;
    const QRect& r = p.rect;
    p.background = barGradient(barColor(in), s, in.channelCount);
    // Example: height 100 at level 0.5 lights 48 rows, so the unlit cover spans the top 52 rows
    // and the bar gradient shows below it.
    const int lit = litLength(r.height(), level);
    p.unlit = edges(r.left(), r.top(), r.left() + r.width(), r.top() + r.height() - lit);
    // A darker copy of the bar gradient over a shaded background, plain black otherwise;
    // changedArea handles the solid cover differently from the gradient one.
    if (s.gradientBackground) {
        const Rgb darker = s.grayScale ? scaled(kGrey, 20, 190, 255) : scaled(in.meterColor, 20, 150, 255);
        p.unlitPaint = barGradient(darker, s, in.channelCount);
    } else {
        p.unlitPaint = solid(rgb(0, 0, 0));
    }
}

void planChrome(LevelBarPlan& p, const LevelBarInputs& in, bool rightBar, QRect b)
{
    const float own = rightBar ? in.levelRight : in.levelLeft;
    // Uses the bar's own channel level, not `level`; below 0.01 the plan keeps no shape and no
    // frames, though the caller still places the letter.
    if (own < 0.01f)
        return;
    const bool grey = in.style.grayScale;
    const Rgb light = grey ? rgb(240, 240, 240) : in.meterColor;
    const Rgb dark = grey ? rgb(178, 178, 178) : scaled(in.meterColor, 20, 200, 255);
    p.shape = Shape::Chrome;
    p.bar = b.adjusted(1, 1, -1, -1);
    p.barPaint = backgroundGradient(light, backgroundMiddleDrop(in));
    // Edges of b, right and bottom excluded, as the frames are given.
    const int left = b.left(), top = b.top(), right = b.left() + b.width(), bottom = b.top() + b.height();
    // Frames 0 and 1 have dark top-left and light bottom-right edges; frames 2 to 5 swap them,
    // each one row further in at top and bottom.
    p.frames[0] = {left + 2, top + 2, right, bottom - 3, dark, light};
    p.frames[1] = {left + 3, top + 1 + 2, right - 1, bottom - 1 - 3, dark, light};
    for (int k = 2; k <= 5; ++k)
        p.frames[size_t(k)] = {left + 3, top + k + 2, right - 2, bottom - k - 3, light, dark};
}

// The bar's fill in the gradient-or-solid styles.
Paint fillPaint(const LevelBarInputs& in, bool& clipped)
{
    const LevelBarStyle& s = in.style;
    const unsigned n = in.channelCount;
    const Rgb c = barColor(in);
    clipped = false;
    if (!s.gradientFill)
        return solid(c);
    if (s.blended) {
        // In grayscale a single-channel blended bar is never rounded, and the rounded flag also
        // picks the lighter grey 210 over 200.
        const bool rounded = s.grayScale ? (n > 1 && s.rounded) : s.rounded;
        clipped = rounded && roundedClip(s, n);
        if (s.grayScale)
            return blendedGradient(rounded ? rgb(210, 210, 210) : rgb(200, 200, 200));
        return blendedGradient(c);
    }
    clipped = roundedClip(s, n);
    return barGradient(c, s, n);
}

} // namespace

LevelBarPlan plan(const LevelBarInputs& in, bool rightBar, float level, QSize size)
{
    LevelBarPlan p;
    const LevelBarStyle& s = in.style;
    // With the level meter off the plan keeps its defaults: an empty rect, no shape, no letter.
    if (!s.levelMeter)
        return p;
    p.rect = QRect(QPoint(0, 0), size);
    if (verticalFilling(s, in.channelCount)) {
        planVerticalFilling(p, in, level);
        placeLetter(p, in, rightBar, false);
        return p;
    }
    p.background = background(in);
    if (s.ambientWithVertical)
        return p;   // only the background: the vertical meters carry the levels

    QRect r = p.rect;
    // Example: a dual bar in 300×20 gives r from y 2, 16 rows high; level 0.5 lights 148 pixels,
    // so b is 148×16 from the left edge.
    if (s.dual)
        r.adjust(0, 2, 0, -2);
    const int lit = litLength(r.width(), level);
    const QRect b = edges(r.left(), r.top(), r.left() + lit, r.top() + r.height());

    // Chrome needs only dual horizontal bars, not two channels; planChrome decides by the bar's
    // own level whether it shows.
    if (s.chromeNeon && s.dual && s.peakDirection == 1) {
        planChrome(p, in, rightBar, b);
        placeLetter(p, in, rightBar, true);
        return p;
    }
    // At a lit length of 0 the shape stays None and only the background and letter show.
    if (lit > 0) {
        const bool roundedStyle = (s.rounded && !s.gradientFill) || s.hollowRounded;
        // Rounded solid or hollow bars need horizontal dual bars of several channels; every other
        // case falls to the gradient-or-solid fill even with the rounded flags on.
        if (horizontalDual(s, in.channelCount) && roundedStyle) {
            p.barPaint = solid(barColor(in));
            if (s.hollowRounded) {
                p.shape = Shape::RoundedHollow;
                p.bar = b;
            } else {
                p.shape = Shape::RoundedFilled;
                // The filled rounded bar reaches one row beyond b above and below.
                p.bar = b.adjusted(0, -1, 0, 1);
            }
        } else {
            bool clipped = false;
            p.barPaint = fillPaint(in, clipped);
            p.bar = b;
            p.shape = clipped ? Shape::RoundedClip : Shape::Plain;
            if (clipped)
                p.clip = b.adjusted(0, -1, 0, 0);
        }
    }
    placeLetter(p, in, rightBar, false);
    return p;
}

LevelBarPlan pausedPlan(Rgb color, QSize size)
{
    LevelBarPlan p;
    p.rect = QRect(QPoint(0, 0), size);
    // No song plays, so the middle drop is 0; no bar, cover or letter is set.
    p.background = backgroundGradient(color, 0);
    return p;
}

} // namespace LevelBarFrame

namespace LevelBarFrame {

namespace {

// Where the frame's extent-dependent drawing reaches.
QRect extentBounds(const LevelBarPlan& p)
{
    // Only non-empty rects count, and the first one found starts the union.
    QRect u;
    auto add = [&u](const QRect& r) {
        if (!r.isEmpty())
            u = u.isEmpty() ? r : u.united(r);
    };
    add(p.bar);
    add(p.clip);
    add(p.unlit);
    for (const LevelBarPlan::Frame3D& f : p.frames)
        add(QRect(f.x, f.y, f.width, f.height));
    return u;
}

// The frame with its extents taken out; a missing bar takes the other's look.
LevelBarPlan withoutExtent(LevelBarPlan p, const LevelBarPlan& other)
{
    // A bar appearing or vanishing is only a change of extent, so the side without one borrows the
    // other's shape and paint before the comparison.
    if (p.shape == Shape::None) {
        p.shape = other.shape;
        p.barPaint = other.barPaint;
    }
    p.bar = p.clip = p.unlit = QRect();
    p.frames = {};
    return p;
}

// With no bar the end is the window's left edge, so a bar growing from nothing is redrawn from the
// start.
int rightEdge(const LevelBarPlan& p) { return p.bar.isEmpty() ? p.rect.left() : p.bar.left() + p.bar.width(); }

} // namespace

QRect changedArea(const LevelBarPlan& before, const LevelBarPlan& after)
{
    if (before == after)
        return {};
    // Any difference besides the bar, clip, cover and frame rectangles, such as colours, letter or
    // window size, repaints the whole window.
    if (withoutExtent(before, after) != withoutExtent(after, before))
        return after.rect;
    const QRect u = extentBounds(before).united(extentBounds(after)).intersected(after.rect);
    if (after.unlitPaint.kind == Kind::Solid) {
        // The solid cover moves: only the rows between its old and new bottom change.
        const int a = before.unlit.top() + before.unlit.height();
        const int b = after.unlit.top() + after.unlit.height();
        return QRect(after.rect.left(), std::min(a, b), after.rect.width(), std::abs(a - b));
    }
    if (after.unlitPaint.kind != Kind::None)
        return u;   // the cover's gradient stretches with its length
    // When the bar has vanished, the look it had before decides.
    const Shape shape = after.shape == Shape::None ? before.shape : after.shape;
    const Paint& fill = after.shape == Shape::None ? before.barPaint : after.barPaint;
    if (shape == Shape::Chrome || fill.kind == Kind::Linear || fill.kind == Kind::Mirrored)
        return u;   // the fill stretches with the bar: all of it changes
    // A solid bar: from the old end to the new, with room for the rounded end.
    constexpr int kCorner = 7;
    const int x0 = std::min(rightEdge(before), rightEdge(after)) - kCorner;
    const int x1 = std::max(rightEdge(before), rightEdge(after)) + 1;
    return QRect(x0, u.top(), x1 - x0, u.height()).intersected(after.rect);
}

} // namespace LevelBarFrame
