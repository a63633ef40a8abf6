/*
 * Moves and stretches a control's recorded rectangle as its dialog's client area changes size, and
 * places the size grip in the client's lower right corner.
 */
#include "resources/AnchorRules.h"
#include <algorithm>

namespace AnchorRules {

QRect place(const QRect& recorded, int anchors, const QSize& delta)
{
    QRect r = recorded;
    if (anchors & Right)
        r.translate(delta.width(), 0);
    if (anchors & Bottom)
        r.translate(0, delta.height());
    if (anchors & Wide)
        r.setWidth(std::max(0, recorded.width() + delta.width()));
    if (anchors & Tall)
        r.setHeight(std::max(0, recorded.height() + delta.height()));
    return r;
}

QRect sizeGripRect(const QSize& client, const QSize& grip)
{
    return QRect(client.width() - grip.width() - 1, client.height() - grip.height() - 2,
                 grip.width(), grip.height());
}

} // namespace AnchorRules
