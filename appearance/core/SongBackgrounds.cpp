/*
 * Holds the fixed table of song-window backgrounds and answers lookups on it by name. The chooser
 * list is built from the table with Christmas moved to the front in season, and the first entry,
 * Black, is the fallback for names that find does not know.
 */
#include "appearance/core/SongBackgrounds.h"

namespace SongBackgrounds {

namespace {

const QColor kBlackText(10, 10, 10);
const QColor kWhite(255, 255, 255);
const QColor kLightHint(200, 200, 200);

// A dark picture: light labels, white close mark, grey hint.
TextColors onDark(QColor title, QColor logo)
{
    // The "Transparent" text takes the logo's colour.
    return {title, logo, logo, kWhite, kWhite, kLightHint};
}
// A bright picture: everything dark.
TextColors onBright()
{
    return {kBlackText, kBlackText, kBlackText, Qt::black, Qt::black, kBlackText};
}

} // namespace

const QList<Background>& all()
{
    // None has no picture and default-constructed, invalid colours, so the window keeps its own.
    static const QList<Background> table = {
        {QStringLiteral("Black"), 203, onDark(QColor(200, 200, 200), QColor(200, 200, 200))},
        {QStringLiteral("Black/Gold"), 227, onDark(kWhite, kWhite)},
        {QStringLiteral("Blue"), 228, onBright()},
        {QStringLiteral("Brick"), 332, onDark(QColor(224, 210, 197), kWhite)},
        {QStringLiteral("Gray"), 204, onDark(QColor(200, 200, 200), QColor(200, 200, 200))},
        {QStringLiteral("Marble Bright"), 290, onBright()},
        {QStringLiteral("Wood"), 205, onDark(QColor(225, 225, 225), QColor(225, 225, 225))},
        {kNone, 0, TextColors{}},
        {kChristmas, 243, onDark(kWhite, kWhite)},
    };
    return table;
}

QStringList chooserItems(bool seasonal)
{
    QStringList items;
    if (seasonal)
        items << kChristmas;
    for (const Background& b : all())
        if (b.name != kChristmas)
            items << b.name;
    return items;
}

int chooserRow(const QStringList& items, const QString& name)
{
    const int row = items.indexOf(name);
    // Row 1 is "Black" in the seasonal list and "Black/Gold" in the everyday one.
    return row >= 0 ? row : 1;
}

const Background* find(const QString& name)
{
    // Exact, case-sensitive match; the pointer points into the static table and stays valid.
    for (const Background& b : all())
        if (b.name == name)
            return &b;
    return nullptr;
}

int bitmapFor(const QString& name)
{
    if (const Background* b = find(name))
        return b->bitmap;
    // An unknown name gets Black's picture 203, while "None" is found and gives 0.
    return all().first().bitmap;
}

TextColors colorsFor(const QString& name)
{
    if (const Background* b = find(name))
        return b->colors;
    return all().first().colors;
}

} // namespace SongBackgrounds
