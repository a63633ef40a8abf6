/*
 * Maps four button ids to the work their hover starts and ends; any other id does nothing. It
 * holds references to the volume controls, the playlist view and the list tools, so those must
 * outlive it.
 */
#include "app/ui/HoverWork.h"
#include "playback/ui/VolumeControls.h"
#include "playlist/ui/ListToolsPart.h"
#include "playlist/ui/PlaylistView.h"

HoverWork::HoverWork(VolumeControls& volume, PlaylistView& view, ListToolsPart& listTools,
                     std::function<void(int ms)> refreshCountsLater)
    : m_volume(volume),
      m_view(view),
      m_listTools(listTools),
      m_refreshCountsLater(std::move(refreshCountsLater))
{}

void HoverWork::enter(int button)
{
    switch (button) {
    case 1110: m_volume.showBalanceText(); break;
    case 1109: m_volume.showVolumeText(); break;
    case 1271: m_view.refreshQueueButton(); break;
    case 1020: m_listTools.searchHint(true); break;
    default: break;
    }
}

void HoverWork::leave(int button)
{
    switch (button) {
    // Leaving balance brings the counts back after 100 ms. Leaving volume first restores the mute
    // icon, then brings the counts back after 1 ms.
    case 1110: m_refreshCountsLater(100); break;
    case 1109:
        m_volume.restoreMuteIcon();
        m_refreshCountsLater(1);
        break;
    case 1271: m_view.refreshQueueButton(); break;
    case 1020: m_listTools.searchHint(false); break;
    default: break;
    }
}
