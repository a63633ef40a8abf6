#pragma once
#include "meters/core/LevelBarFrame.h"
#include <QStringList>

// Level bar styles for the tests, named by short words: "dual grad round"
// is dual rounded gradient bars with every other flag off.
namespace LevelBarCases {

constexpr MeterColor::Rgb kGreen = MeterColor::rgb(0, 230, 57);      // the default meter colour
constexpr MeterColor::Rgb kListText = MeterColor::rgb(200, 200, 250);

// Words: off (bars off), dir0, gray, grad, bg, dual, amb, blend, round,
// hollow, text, anm (ambient only), chrome.
inline LevelBarStyle style(const QString& words)
{
    const QStringList w = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto has = [&w](const char* word) { return w.contains(QLatin1String(word)); };
    LevelBarStyle s;
    s.levelMeter = !has("off");
    s.peakDirection = has("dir0") ? 0 : 1;
    s.grayScale = has("gray");
    s.gradientFill = has("grad");
    s.gradientBackground = has("bg");
    s.dual = has("dual");
    s.ambientBackground = has("amb");
    s.blended = has("blend");
    s.rounded = has("round");
    s.hollowRounded = has("hollow");
    s.channelText = has("text");
    s.ambientWithVertical = has("anm");
    s.chromeNeon = has("chrome");
    return s;
}

// The inputs of a frame while a song plays, as the meters part fills them.
inline LevelBarInputs inputs(const QString& words, unsigned channels, float left, float right,
                             bool playing = true, MeterColor::Rgb color = kGreen)
{
    LevelBarInputs in;
    in.style = style(words);
    in.channelCount = channels;
    in.levelLeft = left;
    in.levelRight = right;
    in.songPlaying = playing;
    in.meterColor = in.style.grayScale ? LevelBarFrame::kGrey : color;
    in.pulseColor = color;
    in.playlistTextColor = kListText;
    return in;
}

inline QString rgbText(MeterColor::Rgb c)
{
    return QStringLiteral("%1,%2,%3").arg(MeterColor::red(c)).arg(MeterColor::green(c)).arg(MeterColor::blue(c));
}

} // namespace LevelBarCases
