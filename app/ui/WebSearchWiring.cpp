/*
 * Builds the web search part with this object as its host and a BrowserLoader, then answers the
 * part's questions from the main window's playlist, play cursor and playback controller. The
 * constructor connects song starts to the part and gives the playlist menu its artist-search
 * command and its enable check. attachEditor does the same for a playlist editor, whose searches
 * go through editorSearch.
 */
#include "app/ui/WebSearchWiring.h"
#include "app/ui/MainWindow.h"
#include "editor/core/EditorList.h"
#include "editor/core/EditorState.h"
#include "editor/ui/EditorWindow.h"
#include "integration/ui/WebSearchPart.h"
#include "playback/core/PlaybackController.h"
#include "playback/core/PlayState.h"
#include "playback/ui/PlaybackPart.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "tags/ui/TagsPart.h"
#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QTimer>

WebSearchWiring::WebSearchWiring(MainWindow& window)
    : QObject(&window), m_window(window), m_part(new WebSearchPart(*this, std::make_unique<BrowserLoader>(), this))
{
    m_part->attach();
    connect(&m_window.playback().controller(), &PlaybackController::songOpened, m_part, &WebSearchPart::songStarted);
    // The playlist menu's item, greyed without one song whose artist is known.
    m_window.playlist().setArtistSearch([this] { m_part->searchArtistCommand(); }, [this] {
        const TagsPart* tags = m_window.tags();
        // Without a tags part the enable check is given an empty artist.
        return m_part->artistCommandEnabled(tags ? tags->lastRead().artist : QString());
    });
}

WebSearchWiring::~WebSearchWiring() = default;

Settings& WebSearchWiring::settings() { return m_window.settings(); }
QWidget* WebSearchWiring::control(int id) const { return m_window.control(id); }
QString WebSearchWiring::currentSong() const { return m_window.playCursor().currentSong(); }
int WebSearchWiring::selectedRowCount() const { return int(m_window.playlist().view().selectedRows().size()); }
bool WebSearchWiring::songPlaying() const
{
    return m_window.playback().controller().state() == PlayState::Playing;
}
void WebSearchWiring::showStatus(const QString& text) { m_window.showTransientMessage(text); }

void WebSearchWiring::attachEditor(EditorWindow& editor)
{
    // Only the ArtistSearch command is handled here; other editor commands are ignored.
    connect(&editor, &EditorWindow::commandRequested, this, [this, &editor](EditorWindow::Command command) {
        if (command == EditorWindow::Command::ArtistSearch)
            editorSearch(editor);
    });
    // A double click searches for the same artist again.
    WebSearchPart::onDoubleClick(editor.control(1285), [this, &editor] {
        // The last search is forgotten first, so the same artist is searched again rather than
        // skipped.
        m_part->forgetLastSearch();
        editorSearch(editor);
    });
}

void WebSearchWiring::editorSearch(EditorWindow& editor)
{
    // The editor's current song, else the row under the caret; never for several rows.
    const QListView* view = editor.listView();
    // With more than one row selected, nothing is searched.
    if (view->selectionModel()->selectedRows().size() > 1)
        return;
    QString path = editor.state().currentSong();
    const QModelIndex caret = view->currentIndex();
    // The editor's current song comes first, the caret row second; with neither, the empty path is
    // passed on as it is.
    if (path.isEmpty() && caret.isValid())
        path = editor.list().row(caret.row());
    // The callback may run after the editor has closed; the guard then reads null and the callback
    // does nothing.
    QPointer<EditorWindow> guard(&editor);
    m_part->searchSongArtist(path, [guard] {
        if (!guard)
            return;
        if (auto* info = guard->control<QLabel>(1096))
            info->setText(WebSearchPart::kNoArtist);
        // The info line goes back to the now-playing text.
        QTimer::singleShot(WebSearchPart::kEditorNoArtistMs, guard.data(), [guard] {
            if (guard)
                guard->showNowPlayingText();
        });
    });
}
