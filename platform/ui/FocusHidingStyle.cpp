/*
 * Skips focus rectangles in any widget whose top-level window has the hideFocus property true;
 * everything else is drawn by the base style.
 */
#include "platform/ui/FocusHidingStyle.h"
#include <QWidget>

void FocusHidingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    if (element == PE_FrameFocusRect && widget && widget->window()->property(kProperty).toBool())
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
