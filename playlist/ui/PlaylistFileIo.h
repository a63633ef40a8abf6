#pragma once
#include "playlist/core/PartTimers.h"
#include "playlist/core/PlaylistFile.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/core/PlaylistTimer.h"
#include <QFutureWatcher>
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class PlayCursor;
class PlaylistHost;
class PlaylistView;
class RecentPlaylistsBox;

// Which playlist files the commands work with.
struct PlaylistPaths {
    QString current;     // the playlist the commands work on; dialogs open in its folder
    QString listFile;    // the file the list's rows were read from or saved to
    bool known = false;  // a playlist was opened, saved or made in this run
};

// Reading a playlist into the main list and writing the list out, both on
// workers over copies: progress comes back as queued calls, the window's
// thread applies the result. While one runs the list is busy.
class PlaylistFileIo : public QObject {
    Q_OBJECT
public:
    enum class LoadMode { Dialog, Startup, Recent, EditorReload };
    // `tell` shows a message box the way the commands do.
    PlaylistFileIo(PlaylistHost& host, PlaylistModel& model, PlaylistView& view, PlayCursor& cursor,
                   PlaylistPaths& paths, RecentPlaylistsBox& recentBox,
                   std::function<void(const QString& caption, const QString& text)> tell, QObject* parent = nullptr);
    ~PlaylistFileIo() override;

    void load(const QString& path, LoadMode mode);
    // Writes `copy` to `path`; the view's selection comes back afterwards.
    void startSave(const QString& path, const QStringList& copy);
    bool saveRunning() const;
    // Blocks until a running save has finished and its result is applied.
    void waitForSave();

    // Pending work on the rows being replaced goes.
    void stopListTimers();
    // The name label 1061 shows the remembered playlist.
    void setNameLabel();

    QString lastPlaylist() const;
    void setLastPlaylist(const QString& path);
    static bool endsWithTxt(const QString& path);
    static const QString& dropHint();

    // The work of one tick of a timer.
    void onTimer(PlaylistTimer id);
    const PartTimers<PlaylistTimer>& timers() const { return m_timers; }
    // The window is closing: no more ticks.
    void stopTimers() { m_timers.stopAll(); }

signals:
    void saveFinished(bool ok);
    void loadFinished(bool ok);
    void playlistLoaded(const QString& path);

private:
    void loadCounted(int lines);
    void loadDone(const PlaylistFile::Result& result);
    void saveDone(const PlaylistFile::Result& result);
    void setBusyControls(bool busy);
    void showProgress(int maximum);

    PlaylistHost& m_host;
    PlaylistModel& m_model;
    PlaylistView& m_view;
    PlayCursor& m_cursor;
    PlaylistPaths& m_paths;
    RecentPlaylistsBox& m_recentBox;
    std::function<void(const QString&, const QString&)> m_tell;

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
    LoadMode m_loadMode = LoadMode::Dialog;
    bool m_loadTitleSet = false;                        // the title line says "Loading playlist"
    std::optional<PlaylistModel::BusyToken> m_loading;  // until the read list is applied
    PartTimers<PlaylistTimer> m_timers{{}, [this](PlaylistTimer id) { onTimer(id); }};
};
