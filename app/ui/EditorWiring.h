#pragma once
#include "editor/ui/EditorHost.h"
#include "editor/ui/EditorPlaylistHost.h"
#include <memory>

class EditorPlayback;
class EditorPlaybackWiring;
class EditorPlaylistCommands;
class EditorListEditing;
class EditorListEditingHost;
class EditorWindow;
class ScanPanel;
class MainWindow;
class QObject;

// The main window's side of the playlist editor: it makes the editor on the
// first press of "Scan  |  Edit " (1040), shows it again later, answers what
// the editor asks of the player, and closes and destroys it at exit.
class EditorWiring : public EditorHost, public EditorPlaylistHost {
public:
    explicit EditorWiring(MainWindow& window);
    ~EditorWiring() override;

    // Button 1040.
    void openEditor();
    // The main window's timer 36: the new editor comes to the front.
    void editorToFront();
    EditorWindow* editor() const { return m_editor.get(); }
    // The editor's small player (null until the editor is made).
    EditorPlayback* editorPlayback() const { return m_playback; }
    EditorListEditing* listEditing() const { return m_listEditing; }
    bool editorShown() const;

    // The exit asks first: false (and the editor brought up, with a message)
    // while the editor scans or sorts.
    bool editorLetsExit();
    // The exit closes a shown editor, then destroys it with the window.
    void closeForExit();
    void destroyEditor();

    // EditorHost
    Settings& settings() override;
    bool mainWindowLoading() const override;
    bool mainWindowBusy() const override;
    bool mainWindowSorting() const override;
    int mainVolume() const override;
    bool mainWindowHiddenInTray() const override;
    void setAllowM4a(bool on) override;
    void setMainWindowEnabled(bool enabled) override;
    void redrawMainWindow() override;
    void focusMainWindow() override;

    // EditorPlaylistHost
    QString playerLastPlaylist() const override;
    QString playerCurrentPlaylist() const override;
    bool playerPlaylistKnown() const override;
    void setPlayerPlaylistKnown() override;
    void setPlayerPlaylist(const QString& path) override;
    void setPlayerCurrentPlaylist(const QString& path) override;
    int playerRowCount() const override;
    bool playerSaving() const override;
    bool playerHoldsSong() const override;
    void reloadPlayer() override;
    int playerQueueCount() const override;
    int appendToPlayerQueue(const QStringList& paths) override;
    QStringList recentPlaylists() const override;
    void addRecentPlaylist(const QString& path) override;
    void removeRecentPlaylist(const QString& path) override;

    EditorPlaylistCommands* playlistCommands() const { return m_playlistCommands; }

private:
    void createEditor();
    // Where the scan panel is made and handed the window's controls; until
    // it is there, the scan controls do nothing.
    ScanPanel* createScanPanel(EditorWindow& editor);
    // The editor's small player, on a device of its own; it and the player
    // never sound at once.
    EditorPlayback* createEditorPlayback(EditorWindow& editor);
    // The editor's playlist commands, a child of the window.
    EditorPlaylistCommands* createPlaylistCommands(EditorWindow& editor);
    // The editing of the editor's list (remove, move, search, drops, Add Files).
    EditorListEditing* createListEditing(EditorWindow& editor);

    MainWindow& m_window;
    std::unique_ptr<EditorPlaybackWiring> m_playbackHost;       // outlives the editor
    std::unique_ptr<EditorListEditingHost> m_listEditingHost;   // outlives the editor
    EditorListEditing* m_listEditing = nullptr;                 // a child of the editor
    std::unique_ptr<EditorWindow> m_editor;
    EditorPlayback* m_playback = nullptr;                   // a child of the editor
    EditorPlaylistCommands* m_playlistCommands = nullptr;
};
