/*
 * Converts dialog units to pixels with Windows-style rounding. Base units come from measuring the
 * 52-letter alphabet in a font.
 */
#include "platform/core/DialogUnits.h"
#include <QFontMetrics>
#include <cstdlib>

int DialogBaseUnits::mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;   // as Windows answers a division by zero
    // The 64-bit product cannot overflow for int inputs.
    const long long num = static_cast<long long>(a) * b;
    const long long half = std::llabs(static_cast<long long>(c)) / 2;
    const bool negative = (num < 0) != (c < 0);
    // Magnitudes are rounded, then the sign is restored. For example, mulDiv(3, 6, 4) gives
    // (18+2)/4 = 5, and mulDiv(-3, 6, 4) gives -5.
    const long long q = (std::llabs(num) + half) / std::llabs(static_cast<long long>(c));
    return static_cast<int>(negative ? -q : q);
}

DialogBaseUnits DialogBaseUnits::fromMeasure(int alphabetWidth, int fontHeight)
{
    DialogBaseUnits u;
    // Dividing by 26 gives twice the average letter width; (x+1)/2 then halves it rounding up. For
    // example, width 312 gives 12, then 6.
    u.cx = (alphabetWidth / 26 + 1) / 2;
    u.cy = fontHeight;
    return u;
}

DialogBaseUnits DialogBaseUnits::fromFont(const QFont& font)
{
    const QFontMetrics fm(font);
    return fromMeasure(fm.horizontalAdvance(alphabet()), fm.height());
}

const QString& DialogBaseUnits::alphabet()
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return letters;
}

QRect DialogBaseUnits::toPixels(const QRect& dlu) const
{
    return QRect(toPixelsX(dlu.x()), toPixelsY(dlu.y()), toPixelsX(dlu.width()), toPixelsY(dlu.height()));
}
