#pragma once
#include "platform/ui/Prompts.h"
#include "playlist/ui/PlaylistFileIo.h"
#include <QObject>
#include <QStringList>

class PlayCursor;
class PlaylistHost;
class PlaylistModel;
class PlaylistView;
class RecentPlaylists;
class RecentPlaylistsBox;

// Open, Save, New, "Add to a playlist" and the recent playlists box: the
// commands that join the main list with playlist files, with their
// questions. They own the remembered paths, the save reminders and the rule
// that one file prompt of the program is open at a time; the reading and
// writing is PlaylistFileIo's, the box RecentPlaylistsBox's.
class PlaylistCommands : public QObject {
    Q_OBJECT
public:
    using OpenMode = PlaylistFileIo::LoadMode;

    PlaylistCommands(PlaylistHost& host, PlaylistModel& model, PlaylistView& view, PlayCursor& cursor,
                     QObject* parent = nullptr);
    ~PlaylistCommands() override;

    // Connects buttons 1027, 1031, 1079, 1209, box 1208 and option 1297.
    void attach();

    // Takes the remembered playlist from the settings once they are read.
    void initFromSettings();

    // --- commands
    void open(OpenMode mode = OpenMode::Dialog);   // button 1027
    // Tray command 1039: an open playlist prompt comes forward instead.
    void openFromTray();
    void save();                                   // button 1031
    void newPlaylist();                            // button 1079
    void addToPlaylist();                          // command 32787
    void openRecentSelection();                    // button 1209
    // Start-up: reopens "Last Playlist" without a dialog when one is known.
    void openLastPlaylist();
    // The editor saved the loaded playlist: read it again.
    void reloadForEditor();

    RecentPlaylistsBox& recentBox() const { return *m_recentBox; }
    RecentPlaylists& recent() const;
    PlaylistFileIo& fileIo() const { return *m_io; }

    // Brings an open prompt of the program to the front by its title, with a
    // beep; false (and the prompt flag cleared) when none is open.
    bool flashOpenPrompt();

    // --- state
    QString currentPath() const { return m_paths.current; }
    void setCurrentPath(const QString& path) { m_paths.current = path; }
    QString lastPlaylist() const;
    bool playlistKnown() const { return m_paths.known; }
    // The editor wrote to a playlist file of the user's choosing.
    void setPlaylistKnown() { m_paths.known = true; }
    // The editor opened a playlist: the recent playlists and the program's recent-file list take it.
    void addRecentPlaylist(const QString& path);
    bool saveCancelled() const { return m_saveCancelled; }
    bool promptOpen() const { return m_promptOpen; }
    void setPromptOpen(bool open) { m_promptOpen = open; }
    bool saveRunning() const;
    // Blocks until a running save has finished and its result is applied.
    void waitForSave();

    // "Melodeck Playlist Folder" under the user's Documents folder.
    static QString defaultFolder();
    static QString ensureDefaultFolder();
    static QString fileDialogFilter();

    // The list a save writes: the rows shown when filtered, the queue in the
    // queue view, else the master playlist.
    QStringList listToSave() const;
    // The question of "Save Playlist Options" for the current view.
    QString saveOptionsText(const QString& name) const;

signals:
    void saveFinished(bool ok);
    // A load ended (false: the file could not be read or is no playlist).
    void loadFinished(bool ok);
    void playlistLoaded(const QString& path);

private:
    bool refuse();
    bool guardPrompts();
    Prompts::Answer ask(const QString& caption, const QString& text, Prompts::Buttons buttons);
    void tell(const QString& caption, const QString& text);
    QString chooseFile(bool save, const QString& title, const QString& folder, const QString& name = QString());
    enum class Reminder { Go, Stop };
    Reminder saveReminders(bool editorReload, bool fromRecent);
    bool saveOnWindowThread(const QString& path);
    void forgetLastPlaylistUnlessTxt();
    void setLastPlaylist(const QString& path);
    QString folderOf(const QString& path) const;

    PlaylistHost& m_host;
    PlaylistModel& m_model;
    PlaylistView& m_view;
    PlayCursor& m_cursor;
    PlaylistPaths m_paths;
    RecentPlaylistsBox* m_recentBox = nullptr;
    PlaylistFileIo* m_io = nullptr;
    QString m_addToFolder;
    bool m_saveCancelled = false;
    bool m_promptOpen = false;
};
