/*
 * Connects the meters part to the main window. connectParts passes song loading and the
 * controller's play states on to the meters, and the other methods answer the meters' host
 * questions from the window's playback, playlist and layout. It needs meters() and playback()
 * already built, because it holds references to both. Each connection uses the meters as its
 * context, so it ends when the meters object is destroyed.
 */
#include "app/ui/MetersWiring.h"
#include "app/ui/MainWindow.h"
#include "meters/ui/MetersPart.h"
#include "platform/core/PlayerDevice.h"
#include "platform/ui/Prompts.h"
#include "playback/core/PlaybackController.h"
#include "playback/core/SongChooser.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/ui/Transport.h"
#include "playback/ui/VolumeControls.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"

MetersWiring::MetersWiring(MainWindow& window) : QObject(&window), m_window(window) {}

void MetersWiring::connectParts()
{
    MetersPart& meters = m_window.meters();
    PlaybackController& controller = m_window.playback().controller();
    // A song opened to play (the first, or the next while playing) clears the meters first.
    connect(&m_window.playback().transport().chooser(), &SongChooser::songLoading, &meters,
            [&meters, &controller](const QString&, bool play) {
                meters.songOpening();
                // A song loaded while already playing starts the meters at once. A song loaded
                // from Stopped only clears them here, and the later stateChanged(Playing) starts
                // them.
                if (play && controller.state() == PlayState::Playing)
                    meters.songStarted();
            });
    connect(&controller, &PlaybackController::stateChanged, &meters, [&meters](PlayState state) {
        switch (state) {
        case PlayState::Playing:
            // If the meters still hold a song, Playing is a resume after a pause. Otherwise it
            // counts as a fresh start.
            if (meters.songActive())
                meters.songResumed();
            else
                meters.songStarted();
            break;
        case PlayState::Paused: meters.songPaused(); break;
        case PlayState::Stopped: meters.songStopped(); break;
        }
    });
}

QWidget* MetersWiring::hostWindow() { return &m_window; }
QWidget* MetersWiring::control(int id) const { return m_window.control(id); }
QWidget* MetersWiring::replaceControl(int id, QWidget* replacement) { return m_window.replaceControl(id, replacement); }
Settings& MetersWiring::settings() { return m_window.settings(); }
Prompts& MetersWiring::prompts() { return Prompts::instance(); }

PlayerDevice::Levels MetersWiring::sessionLevels() const
{
    return m_window.playback().controller().device().sessionLevels();
}

bool MetersWiring::devicePaused() const
{
    return m_window.playback().controller().device().mode() == PlayerDevice::Paused;
}

int MetersWiring::volume() const { return m_window.playback().volume().volume(); }
int MetersWiring::balance() const { return m_window.playback().volume().balance(); }
bool MetersWiring::songTitleViewSelected() const { return m_window.songTitleView(); }
bool MetersWiring::windowBusy() const { return m_window.playlist().model().anyBusy(); }
bool MetersWiring::recentPanelShown() const { return m_window.recentPanelShown(); }
bool MetersWiring::miniMode() const { return false; }   // the small window size is not built yet

void MetersWiring::moveAlbumPicture(int dx)
{
    // If there is no control 1003, nothing moves.
    if (QWidget* picture = m_window.control(1003)) {
        picture->move(picture->x() + dx, picture->y());
        // Records the new place, so that resizing does not put the picture back where the layout
        // had it.
        m_window.recordControl(1003);
    }
}
