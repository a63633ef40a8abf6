/*
 * Runs the playlist editor's file commands: open, save, open recent, sort, clear, add to another
 * playlist and send to the player's queue, plus the recent-playlists box and the offer to load the
 * file into the player on close. Reads and writes run on the thread pool through QtConcurrent. A
 * QFutureWatcher brings each result back to the GUI thread in openDone or saveDone, which unlock
 * the controls and clear the EditorState busy flag set before the work began. Sorting goes through
 * the SortWorker and ends in sortDone. m_playlistPath is the file the list came from, and
 * m_saveTarget is the file a save or hand-over uses. Delayed steps run through m_timers and are
 * dispatched in runTimer.
 */
#include "editor/ui/EditorPlaylistCommands.h"
#include "editor/core/EditorList.h"
#include "editor/core/EditorPlaylistTexts.h"
#include "editor/core/EditorState.h"
#include "editor/ui/EditorHost.h"
#include "editor/ui/EditorPlaylistHost.h"
#include "playlist/core/RecentPlaylists.h"
#include "playlist/core/SortWorker.h"
#include "playlist/ui/PlaylistCommands.h"
#include "settings/core/Settings.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>

namespace T = EditorPlaylistTexts;

namespace {
const QString kBusy = QStringLiteral("Busy Please Wait");

// The controls a save locks while it writes.
constexpr std::initializer_list<int> kSaveLocked = {1046, 1047, 1093, 1095, 1305, 1090, 1170, 1171, 1097, 1098,
                                                    1285, 1197, 1102, 1041, 1133, 1048, 1050, 1038, 1259, 1281};
// The controls an open locks while it reads.
constexpr std::initializer_list<int> kOpenLocked = {1047, 1133, 1038, 1050, 1170, 1171, 1197, 1259, 1305, 1281};

// The save dialog's default extension: a name without one gets ".txt".
QString withTxt(const QString& chosen)
{
    // An empty name (a cancelled dialog) stays empty, so callers still see the cancel. Example:
    // "mix" becomes "mix.txt", while "mix.m3u" is left as it is.
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + QStringLiteral(".txt");
}
}

// The SortWorker is parented to this object, so it is deleted with it.
EditorPlaylistCommands::EditorPlaylistCommands(EditorWindow& window, EditorHost& host, EditorPlaylistHost& player,
                                               QObject* parent)
    : QObject(parent),
      m_window(window),
      m_host(host),
      m_player(player),
      m_list(window.list()),
      m_state(window.state()),
      m_sorter(new SortWorker(this))
{
    // Every window command arrives here, and onCommand ignores the ones this class does not
    // handle.
    connect(&m_window, &EditorWindow::commandRequested, this, &EditorPlaylistCommands::onCommand);
    connect(m_sorter, &SortWorker::finished, this, &EditorPlaylistCommands::sortDone);
    // Close stops the reload question first; the hand-over is offered as the window winds down.
    connect(&m_window, &EditorWindow::closing, this, [this] {
        m_timers.stop(EditorPlaylistTimer::SaveFinished);
        offerToPlayer();
        // The box goes back to its single resting entry, so a pending flash or reset timer is
        // stopped too.
        resetRecentBox();
    });
    connect(&m_window, &EditorWindow::destroyed, this, [this] {
        // The shared flag is polled by the running read through options.cancelled. The sort is
        // cancelled as well, so neither keeps working on a window that is gone.
        if (m_openCancel)
            *m_openCancel = true;
        m_sorter->cancel();
    });
    // control() can return null, so the filter and connection are made only when box 1281 exists.
    if (auto* box = m_window.control<QComboBox>(1281)) {
        // The names are listed when the box drops down (see recentDropDown).
        box->installEventFilter(this);
        // QComboBox::activated fires only on a user's choice, so the programmatic setCurrentIndex
        // calls elsewhere never reach recentChosen.
        connect(box, QOverload<int>::of(&QComboBox::activated), this, &EditorPlaylistCommands::recentChosen);
    }
    resetRecentBox();
}

EditorPlaylistCommands::~EditorPlaylistCommands()
{
    // The read is told to stop, then both watchers are waited on. The worker callbacks capture
    // this and post to it, so they must not outlive the object.
    if (m_openCancel)
        *m_openCancel = true;
    for (auto* watcher : {m_openWatcher, m_saveWatcher}) {
        if (watcher)
            watcher->waitForFinished();
    }
}

Settings& EditorPlaylistCommands::settings() const
{
    return m_host.settings();
}

bool EditorPlaylistCommands::openRunning() const
{
    // The watcher is created on the first open, so this is false until then.
    return m_openWatcher && m_openWatcher->isRunning();
}

bool EditorPlaylistCommands::saveRunning() const
{
    // This reads the Saving flag, which is set by both the threaded save and the blocking one.
    return m_state.isBusy(EditorState::Work::Saving);
}

bool EditorPlaylistCommands::sortRunning() const
{
    return m_sorter->isRunning();
}

void EditorPlaylistCommands::onCommand(EditorWindow::Command command)
{
    using C = EditorWindow::Command;
    switch (command) {
    case C::OpenPlaylist: open(); break;
    case C::SavePlaylist: save(); break;
    case C::OpenRecent: openRecent(); break;
    case C::SortPlaylist: sort(); break;
    case C::NewPlaylist: newPlaylist(); break;
    case C::AddToPlaylist: addToPlaylist(); break;
    case C::SendToPlayerQueue: sendToQueue(); break;
    default: break;
    }
}

// ---------------------------------------------------------------- helpers

bool EditorPlaylistCommands::refusedByWork(bool alsoScan) const
{
    using W = EditorState::Work;
    // Checks the busy flags in EditorState, the main window and player, and this object's own read
    // and sort workers. alsoScan adds a running scan to the refusals.
    return m_state.isBusy(W::Removing) || m_state.isBusy(W::Sorting) || m_state.isBusy(W::Opening)
        || m_state.isBusy(W::Saving) || (alsoScan && m_state.isBusy(W::Scanning)) || m_host.mainWindowLoading()
        || m_player.playerSaving() || openRunning() || sortRunning();
}

bool EditorPlaylistCommands::promptOrChecklistForward()
{
    // An open prompt of the editor comes forward instead; so does the checklist.
    if (m_state.promptOpen() && m_window.bringPromptForward())
        return true;
    if (m_state.checklistOpen()) {
        m_window.showChecklistAgain();
        return true;
    }
    return false;
}

Prompts::Answer EditorPlaylistCommands::ask(const QString& caption, const QString& text, Prompts::Buttons buttons)
{
    // promptOpen is true while the modal runs, so other commands see it through
    // promptOrChecklistForward instead of stacking a second prompt.
    m_state.setPromptOpen(true);
    const Prompts::Answer a = Prompts::instance().message(&m_window, caption, text, buttons);
    m_state.setPromptOpen(false);
    return a;
}

void EditorPlaylistCommands::tell(const QString& text)
{
    ask(T::programTitle(), text, Prompts::Buttons::Ok);
}

QString EditorPlaylistCommands::chooseFile(bool save, const QString& title, const QString& folder)
{
    Prompts::FileRequest request;
    request.title = title;
    request.folder = folder;
    request.filter = PlaylistCommands::fileDialogFilter();
    m_state.setPromptOpen(true);
    // openFiles returns a list, and value(0) gives an empty string on cancel. Both branches
    // therefore signal a cancel with an empty name.
    const QString chosen = save ? Prompts::instance().saveFile(&m_window, request)
                                : Prompts::instance().openFiles(&m_window, request).value(0);
    m_state.setPromptOpen(false);
    return chosen;
}

void EditorPlaylistCommands::setControlsEnabled(std::initializer_list<int> ids, bool enabled)
{
    for (int id : ids) {
        // Ids with no widget are skipped.
        if (QWidget* w = m_window.control(id))
            w->setEnabled(enabled);
    }
}

void EditorPlaylistCommands::showStatus(const QString& text)
{
    if (auto* status = m_window.control<QLabel>(1042))
        status->setText(text);
}

void EditorPlaylistCommands::showInfo(const QString& text)
{
    if (auto* info = m_window.control<QLabel>(1096))
        info->setText(text);
}

void EditorPlaylistCommands::bringForward()
{
    m_window.bringEditorForward();
    // After coming forward, keyboard focus goes to the Play button 1093.
    if (QWidget* play = m_window.control(1093))
        play->setFocus();
}

void EditorPlaylistCommands::setPlaylistPath(const QString& path)
{
    m_playlistPath = path;
    if (auto* name = m_window.control<QLabel>(1283))
        name->setText(T::playlistNameText(path));
    if (auto* frame = m_window.control<QGroupBox>(1100))
        frame->setTitle(path.isEmpty() ? QString() : QStringLiteral("Search"));
}

// ---------------------------------------------------------------- open

void EditorPlaylistCommands::open()
{
    if (refusedByWork(false) || promptOrChecklistForward())
        return;
    using Change = EditorState::Change;
    const bool hasFile = !m_playlistPath.isEmpty();
    const Change change = m_state.change();
    // With a file, any change prompts. Without one, only scan results prompt, so a hand-edited
    // list with no file is replaced without a question.
    const bool asks = hasFile ? change != Change::Unchanged : change == Change::Scanned;
    if (settings().saveReminders && !m_list.isEmpty() && asks) {
        const Prompts::Answer a = ask(T::openQuestionCaption(hasFile), T::openQuestionText(hasFile),
                                      Prompts::Buttons::YesNoCancel);
        if (a == Prompts::Answer::Cancel)
            return;
        // Yes saves on the window thread before the open dialog appears, so the file is written
        // before the new read can replace the list.
        if (a == Prompts::Answer::Yes) {
            if (hasFile)
                m_saveTarget = m_playlistPath;
            // Scan results without a file: the user names one first.
            if (m_saveTarget.isEmpty())
                m_saveTarget = withTxt(chooseFile(true, T::programTitle() + QStringLiteral(" - Save Playlist"),
                                                  PlaylistCommands::ensureDefaultFolder()));
            // A cancelled save dialog leaves m_saveTarget empty after withTxt, and nothing is
            // written.
            if (!m_saveTarget.isEmpty())
                saveOnWindowThread();
        }
        // The change is reset on both Yes and No, even when no file was written.
        m_state.setChange(Change::Unchanged);
    }
    QString folder = QFileInfo(m_player.playerCurrentPlaylist()).absolutePath();
    // With no player playlist, the dialog opens in the default folder.
    if (m_player.playerCurrentPlaylist().isEmpty())
        folder = PlaylistCommands::defaultFolder();
    const QString chosen = chooseFile(false, T::programTitle() + QStringLiteral(" - Open Playlist"), folder);
    // Cancelling the dialog leaves the list and its file untouched.
    if (chosen.isEmpty()) {
        m_window.bringEditorForward();
        return;
    }
    // The previous path goes along so openDone can restore it if the read fails.
    startOpen(chosen, m_playlistPath);
}

void EditorPlaylistCommands::openRecent()
{
    const bool refused = refusedByWork(true) || m_host.mainWindowBusy();
    auto* box = m_window.control<QComboBox>(1281);
    const int index = box ? box->currentIndex() : -1;
    // An index of -1, or the resting entry when no names were listed, gives an empty path, and
    // nothing opens.
    const QString path = m_recentShown.value(index);
    if (!refused && !path.isEmpty()) {
        if (QFileInfo::exists(path)) {
            m_saveTarget = path;
            m_openWithoutDialog = true;
            resetRecentBox();
            startOpen(path, m_playlistPath);
        } else {
            // A file that no longer exists is reported and dropped from the player's recent list.
            tell(T::notFound());
            m_player.removeRecentPlaylist(path);
        }
    }
    // The box is reset on every path, opened or not.
    resetRecentBox();
    if (auto* play = m_window.control<QPushButton>(1093))
        play->setDefault(true);
}

void EditorPlaylistCommands::startOpen(const QString& path, const QString& previous)
{
    m_openWithoutDialog = false;
    m_openPrevious = previous;
    // The file is checked again, since it may have vanished after it was chosen.
    if (!QFileInfo::exists(path)) {
        tell(T::notFound());
        return;
    }
    // The M4A checkbox 1090 is stored in settings before the options are built from them.
    if (auto* m4a = m_window.control<QAbstractButton>(1090))
        settings().allowM4a = m4a->isChecked() ? 1 : 0;
    // Opening stays set until openDone, so refusedByWork turns away other commands meanwhile.
    m_state.setBusy(EditorState::Work::Opening, true);
    m_window.resetPictureArea();
    resetRecentBox();
    setControlsEnabled(kOpenLocked, false);
    if (m_state.isPlaying())
        m_window.clearSongTitleWindow();
    showStatus(T::opening());
    QApplication::setOverrideCursor(Qt::WaitCursor);

    PlaylistFile::Options options = PlaylistFile::Options::forEditor(settings().allowM4a != 0);
    // Each open gets a fresh flag. The lambda holds its own shared_ptr, so the flag outlives a
    // later replacement of m_openCancel.
    m_openCancel = std::make_shared<std::atomic<bool>>(false);
    auto cancel = m_openCancel;
    options.cancelled = [cancel] { return cancel->load(); };
    QPointer<QProgressBar> bar = m_window.control<QProgressBar>(1055);
    // counted runs on the worker thread, so the bar update is queued to this object's thread. The
    // QPointer skips it if the bar was deleted. Example: 1,000 lines give a range of 1000 /
    // LinesPerStep steps, and the bar is shown because the count is above 200.
    options.counted = [this, bar](int lines) {
        QMetaObject::invokeMethod(this, [bar, lines] {
            if (!bar)
                return;
            bar->setRange(0, lines / PlaylistFile::LinesPerStep);
            bar->setValue(0);
            if (lines > 200)
                bar->show();
        }, Qt::QueuedConnection);
    };
    // The watcher is made once and reused, so its finished signal is connected only once.
    if (!m_openWatcher) {
        m_openWatcher = new QFutureWatcher<PlaylistFile::Result>(this);
        connect(m_openWatcher, &QFutureWatcher<PlaylistFile::Result>::finished, this,
                [this] { openDone(m_openWatcher->result()); });
    }
    // path and options are copied into the task, so the worker keeps no reference to this call's
    // locals.
    m_openWatcher->setFuture(QtConcurrent::run([path, options] { return PlaylistFile::read(path, options); }));
    // The new path is set at once, before the read ends. openDone reads it back and puts
    // m_openPrevious in its place on failure.
    m_playlistPath = path;
}

void EditorPlaylistCommands::openDone(const PlaylistFile::Result& result)
{
    // This pairs with the override cursor set in startOpen.
    QApplication::restoreOverrideCursor();
    const QString path = m_playlistPath;
    // A read that came back ok after a cancel does not replace the list, but the controls are
    // still unlocked below.
    const bool cancelled = m_openCancel && m_openCancel->load();
    if (!result.ok()) {
        if (result.status == PlaylistFile::Status::CannotOpen)
            tell(T::cannotOpen(path));
        else
            tell(T::notPlaylist());
        // The list stays as it was, and so does its file.
        setPlaylistPath(m_openPrevious);
    } else if (!cancelled) {
        // Updates are off while replaceAll runs, so the view repaints once.
        m_window.listView()->setUpdatesEnabled(false);
        m_list.replaceAll(result.entries);
        m_window.listView()->setUpdatesEnabled(true);
        m_player.addRecentPlaylist(path);
        setPlaylistPath(path);
        m_saveTarget = path;
    }
    m_window.recomputeHorizontalExtent();
    m_window.showCountText();
    if (QWidget* progress = m_window.control(1055))
        progress->hide();
    // These controls are enabled before refreshEnabledState, so the refresh has the last word on
    // them.
    setControlsEnabled({1041, 1038, 1197, 1259, 1047, 1305, 1050}, true);
    m_window.refreshEnabledState();
    // Opening is cleared before the selection, so selectAfterOpen runs with the editor no longer
    // busy.
    m_state.setBusy(EditorState::Work::Opening, false);
    if (result.ok()) {
        // Only a successful read selects a row and marks the list unchanged.
        selectAfterOpen();
        m_state.setChange(EditorState::Change::Unchanged);
    }
    showInfo(QString());
    bringForward();
    // Listeners get the success of the read.
    emit openFinished(result.ok());
}

void EditorPlaylistCommands::selectAfterOpen()
{
    QListView* view = m_window.listView();
    QItemSelectionModel* selection = view->selectionModel();
    selection->clearSelection();
    // The current song keeps its place if the new list contains it. Otherwise, when nothing plays,
    // row 0 is used, or a random row when Random 1254 is checked. Example: with 10 rows,
    // bounded(10) picks one of rows 0 to 9.
    int row = m_list.paths().indexOf(m_state.currentSong());
    if (row < 0 && !m_state.isPlaying() && !m_list.isEmpty()) {
        row = 0;
        auto* random = m_window.control<QAbstractButton>(1254);
        if (random && random->isChecked() && m_list.rowCount() > 1)
            row = int(QRandomGenerator::global()->bounded(m_list.rowCount()));
    }
    // If the current song is absent and something is playing, nothing is selected.
    if (row < 0)
        return;
    const QModelIndex index = view->model()->index(row, 0);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_state.setCurrentSong(m_list.row(row));
    m_window.jumpToSong(false);
}

// ---------------------------------------------------------------- save

void EditorPlaylistCommands::save()
{
    if (refusedByWork(false) || promptOrChecklistForward())
        return;
    // An empty list has nothing to save, so the command does nothing.
    if (m_list.isEmpty())
        return;
    PlaylistCommands::ensureDefaultFolder();
    // The current file is the default target.
    m_saveTarget = m_playlistPath;
    // The overwrite question is asked only when there is a file and no scan has run since the last
    // save; otherwise the Save As dialog comes straight up.
    if (settings().saveReminders && !m_playlistPath.isEmpty() && !m_state.scannedSinceSave()) {
        switch (ask(T::saveOptionsCaption(), T::saveOptionsText(m_playlistPath), Prompts::Buttons::YesNoCancel)) {
        case Prompts::Answer::Yes:
            // Yes writes over the current file without a dialog. If the main window is loading or
            // the player is saving, nothing happens.
            if (!m_host.mainWindowLoading() && !m_player.playerSaving())
                startSave();
            return;
        // No falls through to the Save As dialog.
        case Prompts::Answer::No:
            break;
        default:
            m_saveCancelled = true;
            bringForward();
            return;
        }
    }
    const QString folder = m_playlistPath.isEmpty() ? PlaylistCommands::defaultFolder()
                                                    : QFileInfo(m_playlistPath).absolutePath();
    QString chosen = chooseFile(true, T::programTitle() + QStringLiteral(" - Save Playlist"), folder);
    if (chosen.isEmpty()) {
        m_saveCancelled = true;
        bringForward();
        return;
    }
    chosen = withTxt(chosen);
    // A 1 ms timer brings the editor forward after the dialog has returned.
    m_timers.start(EditorPlaylistTimer::EditorToFront, 1);
    m_saveTarget = chosen;
    // A player with no current playlist adopts the newly named file.
    if (m_player.playerCurrentPlaylist().isEmpty())
        m_player.setPlayerCurrentPlaylist(chosen);
    m_saveCancelled = false;
    startSave();
}

void EditorPlaylistCommands::beginSave()
{
    m_state.setPromptOpen(false);
    m_saveCancelled = false;
    // This is recorded before the change is reset, and reloadWanted uses it after the save.
    m_editedBeforeSave = m_state.change() == EditorState::Change::Edited;
    resetRecentBox();
    m_savingName = QFileInfo(m_saveTarget).fileName();
    setControlsEnabled(kSaveLocked, false);
    if (QWidget* stop = m_window.control(1094))
        stop->setEnabled(m_state.isPlaying());
    if (QWidget* hint = m_window.control(1049))
        hint->hide();
    if (auto* bar = m_window.control<QProgressBar>(1055)) {
        // The bar counts steps of LinesPerStep rows, matching the worker's progress reports.
        bar->setRange(0, m_list.rowCount() / PlaylistFile::LinesPerStep);
        bar->setValue(0);
        bar->show();
    }
    showStatus(T::saving());
}

void EditorPlaylistCommands::startSave()
{
    using W = EditorState::Work;
    // These refusals return before beginSave, so no control gets locked.
    if (m_state.isBusy(W::Scanning) || m_state.isBusy(W::Sorting) || m_list.isEmpty())
        return;
    beginSave();
    // Saving is set after beginSave, and saveDone clears it.
    m_state.setBusy(W::Saving, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!m_saveWatcher) {
        m_saveWatcher = new QFutureWatcher<PlaylistFile::Result>(this);
        connect(m_saveWatcher, &QFutureWatcher<PlaylistFile::Result>::finished, this, [this] {
            // The cursor is restored before saveDone, pairing with the one set just below. The
            // blocking save never sets it.
            QApplication::restoreOverrideCursor();
            saveDone(m_saveWatcher->result());
        });
    }
    // The worker writes a copy to a temporary file and puts it in place
    // whole, so a failure or a kill leaves the old file as it was.
    const QString path = m_saveTarget;
    // The worker writes this snapshot, so later edits to the list do not reach the file.
    const QStringList copy = m_list.paths();
    QPointer<QProgressBar> bar = m_window.control<QProgressBar>(1055);
    // stepsPerNotice aims at about 100 progress posts. A step is posted only when written /
    // LinesPerStep is a multiple of it. Example: a list of 300 steps gives 3, so steps 0, 3, 6 and
    // so on are posted.
    const int stepsPerNotice = qMax(1, int(copy.size()) / PlaylistFile::LinesPerStep / 100);
    auto step = [this, bar, stepsPerNotice](int written) {
        if ((written / PlaylistFile::LinesPerStep) % stepsPerNotice != 0)
            return;
        // The post is queued to the GUI thread, and the QPointer skips it if the bar is gone.
        QMetaObject::invokeMethod(this, [bar, written] {
            if (bar)
                bar->setValue(written / PlaylistFile::LinesPerStep);
        }, Qt::QueuedConnection);
    };
    m_saveWatcher->setFuture(QtConcurrent::run([path, copy, step] { return PlaylistFile::write(path, copy, step); }));
}

bool EditorPlaylistCommands::saveOnWindowThread()
{
    using W = EditorState::Work;
    // Returns false without writing when refused, the same value as a failed write.
    if (m_state.isBusy(W::Scanning) || m_state.isBusy(W::Sorting) || m_list.isEmpty())
        return false;
    beginSave();
    // This writes on the GUI thread with no progress callback, so the window waits and the bar
    // stays at 0 until saveDone fills it. Saving is not set here, though saveDone clears it
    // anyway.
    const PlaylistFile::Result result = PlaylistFile::write(m_saveTarget, m_list.paths());
    saveDone(result);
    return result.ok();
}

void EditorPlaylistCommands::saveDone(const PlaylistFile::Result& result)
{
    m_state.setBusy(EditorState::Work::Saving, false);
    if (auto* bar = m_window.control<QProgressBar>(1055)) {
        // The bar is filled before it is hidden, for both kinds of save.
        bar->setValue(bar->maximum());
        bar->hide();
    }
    // What the enabled-state refresh does not decide comes back here; the
    // scan buttons follow the refresh (Re-Scan only with a default folder).
    setControlsEnabled({1046, 1047, 1090, 1095, 1097, 1098, 1102, 1170, 1281, 1285, 1305}, true);
    // On failure the path and change state are left alone, and no reload is offered.
    if (!result.ok()) {
        // The file error; the list and the old file stay as they were.
        tell(result.message);
        m_window.showCountText();
        m_window.refreshEnabledState();
        bringForward();
        emit saveFinished(false);
        return;
    }
    const int rows = m_list.rowCount();
    // The status line shows the saved file's name and its row count.
    showStatus(T::saved(m_savingName, rows));
    // Clearing the scan flag lets the next save ask the overwrite question again.
    m_state.setScannedSinceSave(false);
    setPlaylistPath(m_saveTarget);
    bringForward();
    m_window.refreshEnabledState();
    // The reload question comes 100 ms later through SaveFinished, and askReload checks the
    // conditions again. A close in between stops the timer.
    if (T::reloadWanted(m_saveTarget, m_player.playerLastPlaylist(), m_editedBeforeSave, rows,
                        m_player.playerRowCount()))
        m_timers.start(EditorPlaylistTimer::SaveFinished, 100);
    // The list is marked unchanged only after the timer is set, because reloadWanted relies on
    // m_editedBeforeSave rather than the current change.
    m_state.setChange(EditorState::Change::Unchanged);
    emit saveFinished(true);
}

void EditorPlaylistCommands::askReload()
{
    // These checks run again because the main window or player may have become busy during the 100
    // ms wait. A busy state drops the question without a word.
    if (m_host.mainWindowBusy() || m_host.mainWindowLoading() || m_player.playerSaving())
        return;
    if (!T::reloadWanted(m_saveTarget, m_player.playerLastPlaylist(), m_editedBeforeSave, m_list.rowCount(),
                         m_player.playerRowCount()))
        return;
    const Prompts::Answer a = ask(T::reloadCaption(), T::reloadText(), Prompts::Buttons::YesNo);
    // Busy is checked again after the modal, because the question can stay open for some time.
    if (a == Prompts::Answer::Yes && !m_host.mainWindowBusy() && !m_host.mainWindowLoading()) {
        m_state.setChange(EditorState::Change::Unchanged);
        m_host.focusMainWindow();
        m_player.reloadPlayer();
        // A pending close waited for this answer, so the editor closes now instead of coming
        // forward.
        if (m_state.closingPending()) {
            m_state.setClosingPending(false);
            m_window.closeEditor();
            return;
        }
    }
    // A No, or a Yes that was refused, brings the editor back forward.
    m_window.bringEditorForward();
}

// ---------------------------------------------------------------- "Clear"

void EditorPlaylistCommands::newPlaylist()
{
    if (refusedByWork(false))
        return;
    // Only a hand-edited list asks first. Scanned or unchanged lists are cleared at once.
    if (m_state.change() == EditorState::Change::Edited) {
        const bool hasFile = !m_playlistPath.isEmpty();
        // With a file, Yes saves and then clears, No clears and Cancel returns. Without a file
        // there is no Cancel: Yes clears and No returns.
        const Prompts::Answer a = ask(T::clearQuestionCaption(hasFile), T::clearQuestionText(m_playlistPath),
                                      hasFile ? Prompts::Buttons::YesNoCancel : Prompts::Buttons::YesNo);
        if (hasFile && a == Prompts::Answer::Yes) {
            m_saveCancelled = false;
            m_saveTarget = m_playlistPath;
            // The save's result is not checked, and the list is cleared either way.
            saveOnWindowThread();
        } else if (a != (hasFile ? Prompts::Answer::No : Prompts::Answer::Yes)) {
            m_window.update();
            return;
        }
    }
    clearList();
}

void EditorPlaylistCommands::clearList()
{
    // Editor playback is stopped before the rows it may be playing are removed.
    m_window.stopEditorPlayback();
    m_list.clear();
    m_window.refreshEnabledState();
    m_window.recomputeHorizontalExtent();
    m_state.setScannedSinceSave(false);
    showStatus(T::clearedCount());
    setControlsEnabled({1046}, false);
    m_window.resetPictureArea();
    // This clears the name label and the search frame's title too.
    setPlaylistPath(QString());
    m_state.setChange(EditorState::Change::Unchanged);
    m_window.update();
}

// ---------------------------------------------------------------- add to a playlist, queue

void EditorPlaylistCommands::addToPlaylist()
{
    // Unlike refusedByWork, this does not refuse during a scan.
    if (m_host.mainWindowLoading() || m_state.isBusy(EditorState::Work::Sorting) || m_player.playerSaving()
        || saveRunning() || openRunning() || sortRunning())
        return;
    if (m_state.promptOpen() && m_window.bringPromptForward())
        return;
    const QModelIndexList picked = m_window.listView()->selectionModel()->selectedRows();
    if (picked.isEmpty())
        return;
    QList<int> rows;
    for (const QModelIndex& i : picked)
        rows << i.row();
    // Rows are sorted so paths are appended in list order, not the order they were picked in.
    std::sort(rows.begin(), rows.end());
    // The starting folder is the remembered one, else the folder of a .txt playlist (matched in
    // any case), else the default folder if it exists.
    if (m_addToFolder.isEmpty() && m_playlistPath.toUpper().endsWith(QStringLiteral(".TXT")))
        m_addToFolder = QFileInfo(m_playlistPath).absolutePath();
    if (m_addToFolder.isEmpty() && QFileInfo(PlaylistCommands::defaultFolder()).isDir())
        m_addToFolder = PlaylistCommands::defaultFolder();
    QString chosen = chooseFile(true, T::programTitle() + QStringLiteral(" - Add To Playlist"), m_addToFolder);
    if (chosen.isEmpty())
        return;
    // The folder is remembered for the next time; the name keeps its case,
    // as files on this system are told apart by it.
    m_addToFolder = QFileInfo(chosen).absolutePath();
    // Unlike withTxt, any other suffix also gets .txt added. Example: "a.m3u" becomes "a.m3u.txt".
    if (!chosen.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        chosen += QStringLiteral(".txt");
    // This fills m_saveTarget only when it is empty, which offerToPlayer later reads.
    if (m_saveTarget.isEmpty())
        m_saveTarget = chosen;
    // Control 1305 is disabled while the append runs on the GUI thread.
    setControlsEnabled({1305}, false);
    QStringList paths;
    for (int row : rows)
        paths << m_list.row(row);
    const PlaylistFile::Result r = PlaylistFile::append(chosen, paths);
    // A file with the wrong header gets the not-a-playlist message, and other failures get the
    // file's own error text.
    if (r.status == PlaylistFile::Status::WrongHeader)
        tell(T::notPlaylist());
    else if (!r.ok())
        tell(r.message);
    setControlsEnabled({1305}, true);
    m_player.setPlayerPlaylistKnown();
}

void EditorPlaylistCommands::sendToQueue()
{
    const QModelIndexList picked = m_window.listView()->selectionModel()->selectedRows();
    // Nothing is sent when the list or selection is empty, or when the queue already holds
    // EntryLimit entries.
    if (m_list.isEmpty() || picked.isEmpty() || m_player.playerQueueCount() >= PlaylistFile::EntryLimit)
        return;
    QList<int> rows;
    for (const QModelIndex& i : picked)
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    QStringList existing;
    for (int row : rows) {
        const QString path = m_list.row(row);
        // Paths no longer on disk are dropped, and nothing is sent if none remain.
        if (QFileInfo::exists(path))
            existing << path;
    }
    if (!existing.isEmpty())
        m_player.appendToPlayerQueue(existing);
}

// ---------------------------------------------------------------- sort

void EditorPlaylistCommands::sort()
{
    // A sort needs at least two rows and is refused during a scan as well.
    if (refusedByWork(true) || m_host.mainWindowBusy() || m_list.rowCount() < 2)
        return;
    QListView* view = m_window.listView();
    // The view stays disabled with nothing selected until sortDone.
    view->setEnabled(false);
    view->selectionModel()->clearSelection();
    m_state.setBusy(EditorState::Work::Sorting, true);
    // Long lists get a wait line whose dots blink every 300 ms, as runTimer toggles m_sortDots.
    if (m_list.rowCount() >= T::kSortWaitFrom) {
        m_sortDots = false;
        showInfo(T::sortingWait(m_sortDots));
        m_timers.start(EditorPlaylistTimer::SortInfoLine, 300);
    }
    // The worker sorts a copy of the paths.
    m_sorter->start(PlaylistSort::View::Playlist, m_list.paths());
}

void EditorPlaylistCommands::sortDone(const PlaylistSort::Result& result)
{
    QListView* view = m_window.listView();
    m_timers.stop(EditorPlaylistTimer::SortInfoLine);
    // The top row is taken before replaceAll, so the view returns to the same row number, clamped
    // to the new count. Example: top row 950 in a list now 900 rows long scrolls to row 899.
    const QModelIndex top = view->indexAt(QPoint(1, 1));
    // Without a result from the worker, the list stays as it was.
    if (result.ran) {
        m_list.replaceAll(result.list);
        // Removing duplicates marks the list as edited, while a plain reorder does not.
        if (result.removed > 0)
            m_state.setChange(EditorState::Change::Edited);
    }
    if (top.isValid())
        view->scrollTo(view->model()->index(qMin(top.row(), m_list.rowCount() - 1), 0),
                       QAbstractItemView::PositionAtTop);
    view->setEnabled(true);
    m_window.showCountText();
    m_state.setBusy(EditorState::Work::Sorting, false);
    if (result.removed > 0) {
        // "Removing Duplicates" stays a second, then the sort's end is told.
        showInfo(T::removingDuplicates());
        // This reuses SortInfoLine. The sorter is no longer running, so its next tick shows the
        // completion.
        m_timers.start(EditorPlaylistTimer::SortInfoLine, 1000);
    } else {
        showSortComplete();
    }
    if (!m_list.isEmpty())
        m_window.jumpToSong(false);
    emit sortFinished();
}

void EditorPlaylistCommands::showSortComplete()
{
    showInfo(T::sortingComplete());
    // The now-playing text returns after two seconds.
    m_timers.start(EditorPlaylistTimer::NowPlayingText, 2000);
}

// ---------------------------------------------------------------- recent box

bool EditorPlaylistCommands::eventFilter(QObject* watched, QEvent* event)
{
    // The names are listed just before the box drops down.
    const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    // F4, Alt+Down or any mouse press fills the list. The event is still passed on, so the box
    // opens as usual.
    const bool dropKey = key && (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)));
    if (event->type() == QEvent::MouseButtonPress || dropKey)
        recentDropDown();
    return QObject::eventFilter(watched, event);
}

void EditorPlaylistCommands::recentDropDown()
{
    // While the main window is busy, a scan runs or a sort runs, the box opens with whatever it
    // already holds.
    if (m_host.mainWindowBusy() || m_state.isBusy(EditorState::Work::Scanning) || sortRunning())
        return;
    // Stopping the reset keeps the list from being wiped while it is open.
    m_timers.stop(EditorPlaylistTimer::ResetRecentBox);
    auto* box = m_window.control<QComboBox>(1281);
    if (!box)
        return;
    RecentPlaylists recent;
    recent.setPaths(m_player.recentPlaylists());
    QList<int> rows;
    // rows maps each shown name to its index in recent.paths(), so m_recentShown lines up with the
    // box items.
    const QStringList names = recent.names(&rows);
    m_recentShown.clear();
    // The blocker keeps clear and addItem from emitting while the box is refilled.
    QSignalBlocker quiet(box);
    box->clear();
    for (int i = 0; i < names.size(); ++i) {
        box->addItem(names.at(i));
        m_recentShown << recent.paths().at(rows.at(i));
    }
    // With no item current, any choice counts as a new activation.
    box->setCurrentIndex(-1);
}

void EditorPlaylistCommands::recentChosen(int index)
{
    // The resting entry, with m_recentShown empty, gives index 0, which is out of range, so the
    // box simply resets.
    if (index < 0 || index >= m_recentShown.size()) {
        resetRecentBox();
        return;
    }
    // Open Recent 1282 has 10 seconds to be pressed before the box resets.
    m_timers.start(EditorPlaylistTimer::ResetRecentBox, 10000);
    if (auto* open = m_window.control<QPushButton>(1282)) {
        open->setEnabled(true);
        open->setDefault(true);
        open->setFocus();
    }
    m_flashes = 0;
    // Every 200 ms, FlashOpenRecent toggles the button's pressed look. It stops after two ticks,
    // giving one visible flash.
    m_timers.start(EditorPlaylistTimer::FlashOpenRecent, 200);
}

void EditorPlaylistCommands::resetRecentBox()
{
    // Both box timers stop, so neither fires into a box that was just reset.
    m_timers.stop({EditorPlaylistTimer::ResetRecentBox, EditorPlaylistTimer::FlashOpenRecent});
    if (auto* box = m_window.control<QComboBox>(1281)) {
        QSignalBlocker quiet(box);
        box->clear();
        box->addItem(T::recentBoxRest());
        box->setCurrentIndex(0);
    }
    // An empty m_recentShown makes openRecent find no path until the list drops down again.
    m_recentShown.clear();
    if (auto* open = m_window.control<QAbstractButton>(1282)) {
        open->setDown(false);
        open->setEnabled(false);
    }
}

// ---------------------------------------------------------------- closing

void EditorPlaylistCommands::offerToPlayer()
{
    // The offer is made only when the player has no known playlist, holds no song and has no rows,
    // and there is a file to hand over.
    if (m_host.mainWindowBusy() || m_player.playerPlaylistKnown() || m_saveTarget.isEmpty()
        || m_player.playerHoldsSong() || m_player.playerRowCount() != 0)
        return;
    if (ask(T::programTitle(), T::loadIntoPlayerText(), Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
        return;
    // Yes loads the save target into the player, marks the list unchanged and reloads the player
    // with focus on the main window.
    m_player.setPlayerPlaylist(m_saveTarget);
    m_state.setChange(EditorState::Change::Unchanged);
    m_host.focusMainWindow();
    m_player.reloadPlayer();
}

// ---------------------------------------------------------------- timers

void EditorPlaylistCommands::runTimer(EditorPlaylistTimer timer)
{
    switch (timer) {
    case EditorPlaylistTimer::SortInfoLine:
        // SortInfoLine serves two purposes. While sorting it blinks the wait line; after a sort
        // that removed duplicates, its one tick shows the completion.
        if (!sortRunning()) {
            // The one tick after "Removing Duplicates".
            m_timers.stop(EditorPlaylistTimer::SortInfoLine);
            showSortComplete();
            break;
        }
        m_sortDots = !m_sortDots;
        showInfo(T::sortingWait(m_sortDots));
        break;
    case EditorPlaylistTimer::NowPlayingText:
        m_window.showNowPlayingText();
        break;
    case EditorPlaylistTimer::EditorToFront:
        m_window.bringEditorForward();
        break;
    case EditorPlaylistTimer::FlashOpenRecent:
        if (auto* open = m_window.control<QAbstractButton>(1282))
            open->setDown(!open->isDown());
        // Example: the first tick presses the button, and the second releases it. With m_flashes
        // at 2 the timer stops, and the button is left up.
        if (++m_flashes >= 2) {
            m_timers.stop(EditorPlaylistTimer::FlashOpenRecent);
            if (auto* open = m_window.control<QAbstractButton>(1282))
                open->setDown(false);
        }
        break;
    case EditorPlaylistTimer::ResetRecentBox:
        resetRecentBox();
        break;
    case EditorPlaylistTimer::SaveFinished:
        // The reload question is asked only once this 100 ms delay after a save has passed.
        askReload();
        break;
    }
}
