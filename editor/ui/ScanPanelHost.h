#pragma once

// What the scan panel asks of the editor window it sits in.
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
};
