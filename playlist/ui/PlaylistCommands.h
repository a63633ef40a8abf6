#pragma once
#include "playlist/core/PartTimers.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/core/PlaylistTimer.h"
#include <optional>
#include "platform/ui/Prompts.h"
#include "playlist/core/PlaylistFile.h"
#include "playlist/core/RecentPlaylists.h"
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>

class PlayCursor;
class PlaylistHost;
class PlaylistModel;
class PlaylistView;

// Open, Save, New, "Add to a playlist" and the recent playlists box: the
// commands that join the main list with playlist files. They own the
// remembered paths, the save reminders and the rule that one file prompt of
// the program is open at a time. Saving runs on a worker over a copy of the
// list; reading runs here and lets window messages through.
class PlaylistCommands : public QObject {
    Q_OBJECT
public:
    enum class OpenMode { Dialog, Startup, Recent, EditorReload };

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

    // --- the recent playlists box 1208
    void recentDropDown();
    void recentSelectionChanged(int index);
    void recentCloseUp();
    void resetRecentBox();
    RecentPlaylists& recent() { return m_recent; }

    // Brings an open prompt of the program to the front by its title, with a
    // beep; false (and the prompt flag cleared) when none is open.
    bool flashOpenPrompt();

    // The work of one tick of a timer.
    void onTimer(PlaylistTimer id);
    const PartTimers<PlaylistTimer>& timers() const { return m_timers; }

    // --- state
    QString currentPath() const { return m_currentPath; }
    void setCurrentPath(const QString& path) { m_currentPath = path; }
    QString lastPlaylist() const;
    bool playlistKnown() const { return m_playlistKnown; }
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
    void load(const QString& path, OpenMode mode);
    void loadCounted(int lines);
    void loadDone(const PlaylistFile::Result& result);
    void startSave(const QString& path);
    void saveDone(const PlaylistFile::Result& result);
    void setBusyControls(bool busy);
    void stopListTimers();
    void forgetLastPlaylistUnlessTxt();
    void setNameLabel();
    void showProgress(int maximum);
    void setLastPlaylist(const QString& path);
    QString folderOf(const QString& path) const;

    PlaylistHost& m_host;
    PlaylistModel& m_model;
    PlaylistView& m_view;
    PlayCursor& m_cursor;
    RecentPlaylists m_recent;
    QList<int> m_recentRows;         // index in m_recent of each box item
    bool m_recentListing = false;    // the box shows playlist names
    QString m_currentPath;
    QString m_listFile;              // the file the list's rows were read from or saved to
    QString m_addToFolder;
    bool m_playlistKnown = false;
    bool m_saveCancelled = false;
    bool m_promptOpen = false;
    int m_recentFlashes = 0;

    QFutureWatcher<PlaylistFile::Result>* m_saveWatcher = nullptr;
    QString m_savePath;
    bool m_saveHoldsTheList = false; // the save writes the whole master playlist
    QList<int> m_savedSelection;
    int m_savedCaret = -1;
    int m_savedTop = 0;
    std::optional<PlaylistModel::BusyToken> m_saving;   // while the save worker runs

    QFutureWatcher<PlaylistFile::Result>* m_loadWatcher = nullptr;
    std::shared_ptr<std::atomic<bool>> m_loadCancel;
    QString m_loadPath;
    OpenMode m_loadMode = OpenMode::Dialog;
    bool m_loadTitleSet = false;                      // the title line says "Loading playlist"
    std::optional<PlaylistModel::BusyToken> m_loading;  // until the read list is applied
    PartTimers<PlaylistTimer> m_timers{{PlaylistTimer::FlashOpenRecent}, [this](PlaylistTimer id) { onTimer(id); }};
};
