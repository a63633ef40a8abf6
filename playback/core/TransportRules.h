#pragma once

// The decisions of the transport as plain functions over plain state, so
// they can be tested without a window or a device. Rows are zero-based rows
// of the list that is shown; -1 means none.
class TransportRules {
public:
    struct Options {
        bool random = false;
        bool playAll = false;
        bool repeat = false;
        bool loopPlaylist = false;
    };

    // The list and queue positions the rules read.
    struct State {
        int rows = 0;            // row count of the list shown
        int focused = -1;        // the caret row
        int current = -1;        // current row: playing or last started
        int anchor = -1;         // anchor row: where Next goes on from
        int lastPlayed = -1;     // last played row: what Random avoids
        int selectedCount = 0;   // rows selected in the list
        // Queue (the queue is "being played" while Active, not empty and the playlist view is shown).
        int queueCursor = 0;     // the queue entry playing or next
        int queueSize = 0;
        bool queueActive = false;
        bool queueStarted = false;
        bool queueRestart = false;
        bool queueView = false;  // the list shows the queue
        bool currentIsQueueFirst = false;   // the current song is the queue's first entry
        bool currentIsQueued = false;       // the current song is the queue's entry at the cursor
        bool startupFinished = true;
        Options options;

        bool queueBeingPlayed() const { return queueActive && queueSize > 0 && !queueView; }
    };

    // What to do when the song has been heard to its end.
    enum class EndAction {
        WaitForSort,        // stop; "Please Wait for sorting to complete"
        RestartSong,        // Repeat: the same song again from its start
        StopThenNext,       // Repeat, but the list was replaced: stop, then Next
        Stop,               // stop playback
        StopThenPlayAgain,  // one row, Loop Playlist and Play All: stop, then Play
        EndOfPlaylist,      // stop with "End Of Playlist" / "Playlist End"
        Continue,           // Next, after the adjustments below
    };
    struct EndDecision {
        EndAction action = EndAction::Stop;
        // For Continue:
        int anchor = -1;                // the new anchor row
        bool keepOnlyCurrentSelected = false;
        bool queueStartsOver = false;   // the queue cursor back to the first entry, restart set, started cleared
    };
    static EndDecision songEnded(const State& s, bool sortRunning, bool playlistReplaced);

    // Next, queue first. UseList: the queue is done with (Active cleared when
    // `deactivateQueue`) and the list decides; PlayQueued: play the queue's entry `cursor`.
    struct NextQueueStep {
        enum Kind { UseList, PlayQueued } kind = UseList;
        bool deactivateQueue = false;
        int cursor = 0;
        bool clearRestart = false;
    };
    static NextQueueStep nextInQueue(const State& s);

    // Next in the list. `randomValue` is a fresh rand().
    struct NextListChoice {
        bool chosen = false;          // a new row was chosen
        int row = -1;                 // becomes the caret, current and anchor row
        int anchor = -1;              // the anchor row when nothing was chosen
        bool clearSelection = false;  // the caret was on the last row
        bool restartConsumed = false; // the queue restart flag is cleared
    };
    static NextListChoice nextInList(const State& s, int randomValue);

    // Previous, queue first: the new cursor.
    static int previousInQueue(const State& s);
    // Previous in the list: the row to select, or -1 when nothing happens.
    static int previousInList(const State& s);
};
