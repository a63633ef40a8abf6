#pragma once
#include <QColor>
#include <QtGlobal>

// Colours of the meters as the settings keep them: 24-bit RGB packed as
// 0x00BBGGRR, worked on one 8-bit channel at a time with truncation.
namespace MeterColor {

using Rgb = quint32;

constexpr Rgb rgb(int r, int g, int b) { return Rgb(r & 0xFF) | (Rgb(g & 0xFF) << 8) | (Rgb(b & 0xFF) << 16); }
constexpr int red(Rgb c) { return int(c & 0xFF); }
constexpr int green(Rgb c) { return int((c >> 8) & 0xFF); }
constexpr int blue(Rgb c) { return int((c >> 16) & 0xFF); }

// Adds `n` to each channel, each clamped at 255.
Rgb lightenColor(Rgb c, int n);
// Takes 32 from each channel, 0 where a channel is below 32.
Rgb darkenColor32(Rgb c);

QColor toQColor(Rgb c);
Rgb fromQColor(const QColor& c);

} // namespace MeterColor
