#pragma once
#include "editor/ui/EditorPlaylistTimer.h"
#include "editor/ui/EditorWindow.h"
#include "playlist/core/PartTimers.h"
#include "playlist/core/PlaylistFile.h"
#include "playlist/core/PlaylistSort.h"
#include "platform/ui/Prompts.h"
#include <QFutureWatcher>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>

class EditorHost;
class EditorList;
class EditorPlaylistHost;
class EditorState;
class SortWorker;
struct Settings;

// The editor's playlist commands: Open, Save, "Clear", "Add to a playlist",
// Sort, "Send to Player Queue", the recent playlists box (1281, 1282), the
// save questions, the reload offered to the player after a save over its
// playlist, and the hand-over of the editor's file when the editor closes.
// Reading, writing and sorting run on workers over copies; their results
// are applied on the window's thread.
class EditorPlaylistCommands : public QObject {
    Q_OBJECT
public:
    EditorPlaylistCommands(EditorWindow& window, EditorHost& host, EditorPlaylistHost& player,
                           QObject* parent = nullptr);
    ~EditorPlaylistCommands() override;

    // The file the editor list came from or was last saved to.
    QString playlistPath() const { return m_playlistPath; }
    QString saveTarget() const { return m_saveTarget; }
    // Save Playlist (button 1046, Ctrl+S, the close question's Yes).
    void save();

    bool openRunning() const;
    bool saveRunning() const;
    bool sortRunning() const;

    // Does a timer's work at once, as its tick would.
    void runTimer(EditorPlaylistTimer timer);
    const PartTimers<EditorPlaylistTimer>& timers() const { return m_timers; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void openFinished(bool ok);
    void saveFinished(bool ok);
    void sortFinished();

private:
    void onCommand(EditorWindow::Command command);
    // The refusal every playlist command starts with; true when refused.
    bool refusedByWork(bool alsoScan) const;
    bool promptOrChecklistForward();
    Prompts::Answer ask(const QString& caption, const QString& text, Prompts::Buttons buttons);
    void tell(const QString& text);
    QString chooseFile(bool save, const QString& title, const QString& folder);

    // Open.
    void open();
    void openRecent();
    void startOpen(const QString& path, const QString& previous);
    void openDone(const PlaylistFile::Result& result);
    void setPlaylistPath(const QString& path);
    void selectAfterOpen();

    // Save.
    void startSave();
    bool saveOnWindowThread();
    void beginSave();
    void saveDone(const PlaylistFile::Result& result);
    void askReload();

    // "Clear" and the rest.
    void newPlaylist();
    void clearList();
    void addToPlaylist();
    void sendToQueue();
    void sort();
    void sortDone(const PlaylistSort::Result& result);
    void showSortComplete();

    // The recent playlists box.
    void recentDropDown();
    void recentChosen(int index);
    void resetRecentBox();

    // The closing hand-over to the player.
    void offerToPlayer();

    void setControlsEnabled(std::initializer_list<int> ids, bool enabled);
    void showStatus(const QString& text);
    void showInfo(const QString& text);
    void bringForward();
    Settings& settings() const;

    EditorWindow& m_window;
    EditorHost& m_host;
    EditorPlaylistHost& m_player;
    EditorList& m_list;
    EditorState& m_state;

    QString m_playlistPath;     // the editor playlist file
    QString m_saveTarget;
    QString m_addToFolder;      // where "Add to a playlist" starts
    QString m_openPrevious;     // restored when an open fails
    QString m_savingName;       // the file name part of the target being written
    QStringList m_recentShown;  // the paths behind the box's entries
    bool m_openWithoutDialog = false;
    bool m_saveCancelled = false;
    bool m_editedBeforeSave = false;
    int m_flashes = 0;
    bool m_sortDots = false;

    QFutureWatcher<PlaylistFile::Result>* m_openWatcher = nullptr;
    QFutureWatcher<PlaylistFile::Result>* m_saveWatcher = nullptr;
    std::shared_ptr<std::atomic<bool>> m_openCancel;
    SortWorker* m_sorter = nullptr;
    PartTimers<EditorPlaylistTimer> m_timers{{EditorPlaylistTimer::FlashOpenRecent},
                                             [this](EditorPlaylistTimer id) { runTimer(id); }};
};
