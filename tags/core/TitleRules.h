#pragma once
#include <QString>

// The rules that turn tag texts and file names into what the player shows.
namespace TitleRules {
// Tidies a long tag title or a file name: separators become spaces,
// brackets go, "disc N" and a leading track number are taken out.
QString cleanTitle(const QString& text);
// A tag title is used unless it is empty or mentions a track ("Track 05").
bool isUsableTagTitle(const QString& title);
// Titles longer than this are cleaned.
constexpr int kLongTitle = 45;
// The artist kept for the album: empty for "Various Artists" and "Artist".
QString albumLevelArtist(const QString& artist);
}
