#include "playback/core/SongStarter.h"
#include "platform/core/PlayerDevice.h"
#include "playback/core/PlaybackController.h"
#include "playback/core/PlaylistRepair.h"
#include "playback/core/SongChooser.h"
#include "playback/core/SongChooserHost.h"
#include "playback/core/SongListView.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/PlaylistModel.h"
#include "settings/core/Settings.h"
#include <QFileInfo>

namespace {
const QString kTitle = QStringLiteral("Melodeck");
const QString kNoDevice = QStringLiteral(
    "No Playback Device\nNo playback device detected. Please check that your sound device is not disabled");
const QString kM4aError = QStringLiteral(
    "Error - This may be a sound device error. Or the codec's on this computer may not support M4A files.\n"
    "If this error continues\ncheck to see if you have the proper sound device enabled and a codec installed "
    "that supports M4a files.");
const QString kMissingTwenty = QStringLiteral(
    "Songs in the playlist could not be found.\n\nThis will happen if you renamed, moved or removed files.\n"
    "Please rescan and update the playlist, or create a new playlist.\nMelodeck has removed the last 20 broken "
    "links from the\nplaylist but you will have to resave the playlist to prevent this error in the future.");
// Missing files met one after the other before playback gives up.
constexpr int kMissingInARowLimit = 20;
// A song this short (ms) counts as not opened.
constexpr qint32 kShortestSong = 5;
}

SongStarter::SongStarter(SongChooser& chooser) : m_chooser(chooser) {}

void SongStarter::start()
{
    SongChooser& c = m_chooser;
    PlaylistModel& m = c.model();
    SongChooserHost& host = c.host();
    PlaybackController& controller = c.controller();
    c.m_openInProgress = true;
    c.stopTimer(PlaybackTimer::StartSelectedSong);
    if (m_missingFiles == 0)
        host.cancelCountsRefresh();
    host.cancelPaging();

    if (!host.soundDeviceAvailable()) {
        noDevice();
        return;
    }
    const bool fromQueue = c.queueBeingPlayed();
    const QString path = fromQueue ? c.cursor().currentSong() : m.row(c.view().caretRow());
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        missingSong();
        return;
    }
    c.cursor().setCurrentSong(path);
    c.cursor().setLastSongFromQueue(fromQueue);
    m_missingFiles = 0;

    if (!controller.device().exists() && !controller.device().create()) {
        c.stopPlayback();
        return;
    }
    // The device opens the song and, unless it is only loaded, plays it as
    // soon as it is open; nothing here waits for it. What depends on the
    // song's length follows in songOpened.
    const bool play = !controller.isStopped();
    controller.openSong(path, play);
    m_loadedPath = path;
    m_openRow = c.view().caretRow();
    m_openFromQueue = fromQueue;
    emit c.songLoading(path, play);

    if (!play) {
        // Loaded, not played: the song waits at its start.
        c.startTimer(PlaybackTimer::SongTitleRefresh, 100);
    } else {
        // The list pages to the song, and without "Always Show Selection"
        // the highlight comes off the playing row soon.
        host.followPlayingRowLater(c.settings().alwaysShowSelection ? 1500 : 200);
        c.setState(PlayState::Playing);
    }
    c.stopTimer(PlaybackTimer::ClearOpenInProgress);
    c.m_openInProgress = false;
    c.refreshTitle(path);
    host.songStarted(path);
}

void SongStarter::noDevice()
{
    SongChooser& c = m_chooser;
    c.stopPlayback();
    c.host().showMessage(kTitle, kNoDevice, false);
}

void SongStarter::deviceMissing()
{
    // As if the device test had failed when the song was started.
    m_loadedPath.clear();
    noDevice();
}

void SongStarter::songOpened(const QString& path, qint32 lengthMs)
{
    if (path != m_loadedPath)
        return;
    if (lengthMs <= kShortestSong && openFailed(path))
        return;
    m_openFailures = 0;
    emit m_chooser.songReady(lengthMs);
    if (!m_openFromQueue) {
        m_chooser.m_current = m_chooser.m_lastPlayed = m_openRow;
        m_chooser.cursor().setLastPlaylistRow(m_openRow);
    }
}

void SongStarter::songOpenFailed(const QString& path)
{
    if (path == m_loadedPath)
        openFailed(path);
}

bool SongStarter::openFailed(const QString& path)
{
    SongChooser& c = m_chooser;
    PlaybackController& controller = c.controller();
    ++m_openFailures;
    const QString song = c.queueBeingPlayed() ? path : c.model().row(c.view().caretRow());
    const QString tail = song.right(2).toUpper();
    if (tail == QLatin1String("P3") && m_openFailures >= 5) {
        ++m_openFailures;
        c.stopPlayback();
        return true;
    }
    if (tail == QLatin1String("4A") && m_openFailures >= 2) {
        c.settings().allowM4a = 0;
        emit c.m4aTurnedOff();
        c.stopPlayback();
        c.host().showMessage(kTitle, kM4aError, false);
        m_openFailures = 0;
        return true;
    }
    if (m_openFailures < 3 && controller.device().exists()) {
        if (c.host().startedWithArgument())
            return false;   // started with a file: go on as if it opened
        // Silent, but not stuck on "Pause" with nothing playing: the song
        // counts as played to its end, so the end-of-song rules go on with
        // the next one or stop.
        m_loadedPath.clear();   // nothing is open
        c.m_openInProgress = false;
        c.stopTimer(PlaybackTimer::StartSelectedSong);
        c.stopTimer(PlaybackTimer::ClearOpenInProgress);
        if (!controller.isStopped())
            controller.endSongAtNextTick();
        return true;
    }
    c.stopPlayback();
    QString error = controller.device().error();
    if (error.isEmpty())
        error = QStringLiteral("The file could not be played.");
    c.host().showMessage(QStringLiteral("Melodeck \"Error\""), error, true);
    return true;
}

void SongStarter::missingSong()
{
    SongChooser& c = m_chooser;
    PlaylistModel& m = c.model();
    ++m_missingFiles;
    const PlaylistRepair::Result r = PlaylistRepair::removeMissingRow(m, c.view().caretRow(), c.queueBeingPlayed());
    if (r.nextRow >= 0) {
        c.view().selectOnly(r.nextRow);
        c.cursor().setCurrentSong(m.row(r.nextRow));
        c.view().scrollToRow(r.nextRow);
        c.refreshTitle(c.cursor().currentSong());
    }
    c.host().showCountLine(QStringLiteral("Invalid paths were removed from playlist"));
    c.host().refreshCountsLater(3000);

    if (m_missingFiles < kMissingInARowLimit) {
        c.stopPlayback();
        if (c.queueBeingPlayed() && c.cursor().currentSong() == m.queue().value(m.queueCursor())) {
            c.setState(PlayState::Playing);
            c.removeQueueEntry(m.queueCursor());
            c.nextSong();
            return;
        }
        if (m.rowCount() > 0 && r.removed) {
            c.setState(PlayState::Playing);
            start();
        }
        return;
    }
    c.stopPlayback();
    c.stopTimer(PlaybackTimer::StartSelectedSong);
    c.host().showMessage(kTitle, kMissingTwenty, false);
    m_missingFiles = 1;
}
