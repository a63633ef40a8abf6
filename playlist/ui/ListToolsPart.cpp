/*
 * Builds the search, sort and add-files controllers over the playlist part's model and view, wires
 * them to one another and to the window, and passes the window's hooks on to them. The constructor
 * attaches each controller, gives two of them callbacks that ask the ListToolsHost at call time,
 * and registers onCommand as the playlist part's extra command handler. Adding and sorting both
 * clear the running search through signals, and a search's play request becomes a double click on
 * the list row.
 */
#include "playlist/ui/ListToolsPart.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/ui/AddFilesController.h"
#include "playlist/ui/ListToolsHost.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/ui/PlaylistHost.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "playlist/ui/SearchController.h"
#include "playlist/ui/SortController.h"
#include <QFileInfo>
#include <QListView>

ListToolsPart::ListToolsPart(PlaylistHost& host, ListToolsHost& tools, PlaylistPart& playlist, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_playlist(playlist),
      m_search(new SearchController(host, playlist.model(), playlist.view(), this)),
      m_sort(new SortController(host, playlist.model(), playlist.view(), this)),
      m_adder(new AddFilesController(host, playlist.model(), playlist.view(), playlist.cursor(), this))
{
    m_search->attach();
    m_sort->attach();
    m_adder->attach();
    // The lambdas capture the ListToolsHost by reference, so it must outlive this object; each
    // call asks it afresh instead of keeping a value from now.
    m_search->setRecentPanelShown([&tools] { return tools.recentPanelShown(); });
    m_adder->setStartedWithFile([&tools] { return tools.startedWithFile(); });
    // Adding is refused while a prompt is open: flashOpenPrompt brings that prompt forward and
    // returns true, or clears a stale flag and returns false so adding goes on.
    m_adder->setPromptGuard([this] {
        PlaylistCommands& commands = m_playlist.commands();
        return commands.promptOpen() && commands.flashOpenPrompt();
    });
    // onCommand returns false for ids it does not handle, so the playlist part keeps looking for
    // another handler.
    m_playlist.setMoreCommands([this](int id) { return onCommand(id); });
    // Adding or sorting changes the rows a search matched, so both clear the search.
    connect(m_adder, &AddFilesController::searchInvalidated, m_search, &SearchController::clearSearch);
    connect(m_sort, &SortController::searchInvalidated, m_search, &SearchController::clearSearch);
    // Ctrl+Enter plays the selected hit as a double click on its row does.
    connect(m_search, &SearchController::playRowRequested, this, [this](int row) {
        QListView* list = m_playlist.view().list();
        if (!list || !list->model())
            return;
        const QModelIndex index = list->model()->index(row, 0);
        list->setCurrentIndex(index);
        // Emitting the list's own signal runs whatever is connected to a double click, so playing
        // a hit takes the same path as a click.
        emit list->doubleClicked(index);
    });
}

ListToolsPart::~ListToolsPart() = default;

bool ListToolsPart::onCommand(int id)
{
    switch (id) {
    case OpenItemFolder: m_adder->openItemFolder(); return true;
    case SortPlaylist: m_sort->sortPlaylist(); return true;
    case AddFilesCommand: m_adder->addFiles(); return true;
    default: return false;
    }
}

void ListToolsPart::receiveForwarded(const QString& path)
{
    m_adder->receiveForwarded(path);
}

void ListToolsPart::askM4a(const QString& path)
{
    m_adder->askM4a(path);
}

void ListToolsPart::addStartupFolder(const QString& path)
{
    m_adder->addStartupFolder(path);
    // Play starts the focused row, the folder's first song (a folder is no
    // song, so it is not recorded as the current one).
    m_host.playPressedLater(10);
}

void ListToolsPart::addStartupFile(const QString& path)
{
    m_adder->addStartupFile(path);
    PlaylistView& view = m_playlist.view();
    // The new file is shown from the top, with the counts updated and the status line hidden after
    // 5 s.
    view.setTopRow(0);
    view.refreshCounts();
    m_host.hideStatusLater(5000);
    // Only a path that exists is recorded as the current song.
    if (QFileInfo::exists(path))
        m_playlist.cursor().setCurrentSong(path);
    // Play starts the focused row.
    m_host.playPressedLater(10);
}

void ListToolsPart::refuseStartupName(const QString& path)
{
    m_adder->refuseName(path);
}

void ListToolsPart::searchHint(bool entering)
{
    m_search->hint(entering);
}

void ListToolsPart::cancelForwardedFilesPlay()
{
    m_adder->cancelForwardedFilesPlay();
}

void ListToolsPart::stopTimers()
{
    m_adder->stopTimers();
    m_search->stopTimers();
}
