/*
 * Chooses which song plays and when, on top of PlaybackController and PlaylistModel. Play, Next,
 * Previous and the end of a song pick a row or queue entry, make it the cursor's current song and
 * arm the StartSelectedSong timer, whose firing hands the start to SongStarter. The choice itself
 * comes from TransportRules, fed a snapshot built by rulesState, while EndOfSong and SongStarter
 * work directly on this object's fields. m_current, m_anchor and m_lastPlayed track rows.
 * m_openInProgress, cleared one second later by its timer, lengthens the start delay for quick
 * repeated commands. The queue is played instead of the list when it is Active and its view is
 * hidden.
 */
#include "playback/core/SongChooser.h"
#include "platform/core/PlayerDevice.h"
#include "playback/core/EndOfSong.h"
#include "playback/core/PlaybackController.h"
#include "playback/core/SongChooserHost.h"
#include "playback/core/SongListView.h"
#include "playback/core/SongStarter.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/PlaylistModel.h"
#include "settings/core/Settings.h"
#include <QFileInfo>
#include <cstdlib>
#include <ctime>

namespace {
// Shown while a sort blocks moving on to another song.
const QString kSortWait = QStringLiteral("Please Wait for sorting to complete");

bool fileExists(const QString& path)
{
    // An empty path counts as missing without touching the file system, and a directory counts as
    // missing too.
    return !path.isEmpty() && QFileInfo(path).isFile();
}
}

SongChooser::SongChooser(PlaybackController& controller, PlaylistModel& model, SongListView& view,
                         SongChooserHost& host, Settings& settings, QObject* parent)
    : QObject(parent),
      m_controller(controller),
      m_model(model),
      m_view(view),
      m_host(host),
      m_settings(settings),
      m_starter(std::make_unique<SongStarter>(*this)),
      m_end(std::make_unique<EndOfSong>(*this)),
      m_title(host),
      m_timers([this](int id) { onTimer(id); })
{
    // Random picks come from the C library generator, seeded once.
    static const bool seeded = [] {
        std::srand(unsigned(std::time(nullptr)));
        return true;
    }();
    Q_UNUSED(seeded);
    // Every random choice in nextSong reads this function.
    m_random = [] { return std::rand(); };
    // Device answers reach the starter only through the controller, which has already dropped
    // answers for songs given up.
    connect(&m_controller, &PlaybackController::songOpened, this,
            [this](const QString& path, qint32 lengthMs) { m_starter->songOpened(path, lengthMs); });
    connect(&m_controller, &PlaybackController::songOpenFailed, this,
            [this](const QString& path) { m_starter->songOpenFailed(path); });
    // An empty path from endSongAtNextTick arrives here the same way as a real end.
    connect(&m_controller, &PlaybackController::songEnded, this, [this] { m_end->deviceEnded(); });
    connect(&m_controller.device(), &PlayerDevice::missing, this, [this] { m_starter->deviceMissing(); });
    connect(&m_model, &PlaylistModel::queueStateChanged, this, &SongChooser::onQueueStateChanged);
}

SongChooser::~SongChooser() = default;

PlayState SongChooser::state() const { return m_controller.state(); }
void SongChooser::setState(PlayState state) { m_controller.setState(state); }
QString SongChooser::loadedSong() const { return m_starter->loadedPath(); }
int SongChooser::openFailures() const { return m_starter->openFailures(); }
int SongChooser::missingFiles() const { return m_starter->missingFiles(); }

bool SongChooser::queueBeingPlayed() const
{
    return m_model.queueState() == PlaylistModel::QueueState::Active && !m_model.queueViewShown();
}

TransportRules::State SongChooser::rulesState() const
{
    TransportRules::State s;
    const PlaylistModel& m = m_model;
    const QString& song = cursor().currentSong();
    s.rows = m.rowCount();
    s.focused = m_view.caretRow();
    s.current = m_current;
    s.anchor = m_anchor;
    s.lastPlayed = m_lastPlayed;
    s.selectedCount = int(m_view.selectedRows().size());
    s.queueCursor = m.queueCursor();
    s.queueSize = int(m.queue().size());
    s.queueActive = m.queueState() == PlaylistModel::QueueState::Active;
    s.queueStarted = m_queueStarted;
    s.queueRestart = m_queueRestart;
    s.queueView = m.queueViewShown();
    // An out-of-range queue cursor makes value() return an empty string, which the non-empty song
    // never equals, so currentIsQueued is then false.
    s.currentIsQueueFirst = !m.queue().isEmpty() && m.queue().first() == song;
    s.currentIsQueued = !song.isEmpty() && m.queue().value(m.queueCursor()) == song;
    s.startupFinished = m_host.startupFinished();
    s.options = m_controller.options();
    return s;
}

// ---------------------------------------------------------------- title

void SongChooser::refreshTitle(const QString& path)
{
    m_title.show(path);
}

void SongChooser::songTagsRead(const QString& path, const QString& title)
{
    m_title.tagsRead(path, title, cursor().currentSong());
}

// ---------------------------------------------------------------- timers and events

void SongChooser::onTimer(int id)
{
    m_timers.stop(id);   // each of these runs once per arming
    // The ids of the controller's tick and of the time read-out are listed so that the switch
    // covers every enumerator.
    switch (PlaybackTimer(id)) {
    case PlaybackTimer::SongTitleRefresh:
        refreshTitle(cursor().currentSong());
        break;
    case PlaybackTimer::StartSelectedSong:
        startSelectedSong();
        break;
    case PlaybackTimer::ClearOpenInProgress:
        m_openInProgress = false;
        break;
    case PlaybackTimer::PlayPressed:
        playPressed();
        break;
    case PlaybackTimer::PositionTick:
    case PlaybackTimer::TimeReadout:
        break;   // the controller's and the transport view's own
    }
}

void SongChooser::playPressedLater(int ms) { startTimer(PlaybackTimer::PlayPressed, ms); }
void SongChooser::refreshSongTitleLater(int ms) { startTimer(PlaybackTimer::SongTitleRefresh, ms); }

void SongChooser::listSelectionChanged()
{
    const QList<int> rows = m_view.selectedRows();
    // Only a single selected row becomes the anchor; a multi-row selection leaves it where it was.
    if (rows.size() == 1)
        m_anchor = rows.first();
}

void SongChooser::randomClicked()
{
    // With a song loaded and the list (not the queue) being played, the caret row becomes both the
    // current row and the anchor.
    if (!m_starter->loadedPath().isEmpty() && !queueBeingPlayed())
        m_anchor = m_current = m_view.caretRow();
}

void SongChooser::playlistLoaded()
{
    if (m_controller.isStopped())
        return;
    // EndOfSong passes this flag to its next decision and clears it when moving on.
    m_playlistReplaced = true;
    // A reload that kept the playing song selected it: the end-of-song rules
    // go on from its row in the new list, not from where it stood before.
    const int caret = m_view.caretRow();
    if (!queueBeingPlayed() && caret >= 0 && caret < m_model.rowCount()
        && m_model.row(caret) == cursor().currentSong())
        m_current = m_anchor = caret;
    // The device loops a song by itself on Repeat; let this one end so the
    // end-of-song rules see the new list. The next start sets Repeat again.
    m_controller.device().setRepeat(false);
}

void SongChooser::onQueueStateChanged()
{
    // A queue made Active plays from its first entry at the next song.
    if (m_model.queueState() == PlaylistModel::QueueState::Active) {
        m_queueStarted = true;
        m_queueRestart = true;
    }
}

void SongChooser::removeQueueEntry(int index)
{
    // The queue is rebuilt from a copy without the entry and then deactivated; out-of-range
    // indexes change nothing.
    QStringList rest = m_model.queue();
    if (index < 0 || index >= rest.size())
        return;
    rest.removeAt(index);
    m_model.clearQueue();
    m_model.appendToQueue(rest);
    m_model.setQueueActive(false);
}

// Makes the queue's entry `cursor` the song to start after `delayMs` (or
// `openingDelayMs` while another song is still being opened). False when
// its file is gone: the entry is then taken out of the queue.
bool SongChooser::playQueued(int queueRow, int openingDelayMs, int delayMs)
{
    m_model.setQueueCursor(queueRow);
    const QString song = m_model.queue().value(queueRow);
    if (!fileExists(song)) {
        removeQueueEntry(queueRow);
        return false;
    }
    cursor().setCurrentSong(song);
    refreshTitle(song);
    // The delay is chosen before m_openInProgress is set below, so back-to-back calls get the
    // longer openingDelayMs and skip restarting the paging.
    const bool opening = m_openInProgress;
    startTimer(PlaybackTimer::StartSelectedSong, opening ? openingDelayMs : delayMs);
    if (!opening) {
        m_host.cancelPaging();
        m_host.pageToPlayingRowLater(3000);
    }
    m_openInProgress = true;
    startTimer(PlaybackTimer::ClearOpenInProgress, 1000);
    return true;
}

// ---------------------------------------------------------------- commands

void SongChooser::stopPlayback()
{
    const bool wasPlaying = !m_controller.isStopped();
    if (wasPlaying) {
        m_host.cancelAlbumArtRefresh();
        stopTimer(PlaybackTimer::StartSelectedSong);
        // The state goes to Stopped before closeSong, so the tick stops and a late ended signal is
        // dropped by the controller's state check.
        setState(PlayState::Stopped);
        m_controller.closeSong();
        m_openInProgress = false;
        m_starter->forget();
    }
    // Emitted even when already stopped, with wasPlaying telling listeners whether anything was
    // closed.
    emit stopped(wasPlaying);
}

void SongChooser::restartSong()
{
    emit songRestarted();
    m_controller.restartSong();
}

void SongChooser::startSelectedSong()
{
    m_starter->start();
}

void SongChooser::playPressed()
{
    PlaylistModel& m = m_model;
    // Any running playlist work blocks the button entirely, including Pause.
    if (m.anyBusy()) {
        m_host.showStatus(QStringLiteral("Busy Please Wait"));
        return;
    }
    const PlayState st = state();
    // An empty list and queue only shows the empty-playlist text when stopped; while paused or
    // playing the button still toggles.
    if (m.rowCount() == 0 && m.queue().isEmpty() && st == PlayState::Stopped) {
        m_view.showEmptyPlaylist();
        return;
    }
    // A pending start is cancelled first, so pausing during the short start delay does not open
    // the song afterwards.
    stopTimer(PlaybackTimer::StartSelectedSong);
    if (st == PlayState::Playing) {
        setState(PlayState::Paused);
        m_controller.pause();
    } else if (st == PlayState::Paused) {
        m_controller.resume();
        setState(PlayState::Playing);
    } else if (m.rowCount() > 0 || queueBeingPlayed()) {
        // A queue entry whose file exists starts after 100 ms. A missing one is removed, the queue
        // is deactivated, and Play falls through to the list.
        if (queueBeingPlayed()) {
            const int queueRow = m.queueCursor();
            const QString song = m.queue().value(queueRow);
            if (fileExists(song)) {
                cursor().setCurrentSong(song);
                m_queueStarted = true;
                refreshTitle(song);
                setState(PlayState::Playing);
                startTimer(PlaybackTimer::ClearOpenInProgress, 1000);
                startTimer(PlaybackTimer::StartSelectedSong, 100);
                m_openInProgress = true;
                return;
            }
            removeQueueEntry(queueRow);
            m.setQueueActive(false);
        }
        if (m.rowCount() == 0)
            return;
        // A caret of -1 (no row) becomes row 0.
        const int row = std::max(0, m_view.caretRow());
        m_current = row;
        m_view.selectOnly(row);
        m_host.refreshCounts();   // as a selection change does
        setState(PlayState::Playing);
        m_host.cancelStartupSlide();
        playFocusedRow();
        if (m_settings.scrollToView)
            m_view.scrollToRow(row);
    }
}

void SongChooser::playFocusedRow()
{
    PlaylistModel& m = m_model;
    // In the queue view an empty list does not stop here; the queue check below handles that case.
    if (!m.queueViewShown() && m.rowCount() == 0)
        return;
    if ((m.queueViewShown() || queueBeingPlayed()) && m.queue().isEmpty()) {
        stopPlayback();
        return;
    }
    m_host.cancelAlbumArtRefresh();
    stopTimer(PlaybackTimer::StartSelectedSong);
    m_host.cancelPaging();
    m_host.cancelTitleAnimation();
    m_host.cancelForwardedFilesPlay();
    const int row = m_view.caretRow();
    if (row < 0 || row >= m.rowCount())
        return;
    const QString song = m.row(row);
    const QString loaded = m_starter->loadedPath();
    // Choosing the song that is already loaded only resumes it when paused; if it is playing, it
    // is left alone.
    if (!loaded.isEmpty() && song == loaded && !m_controller.isStopped()) {
        if (state() == PlayState::Paused)
            playPressed();
        return;
    }
    // While the queue is being played, the cursor's queued song is checked rather than the caret
    // row's.
    const QString path = queueBeingPlayed() ? cursor().currentSong() : song;
    if (!fileExists(path)) {
        // The start removes what is missing and goes on with the next row.
        m_host.showStatus(QStringLiteral("Broken playlist link"));
        // It still goes on to select the row and arm the start, which finds the file missing.
        stopPlayback();
    }
    m_current = m_anchor = row;
    m_view.selectOnly(row, true);   // where the list scrolls is the caller's paging rule
    if (m.queueViewShown() && !m.isBusy(PlaylistModel::Work::Sorting))
        m.setQueueCursor(row);
    if (!queueBeingPlayed())
        cursor().setCurrentSong(song);
    refreshTitle(cursor().currentSong());
    setState(PlayState::Playing);
    // A request within a second of the last one waits 800 ms instead of 300 ms before opening, and
    // skips the paging.
    if (m_openInProgress) {
        startTimer(PlaybackTimer::StartSelectedSong, 800);
        m_host.animateTitleLater(20);
    } else {
        startTimer(PlaybackTimer::StartSelectedSong, 300);
        m_host.animateTitleLater(5);
        m_host.pageToPlayingRowLater(3000);
    }
    m_openInProgress = true;
    startTimer(PlaybackTimer::ClearOpenInProgress, 1000);
}

void SongChooser::nextSong()
{
    PlaylistModel& m = m_model;
    if (m.isBusy(PlaylistModel::Work::Sorting)) {
        m_host.showStatus(kSortWait);
        return;
    }
    // Next on a paused song stops it first, so the row chosen below is only selected and titled,
    // not played.
    if (state() == PlayState::Paused)
        stopPlayback();
    if (m.rowCount() == 0 && !queueBeingPlayed())
        return;
    // While a song is still being opened the choice goes on at once; its
    // start only waits longer (the start timer is armed again below), so
    // quick presses of Next open the last song chosen.
    m_host.cancelAlbumArtRefresh();
    stopTimer(PlaybackTimer::StartSelectedSong);

    // The queue goes first: a playable next entry ends the choice, while a missing one is removed
    // and the list rule decides instead.
    if (queueBeingPlayed()) {
        const TransportRules::NextQueueStep step = TransportRules::nextInQueue(rulesState());
        if (step.kind == TransportRules::NextQueueStep::PlayQueued) {
            m_queueRestart = false;
            if (playQueued(step.cursor, 500, 200))
                return;
        } else if (step.deactivateQueue) {
            m.setQueueActive(false);
        }
    }

    if (m.rowCount() == 0)
        return;
    const TransportRules::State s = rulesState();
    // A random number is drawn on every Next, whether or not Random is on.
    const TransportRules::NextListChoice c = TransportRules::nextInList(s, m_random());
    if (c.restartConsumed)
        m_queueRestart = false;
    if (c.clearSelection)
        m_view.clearSelection();
    m_anchor = c.anchor;
    if (c.chosen) {
        m_current = m_anchor = c.row;
        m_view.selectOnly(c.row, true);   // the paging rules below decide the top row
        cursor().setCurrentSong(m.row(c.row));
        if (m.queueViewShown() && !m.isBusy(PlaylistModel::Work::Sorting))
            m.setQueueCursor(c.row);
        // When stopped, the row only becomes current and is remembered as last played; the title
        // refreshes on a 1 ms timer.
        if (m_controller.isStopped()) {
            m_lastPlayed = c.row;
            startTimer(PlaybackTimer::SongTitleRefresh, 1);
        } else if (m_host.startupFinished()) {
            playFocusedRow();
        }
        m_view.followSongChange(c.row);
    }
    // s was taken before the choice, so this looks at the selection as it stood when Next was
    // pressed.
    if (s.selectedCount > 1)
        m_host.refreshCountsLater(1);
}

void SongChooser::previousSong()
{
    PlaylistModel& m = m_model;
    if (m.isBusy(PlaylistModel::Work::Sorting)) {
        m_host.showStatus(kSortWait);
        return;
    }
    if (m.anyBusy())
        return;
    // Either the controller's paused state or the device's paused mode stops playback before
    // moving back.
    if (state() == PlayState::Paused || m_controller.device().mode() == PlayerDevice::Paused)
        stopPlayback();
    // A single-row list has no previous row unless the queue is being played.
    if (m.rowCount() <= 1 && !queueBeingPlayed())
        return;
    if (queueBeingPlayed()) {
        const int queueRow = TransportRules::previousInQueue(rulesState());
        m_queueRestart = false;
        m.setQueueCursor(queueRow);
        const QString song = m.queue().value(queueRow);
        if (fileExists(song)) {
            cursor().setCurrentSong(song);
            refreshTitle(song);
            // The queued song is only opened if the device is playing; otherwise it just becomes
            // current and titled.
            if (m_controller.device().mode() == PlayerDevice::Playing) {
                startTimer(PlaybackTimer::StartSelectedSong, m_openInProgress ? 500 : 200);
                m_openInProgress = true;
                startTimer(PlaybackTimer::ClearOpenInProgress, 1000);
            }
            return;
        }
        removeQueueEntry(queueRow);
    }
    const int row = TransportRules::previousInList(rulesState());
    // A negative row from the rule means there is nothing earlier, and nothing changes.
    if (row < 0)
        return;
    m_anchor = row;
    if (m.queueViewShown())
        m.setQueueCursor(row);
    m_view.selectOnly(row, true);   // the paging rules below decide the top row
    // A paused song was stopped above, so only Playing or Stopped can reach these branches.
    if (state() == PlayState::Playing && m_host.startupFinished()) {
        playFocusedRow();
    } else if (m_controller.isStopped()) {
        cursor().setCurrentSong(m.row(row));
        refreshTitle(cursor().currentSong());
    }
    m_view.followSongChange(row);
}

void SongChooser::songEnded()
{
    // Goes straight to the end rules, without deviceEnded's songHeardToEnd signal and single-row
    // check.
    m_end->songEnded();
}
