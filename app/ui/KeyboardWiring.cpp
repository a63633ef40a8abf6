/*
 * Implements the keyboard host for the main window. For each key it builds a fresh KeyTable::State
 * from the playlist, list tools, editor and window. It then carries out the table's chosen action
 * as a short call into the part that owns it. Focus is classified by testing whether the focused
 * widget is, or lies inside, one of four looked-up controls, and only then whether it is a check
 * box. Only a reference to the window is held, so every read is live and the window must outlive
 * this object. Most actions do nothing when their control is missing.
 */
#include "app/ui/KeyboardWiring.h"
#include "app/ui/AboutWiring.h"
#include "app/ui/EditorWiring.h"
#include "app/ui/ExitCommand.h"
#include "app/ui/MainWindow.h"
#include "editor/core/EditorState.h"
#include "editor/ui/EditorWindow.h"
#include "meters/ui/MetersPart.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/ui/Transport.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/ListToolsPart.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "playlist/ui/SearchController.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>

// The window is referenced, not owned.
KeyboardWiring::KeyboardWiring(MainWindow& window) : m_window(window) {}

QWidget* KeyboardWiring::window() const { return &m_window; }
QWidget* KeyboardWiring::control(int id) const { return m_window.control(id); }

// Tests run in order and the first match wins. So a check box lying inside one of the four
// controls is reported as that control, not as OptionCheckBox. A null focus, as keyState(nullptr)
// passes, gives Other.
KeyTable::Focus KeyboardWiring::focusKind(QWidget* focus) const
{
    using F = KeyTable::Focus;
    if (!focus)
        return F::Other;
    // A control's inner widgets (the list's viewport, the combo box's line) count as the control.
    auto within = [focus, this](int id) {
        // A control that does not exist never matches, so its Focus value is simply never
        // reported.
        QWidget* c = control(id);
        return c && (focus == c || c->isAncestorOf(focus));
    };
    if (within(1001))
        return F::List;
    if (within(1019))
        return F::SearchBox;
    if (within(1208))
        return F::RecentList;
    if (within(1022))
        return F::OptionsButton;
    if (qobject_cast<QCheckBox*>(focus))
        return F::OptionCheckBox;
    return F::Other;
}

// Nothing is cached: each key gets a snapshot read now. So a change made by one key, such as a new
// selection or a prompt opening, is seen by the next key.
KeyTable::State KeyboardWiring::keyState(QWidget* focus) const
{
    KeyTable::State s;
    PlaylistPart& playlist = m_window.playlist();
    const PlaylistModel& model = playlist.model();
    s.focus = focusKind(focus);
    s.rowCount = model.rowCount();
    // Counts the rows the view reports as selected, not the rows in the model.
    s.selectedCount = int(playlist.view().selectedRows().size());
    s.listWorkerBusy = model.anyBusy();
    const auto* box = m_window.control<QLineEdit>(1019);
    // A missing search box is treated like a box with no text.
    s.searchBoxEmpty = !box || box->text().isEmpty();
    s.searchHitsWaiting = m_window.listTools().search().hasHits();
    s.filterOn = playlist.view().filterChecked();
    // True only for the Playlist view of the model; any other view gives false.
    s.playlistView = model.view() == PlaylistModel::View::Playlist;
    s.metersAvailable = true;   // every platform we run on has a level source
    // editorIfMade never creates the editor, so asking for key state never builds the editor
    // window; without an editor no scan counts as running.
    const EditorWindow* editor = m_window.editorIfMade();
    s.scanRunning = editor && editor->state().isBusy(EditorState::Work::Scanning);
    s.browserOpen = false;      // there is no built-in browser window yet
    s.optionsPanelShown = optionsPanelShown();
    s.promptOpen = playlist.commands().promptOpen();
    s.hiddenInTray = m_window.hiddenInTray();
    return s;
}

bool KeyboardWiring::isStopped() const { return m_window.playback().isStopped(); }
bool KeyboardWiring::recentPanelShown() const { return m_window.recentPanelShown(); }

// Only a control that is a QAbstractButton is clicked. click() runs the same signals as a mouse
// click and toggles a checkable button. An unknown id or a non-button does nothing.
void KeyboardWiring::clickControl(int id)
{
    if (auto* b = m_window.control<QAbstractButton>(id))
        b->click();
}

void KeyboardWiring::focusList()
{
    if (QWidget* list = control(1001))
        list->setFocus(Qt::OtherFocusReason);
}

// Starts from the first selected row, or from the caret row when nothing is selected, and wraps at
// both ends. With 5 rows, going down from row 4 gives (4+1+5)%5 = 0. Going up from row 0 gives
// (0-1+5)%5 = 4. A caret of -1 gives row 0 in either direction.
void KeyboardWiring::selectAdjacentRow(bool down)
{
    PlaylistView& view = m_window.playlist().view();
    const int rows = view.model().rowCount();
    // With no rows there is nothing to select, and the modulo below would divide by zero.
    if (rows <= 0)
        return;
    const QList<int> selected = view.selectedRows();
    const int from = selected.isEmpty() ? view.caretRow() : selected.first();
    // From the last row to the first, and back.
    const int to = from < 0 ? 0 : (from + (down ? 1 : -1) + rows) % rows;
    view.selectOnly(to);
    // While stopped, TextAnimation fires after 75 ms. In MainWindow that slides the resting text
    // in, when animations are on, and refreshes the album picture.
    if (isStopped())
        m_window.windowTimers().start(MainWindowTimer::TextAnimation, 75);
}

// The view performs the move on its selection; this only chooses the direction.
void KeyboardWiring::moveSelectedRows(bool down)
{
    PlaylistView& view = m_window.playlist().view();
    if (down)
        view.moveDown();
    else
        view.moveUp();
}

// Goes through PlaylistPart::onCommand rather than the view, so the part's own handling of that
// command runs.
void KeyboardWiring::removeSelectedRows() { m_window.playlist().onCommand(PlaylistPart::RemoveFromList); }
void KeyboardWiring::enqueueSelections() { m_window.playlist().onCommand(PlaylistPart::EnqueueSelections); }
void KeyboardWiring::toggleSongTitleView() { m_window.playlist().view().toggleSongTitleView(); }
void KeyboardWiring::searchAgain() { m_window.listTools().search().search(false); }
void KeyboardWiring::playSearchHit() { m_window.listTools().search().playCurrentHit(); }
// The transport calls below act on playback directly; none of them touches focus.
void KeyboardWiring::playFocusedRow() { m_window.playback().transport().playFocusedRow(); }
void KeyboardWiring::playPauseResume() { m_window.playback().transport().playPressed(); }
void KeyboardWiring::stopPlayback() { m_window.playback().transport().stopPlayback(); }
void KeyboardWiring::nextSong() { m_window.playback().transport().nextSong(); }
void KeyboardWiring::previousSong() { m_window.playback().transport().previousSong(); }

// One KeyTable::stepped step from the slider's current value. QSlider::setValue clamps to the
// slider's range and signals only on a real change, so a step past either end has no further
// effect.
void KeyboardWiring::stepLevel(bool balance, bool up)
{
    // Moving the slider runs what a drag runs: the output level, the read-out, the editor told.
    auto* slider = m_window.control<QSlider>(balance ? 1269 : 1092);
    if (!slider)
        return;
    slider->setValue(KeyTable::stepped(slider->value(), up));
    // Only the volume step (balance false) schedules refreshCountsLater(1500); balance steps do
    // not.
    if (!balance)
        m_window.playlist().refreshCountsLater(1500);
}

void KeyboardWiring::openPlaylist() { m_window.playlist().commands().open(); }
void KeyboardWiring::savePlaylist() { m_window.playlist().commands().save(); }
void KeyboardWiring::toggleAlbumView() { m_window.playlist().onCommand(PlaylistPart::LargeAlbumArt); }

// Not there yet: the level meters' part answers here once it is built.
std::optional<bool> KeyboardWiring::toggleLevelMeters() { return m_window.meters().toggleLargeMeters(); }

void KeyboardWiring::toggleRecentPanel() { m_window.toggleRecentPanel(); }
void KeyboardWiring::toggleTransparent() { m_window.toggleTransparent(); }

bool KeyboardWiring::optionsPanelShown() const { return m_window.optionsPanelShown(); }
void KeyboardWiring::hideOptionsPanel() { m_window.hideOptionsPanel(); }

void KeyboardWiring::showAbout() { m_window.about().showAbout(); }

// When control 1078 exists as a button, the toggle is a click, so the button's own handlers run.
// Otherwise settings().allowM4a is flipped directly: any nonzero value becomes 0, and 0 becomes 1.
void KeyboardWiring::toggleAllowM4a()
{
    if (m_window.control<QAbstractButton>(1078))
        clickControl(1078);
    else
        m_window.settings().allowM4a = m_window.settings().allowM4a ? 0 : 1;
}

// The remaining calls forward unchanged to the window or its exit command.
void KeyboardWiring::hideFocusCuesOnce(int ms) { m_window.hideFocusCuesOnce(ms); }
void KeyboardWiring::showTransientMessage(const QString& text) { m_window.showTransientMessage(text); }
void KeyboardWiring::askToClose() { m_window.exitCommand().askToClose(); }
