#pragma once
#include <QRect>

class QPainter;

// Our own drawings of the song title window's backgrounds (bitmaps 203, 227,
// 228, 332, 204, 290, 205 and 243), each filling the rectangle it is given.
// The text colours of each are chosen for them (SongBackgrounds).
namespace SongBackgroundArt {
void black(QPainter& p, const QRect& r);          // 203
void blackGold(QPainter& p, const QRect& r);      // 227
void blue(QPainter& p, const QRect& r);           // 228
void brick(QPainter& p, const QRect& r);          // 332
void gray(QPainter& p, const QRect& r);           // 204
void marbleBright(QPainter& p, const QRect& r);   // 290
void wood(QPainter& p, const QRect& r);           // 205
void christmas(QPainter& p, const QRect& r);      // 243
}
