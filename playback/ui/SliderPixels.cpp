/*
 * Finds where a slider draws its handle, using the slider's own style, so callers can tell whether
 * a change of value moves anything on screen. Each function first recomputes the handle's free
 * travel, then maps values through QStyle::sliderPositionFromValue over that span.
 */
#include "playback/ui/SliderPixels.h"
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {
// The room the handle moves in, as QSlider reckons it.
int spanOf(const QSlider& slider)
{
    // The option mirrors the slider's current state so the style yields the same rectangles it
    // paints with.
    QStyleOptionSlider opt;
    opt.initFrom(&slider);
    opt.orientation = slider.orientation();
    opt.minimum = slider.minimum();
    opt.maximum = slider.maximum();
    opt.sliderPosition = slider.sliderPosition();
    opt.sliderValue = slider.value();
    opt.singleStep = slider.singleStep();
    opt.pageStep = slider.pageStep();
    opt.subControls = QStyle::SC_None;
    const QStyle* style = slider.style();
    const QRect groove = style->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, &slider);
    const QRect handle = style->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, &slider);
    // The travel is the groove minus the handle: a 200-pixel groove with a 20-pixel handle gives
    // 180.
    return slider.orientation() == Qt::Horizontal ? groove.width() - handle.width()
                                                    : groove.height() - handle.height();
}

int pixelIn(const QSlider& slider, int span, int value)
{
    return QStyle::sliderPositionFromValue(slider.minimum(), slider.maximum(), value, span);
}
}   // namespace

int SliderPixels::pixelOf(const QSlider& slider, int value)
{
    return pixelIn(slider, spanOf(slider), value);
}

double SliderPixels::valuePerPixel(const QSlider& slider)
{
    const int span = spanOf(slider);
    // A range of 0..180000 over 180 pixels gives 1000 values per pixel.
    return span > 0 ? double(slider.maximum() - slider.minimum()) / span : 0.0;
}

qint64 SliderPixels::untilNextPixel(const QSlider& slider, int value)
{
    const int span = spanOf(slider);
    const int max = slider.maximum();
    if (span <= 0 || value >= max)
        return -1;
    const int now = pixelIn(slider, span, value);
    // If even the maximum draws at the current pixel, no value in between moves the handle.
    if (pixelIn(slider, span, max) == now)
        return -1;
    // The first value drawn elsewhere: the offset never falls as the value grows.
    int lo = value, hi = max;   // lo draws at `now`, hi elsewhere
    // Binary search keeps lo on the current pixel and hi off it, which relies on the offset never
    // falling as the value grows.
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (pixelIn(slider, span, mid) == now ? lo : hi) = mid;
    }
    return qint64(hi) - value;
}
