#include "app/ui/MprisWiring.h"
#include "app/ui/MainWindow.h"
#include "integration/ui/MprisService.h"
#include "playback/core/PlaybackController.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/ui/Transport.h"
#include "playback/ui/VolumeControls.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "tags/core/AlbumArtLookup.h"
#include "tags/core/TagReader.h"
#include "tags/core/TempPictures.h"
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// What a worker reads about an opened song.
struct SongFacts {
    TagInfo tags;
    QString picture;   // the song's own picture; empty for the default one
};

// The copy of the embedded picture of the `serial`th song opened.
QString copyName(int serial)
{
    return QStringLiteral("MelodeckDesktopArt%1.jpg").arg(serial);
}

SongFacts readSong(const QString& path, int serial)
{
    SongFacts facts;
    const QString folder = TempPictures::folder();
    const QString embeddedCopy = folder.isEmpty() ? QString() : folder + QLatin1Char('/') + copyName(serial);
    facts.tags = TagReader::read(path, TagReader::ReadMode::Full);
    // An embedded picture is copied under a name of its own per song, so a
    // desktop widget that keeps pictures by address never shows an old one.
    const AlbumArtLookup lookup(embeddedCopy);
    const AlbumArtLookup::Result found = lookup.find(path);
    if (found.largePicture != lookup.defaultLargePicture())
        facts.picture = found.largePicture;
    if (!folder.isEmpty())
        QFile::remove(folder + QLatin1Char('/') + copyName(serial - 1));   // the song before
    return facts;
}
} // namespace

MprisWiring::MprisWiring(MainWindow& window)
    : QObject(&window), m_window(window), m_service(new MprisService(*this, this))
{
    followParts();
}

MprisWiring::~MprisWiring()
{
    // The last song's picture copy goes with the service.
    if (QFileInfo(m_song.picture).fileName() == copyName(m_song.serial))
        QFile::remove(m_song.picture);
}

void MprisWiring::publish() { m_service->publish(); }

void MprisWiring::followParts()
{
    const auto changed = [this] { m_service->stateChanged(); };
    PlaybackController& controller = m_window.playback().controller();
    connect(&controller, &PlaybackController::stateChanged, this, changed);
    connect(&controller, &PlaybackController::songOpened, this, [this](const QString& path) { songOpened(path); });
    connect(&controller, &PlaybackController::songOpenFailed, this, changed);
    connect(&controller, &PlaybackController::lengthCorrected, this, changed);
    connect(&m_window.playback().volume(), &VolumeControls::volumeChanged, this, changed);
    PlaylistModel& model = m_window.playlist().model();
    for (auto signal : {&PlaylistModel::rowsInserted, &PlaylistModel::rowsRemoved, &PlaylistModel::reset,
                        &PlaylistModel::queueStateChanged, &PlaylistModel::busyChanged})
        connect(&model, signal, this, changed);
}

void MprisWiring::songOpened(const QString& path)
{
    m_song = Song{m_song.serial + 1, path, {}, {}, {}, {}};
    m_service->stateChanged();
    const int serial = m_song.serial;
    QPointer<MprisWiring> guard(this);
    QtConcurrent::run(readSong, path, serial).then(this, [this, guard, serial](const SongFacts& facts) {
        if (!guard || serial != m_song.serial)
            return;
        m_song.title = facts.tags.displayTitle;
        m_song.artist = facts.tags.artist;
        m_song.album = facts.tags.album;
        m_song.picture = facts.picture;
        m_service->stateChanged();
    });
}

MprisSnapshot MprisWiring::snapshot() const
{
    const PlaybackController& controller = m_window.playback().controller();
    const PlaylistModel& model = m_window.playlist().model();
    MprisSnapshot s;
    s.state = controller.state();
    // A song being opened is not yet the track: it is once the device opened it.
    if (!m_song.path.isEmpty() && controller.songPath() == m_song.path && controller.songOpen()) {
        s.songSerial = m_song.serial;
        s.path = m_song.path;
        s.title = m_song.title;
        s.artist = m_song.artist;
        s.album = m_song.album;
        s.picturePath = m_song.picture;
        s.lengthMs = controller.length();
    }
    s.volume = m_window.playback().volume().volume();
    s.hasSongs = model.rowCount() > 0 || !model.queue().isEmpty();
    s.busy = model.anyBusy();
    return s;
}

qint64 MprisWiring::positionMs() const { return m_window.playback().controller().position(); }
void MprisWiring::pressPlay() { m_window.playback().transport().playPressed(); }
void MprisWiring::stop() { m_window.playback().stopPlayback(); }
void MprisWiring::next() { m_window.playback().transport().nextSong(); }
void MprisWiring::previous() { m_window.playback().transport().previousSong(); }
void MprisWiring::seekTo(qint64 ms) { m_window.playback().transport().seekTo(qint32(ms)); }
void MprisWiring::setVolume(int volume) { m_window.playback().volume().setVolume(volume); }

// Back from the tray or from a minimise, to the front.
void MprisWiring::raiseWindow() { m_window.restoreAndRaise(); }

void MprisWiring::exitProgram() { m_window.onExit(); }
