/*
 * Answers PlaylistHost for the main window. Window-level requests go to the window, playback state
 * and transport go to the playback part's controller, and pictures and file information go to the
 * tags part. Search goes to a SearchController that is set later with setSearch(); until then,
 * search calls do nothing and report no hits. Each recent file added is written out at once.
 */
#include "app/ui/PlaylistWiring.h"
#include "playback/core/PlaybackController.h"
#include "playback/core/PlayState.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WindowTimers.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/ui/Transport.h"
#include "playlist/ui/SearchController.h"
#include "settings/core/RecentFileList.h"
#include "tags/ui/TagsPart.h"
#include <QAbstractButton>

PlaylistWiring::PlaylistWiring(MainWindow& window, RecentFileList& recentFiles)
    : m_window(window), m_recentFiles(recentFiles)
{
}

QWidget* PlaylistWiring::hostWindow()
{
    return &m_window;
}

QWidget* PlaylistWiring::control(int id) const
{
    return m_window.control(id);
}

Settings& PlaylistWiring::settings()
{
    return m_window.settings();
}

void PlaylistWiring::showStatus(const QString& text, int ms)
{
    m_window.showTransientMessage(text, ms);
}

void PlaylistWiring::hideStatusLater(int ms)
{
    m_window.windowTimers().start(MainWindowTimer::HideStatusLine, ms);
}

void PlaylistWiring::hideFocusCuesOnce(int ms)
{
    m_window.hideFocusCuesOnce(ms);
}

bool PlaylistWiring::isStopped() const
{
    // Playback state is read from the playback part's controller on every call and not cached.
    return m_window.playback().controller().isStopped();
}

bool PlaylistWiring::isPaused() const
{
    // Only the exact Paused state counts; a stopped player is not paused.
    return m_window.playback().controller().state() == PlayState::Paused;
}

bool PlaylistWiring::randomOn() const
{
    // Reads the random option from the controller's current options.
    return m_window.playback().controller().options().random;
}

void PlaylistWiring::stopPlayback()
{
    m_window.playback().transport().stopPlayback();
}

void PlaylistWiring::playPressedLater(int ms)
{
    m_window.playback().playPressedLater(ms);
}

void PlaylistWiring::refreshSongTitleLater(int ms)
{
    m_window.playback().refreshSongTitleLater(ms);
}

// The playlist editor is not built yet: it is never busy or open.
bool PlaylistWiring::editorBusy() const
{
    return false;
}

bool PlaylistWiring::editorOpen() const
{
    return false;
}

void PlaylistWiring::openEditor() {}

void PlaylistWiring::bringEditorForward() {}

void PlaylistWiring::showDefaultPicture()
{
    // No part offers the default picture on request yet.
}

void PlaylistWiring::showSelectionPicture()
{
    // Each tags call below does nothing when the window has no tags part.
    if (TagsPart* tags = m_window.tags())
        tags->pictureForSelectionLater();
}

void PlaylistWiring::showFileInformation()
{
    // Passes false, where the playback side's request passes true.
    if (TagsPart* tags = m_window.tags())
        tags->showFileInformation(false);
}

void PlaylistWiring::toggleAlbumView()
{
    if (TagsPart* tags = m_window.tags())
        tags->toggleAlbumView();
}

void PlaylistWiring::addAlbumArt()
{
    if (TagsPart* tags = m_window.tags())
        tags->addAlbumArt();
}

void PlaylistWiring::extractAlbumArt()
{
    if (TagsPart* tags = m_window.tags())
        tags->extractAlbumArt();
}

void PlaylistWiring::clearSearch()
{
    // Does nothing before setSearch() has supplied a controller.
    if (m_search)
        m_search->clearSearch();
}

bool PlaylistWiring::searchHits() const
{
    // Reports no hits while no controller is set.
    return m_search && m_search->hasHits();
}

bool PlaylistWiring::startedWithArgument() const
{
    return !m_window.startupArgument().isEmpty();
}

void PlaylistWiring::addRecentFile(const QString& path)
{
    // Added first, then saved, so the saved list already contains the new path.
    m_recentFiles.add(path);
    // Written at once as well, so a run that ends abnormally keeps it.
    m_recentFiles.save();
}

bool PlaylistWiring::optionsPanelShown() const
{
    return m_window.optionsPanelShown();
}

// Does nothing when the button is missing or the panel is already closed, so the click can never
// open the panel.
void PlaylistWiring::closeOptionsPanel()
{
    // The options button closes the panel, as a click on it does.
    if (auto* panel = m_window.control<QAbstractButton>(1022); panel && m_window.optionsPanelShown())
        panel->click();
}
