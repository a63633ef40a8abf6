/*
 * Adapts the main dialog to the playback side. It owns a Transport and a VolumeControls built
 * against itself, and forwards their requests for timers, controls, settings, status text, the
 * playlist model and view, and the tags to the dialog. attach must run after construction so that
 * both parts hook up, and so the transport hears when a playlist finishes loading. Timer ids come
 * back through onTimer, which the transport answers. Without a tags part, titles fall back to the
 * base host and file information is refused.
 */
#include "playback/PlaybackPart.h"
#include "app/C_MelodeckDlg.h"
#include "playback/Transport.h"
#include "playback/VolumeControls.h"
#include "playlist/PlaylistPart.h"
#include "playlist/PlaylistCommands.h"
#include "playlist/PlaylistModel.h"
#include "playlist/PlaylistView.h"
#include "tags/TagsPart.h"
#include <QLabel>

PlaybackPart::PlaybackPart(C_MelodeckDlg& window)
    : QObject(&window),
      m_window(window),
      m_transport(new Transport(*this, this)),
      m_volume(new VolumeControls(*this, this))
{
}

PlaybackPart::~PlaybackPart() = default;

void PlaybackPart::attach()
{
    m_transport->attach();
    m_volume->attach();
    // The lambda's context object is the transport, so the connection ends if the transport is
    // destroyed first.
    connect(&m_window.playlist().commands(), &PlaylistCommands::playlistLoaded, m_transport,
            [this] { m_transport->onPlaylistLoaded(); });
}

bool PlaybackPart::onTimer(int id)
{
    return m_transport->onTimer(id);
}

QWidget* PlaybackPart::hostWindow() { return &m_window; }
QWidget* PlaybackPart::control(int id) const { return m_window.control(id); }
void PlaybackPart::SetTimer(int id, int ms) { m_window.SetTimer(id, ms); }
void PlaybackPart::KillTimer(int id) { m_window.KillTimer(id); }
Settings& PlaybackPart::settings() { return m_window.settings(); }
void PlaybackPart::showStatus(const QString& text, int ms) { m_window.ShowTransientMessage(text, ms); }
PlaylistModel& PlaybackPart::playlistModel() { return m_window.playlist().model(); }
PlaylistView& PlaybackPart::playlistView() { return m_window.playlist().view(); }
bool PlaybackPart::startupFinished() const { return m_window.startupFinished(); }
bool PlaybackPart::startedWithArgument() const { return !m_window.startupArgument().isEmpty(); }

QString PlaybackPart::displayTitle(const QString& path)
{
    // The tags give the title, artist and album (the file name when they have none).
    if (TagsPart* tags = m_window.tags())
        return tags->ReadSong(path).displayTitle;
    return PlaybackHost::displayTitle(path);
}

void PlaybackPart::songStarted(const QString& path)
{
    (void)path;   // it is the playlist's current song by now
    if (TagsPart* tags = m_window.tags())
        tags->LookUpPicture(TagsPart::Which::Selected);
}

bool PlaybackPart::canShowFileInformation() const
{
    // Offered only when a tags part exists, the list has rows and no playlist work is running.
    return m_window.tags() && m_window.playlist().model().rowCount() > 0 && !m_window.playlist().model().anyBusy();
}

void PlaybackPart::showFileInformation()
{
    if (TagsPart* tags = m_window.tags())
        tags->ShowFileInformation(true);
}

void PlaybackPart::songTitleChanged(const QString& title)
{
    // The title line, the title strip and the song-title view show it.
    m_window.SetDisplayTitle(title);
}

void PlaybackPart::muteChanged(bool muted)
{
    m_window.tipState().muted = muted;
    // The flag just stored only shows once the tooltip with this id is refreshed.
    m_window.RefreshToolTip(1109);
}

void PlaybackPart::refreshCounts()
{
    m_window.playlist().view().refreshCounts();
}
