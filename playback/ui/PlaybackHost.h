#pragma once
#include <QString>

class PlayCursor;
class PlaylistModel;
class PlaylistView;
class QWidget;
struct Settings;

// What playback asks of the window around it. The window's wiring
// implements it; each method is named for what is asked, never for the
// timer that may do it.
class PlaybackHost {
public:
    virtual ~PlaybackHost() = default;

    virtual QWidget* hostWindow() = 0;              // owner of message boxes
    virtual QWidget* control(int id) const = 0;     // by resource number
    // The transient message line for `ms`.
    virtual void showStatus(const QString& text, int ms = 1800) = 0;
    virtual void hideStatusLineLater(int ms) = 0;
    virtual Settings& settings() = 0;
    virtual PlaylistModel& playlistModel() = 0;
    virtual PlaylistView& playlistView() = 0;

    virtual bool startupFinished() const = 0;
    virtual bool startedWithArgument() const = 0;

    // The song's title from its tags: answered later through
    // PlaybackPart::songTagsRead (the file name shows meanwhile).
    virtual void requestSongTags(const QString& path) = 0;
    // The song title (the title line and the remembered display title) changed.
    virtual void songTitleChanged(const QString& title) = 0;
    // A song started: the album picture follows.
    virtual void songStarted(const QString& path) = 0;
    // "File Information" of the time read-out's menu: offered while this holds.
    virtual bool canShowFileInformation() const = 0;
    virtual void showFileInformation() = 0;
    // Mute was switched (the mute button's tooltip follows).
    virtual void muteChanged(bool muted) = 0;

    // Work of the other parts, asked for now or after a while.
    virtual void refreshCounts() = 0;
    virtual void refreshCountsLater(int ms) = 0;
    virtual void cancelCountsRefresh() = 0;
    virtual void pageToPlayingRowLater(int ms) = 0;   // the list shows the playing row
    virtual void followPlayingRowLater(int ms) = 0;   // paging, and the highlight without "Always Show Selection"
    virtual void cancelPaging() = 0;
    virtual void animateTitleLater(int ms) = 0;
    virtual void cancelTitleAnimation() = 0;
    virtual void cancelStartupSlide() = 0;
    virtual void cancelAlbumArtRefresh() = 0;
    virtual void cancelForwardedFilesPlay() = 0;
    virtual void hideFocusCuesOnce(int ms) = 0;
};
