#pragma once
#include <QString>

// What the scan panel needs of the editor window and the rest of the player.
// The window (or its wiring) implements it; tests use a stand-in.
class ScanPanelHost {
public:
    virtual ~ScanPanelHost() = default;
    virtual bool mainWindowLoading() const = 0;    // the main window loads a playlist (its busy flag)
    virtual bool bringPromptForward() = 0;         // a save/open prompt shows: bring it forward, true if one was found
    virtual void showChecklistAgain() = 0;         // the media types checklist counts as open: show it centred
    virtual void refreshEnabledState() = 0;        // the editor's enabled-state refresh
    virtual void showCountText() = 0;              // status line := count + " Files in list"
    virtual void stopEditorPlayback() = 0;         // replace-mode merge stops the editor's own playback
    virtual void resetPictureArea() = 0;           // the editor's picture area
    virtual void resetRecentBox() = 0;             // the recent playlists box and its button 1282
    virtual void clearSongTitleWindow() = 0;       // song title window emptied (when the editor plays)
    virtual void saveEditorPlaylist() = 0;         // the save question answered Yes
    virtual void recomputeHorizontalExtent() = 0;

    // The editor's playlist file; empty when it has none (the save question's wording).
    virtual QString editorPlaylistPath() const = 0;
    // The window's own controls of the scan set: disabled before a walk
    // (Search 1102, Play 1093, Stop 1094 unless the editor plays, "<<" and
    // ">>", the recent box and 1282, Open playlist 1050, and the album art
    // button 1171 in a re-scan). Enabled at the close-down: Open playlist
    // 1050; the rest follow the enabled-state refresh.
    virtual void setScanSetEnabled(bool enabled, bool rescan) = 0;
    // The info line shows the now-playing text again (a cancelled scan while the editor plays).
    virtual void showNowPlayingText() = 0;
    // "Allow M4a" changed in the editor's box: the main window's box and an open checklist follow.
    virtual void allowM4aChanged() = 0;
    // Bring the editor window to the front and give it the focus.
    virtual void bringEditorForward() = 0;
};
