#pragma once

// The search paths dialog's timers.
enum class SearchPathsTimer {
    Unhighlight = 3,   // a folder chosen twice: its row is highlighted for a second
};
