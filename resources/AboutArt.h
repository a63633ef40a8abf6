#pragma once

class QPainter;
class QRect;

// The pictures of the splash, the About box and the Credits roll, drawn by
// our own hand; ResourceArt lists them under their bitmap numbers.
namespace AboutArt {
void splash(QPainter& p, const QRect& r);        // bitmap 142
void programPicture(QPainter& p, const QRect& r);  // bitmap 258
void logo(QPainter& p, const QRect& r);          // bitmap 238
void creditsTitle(QPainter& p, const QRect& r);  // BITMAP8
void creditsLevels(QPainter& p, const QRect& r); // BITMAP9
void creditsHeadphones(QPainter& p, const QRect& r);  // BITMAP10
}
