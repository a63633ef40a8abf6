#pragma once
#include "meters/core/LevelBarPlan.h"
#include <QImage>

class QPainter;

// Paints a worked-out level bar frame. The gradient fills are made as
// images and kept: a fill is made again only when its colours or its
// rectangle change (a resize, another style or colour, a new bar length),
// so a frame that repeats the last one costs only the copies.
class LevelBarPainter {
public:
    void paint(QPainter& painter, const LevelBarPlan& plan);
    // Forgets every kept image (the window was resized).
    void clear();

private:
    struct Fill {
        LevelBarPlan::Paint paint;
        QRect rect;
        QImage image;
    };
    // The image of `paint` over `rect`, made again only when either changed.
    static const QImage& image(Fill& slot, const LevelBarPlan::Paint& paint, const QRect& rect);
    static void fill(QPainter& painter, Fill& slot, const LevelBarPlan::Paint& paint, const QRect& rect);
    void paintBar(QPainter& painter, const LevelBarPlan& plan);
    // The rounded bars, pieced from a full-length picture of the bar: its
    // corners are copied to the bar's end, so no path is drawn per frame.
    void paintRounded(QPainter& painter, const LevelBarPlan& plan);
    void paintLetter(QPainter& painter, const LevelBarPlan& plan);

    Fill m_background;
    Fill m_unlit;
    Fill m_bar;
    struct Ends {
        LevelBarPlan::Shape shape = LevelBarPlan::Shape::None;
        MeterColor::Rgb color = 0;
        QRect rect;
        QRect clip;
        QImage image;
    };
    Ends m_ends;
    Fill m_masked;
    QImage m_letter;
    QChar m_letterChar;
    MeterColor::Rgb m_letterColor = 0;
};
