#pragma once

class PlaylistModel;

// A song of the list whose file is gone is taken out of the list. The
// playlist counts as modified and repaired so the user is offered to save
// it; in the queue view only the queue loses the entry, and while the queue
// is being played the list is left as it is.
class PlaylistRepair {
public:
    struct Result {
        bool removed = false;   // a row was taken out
        int nextRow = -1;       // the row to go on with in the playlist view, -1 when none
    };
    static Result removeMissingRow(PlaylistModel& model, int row, bool queueBeingPlayed);
};
