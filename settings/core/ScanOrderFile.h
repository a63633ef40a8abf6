#pragma once
#include <QString>
#include <QStringList>

// The list of folders a re-scan walks, kept in the user's data folder as
// Harmonvale/Melodeck.ini, section "Multiple Scan Order", keys "0".."9".
namespace ScanOrderFile {
constexpr int kMaxPaths = 10;
constexpr int kMaxPathLength = 999;   // longer values are cut when read

// The file's path; empty when the data folder is unknown. Creates the
// Harmonvale folder when `createFolder` is set.
QString path(bool createFolder = false);

// Keys 0, 1, ... up to the first missing or empty one.
QStringList load();
// Writes the non-empty paths as keys 0.. in order and deletes every key
// behind them, so no entry of an earlier, longer list survives.
void save(const QStringList& paths);
}
