#pragma once
#include <QString>

class QWidget;
struct Settings;

// What the playlist components ask of the window around them and of the
// other parts. The window implements it (tests use a stand-in); every
// method is answered there, none has a default.
class PlaylistHost {
public:
    virtual ~PlaylistHost() = default;

    virtual QWidget* hostWindow() = 0;               // owner of prompts and window-wide keys
    virtual QWidget* control(int id) const = 0;      // by resource number
    virtual Settings& settings() = 0;
    // The status line (control 1010) for `ms`; nothing while the recent
    // playlists panel shows.
    virtual void showStatus(const QString& text, int ms = 1800) = 0;
    // The status line goes after `ms` (a message meant to stay a while).
    virtual void hideStatusLater(int ms) = 0;
    // Focus rectangles are hidden for the rest of the run, after `ms`.
    virtual void hideFocusCuesOnce(int ms) = 0;

    // Transport.
    virtual bool isStopped() const = 0;
    virtual bool isPaused() const = 0;
    virtual bool randomOn() const = 0;
    virtual void stopPlayback() = 0;
    // Play is pressed after `ms`: the focused row starts.
    virtual void playPressedLater(int ms) = 0;
    // The song title is read again after `ms`.
    virtual void refreshSongTitleLater(int ms) = 0;

    // The playlist editor.
    virtual bool editorBusy() const = 0;   // scanning or opening
    virtual bool editorOpen() const = 0;
    virtual void openEditor() = 0;
    virtual void bringEditorForward() = 0;

    // Album pictures and song information (the tags part).
    virtual void showDefaultPicture() = 0;
    // A quick refresh of the picture, and the selected row's own picture
    // once the selection has settled.
    virtual void showSelectionPicture() = 0;
    virtual void showFileInformation() = 0;
    virtual void toggleAlbumView() = 0;
    virtual void addAlbumArt() = 0;
    virtual void extractAlbumArt() = 0;

    // The search of the list (its hits shape the counts).
    virtual void clearSearch() = 0;
    virtual bool searchHits() const = 0;

    // Elsewhere in the window.
    virtual bool startedWithArgument() const = 0;
    // The options panel lies over the list area while it is open.
    virtual bool optionsPanelShown() const = 0;
    virtual void closeOptionsPanel() = 0;
    virtual void addRecentFile(const QString& path) = 0;   // the program's recent-file list
};
