/*
 * Channel arithmetic on colours packed as 0x00BBGGRR: lightening by n with clamping to 0..255,
 * darkening by a fixed 32 floored at zero, and conversion to and from QColor.
 */
#include "meters/core/MeterColor.h"
#include <algorithm>

namespace MeterColor {

Rgb lightenColor(Rgb c, int n)
{
    auto up = [n](int ch) { return std::clamp(ch + n, 0, 255); };
    return rgb(up(red(c)), up(green(c)), up(blue(c)));
}

Rgb darkenColor32(Rgb c)
{
    auto down = [](int ch) { return ch < 32 ? 0 : ch - 32; };
    return rgb(down(red(c)), down(green(c)), down(blue(c)));
}

QColor toQColor(Rgb c) { return QColor(red(c), green(c), blue(c)); }

Rgb fromQColor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

} // namespace MeterColor
