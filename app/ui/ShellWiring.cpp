/*
 * Implements ShellHost by passing each question or command to MainWindow and the parts it holds:
 * playback controller and transport, playlist model, commands and view, song title window and
 * editor. Questions read state directly. Several commands click the option's own check box instead
 * of changing the option, so the two-way bindings update the option, the settings and the box
 * together. Controls are reached by number through MainWindow::control, and a missing control
 * makes a call do nothing, or return false in showPartMenu.
 */
#include "app/ui/ShellWiring.h"
#include "app/ui/AboutWiring.h"
#include "app/ui/EditorWiring.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SongWindowWiring.h"
#include "app/ui/WindowTimers.h"
#include "editor/ui/EditorPlayback.h"
#include "integration/ui/UpdateCheck.h"
#include "playback/core/PlaybackController.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/ui/Transport.h"
#include "playlist/core/ListAreaModel.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "playlist/ui/RecentPlaylistsBox.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QListView>

QWidget& ShellWiring::shellWindow() { return m_window; }

PlayState ShellWiring::playState() const { return m_window.playback().controller().state(); }

bool ShellWiring::holdsSongs() const
{
    const PlaylistModel& model = m_window.playlist().model();
    // True when either the master list or the queue has at least one entry.
    return !model.master().isEmpty() || !model.queue().isEmpty();
}

bool ShellWiring::randomOn() const { return m_window.playback().controller().options().random; }
bool ShellWiring::playAllOn() const { return m_window.playback().controller().options().playAll; }
QString ShellWiring::displayTitle() const { return m_window.displayTitle(); }
bool ShellWiring::listWorkerRunning() const { return m_window.playlist().model().anyBusy(); }

bool ShellWiring::editorPlaying() const
{
    // Asked only of an editor that exists: asking must not make one.
    return m_window.editorMade() && m_window.editor().editorPlayback()
           && m_window.editor().editorPlayback()->isPlaying();
}

bool ShellWiring::titleBarShown() const { return m_window.songWindow().isShown(); }
bool ShellWiring::notificationsOn() const { return m_window.settings().trayNotifications != 0; }
bool ShellWiring::closing() const { return m_window.isClosing(); }
bool ShellWiring::songTitleView() const { return m_window.songTitleView(); }
bool ShellWiring::scrollToViewOn() const { return m_window.settings().scrollToView != 0; }

void ShellWiring::playPauseResume() { m_window.playback().transport().playPressed(); }
void ShellWiring::stopPlaying() { m_window.playback().transport().stopPlayback(); }
void ShellWiring::nextSong() { m_window.playback().transport().nextSong(); }
void ShellWiring::previousSong() { m_window.playback().transport().previousSong(); }

void ShellWiring::clickControl(int id)
{
    // The option's box is its view, bound both ways: a click is the user's toggle.
    if (auto* box = m_window.control<QAbstractButton>(id))
        box->click();
}

// 1017 and 1025 are the boxes paired with Settings::random and playAll. click() emits clicked and
// toggled as a user's click does.
void ShellWiring::toggleRandom() { clickControl(1017); }
void ShellWiring::togglePlayAll() { clickControl(1025); }
void ShellWiring::openPlaylist() { m_window.playlist().commands().openFromTray(); }
// 1113 is the "Title Bar" button, whose clicked signal toggles the song window through
// SongWindowWiring.
void ShellWiring::toggleTitleBar() { clickControl(1113); }
void ShellWiring::checkForUpdate() { m_window.updateCheck().check(UpdateCheck::Origin::MainWindow); }
void ShellWiring::showAbout() { m_window.about().showAbout(); }
void ShellWiring::exitProgram() { m_window.onExit(); }

void ShellWiring::editorToFront()
{
    if (m_window.editorMade())
        m_window.editor().editorToFront();
}

void ShellWiring::focusList()
{
    // Only a visible list takes focus; an invisible one is left alone.
    if (auto* list = m_window.control<QListView>(1001); list && list->isVisible())
        list->setFocus();
}

void ShellWiring::deselectAll() { m_window.playlist().onCommand(PlaylistPart::SelectNone); }

// Starts the text-animation timer with an interval of 1 rather than running a step here.
void ShellWiring::slideTitleText() { m_window.windowTimers().start(MainWindowTimer::TextAnimation, 1); }

void ShellWiring::scrollCurrentSongIntoView() { m_window.playlist().view().showCurrentSong(); }
void ShellWiring::refreshCentreText() { m_window.listArea().restoreCentreText(); }
void ShellWiring::keepInsideDesktop() { m_window.keepInsideDesktop(); }
void ShellWiring::listGeometryChanged(int id) { m_window.recordControl(id); }

// The playlist editor follows "Stay On Top" by itself (EditorWiring); the
// album cover view keeps its own choice.
void ShellWiring::setAlwaysOnTopOfOthers(bool) {}

void ShellWiring::keepOthersOnScreen() { m_window.songWindow().keepOnScreen(); }

bool ShellWiring::showPartMenu(int menu, QPoint global)
{
    // Each menu is its part's: asked for as its own control asks for it.
    int id = 0;
    // Maps each menu number to the control that owns it: 201 to list 1001, 326 to 1269 and 268 to
    // 1104. Any other number returns false.
    switch (menu) {
    case 201: id = 1001; break;
    case 326: id = 1269; break;
    case 268: id = 1104; break;
    default: return false;
    }
    QWidget* owner = m_window.control(id);
    if (!owner)
        return false;
    QWidget* surface = owner;
    // QAbstractScrollArea reports context-menu positions in viewport coordinates, so a list view's
    // position is mapped into its viewport.
    if (auto* list = qobject_cast<QListView*>(owner))
        surface = list->viewport();
    // Emitting the owner's own signal runs whatever handler its part connected, as a right click
    // on that control would.
    emit owner->customContextMenuRequested(surface->mapFromGlobal(global));
    return true;
}

void ShellWiring::resetRecentList() { m_window.playlist().commands().recentBox().reset(); }

void ShellWiring::dropDownRecentList()
{
    // The box fills its list as it drops down.
    if (auto* box = m_window.control<QComboBox>(1208))
        box->showPopup();
}
