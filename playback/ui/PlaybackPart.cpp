#include "playback/ui/PlaybackPart.h"
#include "app/ui/MainWindow.h"
#include "playback/ui/Transport.h"
#include "playback/ui/VolumeControls.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistView.h"
#include "tags/ui/TagsPart.h"
#include <QLabel>

PlaybackPart::PlaybackPart(MainWindow& window)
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
    connect(&m_window.playlist().commands(), &PlaylistCommands::playlistLoaded, m_transport,
            [this] { m_transport->onPlaylistLoaded(); });
}

bool PlaybackPart::onTimer(int id)
{
    return m_transport->onTimer(id);
}

QWidget* PlaybackPart::hostWindow() { return &m_window; }
QWidget* PlaybackPart::control(int id) const { return m_window.control(id); }
void PlaybackPart::setTimer(int id, int ms) { m_window.setTimer(id, ms); }
void PlaybackPart::killTimer(int id) { m_window.killTimer(id); }
Settings& PlaybackPart::settings() { return m_window.settings(); }
void PlaybackPart::showStatus(const QString& text, int ms) { m_window.showTransientMessage(text, ms); }
PlaylistModel& PlaybackPart::playlistModel() { return m_window.playlist().model(); }
PlayCursor& PlaybackPart::playCursor() { return m_window.playCursor(); }
PlaylistView& PlaybackPart::playlistView() { return m_window.playlist().view(); }
bool PlaybackPart::startupFinished() const { return m_window.startupFinished(); }
bool PlaybackPart::startedWithArgument() const { return !m_window.startupArgument().isEmpty(); }

QString PlaybackPart::displayTitle(const QString& path)
{
    // The tags give the title, artist and album (the file name when they have none).
    if (TagsPart* tags = m_window.tags())
        return tags->readSong(path).displayTitle;
    return PlaybackHost::displayTitle(path);
}

void PlaybackPart::songStarted(const QString& path)
{
    (void)path;   // it is the playlist's current song by now
    if (TagsPart* tags = m_window.tags())
        tags->lookUpPicture(TagsPart::Which::Selected);
}

bool PlaybackPart::canShowFileInformation() const
{
    return m_window.tags() && m_window.playlist().model().rowCount() > 0 && !m_window.playlist().model().anyBusy();
}

void PlaybackPart::showFileInformation()
{
    if (TagsPart* tags = m_window.tags())
        tags->showFileInformation(true);
}

void PlaybackPart::songTitleChanged(const QString& title)
{
    // The title line, the title strip and the song-title view show it.
    m_window.setDisplayTitle(title);
}

void PlaybackPart::muteChanged(bool muted)
{
    m_window.tipState().muted = muted;
    m_window.refreshToolTip(1109);
}

void PlaybackPart::refreshCounts()
{
    m_window.playlist().view().refreshCounts();
}
