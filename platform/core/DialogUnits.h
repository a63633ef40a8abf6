#pragma once
#include <QRect>
#include <QString>

class QFont;

// Dialog units to pixels, as the Windows dialog manager converts them: the
// base units are the dialog font's average character width (over the 52
// letters of the alphabet, rounded as Windows rounds it) and its height;
// x and width scale by cx/4, y and height by cy/8, each rounded to nearest.
struct DialogBaseUnits {
    int cx = 6;
    int cy = 13;

    // Windows' MulDiv: a * b / c rounded half away from zero.
    static int mulDiv(int a, int b, int c);
    // From the pixel width of "A..Za..z" and the font height.
    static DialogBaseUnits fromMeasure(int alphabetWidth, int fontHeight);
    static DialogBaseUnits fromFont(const QFont& font);
    static const QString& alphabet();

    int toPixelsX(int dluX) const { return mulDiv(dluX, cx, 4); }
    int toPixelsY(int dluY) const { return mulDiv(dluY, cy, 8); }
    // Each of x, y, w and h converted on its own, like a dialog template.
    QRect toPixels(const QRect& dlu) const;

    bool operator==(const DialogBaseUnits&) const = default;
};
