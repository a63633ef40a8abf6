#pragma once

// Which context menu a right click on the main window opens, chosen by the
// control under the pointer. The level meters choose their own menus.
namespace ContextMenuPlace {

enum Menu {
    None = 0,
    PlaylistMenu = 201,   // the list's menu
    ClockMenu = 268,      // "Clock Direction", "File Information"
    StripMenu = 283,      // "Show Recent List", "Auto Hide"
    BalanceMenu = 326,    // "Center Audio Balance"
};

struct Conditions {
    bool recentPanelShown = false;
    bool listWorkerRunning = false;
};

// The menu for a click on control `id` (0: the window's background).
Menu menuFor(int id, const Conditions& c);

} // namespace ContextMenuPlace
