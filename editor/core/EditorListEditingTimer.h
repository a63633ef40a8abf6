#pragma once

// The timers of the editor's list editing, under the editor's numbers.
// (The window keeps 31, the search box hint, which the search arms through it.)
enum class EditorListEditingTimer {
    CountText = 2,      // the scan status line shows the count after a remove
    HitCount = 4,       // the search's hit count 1131 goes
};
