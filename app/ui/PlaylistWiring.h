#pragma once
#include "playlist/ui/PlaylistHost.h"

class MainWindow;
class RecentFileList;
class SearchController;

// The playlist's host as the main window answers it: controls, status line
// and settings of the window, the transport of the playback part, pictures
// of the tags part and the search of the list tools.
class PlaylistWiring : public PlaylistHost {
public:
    PlaylistWiring(MainWindow& window, RecentFileList& recentFiles);
    // The search of the list tools, which are made after the playlist part.
    void setSearch(SearchController* search) { m_search = search; }

    QWidget* hostWindow() override;
    QWidget* control(int id) const override;
    Settings& settings() override;
    void showStatus(const QString& text, int ms) override;
    void hideStatusLater(int ms) override;
    void hideFocusCuesOnce(int ms) override;

    bool isStopped() const override;
    bool isPaused() const override;
    bool randomOn() const override;
    void stopPlayback() override;
    void playPressedLater(int ms) override;
    void refreshSongTitleLater(int ms) override;

    bool editorBusy() const override;
    bool editorOpen() const override;
    void openEditor() override;
    void bringEditorForward() override;

    void showDefaultPicture() override;
    void showSelectionPicture() override;
    void showFileInformation() override;
    void toggleAlbumView() override;
    void addAlbumArt() override;
    void extractAlbumArt() override;

    void clearSearch() override;
    bool searchHits() const override;

    bool startedWithArgument() const override;
    bool optionsPanelShown() const override;
    void closeOptionsPanel() override;
    void addRecentFile(const QString& path) override;

private:
    MainWindow& m_window;
    RecentFileList& m_recentFiles;
    SearchController* m_search = nullptr;
};
