/*
 * Ties the playlist model, its list view and its commands to the main window through the host. The
 * constructor builds the three, attaches the view and the commands, then builds the list's context
 * menu. Menu choices and the Delete key both go through onCommand. onCommand runs list commands on
 * the view or the commands, sends the tag commands to the host, and hands any other id to the
 * callback other parts set. The remaining methods are start-up steps and thin forwards to the
 * view's delayed work.
 */
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistFileIo.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/ui/PlaylistHost.h"
#include "playlist/ui/PlaylistView.h"
#include "playlist/ui/RecentPlaylistsBox.h"
#include "settings/core/RecentFileList.h"
#include "settings/core/Settings.h"
#include <QAction>
#include <QListView>
#include <QMenu>
#include <QShortcut>

// The members are initialised in the order the header declares them: the model first, because the
// view and the commands take it by reference.
PlaylistPart::PlaylistPart(PlaylistHost& host, PlayCursor& cursor, RecentFileList& recentFiles, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_cursor(cursor),
      m_recentFiles(recentFiles),
      m_model(new PlaylistModel(this)),
      m_view(new PlaylistView(host, *m_model, cursor, this)),
      m_commands(new PlaylistCommands(host, *m_model, *m_view, cursor, this))
{
    // The view must be attached before the menu is built: attach finds or makes the list widget
    // that buildContextMenu fetches, and without it no menu or Delete shortcut is set up.
    m_view->attach();
    m_commands->attach();
    buildContextMenu();
}

PlaylistPart::~PlaylistPart() = default;

void PlaylistPart::buildContextMenu()
{
    QListView* list = m_view->list();
    if (!list)
        return;
    // Each action carries its id as data, so the chosen action's id goes to onCommand. The two
    // bare ids have no Command name and are answered by m_moreCommands.
    const struct {
        int id;
        const char* text;
    } items[] = {{EnqueueSelections, "Enqueue Selections"}, {ShowQueued, "Show Queued Selections"},
                 {ClearQueue, "Clear Queue"},               {RemoveFromList, "Remove from list"},
                 {SelectNone, "Select None"},               {AddToPlaylist, "Add to a playlist"},
                 {32833, "Sort Playlist"},                  {32784, "Open Item Folder"},
                 {FileInformation, "File Information"},     {SearchArtist, "Search Wikipedia for Artist"},
                 {LargeAlbumArt, "Large Album Art"},
                 {AddAlbumArt, "Add Album Art To Selected"}, {ExtractAlbumArt, "Extract Album Art"}};
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The lambda captures the array by value, so it outlives this function. The menu is built
    // again on each request, so the Search item's enabled state is checked at every opening.
    connect(list, &QWidget::customContextMenuRequested, this, [this, list, items](const QPoint& at) {
        QMenu menu(list);
        menu.setObjectName(QStringLiteral("201"));
        for (const auto& item : items) {
            QAction* a = menu.addAction(QString::fromLatin1(item.text));
            a->setData(item.id);
            // The Search item is enabled only when an enabled-callback is set and returns true.
            if (item.id == SearchArtist)
                a->setEnabled(m_searchArtistEnabled && m_searchArtistEnabled());
        }
        if (m_moreMenuItems)
            m_moreMenuItems(menu, list->viewport()->mapToGlobal(at));
        // exec blocks until an item is chosen or the menu is dismissed; on dismissal it returns
        // null and nothing runs.
        if (QAction* chosen = menu.exec(list->viewport()->mapToGlobal(at)))
            onCommand(chosen->data().toInt());
    });
    // WidgetShortcut: Delete acts only while the list itself has focus.
    auto* del = new QShortcut(QKeySequence::Delete, list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, [this] { onCommand(RemoveFromList); });
}

// Returns true for every id named here, even SearchArtist with no callback set. Any other id
// returns what m_moreCommands returns, or false when it is unset.
bool PlaylistPart::onCommand(int id)
{
    switch (id) {
    case AddToPlaylist: m_commands->addToPlaylist(); return true;
    case EnqueueSelections: m_view->enqueueSelections(); return true;
    case ClearQueue: m_view->clearQueue(); return true;
    case ShowQueued: m_view->showQueueView(); return true;
    case RemoveFromList: m_view->removeSelected(); return true;
    case SelectNone: m_view->selectNone(); return true;
    case FileInformation: m_host.showFileInformation(); return true;
    case LargeAlbumArt: m_host.toggleAlbumView(); return true;
    case AddAlbumArt: m_host.addAlbumArt(); return true;
    case ExtractAlbumArt: m_host.extractAlbumArt(); return true;
    case SearchArtist:
        if (m_searchArtist)
            m_searchArtist();
        return true;
    default: return m_moreCommands && m_moreCommands(id);
    }
}

void PlaylistPart::decidePlaylistToLoad()
{
    m_commands->initFromSettings();
}

void PlaylistPart::openLastPlaylist(const QString& path)
{
    // The path is written to the settings before the commands' openLastPlaylist runs, which takes
    // no path of its own.
    if (m_host.startedWithArgument() || path.isEmpty())
        return;
    m_host.settings().lastPlaylist = path;
    m_commands->openLastPlaylist();
}

void PlaylistPart::readRecentPlaylists()
{
    // The recent-playlists list is filled from the program's recent-file list, then the box is
    // reset.
    m_commands->recent().setPaths(m_recentFiles.paths());
    m_commands->recentBox().reset();
}

void PlaylistPart::enablePlaylistButtons()
{
    // These two controls are always enabled here; 1031 is enabled only while the model has rows.
    for (int id : {1027, 1079})
        if (QWidget* w = m_host.control(id))
            w->setEnabled(true);
    if (QWidget* w = m_host.control(1031))
        w->setEnabled(m_model->rowCount() > 0);
}

void PlaylistPart::refreshCountsLater(int ms)
{
    m_view->refreshCountsLater(ms);
}

void PlaylistPart::cancelCountsRefresh()
{
    m_view->cancelCountsRefresh();
}

void PlaylistPart::refreshListViewLater(int ms)
{
    m_view->refreshListViewLater(ms);
}

void PlaylistPart::followPlayingRowLater(int ms)
{
    m_view->followPlayingRowLater(ms);
}

void PlaylistPart::cancelFollowPlayingRow()
{
    m_view->cancelFollowPlayingRow();
}

void PlaylistPart::pageToPlayingRowLater(int ms)
{
    m_view->pageToPlayingRowLater(ms);
}

void PlaylistPart::cancelPageToPlayingRow()
{
    m_view->cancelPageToPlayingRow();
}

bool PlaylistPart::oneSongChosen() const
{
    // Zero selected rows also passes the first test.
    return m_view->selectedRows().size() <= 1 && !m_cursor.currentSong().isEmpty() && !m_model->anyBusy();
}

void PlaylistPart::stopTimers()
{
    // Each of the three timer sets is stopped: the view's, the file I/O's and the recent box's.
    m_view->stopTimers();
    m_commands->fileIo().stopTimers();
    m_commands->recentBox().stopTimers();
}
