#pragma once

// The scan panel's timers.
enum class ScanPanelTimer {
    CountText = 2,    // the status line shows the list's count after a cancelled scan
    SavedNote = 4,    // "Changes Saved" goes
    HintLine = 6,     // the hint line at the bottom is cleared
    ListHint = 46,    // the list's hint "Double click on item to play the file. ..." hides
};
