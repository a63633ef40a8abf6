/*
 * Reads a playlist file on a worker thread and writes one on another through QtConcurrent, and
 * applies each result to the model, view and shared PlaylistPaths on the window thread. load marks
 * the model busy and builds read options whose callbacks post queued calls back: loadCounted
 * empties the list once the file has opened, progress and count notices follow, and loadDone
 * applies the entries or reports the failure. startSave locks controls, remembers the selection,
 * caret and top row, and writes a copy of the list; saveDone restores them. Each watcher is made
 * on first use and reused, and its finished signal is the route to loadDone or saveDone; the
 * HideProgress timer hides the bar afterwards.
 */
#include "playlist/ui/PlaylistFileIo.h"
#include "playlist/core/ListAreaModel.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/RecentPlaylists.h"
#include "playlist/ui/PlaylistHost.h"
#include "playlist/ui/PlaylistView.h"
#include "playlist/ui/RecentPlaylistsBox.h"
#include "settings/core/Settings.h"
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>

namespace {
const QString ProgramName = QStringLiteral("Melodeck");

// Lines a playlist must pass before loading says so on the title line.
constexpr int LongPlaylist = 500;
}

PlaylistFileIo::PlaylistFileIo(PlaylistHost& host, PlaylistModel& model, PlaylistView& view, PlayCursor& cursor,
                               PlaylistPaths& paths, RecentPlaylistsBox& recentBox,
                               std::function<void(const QString&, const QString&)> tell, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_model(model),
      m_view(view),
      m_cursor(cursor),
      m_paths(paths),
      m_recentBox(recentBox),
      m_tell(std::move(tell))
{
}

PlaylistFileIo::~PlaylistFileIo()
{
    // A load in progress stops at its next step; its result is dropped.
    if (m_loadWatcher) {
        // The cancel flag is shared with the worker's cancelled callback.
        if (m_loadCancel)
            m_loadCancel->store(true);
        m_loadWatcher->waitForFinished();
    }
    // A save must finish: its temporary file is swapped in only when complete.
    if (m_saveWatcher)
        m_saveWatcher->waitForFinished();
}

bool PlaylistFileIo::endsWithTxt(const QString& path)
{
    // Case is ignored: "a.Txt" and "a.TXT" both pass.
    return path.toUpper().endsWith(QLatin1String(".TXT"));
}

const QString& PlaylistFileIo::dropHint()
{
    static const QString text = QStringLiteral("Drag and drop files over player to add music!");
    return text;
}

QString PlaylistFileIo::lastPlaylist() const
{
    return m_host.settings().lastPlaylist;
}

void PlaylistFileIo::setLastPlaylist(const QString& path)
{
    m_host.settings().lastPlaylist = path;
}

bool PlaylistFileIo::saveRunning() const
{
    return m_saveWatcher && m_saveWatcher->isRunning();
}

void PlaylistFileIo::waitForSave()
{
    if (!m_saveWatcher)
        return;
    m_saveWatcher->waitForFinished();
    // The progress and finished notices are queued; take them now.
    QApplication::sendPostedEvents(this);
    QApplication::sendPostedEvents(m_saveWatcher);
}

void PlaylistFileIo::stopListTimers()
{
    // Pending work on the rows being replaced goes. The timers of the other
    // parts stay theirs: a playing song keeps its position, read-out and
    // end-of-song rules through a load.
    m_timers.stop(PlaylistTimer::HideProgress);
    m_view.stopPendingListWork();
}

void PlaylistFileIo::setBusyControls(bool busy)
{
    // These controls stay disabled from load until loadDone.
    static const int loadControls[] = {1144, 1036, 1140, 1081, 1087, 1037};
    for (int id : loadControls)
        if (QWidget* w = m_host.control(id))
            w->setEnabled(!busy);
}

void PlaylistFileIo::showProgress(int maximum)
{
    if (auto* bar = qobject_cast<QProgressBar*>(m_host.control(1056))) {
        // qMax keeps the range non-empty: a file shorter than one step gives maximum 0, so the
        // range becomes 0 to 1.
        bar->setRange(0, qMax(1, maximum));
        bar->setValue(0);
        bar->show();
    }
}

void PlaylistFileIo::setNameLabel()
{
    if (auto* label = qobject_cast<QLabel*>(m_host.control(1061)))
        label->setText(RecentPlaylists::displayName(lastPlaylist()));
}

void PlaylistFileIo::load(const QString& path, LoadMode mode)
{
    const Settings& settings = m_host.settings();
    // m_loading keeps the model's Loading mark until it is reset in loadDone.
    m_loading = m_model.markBusy(PlaylistModel::Work::Loading);
    m_loadPath = path;
    m_loadMode = mode;
    m_loadTitleSet = false;
    setBusyControls(true);
    stopListTimers();

    // The worker reads with a copy of the options; what it finds comes back
    // here as queued calls, in the order it was found.
    PlaylistFile::Options options =
        PlaylistFile::Options::forPlayer(settings.allowM4a != 0, settings.checkMissingFiles != 0);
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_loadCancel = cancel;
    // Shared between the counted and step callbacks; step reads whatever counted last wrote, and
    // while it is 1 every step is posted.
    auto stepsPerNotice = std::make_shared<int>(1);
    options.cancelled = [cancel] { return cancel->load(); };
    options.counted = [this, stepsPerNotice](int lines) {
        // About a hundred progress notices in all, however long the list.
        *stepsPerNotice = qMax(1, lines / PlaylistFile::LinesPerStep / 100);
        QMetaObject::invokeMethod(this, [this, lines] { loadCounted(lines); }, Qt::QueuedConnection);
    };
    options.step = [this, stepsPerNotice](int linesRead) {
        const int step = linesRead / PlaylistFile::LinesPerStep;
        // Steps that are not a multiple of stepsPerNotice post nothing, which keeps the window
        // thread's queue short.
        if (step % *stepsPerNotice != 0)
            return;
        QMetaObject::invokeMethod(this, [this, step] {
            if (auto* bar = qobject_cast<QProgressBar*>(m_host.control(1056)))
                bar->setValue(step);
        }, Qt::QueuedConnection);
    };
    options.refresh = [this](const QStringList& entries) {
        // Only the count crosses to the window thread, not the entries.
        const int taken = int(entries.size());
        QMetaObject::invokeMethod(this, [this, taken] {
            // The list does not redraw while it fills; the count line tells how far the load is.
            if (auto* counts = qobject_cast<QLabel*>(m_host.control(1030)))
                counts->setText(QString::number(taken) + QStringLiteral(" Songs in playlist"));
        }, Qt::QueuedConnection);
    };
    // The watcher is connected once; later loads reuse it through setFuture.
    if (!m_loadWatcher) {
        m_loadWatcher = new QFutureWatcher<PlaylistFile::Result>(this);
        connect(m_loadWatcher, &QFutureWatcher<PlaylistFile::Result>::finished, this,
                [this] { loadDone(m_loadWatcher->result()); });
    }
    // The worker lambda holds its own copies of the path and the options.
    m_loadWatcher->setFuture(QtConcurrent::run([path, options] { return PlaylistFile::read(path, options); }));
}

void PlaylistFileIo::loadCounted(int lines)
{
    // The file opened: the list empties now, before its header is known.
    m_model.clearMaster();
    m_host.clearSearch();
    if (QListView* list = m_view.list())
        list->setEnabled(false);
    showProgress(lines / PlaylistFile::LinesPerStep);
    // Lists over 500 lines set a title line and a 60 s status; m_loadTitleSet lets loadDone clear
    // that title.
    if (lines > LongPlaylist) {
        const QString text = m_loadMode == LoadMode::EditorReload ? QStringLiteral("Updating playlist")
                                                                  : QStringLiteral("Loading playlist");
        m_view.listArea().setTitleLine(text);
        m_loadTitleSet = true;
        m_host.showStatus(text, 60000);
    }
}

void PlaylistFileIo::loadDone(const PlaylistFile::Result& result)
{
    const QString path = m_loadPath;
    const LoadMode mode = m_loadMode;
    const bool editorReload = mode == LoadMode::EditorReload;
    const Settings& settings = m_host.settings();
    QListView* list = m_view.list();

    setBusyControls(false);
    if (list)
        list->setEnabled(true);
    // The progress bar is hidden 1 s after the load ends.
    m_timers.start(PlaylistTimer::HideProgress, 1000);
    // A failed load releases the busy mark at once; a successful one keeps it until setMaster has
    // filled the rows.
    if (!result.ok())
        m_loading.reset();

    // A file that could not be opened is reported, and neither remembered path changes.
    if (result.status == PlaylistFile::Status::CannotOpen) {
        m_tell(result.caption, result.message);
        m_view.listArea().setTitleLine(ProgramName);
        m_view.updateEnabledState();
        m_view.refreshCounts();
        emit loadFinished(false);
        return;
    }
    if (result.status == PlaylistFile::Status::WrongHeader) {
        // A wrong header stops playback unless the queue is active, and is reported except at
        // start-up; the remembered playlist and listFile are cleared so that Add To Playlist no
        // longer grows the list.
        if (m_model.queueState() != PlaylistModel::QueueState::Active)
            m_host.stopPlayback();
        if (mode != LoadMode::Startup)
            m_tell(result.caption, result.message);
        setLastPlaylist(QString());
        m_paths.listFile.clear();
        m_model.setModified(false);
        m_model.setRepaired(false);
        m_view.updateEnabledState();
        m_view.refreshCounts();
        emit loadFinished(false);
        return;
    }

    m_model.setMaster(result.entries);   // every row at once: one layout of the list
    m_loading.reset();
    m_paths.listFile = path;
    m_model.setModified(false);
    m_model.setRepaired(false);
    m_recentBox.add(path);
    m_host.addRecentFile(path);
    setNameLabel();
    m_view.fitHorizontalExtent();
    m_view.updateEnabledState();

    const int rows = m_model.rowCount();
    // An editor reload reselects the current song when it is still listed; otherwise the list's
    // centre says it was updated.
    if (editorReload) {
        m_host.showStatus(QStringLiteral("Playlist Updated!"));
        const int row = m_model.findRow(m_cursor.currentSong());
        if (row >= 0)
            m_view.selectOnly(row);
        else
            m_view.listArea().setCentreText(QStringLiteral("Playlist Updated"));
    } else if (m_host.isStopped() && rows > 0) {
        // Trace with 20 rows: start-up with a stored 7 gives 7; start-up with a stored 25 and
        // random off gives 0; random on with row 0 (any non-start-up load) gives a random row.
        // Selection moves only while stopped, so a playing song keeps its row.
        int row = mode == LoadMode::Startup ? settings.lastSongPlayed : 0;
        if (m_host.randomOn() && !(row >= 1 && row < rows))
            row = int(QRandomGenerator::global()->bounded(rows));
        if (row < 0 || row >= rows)
            row = 0;
        m_view.selectOnly(row);
        m_view.scrollToRow(row);
    }
    if (rows == 0) {
        m_host.showStatus(dropHint(), 4000);
        m_view.listArea().setCentreText(ProgramName);
    } else {
        const QList<int> selected = m_view.selectedRows();
        // The selected row becomes the current song only while stopped and with no active queue.
        if (!selected.isEmpty() && m_model.queueState() != PlaylistModel::QueueState::Active && m_host.isStopped()) {
            m_cursor.setCurrentSong(m_model.row(selected.first()));
        }
        // The view moves to the playing row after 2 s.
        m_view.followPlayingRowLater(2000);
        m_host.showSelectionPicture();
        if (!editorReload)
            m_host.showStatus(QStringLiteral("Playlist Loaded"));
    }
    if (m_loadTitleSet)
        m_view.listArea().setTitleLine(QString());
    m_view.refreshCounts();
    // playlistLoaded is emitted before loadFinished.
    emit playlistLoaded(path);
    emit loadFinished(true);
}

void PlaylistFileIo::startSave(const QString& path, const QStringList& copy)
{
    const bool queue = m_model.queueViewShown();
    // The queue view counts progress in steps of 10 lines, the playlist in steps of LinesPerStep.
    const int perStep = queue ? 10 : PlaylistFile::LinesPerStep;
    m_savePath = path;
    // When the copy equals the master list, a successful save makes this file the list's source; a
    // filtered or queue subset leaves listFile as it was.
    m_saveHoldsTheList = copy == m_model.master();
    m_savedSelection = m_view.selectedRows();
    m_savedCaret = m_view.caretRow();
    m_savedTop = m_view.topRow();
    m_saving = m_model.markBusy(PlaylistModel::Work::Saving);

    static const int lockedControls[] = {1001, 1016, 1008, 1013, 1012, 1027, 1031, 1079, 1174, 1271};
    for (int id : lockedControls)
        if (QWidget* w = m_host.control(id))
            w->setEnabled(false);
    if (QListView* list = m_view.list())
        list->setEnabled(false);
    if (auto* counts = qobject_cast<QLabel*>(m_host.control(1030)))
        counts->setText(QStringLiteral("Saving Playlist"));
    showProgress(int(copy.size()) / perStep);

    if (!m_saveWatcher) {
        m_saveWatcher = new QFutureWatcher<PlaylistFile::Result>(this);
        connect(m_saveWatcher, &QFutureWatcher<PlaylistFile::Result>::finished, this,
                [this] { saveDone(m_saveWatcher->result()); });
    }
    // The worker sees only its copy; progress comes back as queued calls.
    QPointer<QProgressBar> bar = qobject_cast<QProgressBar*>(m_host.control(1056));
    // About a hundred notices in all, however long the list.
    const int stepsPerNotice = qMax(1, int(copy.size()) / perStep / 100);
    auto step = [this, bar, perStep, stepsPerNotice](int written) {
        if ((written / perStep) % stepsPerNotice != 0)
            return;
        QMetaObject::invokeMethod(this, [bar, written, perStep] {
            if (bar)
                bar->setValue(written / perStep);
        }, Qt::QueuedConnection);
    };
    // The worker captures the copy by value and never touches the model.
    m_saveWatcher->setFuture(QtConcurrent::run([path, copy, step, perStep] {
        return PlaylistFile::write(path, copy, step, perStep);
    }));
}

void PlaylistFileIo::saveDone(const PlaylistFile::Result& result)
{
    // The Saving mark goes first, so commands that test busy accept again.
    m_saving.reset();
    static const int lockedControls[] = {1016, 1008, 1013, 1012, 1027, 1031, 1079, 1174, 1271};
    for (int id : lockedControls)
        if (QWidget* w = m_host.control(id))
            w->setEnabled(true);
    if (QListView* list = m_view.list())
        list->setEnabled(true);
    // With a 1 ms interval the progress bar hides almost at once.
    m_timers.start(PlaylistTimer::HideProgress, 1);
    // The selection, caret and top row remembered in startSave come back.
    m_view.selectRows(m_savedSelection, m_savedCaret);
    m_view.setTopRow(m_savedTop);
    m_view.updateEnabledState();
    if (result.ok()) {
        m_model.setModified(false);
        m_model.setRepaired(false);
        // The saved path becomes the remembered playlist only when the remembered one does not end
        // in .txt.
        if (!endsWithTxt(lastPlaylist()))
            setLastPlaylist(m_savePath);
        if (m_saveHoldsTheList)
            m_paths.listFile = m_savePath;
        m_paths.known = true;
    } else {
        // The old file is untouched and the list keeps its changes.
        m_tell(result.caption, result.message);
    }
    // The queue view and the playlist each refresh their own count line.
    if (m_model.queueViewShown())
        m_view.refreshQueueCounts();
    else
        m_view.refreshCounts();
    emit saveFinished(result.ok());
}

void PlaylistFileIo::onTimer(PlaylistTimer id)
{
    // Only HideProgress belongs to this object; other ids are ignored.
    if (id != PlaylistTimer::HideProgress)
        return;
    if (QWidget* bar = m_host.control(1056))
        bar->hide();
}
