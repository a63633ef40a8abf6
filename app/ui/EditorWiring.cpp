/*
 * Connects the main window to the playlist editor in both directions. openEditor makes the
 * EditorWindow on first use through createEditor, which builds the editor's scan panel, small
 * player, playlist commands and list editing, parents them to the editor, and wires main-window
 * signals to it; later presses only open or raise it. EditorWiring itself answers the editor's
 * EditorHost and EditorPlaylistHost questions by reading and driving the main window's playlist
 * part, playback and settings. At exit, editorLetsExit is asked first, then closeForExit runs, and
 * destroyEditor clears the child pointers before the editor goes.
 */
#include "app/ui/EditorWiring.h"
#include "app/ui/ColoursWiring.h"
#include "appearance/ui/ControlColouring.h"
#include "editor/ui/ScanPanel.h"
#include "app/ui/EditorPlaybackWiring.h"
#include "editor/ui/EditorPlayback.h"
#include "platform/core/ModulePlayerDevice.h"
#include "playback/core/PlaybackController.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WebSearchWiring.h"
#include "appearance/ui/SkinPart.h"
#include "editor/core/EditorState.h"
#include "editor/ui/EditorPlaylistCommands.h"
#include "editor/ui/EditorListEditing.h"
#include "editor/ui/EditorListEditingHost.h"
#include "editor/ui/EditorWindow.h"
#include <QListView>
#include "playlist/core/RecentPlaylists.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/ui/RecentPlaylistsBox.h"
#include "playlist/ui/PlaylistFileIo.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/ui/VolumeControls.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include <QAbstractButton>
#include <QSlider>
#include <optional>

namespace {

// The player's side of the editor's list editing.
class ListEditingHost : public EditorListEditingHost {
public:
    // Made once per EditorWiring and kept after destroyEditor, so it holds only the window, the
    // wiring and its own busy token, nothing of a particular editor.
    ListEditingHost(MainWindow& window, EditorHost& editorHost) : m_window(window), m_editorHost(editorHost) {}
    bool mainWindowBusy() const override { return m_window.playlist().model().anyBusy(); }
    bool mainWindowLoading() const override
    {
        return m_window.playlist().model().isBusy(PlaylistModel::Work::Loading);
    }
    bool mainWindowSaving() const override { return m_window.playlist().model().isBusy(PlaylistModel::Work::Saving); }
    // Keeps at most one List busy mark. A second hold while one is held does nothing, and a
    // release destroys the token. While the mark is held, ExitCommand::refusedByWork counts List
    // work as loading.
    void holdMainWindowBusy(bool hold) override
    {
        if (hold && !m_busy)
            m_busy.emplace(m_window.playlist().model().markBusy(PlaylistModel::Work::List));
        else if (!hold)
            m_busy.reset();
    }
    // Goes through EditorHost::setAllowM4a, so both the stored setting and check box 1078 change.
    // The main window is then repainted.
    void allowM4aSwitchedOn() override
    {
        m_editorHost.setAllowM4a(true);
        m_editorHost.redrawMainWindow();
    }

private:
    MainWindow& m_window;
    EditorHost& m_editorHost;
    std::optional<PlaylistModel::BusyToken> m_busy;
};

} // namespace

EditorWiring::EditorWiring(MainWindow& window) : m_window(window) {}

EditorWiring::~EditorWiring() = default;

void EditorWiring::createEditor()
{
    // No parent: a window of its own beside the main window, with its own
    // taskbar entry, taking input while the main window runs.
    m_editor = std::make_unique<EditorWindow>(*this);
    // Every piece below takes the editor and is parented to it, so the editor must exist first.
    // The lambdas capture this raw pointer, and each is connected with the editor as its context
    // object, so Qt drops the connection when the editor is destroyed.
    EditorWindow* editor = m_editor.get();
    editor->attachScanPanel(createScanPanel(*editor));
    m_playback = createEditorPlayback(*editor);
    m_playlistCommands = createPlaylistCommands(*editor);
    m_listEditing = createListEditing(*editor);
    m_window.webSearch().attachEditor(*editor);   // "w" and "Search Wikipedia for Artist"
    m_window.skins().markEditorBoxes();   // the skin's dark look of Play All and Random
    // The options the editor shares with the main window.
    QObject::connect(&m_window.options(), &WindowOptions::changed, editor,
                     [editor](WindowOptions::Option option, bool on) {
                         // Only the tool-tip option is passed on; any other option change is
                         // ignored here.
                         if (option == WindowOptions::Option::ToolTips)
                             editor->setToolTipsEnabled(on);
                     });
    // Each control is looked up by id and skipped when missing. Toggling 1074 makes the editor
    // re-apply its stay-on-top state, toggling 1078 makes it follow the allow-M4a state, and any
    // value change on slider 1092 refreshes its notice.
    if (auto* onTop = m_window.control<QAbstractButton>(1074))
        QObject::connect(onTop, &QAbstractButton::toggled, editor, [editor] { editor->applyStayOnTop(); });
    if (auto* m4a = m_window.control<QAbstractButton>(1078))
        QObject::connect(m4a, &QAbstractButton::toggled, editor, [editor] { editor->followAllowM4a(); });
    if (auto* volume = m_window.control<QSlider>(1092))
        QObject::connect(volume, &QSlider::valueChanged, editor, [editor] { editor->refreshNotice(); });
    // The editor's list is drawn in the playlist's colours.
    m_window.colours().controls().followList(editor->listView());
}

ScanPanel* EditorWiring::createScanPanel(EditorWindow& editor)
{
    return new ScanPanel(editor.scanControls(), &editor.list(), &editor.state(), settings(), &editor, &editor);
}

EditorPlayback* EditorWiring::createEditorPlayback(EditorWindow& editor)
{
    // The host is made once and kept after destroyEditor, so an editor made again reuses it.
    if (!m_playbackHost)
        m_playbackHost = std::make_unique<EditorPlaybackWiring>(m_window);
    // The small player gets a ModulePlayerDevice of its own, handed over by unique_ptr, and the
    // editor as its parent.
    auto* playback = new EditorPlayback(editor, settings(), *m_playbackHost, std::make_unique<ModulePlayerDevice>(),
                                        &editor);
    // The player starting a song of its own stops the editor's.
    QObject::connect(&m_window.playback().controller(), &PlaybackController::stateChanged, playback,
                     [playback](PlayState state) {
                         // Only a change to Playing stops the editor's playback; pausing or
                         // stopping the main player leaves it alone. The connection ends with the
                         // playback object, which is its context.
                         if (state == PlayState::Playing)
                             playback->playerStarted();
                     });
    return playback;
}

EditorPlaylistCommands* EditorWiring::createPlaylistCommands(EditorWindow& editor)
{
    // This wiring is passed for both host references, as it implements both EditorHost and
    // EditorPlaylistHost.
    auto* commands = new EditorPlaylistCommands(editor, *this, *this, &editor);
    // The editor asks for its playlist path through this lambda. The captured pointer stays valid
    // because the commands are a child of the editor and are deleted with it.
    editor.setPlaylistPathSource([commands] { return commands->playlistPath(); });
    return commands;
}

EditorListEditing* EditorWiring::createListEditing(EditorWindow& editor)
{
    // Made once, like the playback host, and handed to every EditorListEditing made later.
    if (!m_listEditingHost)
        m_listEditingHost = std::make_unique<ListEditingHost>(m_window, *this);
    return new EditorListEditing(editor, *m_listEditingHost, settings(), &editor);
}

bool EditorWiring::editorShown() const
{
    // False before the first editor is made and after destroyEditor.
    return m_editor && m_editor->state().isShown();
}

void EditorWiring::openEditor()
{
    m_window.hideFocusCuesOnce(1);
    // Any of the three conditions stops here. A shown editor is brought up even when the main
    // window is also busy; the busy message appears only while the editor is hidden. Example: with
    // the editor hidden while a list loads, "Busy Please Wait" is shown and nothing opens.
    if (mainWindowLoading() || mainWindowBusy() || editorShown()) {
        if (editorShown())
            m_editor->bringUp();
        else
            m_window.showTransientMessage(QStringLiteral("Busy Please Wait"));
        return;
    }
    // The check box state is copied into settings before opening, so the editor starts from the
    // window's current allow-M4a choice. Without the control, the stored value is kept.
    if (auto* m4a = m_window.control<QAbstractButton>(1078))
        settings().allowM4a = m4a->isChecked() ? 1 : 0;
    // On first use the editor is made and opened, and the EditorToFront timer fires 200 ms later
    // to run editorToFront on the new window.
    if (!m_editor) {
        createEditor();
        m_editor->open();
        m_window.windowTimers().start(MainWindowTimer::EditorToFront, 200);
        return;
    }
    // An editor made earlier is only opened again, because its pieces and connections already
    // exist.
    m_editor->open();
}

void EditorWiring::editorToFront()
{
    // Does nothing if the timer fires before any editor exists or after destroyEditor.
    if (!m_editor)
        return;
    m_editor->raise();
    m_editor->activateWindow();
    m_editor->refreshNotice();
}

bool EditorWiring::editorLetsExit()
{
    if (!m_editor)
        return true;
    const EditorState& state = m_editor->state();
    QString wait;
    // Sorting is checked before scanning, so when both run the sorting message is shown. With
    // neither running, the exit goes on.
    if (state.isBusy(EditorState::Work::Sorting))
        wait = QStringLiteral("Please wait for sorting to complete in the playlist editor");
    else if (state.isBusy(EditorState::Work::Scanning))
        wait = QStringLiteral("Please wait for the scan to complete in the playlist editor");
    if (wait.isEmpty())
        return true;
    m_window.showTransientMessage(wait);
    m_editor->bringUp();
    return false;
}

void EditorWiring::closeForExit()
{
    // A hidden editor is left alone; only a shown one gets closeEditor.
    if (editorShown())
        m_editor->closeEditor();
}

void EditorWiring::destroyEditor()
{
    // These three are children of the editor and are deleted with it, so their pointers are
    // cleared first. The two hosts stay for a later editor.
    m_playback = nullptr;
    m_playlistCommands = nullptr;
    m_listEditing = nullptr;
    m_editor.reset();
}

Settings& EditorWiring::settings()
{
    return m_window.settings();
}

bool EditorWiring::mainWindowLoading() const
{
    return m_window.playlist().model().isBusy(PlaylistModel::Work::Loading);
}

bool EditorWiring::mainWindowBusy() const
{
    return m_window.playlist().model().anyBusy();
}

bool EditorWiring::mainWindowSorting() const
{
    return m_window.playlist().model().isBusy(PlaylistModel::Work::Sorting);
}

int EditorWiring::mainVolume() const
{
    return m_window.playback().volume().volume();
}

bool EditorWiring::mainWindowHiddenInTray() const
{
    return m_window.hiddenInTray();
}

void EditorWiring::setAllowM4a(bool on)
{
    settings().allowM4a = on ? 1 : 0;
    // setChecked emits toggled only on a real change. Through the connection made in createEditor,
    // that change makes the editor call followAllowM4a.
    if (auto* m4a = m_window.control<QAbstractButton>(1078))
        m4a->setChecked(on);
}

void EditorWiring::setMainWindowEnabled(bool enabled)
{
    // By Qt's rule, disabling the window also disables every child control in it.
    m_window.setEnabled(enabled);
}

void EditorWiring::redrawMainWindow()
{
    m_window.update();
}

void EditorWiring::focusMainWindow()
{
    m_window.raise();
    m_window.activateWindow();
}

// ---- The editor's playlist commands ------------------------------------------------

QString EditorWiring::playerLastPlaylist() const
{
    return m_window.playlist().commands().lastPlaylist();
}

QString EditorWiring::playerCurrentPlaylist() const
{
    return m_window.playlist().commands().currentPath();
}

bool EditorWiring::playerPlaylistKnown() const
{
    return m_window.playlist().commands().playlistKnown();
}

void EditorWiring::setPlayerPlaylistKnown()
{
    m_window.playlist().commands().setPlaylistKnown();
}

void EditorWiring::setPlayerPlaylist(const QString& path)
{
    // Unlike setPlayerCurrentPlaylist, this also records the path as the last playlist in the
    // playlist file I/O.
    PlaylistCommands& commands = m_window.playlist().commands();
    commands.setCurrentPath(path);
    commands.fileIo().setLastPlaylist(path);
}

void EditorWiring::setPlayerCurrentPlaylist(const QString& path)
{
    m_window.playlist().commands().setCurrentPath(path);
}

int EditorWiring::playerRowCount() const
{
    // The size of the master list, narrowed to int.
    return int(m_window.playlist().model().master().size());
}

bool EditorWiring::playerSaving() const
{
    return m_window.playlist().commands().saveRunning();
}

bool EditorWiring::playerHoldsSong() const
{
    // True in every playback state except stopped.
    return !m_window.playback().isStopped();
}

void EditorWiring::reloadPlayer()
{
    m_window.playlist().commands().reloadForEditor();
}

int EditorWiring::playerQueueCount() const
{
    return int(m_window.playlist().model().queue().size());
}

int EditorWiring::appendToPlayerQueue(const QStringList& paths)
{
    // Returns the size of the list appendToQueue gives back, narrowed to int.
    return int(m_window.playlist().model().appendToQueue(paths).size());
}

QStringList EditorWiring::recentPlaylists() const
{
    return m_window.playlist().commands().recent().paths();
}

void EditorWiring::addRecentPlaylist(const QString& path)
{
    m_window.playlist().commands().addRecentPlaylist(path);
}

void EditorWiring::removeRecentPlaylist(const QString& path)
{
    // Removal goes through the recent-playlists box, while adding goes through the playlist
    // commands.
    m_window.playlist().commands().recentBox().remove(path);
}
