/*
 * Maps the right-clicked control's number to a context menu, or None, hiding the strip menu while
 * the recent panel shows and the playlist menu while a list worker runs.
 */
#include "app/core/ContextMenuPlace.h"

namespace ContextMenuPlace {

Menu menuFor(int id, const Conditions& c)
{
    switch (id) {
    case 1269:
    case 1110: return BalanceMenu;
    case 1073: return c.recentPanelShown ? None : StripMenu;
    case 1104: return ClockMenu;
    case 1001:
    case 1003:
    case 1023: return c.listWorkerRunning ? None : PlaylistMenu;
    default: return None;
    }
}

} // namespace ContextMenuPlace
