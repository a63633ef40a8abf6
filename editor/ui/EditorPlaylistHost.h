#pragma once
#include <QString>
#include <QStringList>

// What the editor's playlist commands ask of the player: its playlist file,
// its list and queue, its recent playlists and its reload. The main window's
// side lives in app/ui (EditorWiring); tests may use a stand-in.
class EditorPlaylistHost {
public:
    virtual ~EditorPlaylistHost() = default;

    // The player's remembered playlist ("Last Playlist"), exact text.
    virtual QString playerLastPlaylist() const = 0;
    // The playlist the player's commands work on; empty when it has none.
    virtual QString playerCurrentPlaylist() const = 0;
    // A playlist was opened, saved or made in the player in this run.
    virtual bool playerPlaylistKnown() const = 0;
    virtual void setPlayerPlaylistKnown() = 0;
    // Makes `path` the player's current and last playlist.
    virtual void setPlayerPlaylist(const QString& path) = 0;
    // The player's current playlist path only (when it had none).
    virtual void setPlayerCurrentPlaylist(const QString& path) = 0;
    virtual int playerRowCount() const = 0;
    // The player's save worker runs.
    virtual bool playerSaving() const = 0;
    // The player has a song open (playing or paused).
    virtual bool playerHoldsSong() const = 0;
    // The player reads its playlist file again; its song plays on.
    virtual void reloadPlayer() = 0;

    virtual int playerQueueCount() const = 0;
    // Appends to the player's queue (its queue view shows them); returns how many were taken.
    virtual int appendToPlayerQueue(const QStringList& paths) = 0;

    // The program-wide recent playlists, most recent first.
    virtual QStringList recentPlaylists() const = 0;
    // Adds to the recent playlists and the program's recent-file list.
    virtual void addRecentPlaylist(const QString& path) = 0;
    virtual void removeRecentPlaylist(const QString& path) = 0;
};
