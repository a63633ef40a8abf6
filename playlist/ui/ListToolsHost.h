#pragma once

// What the list tools ask of the window beyond the playlist's host.
class ListToolsHost {
public:
    virtual ~ListToolsHost() = default;

    // The recent-playlists panel shows (the status line is silent then).
    virtual bool recentPanelShown() const = 0;
    // This run began with a file (not a folder) as its argument: a
    // forwarded file then plays.
    virtual bool startedWithFile() const = 0;
};
