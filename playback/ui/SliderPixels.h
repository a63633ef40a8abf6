#pragma once
#include <QtGlobal>

class QSlider;

// Where a slider draws its handle, in pixels along its groove: what a
// change of value must move before anything on screen changes.
class SliderPixels {
public:
    // The handle's offset for `value`.
    static int pixelOf(const QSlider& slider, int value);
    // How far the value must grow from `value` before the handle moves a
    // pixel; -1 when it never does (at the end, or a slider without room).
    static qint64 untilNextPixel(const QSlider& slider, int value);
    // The value a pixel stands for; 0 for a slider without room.
    static double valuePerPixel(const QSlider& slider);
};
