#pragma once

// The timers of the list tools (adding files, search).
enum class ListToolsTimer {
    FinishAdd = 15,             // selection and message after adding files
    ForwardedFilesPlay = 18,    // the first row of forwarded files plays
    AfterAdd = 23,              // redraw and scroll after an add
    ForwardedFolderDone = 25,   // the list comes back after a forwarded folder
    ClearSearchBox = 31,        // the search box shows its hint again
};
