#pragma once
#include "playlist/ui/PlaylistHost.h"
#include <QObject>
#include <functional>

class MainWindow;
class PlaylistCommands;
class PlaylistModel;
class PlaylistView;
class RecentFileList;
class SearchController;

// The playlist as the main window owns it: the model, the list view with its
// buttons, and the playlist commands, joined to the window's controls,
// timers, status line and settings.
class PlaylistPart : public QObject, public PlaylistHost {
    Q_OBJECT
public:
    // Playlist context menu commands (menu 201).
    enum Command { AddToPlaylist = 32787, EnqueueSelections = 32821, ClearQueue = 32823, ShowQueued = 32827,
                   RemoveFromList = 32834, SelectNone = 32852,
                   // Run by the tags part.
                   FileInformation = 32818, LargeAlbumArt = 32793, AddAlbumArt = 32905, ExtractAlbumArt = 32908 };

    // `recentFiles`: the program's recent-file list (the window hands on the
    // one the application owns and prunes at exit).
    PlaylistPart(MainWindow& window, RecentFileList& recentFiles);
    ~PlaylistPart() override;

    PlaylistModel& model() const { return *m_model; }
    PlaylistView& view() const { return *m_view; }
    PlaylistCommands& commands() const { return *m_commands; }

    // Timer ids of the playlist; false for other ids.
    bool onTimer(int id);
    // Runs a playlist menu command; false for other ids.
    bool onCommand(int id);

    // Start-up steps of the window.
    void decidePlaylistToLoad();
    void openLastPlaylist(const QString& path);
    void readRecentPlaylists();
    void enablePlaylistButtons();
    void refreshListView();   // timer 26

    // The search of the list (its hits shape the counts) and the commands of
    // menu 201 that other parts run (sort, Open Item Folder).
    void setSearch(SearchController* search) { m_search = search; }
    void setMoreCommands(std::function<bool(int)> run) { m_moreCommands = std::move(run); }
    void clearSearch() override;
    bool searchHits() const override;

    // PlaylistHost
    QWidget* hostWindow() override;
    QWidget* control(int id) const override;
    void setTimer(int id, int ms) override;
    void killTimer(int id) override;
    Settings& settings() override;
    void showStatus(const QString& text, int ms) override;
    bool isStopped() const override;
    bool isPaused() const override;
    bool randomOn() const override;
    void stopPlayback() override;
    bool startedWithArgument() const override;
    void addRecentFile(const QString& path) override;
    void showSelectionPicture() override;

private:
    void buildContextMenu();

    MainWindow& m_window;
    RecentFileList& m_recentFiles;
    PlaylistModel* m_model = nullptr;
    PlaylistView* m_view = nullptr;
    PlaylistCommands* m_commands = nullptr;
    SearchController* m_search = nullptr;
    std::function<bool(int)> m_moreCommands;
};
