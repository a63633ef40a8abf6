#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// The pictures the song title window can lie on, and the text colours that
// stay readable over each. "None" hides the picture and leaves every text in
// the window's own colours.
namespace SongBackgrounds {

inline const QString kNone = QStringLiteral("None");
inline const QString kChristmas = QStringLiteral("Christmas");

// The colours of one background's texts; invalid colours mean the window's own.
struct TextColors {
    QColor title;        // 1112, the song title
    QColor logo;         // 1157, "MELODECK"
    QColor transparent;  // 1111, "Transparent"
    QColor closeMark;    // 1272, "X"
    QColor labels;       // 1123 and 1120
    QColor hint;         // 1156, "Double click for Options"
};

struct Background {
    QString name;
    int bitmap = 0;      // 0: no picture
    TextColors colors;
};

// Every background in the order of the chooser (Christmas last: it is put
// first only in season).
const QList<Background>& all();
// The chooser's items: the everyday ones, with "Christmas" first in season.
QStringList chooserItems(bool seasonal);
// The chooser's row for `name`; the second row when the name is not there.
int chooserRow(const QStringList& items, const QString& name);
// The background of that name, or nullptr.
const Background* find(const QString& name);
// The picture shown for `name`: its own, the everyday black one for a name
// that has none of its own, nothing for "None".
int bitmapFor(const QString& name);
// The text colours for `name` (a name without an entry reads as "Black").
TextColors colorsFor(const QString& name);

} // namespace SongBackgrounds
