/*
 * Ties the main window's picture control and buttons to album-art lookup, tag reading, file
 * information and the album cover view, reaching window state through TagsHost. A lookup picks a
 * song with songFor, lets AlbumArtLookup decide, and loads the small picture. The view is created
 * on the first toggle, wired to actions, and fed the lookup's last song and large picture together
 * with the titles from the last ReadSong. Timer handlers forwarded by the window rerun lookups and
 * refresh or raise the view.
 */
#include "tags/TagsPart.h"
#include "settings/Settings.h"
#include "tags/AlbumArtActions.h"
#include "tags/AlbumViewDlg.h"
#include "tags/CPictureCtrl.h"
#include "tags/FileInformationBox.h"
#include "tags/TagsHost.h"
#include "tags/TempPictures.h"
#include <QAbstractButton>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

TagsPart::TagsPart(TagsHost& host, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_lookup(TempPictures::mainPicturePath(), host.dataFolder())
{
    // The host's control is replaced by a picture control. A click reselects the current song and
    // a double click toggles the view.
    if (QWidget* old = m_host.control(1003)) {
        m_picture = new CPictureCtrl;
        m_host.replaceControl(1003, m_picture);
        connect(m_picture, &CPictureCtrl::clicked, this, [this] { m_host.reselectCurrentSong(); });
        connect(m_picture, &CPictureCtrl::doubleClicked, this, &TagsPart::ToggleAlbumView);
        (void)old;
    }
    if (auto* info = qobject_cast<QAbstractButton*>(m_host.control(1170)))
        connect(info, &QAbstractButton::clicked, this, [this] { ShowFileInformation(true); });
    if (auto* add = qobject_cast<QAbstractButton*>(m_host.control(1171)))
        connect(add, &QAbstractButton::clicked, this, &TagsPart::AddAlbumArtButton);
}

TagsPart::~TagsPart()
{
    // m_view is a QPointer, so data() is null if the main window has already deleted the view, and
    // deleting null does nothing.
    delete m_view.data();
}

const TagInfo& TagsPart::ReadSong(const QString& path, TagReader::ReadMode mode)
{
    // Each read overwrites m_lastRead and the title, album and artist that are later handed to the
    // view.
    m_lastRead = TagReader::read(path, mode);
    m_currentTitle = m_lastRead.displayTitle;
    m_currentAlbum = m_lastRead.album;
    m_currentArtist = m_lastRead.artist;
    m_host.setAlbumDescription(m_lastRead.artist);
    return m_lastRead;
}

QString TagsPart::songFor(Which which) const
{
    switch (which) {
    case Which::Selected: {
        const QString current = m_host.currentSong();
        // Selected falls back to the caret song when no song is current.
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

void TagsPart::ShowPicture(const AlbumArtLookup::Result& result)
{
    if (m_picture && !result.smallPicture.isEmpty())
        m_picture->Load(result.smallPicture);
}

void TagsPart::LookUpPicture(Which which)
{
    if (m_host.listEmpty()) {
        ShowPicture(m_lookup.showDefault());
        return;
    }
    const QString song = songFor(which);
    if (song.isEmpty())
        return;
    // CaretForced and Last force a new lookup. For Selected and Caret, the lookup may report
    // skipped, and then nothing changes.
    const bool forced = which == Which::CaretForced || which == Which::Last;
    const auto result = m_lookup.lookup(song, forced);
    if (result.skipped)
        return;
    ShowPicture(result);
    // Only a forced caret lookup refreshes an open view here. OnTimer50 refreshes it after a
    // Selected lookup.
    if (which == Which::CaretForced && albumViewOpen())
        RefreshAlbumView();
}

AlbumViewDlg* TagsPart::albumView() const
{
    return m_view.data();
}

bool TagsPart::albumViewOpen() const
{
    return m_view && m_view->isOpen();
}

void TagsPart::RefreshAlbumView()
{
    if (!m_view)
        return;
    m_view->Refresh({m_lookup.lastSong(), m_lookup.largePicture(), m_currentTitle, m_currentAlbum, m_currentArtist});
}

void TagsPart::ToggleAlbumView()
{
    // Nothing happens while the host is busy. forgetLast clears the lookup's memory of its last
    // song, and the listed timers are stopped whether the view opens or closes.
    if (m_host.busy())
        return;
    m_lookup.forgetLast();
    m_host.KillTimer(50);
    m_host.KillTimer(45);
    if (albumViewOpen()) {
        m_host.KillTimer(43);
        m_view->CloseView();
        return;
    }
    m_host.KillTimer(17);
    // The view is created once and kept hidden between uses. Its signals are connected only at
    // creation, so they are never connected twice.
    if (!m_view) {
        m_view = new AlbumViewDlg(m_host.settings(), m_host.dataFolder(), m_host.hostWindow());
        connect(m_view.data(), &AlbumViewDlg::viewClosed, this, [this] {
            m_lookup.forgetLast();
            if (QWidget* w = m_host.hostWindow())
                w->activateWindow();
        });
        connect(m_view.data(), &AlbumViewDlg::fileInformationRequested, this, [this](const QString& song) {
            // This reads through TagReader::read directly, not ReadSong, so m_lastRead and the
            // current titles stay unchanged.
            const TagInfo info = TagReader::read(song, TagReader::ReadMode::Full);
            FileInformationBox::show(m_view.data(), song, info.information);
        });
        connect(m_view.data(), &AlbumViewDlg::extractRequested, this,
                [this](const QString& song) { AlbumArtActions::Extract(m_view.data(), song); });
        connect(m_view.data(), &AlbumViewDlg::openFolderRequested, this, [](const QString& song) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(song).absolutePath()));
        });
    }
    // The view shows what the window looked up last, or the defaults.
    if (m_lookup.lastSong().isEmpty() && !m_host.listEmpty())
        m_lookup.lookup(songFor(Which::Selected), true);
    m_view->OpenView({m_lookup.lastSong(), m_lookup.largePicture(), m_currentTitle, m_currentAlbum, m_currentArtist});
}

void TagsPart::ShowFileInformation(bool fromButton)
{
    if (m_host.listEmpty())
        return;
    if (m_host.busy()) {
        m_host.bringEditorForward();
        return;
    }
    QString song;
    // The button uses the current song with file details. The menu commands use the single
    // selected row, or the current song when none is selected, and do nothing when several are
    // selected.
    if (fromButton) {
        song = m_host.currentSong();
    } else {
        const QStringList selected = m_host.selectedSongs();
        if (selected.size() > 1)
            return;
        song = selected.isEmpty() ? m_host.currentSong() : selected.first();
    }
    if (song.isEmpty())
        return;
    const TagInfo info = TagReader::read(song, fromButton ? TagReader::ReadMode::FullWithFileDetails
                                                           : TagReader::ReadMode::Full);
    FileInformationBox::show(m_host.hostWindow(), song, info.information);
    // The read replaced the results: the current song's come back.
    const QString current = m_host.currentSong();
    if (!current.isEmpty())
        m_host.setDisplayTitle(ReadSong(current).displayTitle);
}

void TagsPart::AddAlbumArtButton()
{
    if (m_host.listEmpty())
        return;
    if (m_host.busy()) {
        m_host.showStatus(QStringLiteral("Busy Please Wait"));
        return;
    }
    AddAlbumArt();
}

void TagsPart::AddAlbumArt()
{
    AlbumArtActions::AddRequest request;
    request.owner = m_host.hostWindow();
    request.selectedRows = m_host.selectedSongs();
    request.main = {m_host.currentSong(), m_host.isStopped()};
    request.editor = {m_host.editorSong(), m_host.editorStopped()};
    // Stopping playback is passed to AlbumArtActions as callbacks, which it may call.
    request.stopMain = [this] { m_host.stopPlayback(); };
    request.stopEditor = [this] { m_host.stopEditor(); };
    request.toolTips = m_host.settings().toolTips != 0;
    // On success, the caret song's picture is looked up again with a forced lookup, which also
    // refreshes an open view.
    if (AlbumArtActions::Add(request))
        LookUpPicture(Which::CaretForced);
}

void TagsPart::ExtractAlbumArt()
{
    // This works only with exactly one selected row, and then extracts from the caret song.
    if (m_host.selectedSongs().size() != 1)
        return;
    AlbumArtActions::Extract(m_host.hostWindow(), m_host.caretSong());
}

void TagsPart::OnTimer20()
{
    LookUpPicture(Which::Selected);
}

void TagsPart::OnTimer43()
{
    if (albumViewOpen()) {
        m_view->raise();
        m_view->activateWindow();
    }
}

void TagsPart::OnTimer45()
{
    LookUpPicture(Which::Caret);
}

void TagsPart::OnTimer50()
{
    LookUpPicture(Which::Selected);
    if (albumViewOpen())
        RefreshAlbumView();
}

void TagsPart::Shutdown()
{
    // CloseView(true) hides the view without emitting viewClosed. The temporary pictures are
    // removed afterwards.
    if (m_view)
        m_view->CloseView(true);
    TempPictures::removeAll();
}
