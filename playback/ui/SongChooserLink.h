/*
 * Declares the adapter through which song choosing drives the window's playlist view. It holds
 * only a reference, so the view must outlive it.
 */
#pragma once
#include "playback/core/SongListView.h"

class PlaylistView;

// The window's list behind song choosing: SongListView over PlaylistView.
class SongChooserLink : public SongListView {
public:
    explicit SongChooserLink(PlaylistView& view) : m_view(view) {}

    int caretRow() const override;
    QList<int> selectedRows() const override;
    void selectOnly(int row, bool keepTop) override;
    void clearSelection() override;
    void scrollToRow(int row) override;
    void followSongChange(int row) override;
    void showEndOfPlaylist() override;
    void showEmptyPlaylist() override;

private:
    PlaylistView& m_view;
};
