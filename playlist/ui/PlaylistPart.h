#pragma once
#include <QObject>
#include <QPoint>
#include <functional>

class PlayCursor;
class PlaylistCommands;
class PlaylistHost;
class PlaylistModel;
class PlaylistView;
class QMenu;
class RecentFileList;

// The playlist as the main window holds it: the model, the list view with
// its buttons, and the playlist commands, joined to the window through the
// host.
class PlaylistPart : public QObject {
    Q_OBJECT
public:
    // Playlist context menu commands (menu 201).
    enum Command { AddToPlaylist = 32787, EnqueueSelections = 32821, ClearQueue = 32823, ShowQueued = 32827,
                   RemoveFromList = 32834, SelectNone = 32852,
                   // Run by the tags part.
                   FileInformation = 32818, LargeAlbumArt = 32793, AddAlbumArt = 32905, ExtractAlbumArt = 32908,
                   // Run by the artist search.
                   SearchArtist = 32885 };

    // `cursor`: where playback stands in the lists; `recentFiles`: the
    // program's recent-file list (the window hands on the one the
    // application owns and prunes at exit).
    PlaylistPart(PlaylistHost& host, PlayCursor& cursor, RecentFileList& recentFiles, QObject* parent = nullptr);
    ~PlaylistPart() override;

    PlaylistModel& model() const { return *m_model; }
    PlaylistView& view() const { return *m_view; }
    PlaylistCommands& commands() const { return *m_commands; }
    // The window is closing: the list's timers tick no more.
    void stopTimers();
    PlayCursor& cursor() const { return m_cursor; }

    // Runs a playlist menu command; false for other ids.
    bool onCommand(int id);

    // Start-up steps of the window.
    void decidePlaylistToLoad();
    void openLastPlaylist(const QString& path);
    void readRecentPlaylists();
    void enablePlaylistButtons();

    // Work of the list that playback and the window ask for, after `ms`.
    void refreshCountsLater(int ms);       // the count line
    void cancelCountsRefresh();
    void refreshListViewLater(int ms);     // enabled state and counts
    // After a song start: the playing row loses its highlight unless
    // "Always Show Selection" is on, then the list pages to it.
    void followPlayingRowLater(int ms);
    void cancelFollowPlayingRow();
    void pageToPlayingRowLater(int ms);
    void cancelPageToPlayingRow();

    // One row or none selected, a song chosen, no list work running: the
    // song tools change their look only then.
    bool oneSongChosen() const;

    // The commands of menu 201 that other parts run (sort, Open Item Folder).
    void setMoreCommands(std::function<bool(int)> run) { m_moreCommands = std::move(run); }
    // Items other parts add to menu 201 for the place it opens at (`global`).
    void setMoreMenuItems(std::function<void(QMenu&, QPoint)> add) { m_moreMenuItems = std::move(add); }
    // "Search Wikipedia for Artist": what it runs and when it can be chosen.
    void setArtistSearch(std::function<void()> run, std::function<bool()> enabled)
    {
        m_searchArtist = std::move(run);
        m_searchArtistEnabled = std::move(enabled);
    }

private:
    void buildContextMenu();

    PlaylistHost& m_host;
    PlayCursor& m_cursor;
    RecentFileList& m_recentFiles;
    PlaylistModel* m_model = nullptr;
    PlaylistView* m_view = nullptr;
    PlaylistCommands* m_commands = nullptr;
    std::function<bool(int)> m_moreCommands;
    std::function<void(QMenu&, QPoint)> m_moreMenuItems;
    std::function<void()> m_searchArtist;
    std::function<bool()> m_searchArtistEnabled;
};
