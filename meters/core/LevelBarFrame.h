#pragma once
#include "meters/core/LevelBarInputs.h"
#include "meters/core/LevelBarPlan.h"
#include <QSize>

// The arithmetic of one frame of the large level bars: which style applies,
// the colours of the gradient recipes, the ambient background's factor, the
// bar's length and the letter. Everything a frame shows comes out of
// `plan`; the widget only paints what it says.
namespace LevelBarFrame {

using Rgb = MeterColor::Rgb;
using Paint = LevelBarPlan::Paint;

constexpr Rgb kGrey = MeterColor::rgb(165, 165, 165);         // the bar in grayscale mode
constexpr Rgb kBackgroundBrush = MeterColor::rgb(40, 40, 40);  // the plain dark panel

// Pixels lit of `extent` at `level` (0..1): trunc(extent × level − 1.5), at least 0.
int litLength(int extent, float level);

// Each channel max(ch, floor) × num / den, truncated.
Rgb scaled(Rgb c, int floor, int num, int den);
// Each channel max(ch, floor) × factor, truncated.
Rgb scaledBy(Rgb c, int floor, double factor);

// The vertical filling applies: bars filled from the bottom.
bool verticalFilling(const LevelBarStyle& style, unsigned channelCount);
// The light grey of the grayscale styles, worked out from the style.
Rgb paleGrey(const LevelBarStyle& style);
// The bar's colour: grey in grayscale mode, else the resolved meter colour.
Rgb barColor(const LevelBarInputs& inputs);

// The gradient recipes over colour `c`.
Paint barGradient(Rgb c, const LevelBarStyle& style, unsigned channelCount);
// `middleDrop` is what the middle loses (see backgroundMiddleDrop).
Paint backgroundGradient(Rgb c, int middleDrop);
Paint blendedGradient(Rgb c);
// The bar gradient and the blended one are clipped to a rounded rectangle
// with rounded horizontal dual bars of several channels.
bool roundedClip(const LevelBarStyle& style, unsigned channelCount);

// How much darker the middle of the background gradient is: 40 while a song
// plays (65 over a plain shaded background), none otherwise.
int backgroundMiddleDrop(const LevelBarInputs& inputs);
// The ambient background's brightness factor, 0..1, from both levels.
double ambientFactor(const LevelBarStyle& style, float levelLeft, float levelRight);
// The background of the horizontal bars.
Paint background(const LevelBarInputs& inputs);

// The channel letters' colour (also the paused text's).
Rgb letterColor(const LevelBarInputs& inputs);

// The whole frame of the left or the right bar at `level` in a window of `size`.
LevelBarPlan plan(const LevelBarInputs& inputs, bool rightBar, float level, QSize size);
// One frame of the paused pulse: the window filled with the background
// gradient of `color` (no song plays, so the middle is not darkened).
LevelBarPlan pausedPlan(Rgb color, QSize size);

// The part of the window that differs between two frames: all of it when
// anything but the bar's or the unlit part's extent changed, else the span
// between the old and the new extent (from the start where the fill
// stretches with the length). Empty when nothing changed.
QRect changedArea(const LevelBarPlan& before, const LevelBarPlan& after);

} // namespace LevelBarFrame
