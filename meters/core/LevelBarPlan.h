#pragma once
#include "meters/core/MeterColor.h"
#include <QPoint>
#include <QRect>
#include <array>

// One frame of a large level bar, worked out and ready to paint: what fills
// the background, the unlit part (vertical filling), the bar and its shape,
// and the channel letter. Pure data, so the drawing rules can be checked
// without pixels and a frame equal to the last one needs no repaint.
struct LevelBarPlan {
    // How a rectangle is filled.
    struct Paint {
        enum class Kind {
            None,
            Solid,      // `from` everywhere
            Linear,     // `from` at the start to `to` at the end, left to right or top to bottom
            Mirrored,   // `from` at both edges to `to` at the middle (x = right / 2), horizontal
        };
        Kind kind = Kind::None;
        MeterColor::Rgb from = 0;
        MeterColor::Rgb to = 0;
        bool vertical = false;

        bool operator==(const Paint&) const = default;
    };

    enum class Shape {
        None,           // no bar this frame
        Plain,          // the bar rectangle filled with `barPaint`
        RoundedClip,    // `barPaint` clipped to the rounded rectangle `clip` (12×12 corners)
        RoundedFilled,  // rounded rectangle `bar` (12×12 corners) filled with `barPaint`, black outline
        RoundedHollow,  // outline only of the rounded rectangle `bar` (10×10 corners), 1 pixel of `barPaint.from`
        Chrome,         // `barPaint` over `bar`, then the six `frames`
    };

    // A 3D frame: x, y, width, height; top and left edges in `topLeft`,
    // bottom and right edges in `bottomRight`.
    struct Frame3D {
        int x = 0, y = 0, width = 0, height = 0;
        MeterColor::Rgb topLeft = 0;
        MeterColor::Rgb bottomRight = 0;
        bool operator==(const Frame3D&) const = default;
    };

    QRect rect;              // the whole window
    Paint background;        // over `rect`
    QRect unlit;             // vertical filling: the part above the level, covered by `unlitPaint`
    Paint unlitPaint;
    Shape shape = Shape::None;
    QRect bar;               // the bar's rectangle (Chrome: the filled part, the bar shrunk by 1)
    QRect clip;              // RoundedClip: the rounded rectangle
    Paint barPaint;
    std::array<Frame3D, 6> frames{};   // Chrome only
    QChar letter;            // 'L' or 'R', or null for none
    QPoint letterAt;         // top left of the letter's cell
    MeterColor::Rgb letterColor = 0;

    bool operator==(const LevelBarPlan&) const = default;
};
