#pragma once
#include <QObject>

class AddFilesController;
class ListToolsHost;
class PlaylistHost;
class PlaylistPart;
class SearchController;
class SortController;

// Search and filter, sort, and adding files as the main window holds them:
// the three controllers on the playlist part's model and list, their menu
// commands and keys.
class ListToolsPart : public QObject {
    Q_OBJECT
public:
    enum Command { OpenItemFolder = 32784, SortPlaylist = 32833, AddFilesCommand = 32915 };

    ListToolsPart(PlaylistHost& host, ListToolsHost& tools, PlaylistPart& playlist, QObject* parent = nullptr);
    ~ListToolsPart() override;

    SearchController& search() const { return *m_search; }
    SortController& sort() const { return *m_sort; }
    AddFilesController& adder() const { return *m_adder; }
    // The window is closing: searching and adding tick no more.
    void stopTimers();

    // Commands 32784, 32833 and 32915; false for other ids.
    bool onCommand(int id);

    // Hooks of the window.
    void receiveForwarded(const QString& path);      // a second start's path
    void askM4a(const QString& path);                // start-up argument
    void addStartupFolder(const QString& path);
    void addStartupFile(const QString& path);
    void refuseStartupName(const QString& path);     // a name a playlist cannot keep
    void searchHint(bool entering);                   // hover over the Search button
    // A row was started: forwarded files no longer play their first row.
    void cancelForwardedFilesPlay();

private:
    PlaylistHost& m_host;
    PlaylistPart& m_playlist;
    SearchController* m_search = nullptr;
    SortController* m_sort = nullptr;
    AddFilesController* m_adder = nullptr;
};
