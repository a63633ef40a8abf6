#pragma once
#include <QFileInfo>
#include <QString>

class PlayCursor;
class PlaylistModel;
class PlaylistView;
class QWidget;
struct Settings;

// What the playback components need of the main window. The window
// implements it; the hooks into parts built elsewhere (tags, tray, meters,
// the editor) have harmless defaults until those parts take them over.
class PlaybackHost {
public:
    virtual ~PlaybackHost() = default;

    virtual QWidget* hostWindow() = 0;              // owner of message boxes
    virtual QWidget* control(int id) const = 0;     // by resource number
    virtual void setTimer(int id, int ms) = 0;
    virtual void killTimer(int id) = 0;
    virtual Settings& settings() = 0;
    // The transient message line (control 1010) for `ms`.
    virtual void showStatus(const QString& text, int ms = 1800) = 0;
    virtual PlaylistModel& playlistModel() = 0;
    virtual PlaylistView& playlistView() = 0;
    virtual PlayCursor& playCursor() = 0;

    virtual bool startupFinished() const { return true; }
    virtual bool startedWithArgument() const { return false; }
    virtual bool addingFiles() const { return false; }     // files are being added to the list
    virtual bool pagingSuspended() const { return false; }

    // The song's display title: from its tags once they are read; the file
    // name without its extension until then.
    virtual QString displayTitle(const QString& path) { return QFileInfo(path).completeBaseName(); }
    // The song title (the title line and the remembered display title) changed.
    virtual void songTitleChanged(const QString& title) { (void)title; }
    // A song started playing: tags, album art, tray and title window follow.
    virtual void songStarted(const QString& path) { (void)path; }
    // Playback stopped: tray texts, meter bars, title window.
    virtual void playbackStopped() {}
    // The playlist editor's own preview playback, which a song start stops.
    virtual void stopEditorPlayback() {}
    // The meters' peak values go back to nothing.
    virtual void resetMeters() {}
    // Mute was switched (the mute button's tooltip follows).
    virtual void muteChanged(bool muted) { (void)muted; }
    // The volume changed: the playlist editor mirrors it when it is open.
    virtual void volumeChanged(int volume) { (void)volume; }
    // "File Information" of the time read-out's menu: offered while this holds.
    virtual bool canShowFileInformation() const { return false; }
    virtual void showFileInformation() {}
    // The count line shows the counts again.
    virtual void refreshCounts() {}
};
