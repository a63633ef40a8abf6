/*
 * Lists the check boxes of each options page, leaving out those that Availability excludes, and
 * steps a pager through the pages in a fixed cycle.
 */
#include "app/core/OptionsPages.h"

namespace OptionsPages {

QList<int> controls(int page, const Availability& a)
{
    QList<int> ids;
    switch (page) {
    case 1:
        ids << 1141;
        if (a.meters)
            ids << 1142;
        ids << 1167 << 1192;
        if (!a.skinForced)
            ids << 1145 << 1158 << 1191;
        break;
    case 2: ids << 1029 << 1076 << 1080 << 1078 << 1254 << 1274 << 1074 << 1111 << 1207; break;
    case 3:
        ids << 1276 << 1277;
        if (a.browserUsable)
            ids << 1296;
        ids << 1297;
        if (a.dropShadows)
            ids << 1278;
        break;
    case 4: ids << 1298 << 1300 << 1299; break;
    default: break;
    }
    return ids;
}

QList<int> allControls()
{
    // With meters, browser and shadows on and the skin not forced, every optional control of every
    // page is included.
    const Availability everything{true, false, true, true};
    QList<int> ids;
    for (int page = 1; page <= kPageCount; ++page)
        ids << controls(page, everything);
    return ids;
}

// Any page outside 1 to 4 restarts the cycle at 1.
int following(int page) { return page >= kPageCount || page < 1 ? 1 : page + 1; }

// From the starting state, successive calls show pages 2, 3, 4, 1, 2 and so on.
int Pager::advance()
{
    m_shown = m_counter;
    m_counter = following(m_counter);
    return m_shown;
}

} // namespace OptionsPages
