#pragma once
#include "playback/core/SongChooserHost.h"
#include "playback/core/SongListView.h"

class PlaybackHost;
class PlaylistView;

// The window's side of song choosing: the list view behind SongListView,
// and the playback host (message boxes, the status line, the other parts)
// behind SongChooserHost.
class SongChooserLink : public SongListView, public SongChooserHost {
public:
    explicit SongChooserLink(PlaybackHost& host) : m_host(host) {}

    // ---- SongListView
    int caretRow() const override;
    QList<int> selectedRows() const override;
    void selectOnly(int row, bool keepTop) override;
    void clearSelection() override;
    void scrollToRow(int row) override;
    void followSongChange(int row) override;
    void showEndOfPlaylist() override;
    void showEmptyPlaylist() override;

    // ---- SongChooserHost
    bool startupFinished() const override;
    bool startedWithArgument() const override;
    bool soundDeviceAvailable() const override;
    void showStatus(const QString& text) override;
    void showMessage(const QString& title, const QString& text, bool warning) override;
    void showCountLine(const QString& text) override;
    void requestSongTags(const QString& path) override;
    void songTitleChanged(const QString& title) override;
    void songStarted(const QString& path) override;
    void refreshCounts() override;
    void refreshCountsLater(int ms) override;
    void cancelCountsRefresh() override;
    void pageToPlayingRowLater(int ms) override;
    void followPlayingRowLater(int ms) override;
    void cancelPaging() override;
    void animateTitleLater(int ms) override;
    void cancelTitleAnimation() override;
    void cancelStartupSlide() override;
    void cancelAlbumArtRefresh() override;
    void cancelForwardedFilesPlay() override;

private:
    PlaylistView& view() const;
    PlaybackHost& m_host;
};
