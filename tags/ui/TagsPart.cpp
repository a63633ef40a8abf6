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

TagsPart::TagsPart(TagsHost& host, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_lookup(TempPictures::mainPicturePath(), host.dataFolder())
{
    if (QWidget* old = m_host.control(1003)) {
        m_picture = new PictureControl;
        m_host.replaceControl(1003, m_picture);
        connect(m_picture, &PictureControl::clicked, this, [this] { m_host.reselectCurrentSong(); });
        connect(m_picture, &PictureControl::doubleClicked, this, &TagsPart::toggleAlbumView);
        (void)old;
    }
    if (auto* info = qobject_cast<QAbstractButton*>(m_host.control(1170)))
        connect(info, &QAbstractButton::clicked, this, [this] { showFileInformation(true); });
    if (auto* add = qobject_cast<QAbstractButton*>(m_host.control(1171)))
        connect(add, &QAbstractButton::clicked, this, &TagsPart::addAlbumArtButton);
}

TagsPart::~TagsPart()
{
    delete m_view.data();
}

const TagInfo& TagsPart::readSong(const QString& path, TagReader::ReadMode mode)
{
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

void TagsPart::showPicture(const AlbumArtLookup::Result& result)
{
    if (m_picture && !result.smallPicture.isEmpty())
        m_picture->load(result.smallPicture);
}

void TagsPart::lookUpPicture(Which which)
{
    if (m_host.listEmpty()) {
        showPicture(m_lookup.showDefault());
        return;
    }
    const QString song = songFor(which);
    if (song.isEmpty())
        return;
    const bool forced = which == Which::CaretForced || which == Which::Last;
    const auto result = m_lookup.lookup(song, forced);
    if (result.skipped)
        return;
    showPicture(result);
    if (which == Which::CaretForced && albumViewOpen())
        refreshAlbumView();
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
    m_view->refresh({m_lookup.lastSong(), m_lookup.largePicture(), m_currentTitle, m_currentAlbum, m_currentArtist});
}

void TagsPart::toggleAlbumView()
{
    if (m_host.busy())
        return;
    m_lookup.forgetLast();
    m_host.killTimer(50);
    m_host.killTimer(45);
    if (albumViewOpen()) {
        m_host.killTimer(43);
        m_view->closeView();
        return;
    }
    m_host.killTimer(17);
    if (!m_view) {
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
    // The view shows what the window looked up last, or the defaults.
    if (m_lookup.lastSong().isEmpty() && !m_host.listEmpty())
        m_lookup.lookup(songFor(Which::Selected), true);
    m_view->openView({m_lookup.lastSong(), m_lookup.largePicture(), m_currentTitle, m_currentAlbum, m_currentArtist});
}

void TagsPart::showFileInformation(bool fromButton)
{
    if (m_host.listEmpty())
        return;
    if (m_host.busy()) {
        m_host.bringEditorForward();
        return;
    }
    QString song;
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
        m_host.setDisplayTitle(readSong(current).displayTitle);
}

void TagsPart::addAlbumArtButton()
{
    if (m_host.listEmpty())
        return;
    if (m_host.busy()) {
        m_host.showStatus(QStringLiteral("Busy Please Wait"));
        return;
    }
    addAlbumArt();
}

void TagsPart::addAlbumArt()
{
    AlbumArtActions::AddRequest request;
    request.owner = m_host.hostWindow();
    request.selectedRows = m_host.selectedSongs();
    request.main = {m_host.currentSong(), m_host.isStopped()};
    request.editor = {m_host.editorSong(), m_host.editorStopped()};
    request.stopMain = [this] { m_host.stopPlayback(); };
    request.stopEditor = [this] { m_host.stopEditor(); };
    request.toolTips = m_host.settings().toolTips != 0;
    if (AlbumArtActions::addPicture(request))
        lookUpPicture(Which::CaretForced);
}

void TagsPart::extractAlbumArt()
{
    if (m_host.selectedSongs().size() != 1)
        return;
    AlbumArtActions::extract(m_host.hostWindow(), m_host.caretSong());
}

void TagsPart::onTimer20()
{
    lookUpPicture(Which::Selected);
}

void TagsPart::onTimer43()
{
    if (albumViewOpen()) {
        m_view->raise();
        m_view->activateWindow();
    }
}

void TagsPart::onTimer45()
{
    lookUpPicture(Which::Caret);
}

void TagsPart::onTimer50()
{
    lookUpPicture(Which::Selected);
    if (albumViewOpen())
        refreshAlbumView();
}

void TagsPart::shutdown()
{
    if (m_view)
        m_view->closeView(true);
    TempPictures::removeAll();
}
