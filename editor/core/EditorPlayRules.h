#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>

// The editor's small player decides rows and texts without widgets: which
// row ">>" and "<<" go to, the random pick, the end of a song under "Play
// All", and the time read-out.
namespace EditorPlayRules {

// The row after `from` among `rows`: at the last row row 0 with Loop
// Playlist on, else the same row. -1 with no rows.
int nextRow(int from, int rows, bool loop);
// The row above `from`: at row 0 the last row with Loop Playlist on, else -1.
int previousRow(int from, int rows, bool loop);
// A random row other than `avoid`, from numbers `draw` gives (taken modulo
// the row count); -1 with fewer than two rows.
int randomRow(int rows, int avoid, const std::function<int()>& draw);

// Where a song's end leads with "Play All" on: the row to play next, or -1
// to stop (the last row without Loop Playlist, or an empty list).
int rowAfterEnd(int playing, int rows, bool random, bool loop, const std::function<int()>& draw);

// The read-out: elapsed time (ascending) or the time left, as "mm:ss".
QString clockText(qint64 positionMs, qint64 lengthMs, bool ascending);
// The second the read-out shows, to rewrite it only when that changes.
qint64 clockSecond(qint64 positionMs, qint64 lengthMs, bool ascending);

// A drag of the position slider this close to the playing position is not a seek.
constexpr qint32 kSeekSlackMs = 500;
bool isSeek(qint32 sliderMs, qint32 positionMs);

// "Playing : " and the song's display title.
QString nowPlayingText(const QString& displayTitle);
// The title shown until the tags are read: the file name without its last four characters.
QString fileTitle(const QString& path);

} // namespace EditorPlayRules
