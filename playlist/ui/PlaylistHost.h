#pragma once
#include <QString>

class QWidget;
struct Settings;

// What the playlist components need of the main window. The window
// implements it (tests use a stand-in); the calls into playback, the editor
// and the picture have harmless defaults until those parts take them over.
class PlaylistHost {
public:
    virtual ~PlaylistHost() = default;

    virtual QWidget* hostWindow() = 0;               // owner of prompts
    virtual QWidget* control(int id) const = 0;      // by resource number
    virtual void setTimer(int id, int ms) = 0;
    virtual void killTimer(int id) = 0;
    virtual Settings& settings() = 0;
    // The status line (control 1010) for `ms`; nothing while the recent
    // playlists panel shows.
    virtual void showStatus(const QString& text, int ms = 1800) = 0;

    // Transport.
    virtual bool isStopped() const { return true; }  // the Play button reads "Play"
    virtual bool isPaused() const { return false; }
    virtual void stopPlayback() {}
    virtual bool randomOn() const { return false; }
    // The current song changed because a playlist was loaded.
    virtual void currentSongChosen(const QString& path) { (void)path; }

    // The playlist editor.
    virtual bool editorBusy() const { return false; }   // scanning or opening
    virtual bool editorOpen() const { return false; }
    virtual void openEditor() {}
    virtual void bringEditorForward() {}

    // Elsewhere in the window.
    virtual bool closing() const { return false; }
    virtual bool startedWithArgument() const { return false; }
    virtual void addRecentFile(const QString& path) { (void)path; }   // the program's recent-file list
    virtual void showDefaultPicture() {}
    virtual void showSelectionPicture() {}
    virtual void clearSearch() {}
    virtual bool searchHits() const { return false; }
};
