#pragma once
#include <functional>

class ListToolsPart;
class PlaylistView;
class VolumeControls;

// What some buttons do when the mouse rests on them, beyond their icon:
// the volume and balance buttons show their value on the count line (the
// counts come back on leaving), the queue button shows the queue's size,
// the search box gives its hint.
class HoverWork {
public:
    // `refreshCountsLater(ms)`: the count line shows the list's counts again after `ms`.
    HoverWork(VolumeControls& volume, PlaylistView& view, ListToolsPart& listTools,
              std::function<void(int ms)> refreshCountsLater);

    void enter(int button);
    void leave(int button);

private:
    VolumeControls& m_volume;
    PlaylistView& m_view;
    ListToolsPart& m_listTools;
    std::function<void(int ms)> m_refreshCountsLater;
};
