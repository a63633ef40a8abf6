/*
 * Maps the combo names of the data folder's four skins to their file names and back. table holds
 * the pairs, find matches a name, and fileFor, canonicalName and nameForTheme each look up one
 * direction, returning an empty string when nothing matches.
 */
#include "appearance/core/BuiltInSkins.h"
#include <QFileInfo>

namespace BuiltInSkins {

const QList<Entry>& table()
{
    static const QList<Entry> entries = {
        {QStringLiteral("Black"), QStringLiteral("Melodeck Black.skn")},
        {QStringLiteral("Dark"), QStringLiteral("Dark.skn")},
        {QStringLiteral("Office"), QStringLiteral("Office2010.skn")},
        {QStringLiteral("Brushed"), QStringLiteral("Brushed.skn")},
    };
    return entries;
}

namespace {
// Returns the first entry whose combo name or file base name equals `name` in any case, so
// "melodeck black" finds the "Black" entry; returns null when none matches.
const Entry* find(const QString& name)
{
    // The skin's file name without ".skn" is a name of it as well ("Melodeck Black").
    for (const Entry& e : table())
        if (name.compare(e.name, Qt::CaseInsensitive) == 0
            || name.compare(QFileInfo(e.file).completeBaseName(), Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}
}

QString fileFor(const QString& name)
{
    const Entry* e = find(name);
    return e ? e->file : QString();
}

QString canonicalName(const QString& name)
{
    const Entry* e = find(name);
    return e ? e->name : QString();
}

QString nameForTheme(const QString& themePath)
{
    const QString file = QFileInfo(themePath).fileName();
    for (const Entry& e : table())
        if (file.compare(e.file, Qt::CaseInsensitive) == 0)
            return e.name;
    return {};
}

QString darkSchemaFile() { return QStringLiteral("Dark.skn"); }

}
