#pragma once
#include "appearance/core/AppearanceOptions.h"
#include "appearance/core/FontDescription.h"
#include <QFont>
#include <QString>

// The two view fonts of the list area: the playlist's and the song title's.
// Their defaults, what a stored description means at start, the chooser's
// title and size limits, and the way between a stored description and a
// QFont.
class ViewFonts {
public:
    using Which = AppearanceOptions::Font;

    // The font used when none is stored: the playlist in Arial 11 pixels, the
    // song title in bold italic Kaushan Script at 28 points of this screen.
    static FontDescription defaultFont(Which which, int dpiY);

    // What a stored "-Desc" and "-Name" pair asks for at start.
    enum class Stored { UseDefault, UseStored, KeepCurrent };
    // An empty description takes the default; one that is not exactly
    // thirteen numbers, or comes without a face, leaves the view's font as it is.
    static Stored judge(const QString& desc, const QString& name);

    // The font the view draws with. A negative height is the character
    // height in pixels; a positive one the cell height, taken as pixels too.
    static QFont toQFont(const FontDescription& description);
    // The chooser's answer in the stored form. Face, size, weight, italic,
    // underline and strike-out come from `font` (a point size becomes pixels
    // at `dpiY`); what a QFont does not carry stays as in `base`.
    static FontDescription fromQFont(const QFont& font, const FontDescription& base, int dpiY);

    // "Melodeck Song Title Font" / "Melodeck Playlist Font".
    static QString chooserTitle(Which which);
    // The sizes the chooser offers, in points: 26..72 for the song title, 8..12 for the playlist.
    static int minimumPoints(Which which);
    static int maximumPoints(Which which);
    // A point size held inside the limits of the chooser.
    static int clampPoints(Which which, int points);

    // The pixel height of `points` at `dpiY`, rounded.
    static int pixelsForPoints(double points, int dpiY);
};
