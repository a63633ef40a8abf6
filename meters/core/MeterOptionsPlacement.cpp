#include "meters/core/MeterOptionsPlacement.h"

QPoint MeterOptionsPlacement::topLeft(QSize size) const
{
    const QPoint centred = mainFrame.center() - QPoint(size.width() / 2, size.height() / 2);
    if (!aboveBars())
        return centred;
    // Its bottom edge is the pixel row kGapAboveBars above the bar's top.
    return QPoint(centred.x(), leftBarTop - kGapAboveBars - size.height());
}
