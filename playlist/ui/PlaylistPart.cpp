#include "playlist/ui/PlaylistPart.h"
#include "app/ui/MainWindow.h"
#include "settings/core/RecentFileList.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/ui/Transport.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistView.h"
#include "playlist/ui/SearchController.h"
#include "tags/ui/TagsPart.h"
#include <QAbstractButton>
#include <QAction>
#include <QListView>
#include <QMenu>
#include <QShortcut>

PlaylistPart::PlaylistPart(MainWindow& window, RecentFileList& recentFiles)
    : QObject(&window),
      m_window(window),
      m_recentFiles(recentFiles),
      m_model(new PlaylistModel(this)),
      m_view(new PlaylistView(*this, *m_model, this)),
      m_commands(new PlaylistCommands(*this, *m_model, *m_view, this))
{
    m_view->attach();
    m_commands->attach();
    buildContextMenu();
    // The song tools change their look only for one chosen song.
    m_window.setSongToolsCondition([this] {
        return m_view->selectedRows().size() <= 1 && !m_model->cursor().currentSong().isEmpty() && !m_model->anyBusy();
    });
}

PlaylistPart::~PlaylistPart() = default;

void PlaylistPart::buildContextMenu()
{
    QListView* list = m_view->list();
    if (!list)
        return;
    const struct {
        int id;
        const char* text;
    } items[] = {{EnqueueSelections, "Enqueue Selections"}, {ShowQueued, "Show Queued Selections"},
                 {ClearQueue, "Clear Queue"},               {RemoveFromList, "Remove from list"},
                 {SelectNone, "Select None"},               {AddToPlaylist, "Add to a playlist"},
                 {32833, "Sort Playlist"},                  {32784, "Open Item Folder"},
                 {FileInformation, "File Information"},     {LargeAlbumArt, "Large Album Art"},
                 {AddAlbumArt, "Add Album Art To Selected"}, {ExtractAlbumArt, "Extract Album Art"}};
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list, items](const QPoint& at) {
        QMenu menu(list);
        menu.setObjectName(QStringLiteral("201"));
        for (const auto& item : items) {
            QAction* a = menu.addAction(QString::fromLatin1(item.text));
            a->setData(item.id);
        }
        if (QAction* chosen = menu.exec(list->viewport()->mapToGlobal(at)))
            onCommand(chosen->data().toInt());
    });
    auto* del = new QShortcut(QKeySequence::Delete, list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, [this] { onCommand(RemoveFromList); });
    // F11 on its release, as a double click on the picture: the large album cover view.
    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), &m_window);
    connect(f11, &QShortcut::activated, this, [this] { onCommand(LargeAlbumArt); });
    // F7, as button 1173: the playlist or the song-title view.
    auto* f7 = new QShortcut(QKeySequence(Qt::Key_F7), &m_window);
    connect(f7, &QShortcut::activated, m_view, &PlaylistView::toggleSongTitleView);
}

bool PlaylistPart::onTimer(int id)
{
    if (id == 26) {
        refreshListView();
        return true;
    }
    if (id == 28) {
        m_view->refreshCounts();
        return true;
    }
    return m_view->onTimer(id) || m_commands->onTimer(id);
}

bool PlaylistPart::onCommand(int id)
{
    switch (id) {
    case AddToPlaylist: m_commands->addToPlaylist(); return true;
    case EnqueueSelections: m_view->enqueueSelections(); return true;
    case ClearQueue: m_view->clearQueue(); return true;
    case ShowQueued: m_view->showQueueView(); return true;
    case RemoveFromList: m_view->removeSelected(); return true;
    case SelectNone: m_view->selectNone(); return true;
    case FileInformation:
    case LargeAlbumArt:
    case AddAlbumArt:
    case ExtractAlbumArt:
        if (TagsPart* tags = m_window.tags()) {
            if (id == FileInformation)
                tags->showFileInformation(false);
            else if (id == LargeAlbumArt)
                tags->toggleAlbumView();
            else if (id == AddAlbumArt)
                tags->addAlbumArt();
            else
                tags->extractAlbumArt();
        }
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
    if (!m_window.startupArgument().isEmpty() || path.isEmpty())
        return;
    m_window.settings().lastPlaylist = path;
    m_commands->openLastPlaylist();
}

void PlaylistPart::readRecentPlaylists()
{
    m_commands->recent().setPaths(m_recentFiles.paths());
    m_commands->resetRecentBox();
}

void PlaylistPart::enablePlaylistButtons()
{
    for (int id : {1027, 1079})
        if (QWidget* w = control(id))
            w->setEnabled(true);
    if (QWidget* w = control(1031))
        w->setEnabled(m_model->rowCount() > 0);
}

void PlaylistPart::refreshListView()
{
    m_view->updateEnabledState();
    m_view->refreshCounts();
}

QWidget* PlaylistPart::hostWindow()
{
    return &m_window;
}

QWidget* PlaylistPart::control(int id) const
{
    return m_window.control(id);
}

void PlaylistPart::setTimer(int id, int ms)
{
    m_window.setTimer(id, ms);
}

void PlaylistPart::killTimer(int id)
{
    m_window.killTimer(id);
}

Settings& PlaylistPart::settings()
{
    return m_window.settings();
}

void PlaylistPart::showStatus(const QString& text, int ms)
{
    m_window.showTransientMessage(text, ms);
}

bool PlaylistPart::isStopped() const
{
    const auto* play = m_window.control<QAbstractButton>(1016);
    return !play || play->text() == QLatin1String("Play");
}

void PlaylistPart::stopPlayback()
{
    m_window.playback().transport().stopPlayback();
}

bool PlaylistPart::isPaused() const
{
    const auto* play = m_window.control<QAbstractButton>(1016);
    return play && play->text() == QLatin1String("Resume");
}

bool PlaylistPart::randomOn() const
{
    const auto* random = m_window.control<QAbstractButton>(1017);
    return random && random->isChecked();
}

bool PlaylistPart::startedWithArgument() const
{
    return !m_window.startupArgument().isEmpty();
}

void PlaylistPart::addRecentFile(const QString& path)
{
    m_recentFiles.add(path);
    // Written at once as well, so a run that ends abnormally keeps it.
    m_recentFiles.save();
}

void PlaylistPart::showSelectionPicture()
{
    // A quick refresh of the picture, and the selected row's own picture
    // once the selection has settled.
    if (TagsPart* tags = m_window.tags())
        tags->pictureForSelectionLater();
}

void PlaylistPart::clearSearch()
{
    if (m_search)
        m_search->clearSearch();
}

bool PlaylistPart::searchHits() const
{
    return m_search && m_search->hasHits();
}
