#include "playback/ui/SongChooserLink.h"
#include "platform/audio/SoundDevice.h"
#include "platform/ui/Prompts.h"
#include "playback/ui/PlaybackHost.h"
#include "playlist/core/ListAreaModel.h"
#include "playlist/ui/PlaylistView.h"
#include <QLabel>

PlaylistView& SongChooserLink::view() const { return m_host.playlistView(); }

int SongChooserLink::caretRow() const { return view().caretRow(); }
QList<int> SongChooserLink::selectedRows() const { return view().selectedRows(); }
void SongChooserLink::selectOnly(int row, bool keepTop) { view().selectOnly(row, keepTop); }
void SongChooserLink::clearSelection() { view().clearSelection(); }
void SongChooserLink::scrollToRow(int row) { view().scrollToRow(row); }
void SongChooserLink::followSongChange(int row) { view().followSongChange(row); }
void SongChooserLink::showEndOfPlaylist() { view().listArea().showEndOfPlaylist(); }
void SongChooserLink::showEmptyPlaylist() { view().listArea().showEmptyPlaylist(); }

bool SongChooserLink::startupFinished() const { return m_host.startupFinished(); }
bool SongChooserLink::startedWithArgument() const { return m_host.startedWithArgument(); }
bool SongChooserLink::soundDeviceAvailable() const { return SoundDevice::available(); }
void SongChooserLink::showStatus(const QString& text) { m_host.showStatus(text); }

void SongChooserLink::showMessage(const QString& title, const QString& text, bool warning)
{
    if (warning)
        Prompts::instance().message(m_host.hostWindow(), title, text, Prompts::Buttons::Ok, Prompts::Icon::Warning);
    else
        Prompts::instance().message(m_host.hostWindow(), title, text);
}

void SongChooserLink::showCountLine(const QString& text)
{
    if (auto* counts = qobject_cast<QLabel*>(m_host.control(1030)))
        counts->setText(text);
}

void SongChooserLink::requestSongTags(const QString& path) { m_host.requestSongTags(path); }
void SongChooserLink::songTitleChanged(const QString& title) { m_host.songTitleChanged(title); }
void SongChooserLink::songStarted(const QString& path) { m_host.songStarted(path); }
void SongChooserLink::refreshCounts() { m_host.refreshCounts(); }
void SongChooserLink::refreshCountsLater(int ms) { m_host.refreshCountsLater(ms); }
void SongChooserLink::cancelCountsRefresh() { m_host.cancelCountsRefresh(); }
void SongChooserLink::pageToPlayingRowLater(int ms) { m_host.pageToPlayingRowLater(ms); }
void SongChooserLink::followPlayingRowLater(int ms) { m_host.followPlayingRowLater(ms); }
void SongChooserLink::cancelPaging() { m_host.cancelPaging(); }
void SongChooserLink::animateTitleLater(int ms) { m_host.animateTitleLater(ms); }
void SongChooserLink::cancelTitleAnimation() { m_host.cancelTitleAnimation(); }
void SongChooserLink::cancelStartupSlide() { m_host.cancelStartupSlide(); }
void SongChooserLink::cancelAlbumArtRefresh() { m_host.cancelAlbumArtRefresh(); }
void SongChooserLink::cancelForwardedFilesPlay() { m_host.cancelForwardedFilesPlay(); }
