#pragma once
#include "playlist/ui/PlaylistPart.h"
#include <QObject>
#include <QPointer>

class AddFilesController;
class MainWindow;
class SearchController;
class SortController;

// Search and filter, sort, and adding files as the main window owns them:
// the three controllers on the playlist part's model and list, their
// timers, menu commands and keys.
class ListToolsPart : public QObject {
    Q_OBJECT
public:
    enum Command { OpenItemFolder = 32784, SortPlaylist = 32833, AddFilesCommand = 32915 };

    ListToolsPart(MainWindow& window, PlaylistPart& playlist);
    ~ListToolsPart() override;

    SearchController& search() const { return *m_search; }
    SortController& sort() const { return *m_sort; }
    AddFilesController& adder() const { return *m_adder; }

    // Timers 15, 18, 23, 25, 31 and 45; false for other ids.
    bool onTimer(int id);
    // Commands 32784, 32833 and 32915; false for other ids.
    bool onCommand(int id);

    // Hooks of the window.
    void receiveForwarded(const QString& path);      // a second start's path
    void askM4a(const QString& path);                // start-up argument
    void addStartupFolder(const QString& path);
    void addStartupFile(const QString& path);
    void refuseStartupName(const QString& path);     // a name a playlist cannot keep
    void searchHint(bool entering);                   // hover over the Search button

private:
    MainWindow& m_window;
    PlaylistPart& m_playlist;
    QPointer<PlaylistPart> m_playlistAlive;   // cleared when the window deleted it
    SearchController* m_search = nullptr;
    SortController* m_sort = nullptr;
    AddFilesController* m_adder = nullptr;
};
