#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The rules of the search path list a re-scan walks: at most ten folders,
// the default folder first, and what happens when a chosen folder lies
// inside one already listed. Pure list arithmetic; the dialog and the scan
// panel apply it.
namespace SearchPaths {
constexpr int Max = 10;

// The containment option ("Search Path Option").
enum class Containment { AskToReplace = 1, ReplaceIt = 2, DoNothing = 3, AddAnyway = 4 };

// The default folder put first. With the replace mark (the Default Folder
// command) an entry equal to it moves to the front, else it takes the first
// entry's place; without, every equal entry goes and it is inserted in front.
QStringList withDefaultFirst(QStringList paths, const QString& folder, bool replaceMark);

// The first row of `rows` equal to `text` in any letter case, or -1.
int findIgnoringCase(const QStringList& rows, const QString& text);

// The first row that counts as an including root of `chosen`: the same root,
// its text after the root found anywhere in the chosen folder's (a substring,
// not a prefix), different from and shorter than the chosen folder. -1: none.
int includingRoot(const QStringList& rows, const QString& chosen);
// The rows that hold `chosen` inside them and are longer (the clean-up after
// an add), in ascending order.
QList<int> includedRows(const QStringList& rows, const QString& chosen);

// Move Up / Move Down of the selected rows; the top row moving up (or the
// bottom row moving down) changes places with the row at the other end.
struct Moved {
    QStringList rows;
    QList<int> selected;
};
Moved moveUp(QStringList rows, QList<int> selected);
Moved moveDown(QStringList rows, QList<int> selected);
}
