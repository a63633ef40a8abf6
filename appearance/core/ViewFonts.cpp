/*
 * Converts between the stored font description and QFont, and supplies the two view fonts'
 * defaults and the chooser's limits. Heights are kept negative in the description, as character
 * heights in pixels; toQFont reads either sign as pixels, and fromQFont always writes a negative
 * one.
 */
#include "appearance/core/ViewFonts.h"
#include <QtMath>
#include <algorithm>

namespace {
constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;
// Output precision "string", clipping precision "stroke", default quality,
// variable pitch of the Swiss family: the values the defaults are made with.
constexpr quint8 kOutPrecision = 1;
constexpr quint8 kClipPrecision = 2;
constexpr quint8 kQuality = 0;
constexpr quint8 kPitchAndFamily = 34;
}

int ViewFonts::pixelsForPoints(double points, int dpiY)
{
    // 72 points make an inch: 28 points at 96 dpi is 28*96/72 = 37.33, rounded to 37.
    return qRound(points * dpiY / 72.0);
}

FontDescription ViewFonts::defaultFont(Which which, int dpiY)
{
    FontDescription f;
    f.outPrecision = kOutPrecision;
    f.clipPrecision = kClipPrecision;
    f.quality = kQuality;
    f.pitchAndFamily = kPitchAndFamily;
    if (which == Which::Playlist) {
        // The playlist height is fixed at 11 pixels whatever the screen.
        f.height = -11;
        f.weight = kNormalWeight;
        f.face = QStringLiteral("Arial");
    } else {
        f.height = -pixelsForPoints(28, dpiY);
        f.weight = kBoldWeight;
        f.italic = 1;
        f.face = QStringLiteral("Kaushan Script");
    }
    return f;
}

ViewFonts::Stored ViewFonts::judge(const QString& desc, const QString& name)
{
    if (desc.isEmpty())
        return Stored::UseDefault;
    return FontDescription::parse(desc, name) ? Stored::UseStored : Stored::KeepCurrent;
}

QFont ViewFonts::toQFont(const FontDescription& d)
{
    QFont font(d.face);
    // At least 1 pixel, so a stored height of 0 still gives a usable size.
    font.setPixelSize(std::max(1, d.height < 0 ? -d.height : d.height));
    // 0 asks for the normal weight; the scale (100..900) is the QFont one.
    font.setWeight(QFont::Weight(std::clamp(d.weight == 0 ? kNormalWeight : int(d.weight), 1, 1000)));
    font.setItalic(d.italic != 0);
    font.setUnderline(d.underline != 0);
    font.setStrikeOut(d.strikeOut != 0);
    return font;
}

FontDescription ViewFonts::fromQFont(const QFont& font, const FontDescription& base, int dpiY)
{
    FontDescription d = base;
    // pixelSize() is -1 for a font sized in points, so the point size is converted at dpiY
    // instead.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : pixelsForPoints(font.pointSizeF(), dpiY);
    d.height = -std::max(1, pixels);
    d.weight = int(font.weight());
    d.italic = font.italic() ? 1 : 0;
    d.underline = font.underline() ? 1 : 0;
    d.strikeOut = font.strikeOut() ? 1 : 0;
    // The face is cut to the length the stored form allows.
    d.face = font.family().left(FontDescription::kMaxFaceLength);
    return d;
}

QString ViewFonts::chooserTitle(Which which)
{
    return which == Which::SongTitle ? QStringLiteral("Melodeck Song Title Font")
                                     : QStringLiteral("Melodeck Playlist Font");
}

int ViewFonts::minimumPoints(Which which) { return which == Which::SongTitle ? 26 : 8; }
int ViewFonts::maximumPoints(Which which) { return which == Which::SongTitle ? 72 : 12; }

int ViewFonts::clampPoints(Which which, int points)
{
    // Example: 80 points for the song title becomes 72; 5 for the playlist becomes 8.
    return std::clamp(points, minimumPoints(which), maximumPoints(which));
}
