/*
 * Makes the editor player's row and text decisions without widgets. Random picks take their
 * numbers from the caller's draw function, so the caller controls the sequence.
 */
#include "editor/core/EditorPlayRules.h"
#include <cstdlib>

namespace EditorPlayRules {

int nextRow(int from, int rows, bool loop)
{
    if (rows <= 0)
        return -1;
    if (from < 0)
        return 0;
    // With 5 rows, from 4 gives 0 with loop on and 4 without it. A negative from starts at row 0.
    if (from >= rows - 1)
        return loop ? 0 : rows - 1;
    return from + 1;
}

int previousRow(int from, int rows, bool loop)
{
    if (rows <= 0)
        return -1;
    if (from <= 0 || from >= rows)
        return loop ? rows - 1 : -1;
    return from - 1;
}

int randomRow(int rows, int avoid, const std::function<int()>& draw)
{
    if (rows < 2)
        return -1;
    for (;;) {
        // abs keeps the index in range when draw returns a negative number, since % keeps the sign
        // of its left operand.
        const int row = std::abs(draw() % rows);
        if (row != avoid)
            return row;
    }
}

int rowAfterEnd(int playing, int rows, bool random, bool loop, const std::function<int()>& draw)
{
    if (rows <= 0)
        return -1;
    if (random && rows > 1)
        return randomRow(rows, playing, draw);
    // At the last row without loop this returns -1, unlike nextRow, which stays on the last row. A
    // single row with random on also takes this path.
    if (playing >= rows - 1 && !loop)
        return -1;
    return nextRow(playing, rows, loop);
}

qint64 clockSecond(qint64 positionMs, qint64 lengthMs, bool ascending)
{
    const qint64 shown = ascending ? positionMs : lengthMs - positionMs;
    return std::max<qint64>(0, shown) / 1000;
}

QString clockText(qint64 positionMs, qint64 lengthMs, bool ascending)
{
    const qint64 seconds = clockSecond(positionMs, lengthMs, ascending);
    // "0%d:%02d", of which the last five characters show.
    const QString text = QStringLiteral("0%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return text.right(5);
}

bool isSeek(qint32 sliderMs, qint32 positionMs)
{
    return std::abs(qint64(sliderMs) - positionMs) >= kSeekSlackMs;
}

QString nowPlayingText(const QString& displayTitle)
{
    return QStringLiteral("Playing : ") + displayTitle;
}

QString fileTitle(const QString& path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    return name.size() > 4 ? name.left(name.size() - 4) : name;
}

} // namespace EditorPlayRules
