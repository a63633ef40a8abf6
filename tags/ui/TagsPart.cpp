/*
 * Links tag reading and album-art lookup to the player window through TagsHost. It swaps the
 * window's picture control for a PictureControl, wires the information and add buttons, and keeps
 * the last read title, album and artist for the album cover view. Lookups go through
 * AlbumArtLookup, which decides whether a song needs one, and TagsWorker, which answers with
 * pictureFound. m_refreshViewWithPicture records, until that answer arrives, whether the open view
 * must follow it. The view is made on its first opening and afterwards only hidden and shown.
 * One-shot timers delay the selection's lookups.
 */
#include "tags/ui/TagsPart.h"
#include "settings/core/Settings.h"
#include "tags/ui/AlbumArtActions.h"
#include "tags/ui/AlbumCoverWindow.h"
#include "tags/ui/PictureControl.h"
#include "tags/ui/FileInformationBox.h"
#include "tags/ui/TagsHost.h"
#include "tags/core/TempPictures.h"
#include <QAbstractButton>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <utility>

namespace {
// How long the busy message stays in the status line.
constexpr int kStatusMs = 1800;
} // namespace

// The timer callback turns each numeric id back into a TagsTimer for runTimer.
TagsPart::TagsPart(TagsHost& host, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_lookup(TempPictures::mainPicturePath(), host.dataFolder()),
      m_timers([this](int id) { runTimer(TagsTimer(id)); })
{
    if (m_host.control(1003)) {
        m_picture = new PictureControl;
        m_host.replaceControl(1003, m_picture);
        connect(m_picture, &PictureControl::clicked, this, [this] { m_host.reselectCurrentSong(); });
        connect(m_picture, &PictureControl::doubleClicked, this, &TagsPart::toggleAlbumView);
    }
    if (auto* info = qobject_cast<QAbstractButton*>(m_host.control(1170)))
        connect(info, &QAbstractButton::clicked, this, [this] { showFileInformation(true); });
    if (auto* add = qobject_cast<QAbstractButton*>(m_host.control(1171)))
        connect(add, &QAbstractButton::clicked, this, &TagsPart::addAlbumArtButton);
    // The stored tags are replaced before songTagsRead goes out.
    connect(&m_worker, &TagsWorker::tagsRead, this, [this](const QString& path, const TagInfo& info) {
        takeSongTags(info);
        emit songTagsRead(path, info);
    });
    connect(&m_worker, &TagsWorker::pictureFound, this, &TagsPart::pictureFound);
}

// Timers stop first so none fires during destruction. The view is deleted here because its Qt
// parent is the host window, not this object; the QPointer is null if that window already deleted
// it.
TagsPart::~TagsPart()
{
    m_timers.stopAll();
    delete m_view.data();
}

// The returned reference is to m_lastRead, which the next read replaces.
const TagInfo& TagsPart::readSong(const QString& path, TagReader::ReadMode mode)
{
    takeSongTags(TagReader::read(path, mode));
    return m_lastRead;
}

void TagsPart::requestSongTags(const QString& path)
{
    m_worker.requestTags(path);
}

void TagsPart::takeSongTags(const TagInfo& info)
{
    m_lastRead = info;
    m_currentTitle = m_lastRead.displayTitle;
    m_currentAlbum = m_lastRead.album;
    m_currentArtist = m_lastRead.artist;
    m_host.setAlbumDescription(m_lastRead.artist);
}

// Selected is the current song, or the caret row when there is none. Caret and CaretForced give
// the same song; the difference matters only to the lookup.
QString TagsPart::songFor(Which which) const
{
    switch (which) {
    case Which::Selected: {
        const QString current = m_host.currentSong();
        return current.isEmpty() ? m_host.caretSong() : current;
    }
    case Which::Caret:
    case Which::CaretForced:
        return m_host.caretSong();
    case Which::Last:
        return m_lookup.lastSong();
    }
    return {};
}

// A picture the worker already decoded is shown directly; otherwise the file is read here.
void TagsPart::showPicture(const AlbumArtLookup::Result& result)
{
    if (!m_picture || result.smallPicture.isEmpty())
        return;
    if (result.smallImage)
        m_picture->show(result.smallPicture, *result.smallImage);
    else
        m_picture->load(result.smallPicture);
}

void TagsPart::lookUpPicture(Which which)
{
    // A forced lookup refreshes the open view with its picture.
    if (askPicture(which) && which == Which::CaretForced)
        m_refreshViewWithPicture = true;
}

// Returns true only when a request went to the worker. With an empty list the pending answer is
// dropped, the view flag cleared and the default picture shown.
bool TagsPart::askPicture(Which which)
{
    if (m_host.listEmpty()) {
        m_worker.dropPicture();
        m_refreshViewWithPicture = false;
        showPicture(m_lookup.showDefault());
        return false;
    }
    const QString song = songFor(which);
    if (song.isEmpty())
        return false;
    const bool forced = which == Which::CaretForced || which == Which::Last;
    if (!m_lookup.ask(song, forced))
        return false;
    m_worker.requestPicture(m_lookup, song);
    return true;
}

void TagsPart::pictureFound(const AlbumArtLookup::Result& result)
{
    // Accepted first, so refreshAlbumView below reads the new song and large picture from the
    // lookup.
    m_lookup.accept(result);
    showPicture(result);
    // exchange clears the flag even when the view has closed meanwhile.
    const bool refreshView = std::exchange(m_refreshViewWithPicture, false);
    if (refreshView && albumViewOpen())
        refreshAlbumView();
}

void TagsPart::refreshAlbumPicture()
{
    lookUpPicture(Which::Selected);
}

// The selected song is looked up after 50 ms and the caret row after 2000 ms; each timer fires
// once.
void TagsPart::pictureForSelectionLater()
{
    startTimer(TagsTimer::PictureRefresh, 50);
    startTimer(TagsTimer::CaretRowPicture, 2000);
}

void TagsPart::cancelPictureForSelection()
{
    stopTimer(TagsTimer::PictureRefresh);
    stopTimer(TagsTimer::CaretRowPicture);
}

AlbumCoverWindow* TagsPart::albumView() const
{
    return m_view.data();
}

bool TagsPart::albumViewOpen() const
{
    return m_view && m_view->isOpen();
}

void TagsPart::refreshAlbumView()
{
    if (!m_view)
        return;
    m_view->refresh({m_lookup.pictureSong(), m_lookup.largePicture(), m_currentTitle, m_currentAlbum, m_currentArtist});
}

void TagsPart::toggleAlbumView()
{
    // Nothing happens while the list is busy. Otherwise the last lookup is forgotten so the next
    // one runs again, and pending selection lookups are dropped.
    if (m_host.busy())
        return;
    m_lookup.forgetLast();
    stopTimer(TagsTimer::PictureRefresh);
    stopTimer(TagsTimer::CaretRowPicture);
    if (albumViewOpen()) {
        stopTimer(TagsTimer::AlbumViewToFront);
        m_view->closeView();
        return;
    }
    m_host.cancelPendingListPaging();
    if (!m_view) {
        // Created once, owned by the host window; later toggles only show or hide it.
        m_view = new AlbumCoverWindow(m_host.settings(), m_host.dataFolder(), m_host.hostWindow());
        connect(m_view.data(), &AlbumCoverWindow::viewClosed, this, [this] {
            m_lookup.forgetLast();
            if (QWidget* w = m_host.hostWindow())
                w->activateWindow();
        });
        connect(m_view.data(), &AlbumCoverWindow::fileInformationRequested, this, [this](const QString& song) {
            const TagInfo info = TagReader::read(song, TagReader::ReadMode::Full);
            FileInformationBox::show(m_view.data(), song, info.information);
        });
        connect(m_view.data(), &AlbumCoverWindow::extractRequested, this,
                [this](const QString& song) { AlbumArtActions::extract(m_view.data(), song); });
        connect(m_view.data(), &AlbumCoverWindow::openFolderRequested, this, [](const QString& song) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(song).absolutePath()));
        });
    }
    // The view opens with the picture the window shows and takes the
    // selected song's as soon as the worker has looked it up.
    m_view->openView({m_lookup.pictureSong(), m_lookup.largePicture(), m_currentTitle, m_currentAlbum, m_currentArtist});
    // The flag is set only when a lookup actually went out, so the view is refreshed when it
    // arrives.
    if (!m_host.listEmpty() && askPicture(Which::Selected))
        m_refreshViewWithPicture = true;
}

void TagsPart::showFileInformation(bool fromButton)
{
    if (m_host.listEmpty())
        return;
    if (m_host.busy())
        return;
    QString song;
    if (fromButton) {
        song = m_host.currentSong();
    } else {
        const QStringList selected = m_host.selectedSongs();
        // More than one selected row shows nothing; no selection falls back to the current song.
        if (selected.size() > 1)
            return;
        song = selected.isEmpty() ? m_host.currentSong() : selected.first();
    }
    if (song.isEmpty())
        return;
    // The button's read also asks for the file details.
    const TagInfo info = TagReader::read(song, fromButton ? TagReader::ReadMode::FullWithFileDetails
                                                           : TagReader::ReadMode::Full);
    FileInformationBox::show(m_host.hostWindow(), song, info.information);
    // The read replaced the results: the current song's come back.
    const QString current = m_host.currentSong();
    if (!current.isEmpty())
        m_host.setDisplayTitle(readSong(current).displayTitle);
}

void TagsPart::addAlbumArtButton()
{
    if (m_host.listEmpty())
        return;
    if (m_host.busy()) {
        m_host.showStatus(QStringLiteral("Busy Please Wait"), kStatusMs);
        return;
    }
    addAlbumArt();
}

void TagsPart::addAlbumArt()
{
    AlbumArtActions::AddRequest request;
    request.owner = m_host.hostWindow();
    request.selectedRows = m_host.selectedSongs();
    // The main player state pairs the current song with whether playback is stopped.
    request.main = {m_host.currentSong(), m_host.isStopped()};
    // request.editor stays stopped: there is no playlist editor to play.
    request.stopMain = [this] { m_host.stopPlayback(); };
    request.toolTips = m_host.settings().toolTips != 0;
    // A true answer triggers a forced caret lookup, which also refreshes an open view once the
    // picture arrives.
    if (AlbumArtActions::addPicture(request))
        lookUpPicture(Which::CaretForced);
}

void TagsPart::extractAlbumArt()
{
    // Only a single selected row is extracted, and the caret row's song is used.
    if (m_host.selectedSongs().size() != 1)
        return;
    AlbumArtActions::extract(m_host.hostWindow(), m_host.caretSong());
}

void TagsPart::startTimer(TagsTimer which, int ms)
{
    m_timers.start(int(which), ms);
}

void TagsPart::stopTimer(TagsTimer which)
{
    m_timers.stop(int(which));
}

void TagsPart::runTimer(TagsTimer which)
{
    stopTimer(which);   // all of them tick once
    switch (which) {
    case TagsTimer::AlbumViewToFront:
        if (albumViewOpen()) {
            m_view->raise();
            m_view->activateWindow();
        }
        return;
    case TagsTimer::CaretRowPicture:
        lookUpPicture(Which::Caret);
        return;
    case TagsTimer::PictureRefresh: {
        // The open view follows: when the picture arrives, or now when
        // there is nothing new to look up.
        const bool pending = askPicture(Which::Selected);
        // A pending lookup keeps an earlier refresh request, or asks for one when the view is
        // open. With nothing pending, an open view is refreshed at once with what the lookup has.
        if (pending)
            m_refreshViewWithPicture = m_refreshViewWithPicture || albumViewOpen();
        else if (albumViewOpen())
            refreshAlbumView();
        return;
    }
    }
}

void TagsPart::shutdown()
{
    // Timers stop first so no new lookup starts while the worker stops.
    m_timers.stopAll();
    // A lookup under way would write the temporary picture again.
    m_worker.stop();
    // Closed as exiting, so viewClosed is not sent.
    if (m_view)
        m_view->closeView(true);
    // Removed after the worker has stopped, so no lookup writes them again.
    TempPictures::removeAll();
}
