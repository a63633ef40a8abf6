/*
 * Answers PlaybackHost for the main window by routing each request to the window or to another
 * part. Status and title timers go through the window's timers, counts and paging go through the
 * playlist part, and tags, pictures and file information go through the tags part. Each call to
 * the tags part does nothing when the window has no tags part. connectParts() links the playlist
 * commands' "loaded" signal to playback and should be called once, after the parts exist.
 */
#include "app/ui/PlaybackWiring.h"
#include "app/ui/MainWindow.h"
#include "platform/ui/Prompts.h"
#include "app/ui/WindowTimers.h"
#include "playback/ui/PlaybackPart.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "playlist/ui/ListToolsPart.h"
#include "tags/ui/TagsPart.h"

// Until the other parts have typed methods for this work, their numbered
// timers are armed here, in the window, and nowhere in playback:
// 8 status line, 14 start-up slide, 16 counts, 17/27 paging, 18 forwarded
// files, 20 title animation, 39 focus cues, 45/50 album picture.

PlaybackWiring::PlaybackWiring(MainWindow& window) : QObject(&window), m_window(window) {}

// Each call adds another connection, so calling this twice would make every load reach playback
// twice.
void PlaybackWiring::connectParts()
{
    connect(&m_window.playlist().commands(), &PlaylistCommands::playlistLoaded, this,
            [this] { m_window.playback().playlistLoaded(); });
}

QWidget* PlaybackWiring::hostWindow() { return &m_window; }
QWidget* PlaybackWiring::control(int id) const { return m_window.control(id); }
void PlaybackWiring::showStatus(const QString& text, int ms) { m_window.showTransientMessage(text, ms); }
// Hiding the status line is left to the window's HideStatusLine timer after ms.
void PlaybackWiring::hideStatusLineLater(int ms) { m_window.windowTimers().start(MainWindowTimer::HideStatusLine, ms); }
Settings& PlaybackWiring::settings() { return m_window.settings(); }
PlaylistModel& PlaybackWiring::playlistModel() { return m_window.playlist().model(); }
PlaylistView& PlaybackWiring::playlistView() { return m_window.playlist().view(); }
bool PlaybackWiring::startupFinished() const { return m_window.startupFinished(); }
// Any non-empty start-up argument counts.
bool PlaybackWiring::startedWithArgument() const { return !m_window.startupArgument().isEmpty(); }

void PlaybackWiring::requestSongTags(const QString& path)
{
    // The answer comes through the tags part's songTagsRead, connected by the window.
    if (TagsPart* tags = m_window.tags())
        tags->requestSongTags(path);
}

void PlaybackWiring::songTitleChanged(const QString& title)
{
    // The title line, the title strip and the song-title view show it.
    m_window.setDisplayTitle(title);
}

void PlaybackWiring::songStarted(const QString& path)
{
    (void)path;   // it is the playlist's current song by now
    if (TagsPart* tags = m_window.tags())
        tags->lookUpPicture(TagsPart::Which::Selected);
}

bool PlaybackWiring::canShowFileInformation() const
{
    // False when there is no tags part, when the list is empty, or while any row is busy.
    return m_window.tags() && m_window.playlist().model().rowCount() > 0 && !m_window.playlist().model().anyBusy();
}

void PlaybackWiring::showFileInformation()
{
    // Passes true, where the playlist's request for the same thing passes false.
    if (TagsPart* tags = m_window.tags())
        tags->showFileInformation(true);
}

void PlaybackWiring::muteChanged(bool muted)
{
    // The mute state is stored before refreshing, so the tool tip is rebuilt from the new value.
    m_window.tipState().muted = muted;
    m_window.refreshToolTip(1109);
}

void PlaybackWiring::refreshCounts() { m_window.playlist().view().refreshCounts(); }
void PlaybackWiring::refreshCountsLater(int ms) { m_window.playlist().refreshCountsLater(ms); }
void PlaybackWiring::cancelCountsRefresh() { m_window.playlist().cancelCountsRefresh(); }
void PlaybackWiring::pageToPlayingRowLater(int ms) { m_window.playlist().pageToPlayingRowLater(ms); }
void PlaybackWiring::followPlayingRowLater(int ms) { m_window.playlist().followPlayingRowLater(ms); }

// Both the follow-playing-row and the page-to-playing-row requests are cancelled.
void PlaybackWiring::cancelPaging()
{
    m_window.playlist().cancelFollowPlayingRow();
    m_window.playlist().cancelPageToPlayingRow();
}

void PlaybackWiring::animateTitleLater(int ms) { m_window.windowTimers().start(MainWindowTimer::TextAnimation, ms); }
// The title animation and the start-up slide are stopped through the window's timers.
void PlaybackWiring::cancelTitleAnimation() { m_window.windowTimers().stop(MainWindowTimer::TextAnimation); }
void PlaybackWiring::cancelStartupSlide() { m_window.windowTimers().stop(MainWindowTimer::StartupSlide); }

void PlaybackWiring::cancelAlbumArtRefresh()
{
    // Does nothing when the window has no tags part.
    if (TagsPart* tags = m_window.tags())
        tags->cancelPictureForSelection();
}

void PlaybackWiring::cancelForwardedFilesPlay() { m_window.listTools().cancelForwardedFilesPlay(); }
void PlaybackWiring::hideFocusCuesOnce(int ms) { m_window.hideFocusCuesOnce(ms); }

bool PlaybackWiring::soundDeviceAvailable() const { return m_window.playback().soundDeviceAvailable(); }

void PlaybackWiring::showMessage(const QString& title, const QString& text, bool warning)
{
    // Warnings get an OK-only warning box; other messages use the prompt's default buttons and
    // icon.
    if (warning)
        Prompts::instance().message(&m_window, title, text, Prompts::Buttons::Ok, Prompts::Icon::Warning);
    else
        Prompts::instance().message(&m_window, title, text);
}

void PlaybackWiring::showCountLine(const QString& text) { m_window.setCountLine(text); }
