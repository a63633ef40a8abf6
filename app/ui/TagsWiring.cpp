/*
 * Adapts the main window to the tags part's host interface, holding no state beyond the window
 * reference. Every method forwards to the window itself or to its playlist part's model, view or
 * playback calls. Song paths come from the model's rows, looked up by the row numbers the view
 * reports.
 */
#include "app/ui/TagsWiring.h"
#include "app/ui/MainWindow.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"

QWidget* TagsWiring::hostWindow() { return &m_window; }
QWidget* TagsWiring::control(int id) const { return m_window.control(id); }
QWidget* TagsWiring::replaceControl(int id, QWidget* replacement) { return m_window.replaceControl(id, replacement); }
void TagsWiring::setTimer(int id, int ms) { m_window.setTimer(id, ms); }
void TagsWiring::killTimer(int id) { m_window.killTimer(id); }
Settings& TagsWiring::settings() { return m_window.settings(); }
QString TagsWiring::dataFolder() const { return m_window.dataFolder(); }
void TagsWiring::showStatus(const QString& text, int ms) { m_window.showTransientMessage(text, ms); }
void TagsWiring::setDisplayTitle(const QString& title) { m_window.setDisplayTitle(title); }

void TagsWiring::setAlbumDescription(const QString& artist)
{
    // The artist is stored in the window's tool-tip state, then the tip of control 1003 is rebuilt
    // so it shows the new text.
    m_window.tipState().albumDescription = artist;
    m_window.refreshToolTip(1003);
}

bool TagsWiring::listEmpty() const { return m_window.playlist().model().rowCount() == 0; }
QString TagsWiring::currentSong() const { return m_window.playlist().model().cursor().currentSong(); }

QString TagsWiring::caretSong() const
{
    const int caret = m_window.playlist().view().caretRow();
    // A negative caret row means there is no caret, so an empty string is returned rather than
    // indexing the model.
    return caret < 0 ? QString() : m_window.playlist().model().row(caret);
}

QStringList TagsWiring::selectedSongs() const
{
    QStringList songs;
    // The songs keep the order in which the view reports the selected rows.
    for (int row : m_window.playlist().view().selectedRows())
        songs << m_window.playlist().model().row(row);
    return songs;
}

bool TagsWiring::busy() const { return m_window.playlist().model().anyBusy(); }
void TagsWiring::reselectCurrentSong() { m_window.playlist().view().showCurrentSong(); }
bool TagsWiring::isStopped() const { return m_window.playlist().isStopped(); }
void TagsWiring::stopPlayback() { m_window.playlist().stopPlayback(); }
