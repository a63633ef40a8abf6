/*
 * Removes a row whose file is missing, and in the playlist view picks the row to go on with.
 */
#include "playback/core/PlaylistRepair.h"
#include "playlist/core/PlaylistModel.h"
#include <algorithm>

PlaylistRepair::Result PlaylistRepair::removeMissingRow(PlaylistModel& model, int row, bool queueBeingPlayed)
{
    Result r;
    if (model.queueViewShown()) {
        model.removeRows({row});
        r.removed = true;
    } else if (!queueBeingPlayed) {
        model.removeRows({row});
        model.setModified(true);
        model.setRepaired(true);
        r.removed = true;
    }
    // The row that moved up into the removed one's place is next.
    if (r.removed && model.view() == PlaylistModel::View::Playlist && model.rowCount() > 0)
        r.nextRow = std::clamp(row, 0, model.rowCount() - 1);
    return r;
}
