/*
 * Forwards each SongListView call to the PlaylistView it was built over. The end-of-playlist and
 * empty-playlist notices go to the view's list area rather than the view itself.
 */
#include "playback/ui/SongChooserLink.h"
#include "playlist/core/ListAreaModel.h"
#include "playlist/ui/PlaylistView.h"

int SongChooserLink::caretRow() const { return m_view.caretRow(); }
QList<int> SongChooserLink::selectedRows() const { return m_view.selectedRows(); }
void SongChooserLink::selectOnly(int row, bool keepTop) { m_view.selectOnly(row, keepTop); }
void SongChooserLink::clearSelection() { m_view.clearSelection(); }
void SongChooserLink::scrollToRow(int row) { m_view.scrollToRow(row); }
void SongChooserLink::followSongChange(int row) { m_view.followSongChange(row); }
void SongChooserLink::showEndOfPlaylist() { m_view.listArea().showEndOfPlaylist(); }
void SongChooserLink::showEmptyPlaylist() { m_view.listArea().showEmptyPlaylist(); }
