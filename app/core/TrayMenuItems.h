#pragma once
#include "playback/core/PlayState.h"
#include <QList>
#include <QString>

// The tray menu, built each time it is shown, as a list of items decided
// from the player's state.
namespace TrayMenuItems {

enum Command {
    PlayPauseResume = 1034,
    Stop = 1035,
    Next = 1030,
    Previous = 1024,
    RandomSelections = 1046,
    PlayAll = 1041,
    OpenPlaylist = 1039,
    TitleBar = 1050,
    Minimize = 1043,
    Maximize = 1026,
    Exit = 1048,
    About = 1032,
};

struct State {
    bool hasSongs = false;        // the list or the queue holds songs
    PlayState state = PlayState::Stopped;
    // Whether the window's Play, Stop, Next and Previous buttons are enabled.
    bool playEnabled = true;
    bool stopEnabled = true;
    bool nextEnabled = true;
    bool previousEnabled = true;
    bool random = false;
    bool playAll = false;
    bool titleBarShown = false;
    bool hiddenInTray = false;
};

struct Item {
    int id = 0;                   // 0: the default item or a separator
    QString text;                 // empty: a separator
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    bool isSeparator() const { return text.isEmpty(); }
    bool operator==(const Item&) const = default;
};

QList<Item> build(const State& s);

} // namespace TrayMenuItems
