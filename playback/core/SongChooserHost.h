#pragma once
#include <QString>

// What choosing and starting songs asks of the program around it, apart
// from the list: messages, the song's title and the work of other parts
// asked for now or after a while. Each method is named for what is asked.
class SongChooserHost {
public:
    virtual ~SongChooserHost() = default;

    virtual bool startupFinished() const = 0;
    virtual bool startedWithArgument() const = 0;
    virtual bool soundDeviceAvailable() const = 0;

    // The transient message line for `ms`.
    virtual void showStatus(const QString& text, int ms = 1800) = 0;
    // A message box the user answers.
    virtual void showMessage(const QString& title, const QString& text, bool warning) = 0;
    // The count line under the list shows `text` until the counts are refreshed.
    virtual void showCountLine(const QString& text) = 0;

    // The song's title from its tags, answered through SongChooser::songTagsRead.
    virtual void requestSongTags(const QString& path) = 0;
    virtual void songTitleChanged(const QString& title) = 0;
    // A song started: the album picture follows.
    virtual void songStarted(const QString& path) = 0;

    virtual void refreshCounts() = 0;
    virtual void refreshCountsLater(int ms) = 0;
    virtual void cancelCountsRefresh() = 0;
    virtual void pageToPlayingRowLater(int ms) = 0;
    virtual void followPlayingRowLater(int ms) = 0;
    virtual void cancelPaging() = 0;
    virtual void animateTitleLater(int ms) = 0;
    virtual void cancelTitleAnimation() = 0;
    virtual void cancelStartupSlide() = 0;
    virtual void cancelAlbumArtRefresh() = 0;
    virtual void cancelForwardedFilesPlay() = 0;
};
