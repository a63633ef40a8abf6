#pragma once
#include <QList>
#include <QString>

// The four skins that ship in the data folder, by the name the skin combo box
// (1086) shows and the file they are kept in. Names compare without regard
// to case; "Melodeck Black" is another name of "Black".
namespace BuiltInSkins {
struct Entry {
    QString name;   // combo text
    QString file;   // file name in the data folder
};
const QList<Entry>& table();

// The file of a built-in skin name ("dark" -> "Dark.skn"); empty for any
// other name (an external skin's path).
QString fileFor(const QString& name);
// The combo text of a built-in skin name in any case ("dark" -> "Dark");
// empty for any other name.
QString canonicalName(const QString& name);
// The combo text of the built-in skin kept in `themePath`'s file
// (".../Dark.skn" -> "Dark"); empty when the file is none of them.
QString nameForTheme(const QString& themePath);
// The dark schema: the secondary skin selected controls are drawn with.
QString darkSchemaFile();
}
