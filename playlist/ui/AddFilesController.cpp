/*
 * Turns added paths into rows of the shown list: the Add Files dialog, window drops, forwarded
 * paths and start-up arguments. AddFiles or AddBatch decides which paths are taken. append() puts
 * them into the master playlist, the queue or the filtered rows, according to the model's view.
 * Counts and selection are refreshed afterwards. m_added sums the rows appended since a caller
 * last reset it, and the FinishAdd tick later selects that many rows at the end of the list and
 * reports the number. The M4A choice lives in settings; each path that can ask the question writes
 * a changed answer back through setAllowM4a, which also sets checkbox 1078.
 */
#include "playlist/ui/AddFilesController.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/ShowInFolder.h"
#include "playlist/ui/PlaylistHost.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistView.h"
#include "settings/core/Settings.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMimeData>

AddFilesController::AddFilesController(PlaylistHost& host, PlaylistModel& model, PlaylistView& view, PlayCursor& cursor,
                                       QObject* parent)
    : QObject(parent), m_host(host), m_model(model), m_view(view), m_cursor(cursor)
{
    // Only a Yes in the Yes/No prompt over the host window counts as allowing M4A files.
    m_question.setAsk([this] {
        return Prompts::instance().message(m_host.hostWindow(), AddFiles::kCaption, M4aQuestion::kText,
                                           Prompts::Buttons::YesNo, Prompts::Icon::Question)
            == Prompts::Answer::Yes;
    });
}

void AddFilesController::attach()
{
    if (auto* b = qobject_cast<QAbstractButton*>(m_host.control(1036)))
        connect(b, &QAbstractButton::clicked, this, &AddFilesController::addFiles);
    if (auto* b = qobject_cast<QAbstractButton*>(m_host.control(1029)))
        b->setToolTip(AddFiles::kReplaceDropTip);
    if (QWidget* w = m_host.hostWindow()) {
        w->setAcceptDrops(true);
        w->installEventFilter(this);
    }
}

bool AddFilesController::allowM4a() const
{
    return m_host.settings().allowM4a != 0;
}

void AddFilesController::setAllowM4a(bool on)
{
    m_host.settings().allowM4a = on ? 1 : 0;
    if (auto* box = qobject_cast<QAbstractButton*>(m_host.control(1078)))
        box->setChecked(on);
}

bool AddFilesController::replaceOnDrop() const
{
    return m_host.settings().replaceOnDrop != 0;
}

bool AddFilesController::askM4a(const QString& path)
{
    bool allow = allowM4a();
    // allow is passed as a local flag. Comparing it afterwards picks up any answer the question
    // gave, and only a change is written back.
    const bool asked = m_question.askFor(path, allow);
    if (allow != allowM4a())
        setAllowM4a(allow);
    return asked;
}

AddFiles::FolderOptions AddFilesController::folderOptions(bool* allow)
{
    AddFiles::FolderOptions o;
    // The options point at the caller's local flag, so the folder walk can change it and the
    // caller can compare it afterwards.
    o.allowM4a = allow;
    o.question = &m_question;
    return o;
}

void AddFilesController::append(const QStringList& added)
{
    if (added.isEmpty())
        return;
    // Only additions to the master playlist mark it modified; queue and filtered additions leave
    // that flag alone.
    switch (m_model.view()) {
    case PlaylistModel::View::Playlist:
        m_model.appendMaster(added);
        m_model.setModified(true);
        break;
    case PlaylistModel::View::Queue:
        m_model.appendToQueue(added);
        break;
    case PlaylistModel::View::Filtered:
        m_model.appendFiltered(added);
        break;
    }
    // Keeps adding up across calls until a caller resets it, so FinishAdd can cover several
    // appends.
    m_added += int(added.size());
    emit searchInvalidated();
}

void AddFilesController::refreshCountsForView()
{
    if (m_model.queueViewShown())
        m_view.refreshQueueCounts();
    else
        m_view.refreshCounts();
}

void AddFilesController::reportSkipped(const AddBatch::Skipped& skipped)
{
    if (skipped.any())
        Prompts::instance().message(m_host.hostWindow(), AddFiles::kCaption, AddFiles::skippedText(skipped));
}

bool AddFilesController::refused() const
{
    return m_model.anyBusy() || m_host.editorBusy();
}

void AddFilesController::addFiles()
{
    // While busy, nothing is added; if the editor is the cause, it is brought forward as well.
    if (refused()) {
        m_host.showStatus(AddFiles::kBusy);
        if (m_host.editorBusy())
            m_host.bringEditorForward();
        return;
    }
    // Checked before the dialog, so a full list opens no dialog. A batch that reaches the limit
    // midway is reported through limitStopped instead.
    if (m_model.rowCount() >= PlaylistModel::Limit) {
        m_host.showStatus(AddFiles::kSizeLimit);
        return;
    }
    // The guard both finds an open prompt and brings it forward; true means this command stops
    // here.
    if (m_promptGuard && m_promptGuard())
        return;
    const bool m4a = allowM4a();
    Prompts::FileRequest request;
    request.title = AddFiles::dialogTitle(m4a);
    request.filter = AddFiles::dialogFilter(m4a);
    request.folder = m_host.settings().searchFolder;
    request.multiSelect = true;
    const QStringList chosen = Prompts::instance().openFiles(m_host.hostWindow(), request);
    if (chosen.isEmpty())
        return;
    // The count line stays hidden while rows are appended and counts refresh, and then comes back.
    QWidget* countLine = m_host.control(1030);
    if (countLine)
        countLine->hide();
    m_added = 0;
    const bool queueView = m_model.queueViewShown();
    const AddFiles::Selection s = AddFiles::addSelection(m_model.rows(), chosen, m4a, queueView);
    append(s.added);
    m_view.fitHorizontalExtent();
    refreshCountsForView();
    if (countLine)
        countLine->show();
    // accepted can be positive with nothing added. In that case the message and enabled state
    // still update, but the selection is left alone.
    if (s.accepted > 0) {
        if (!s.added.isEmpty()) {
            m_view.clearSelection();
            m_view.showCurrentSong();
            m_host.showSelectionPicture();
            // Selection and the added count follow 900 ms later, on the FinishAdd tick.
            m_timers.start(ListToolsTimer::FinishAdd, 900);
        }
        if (!s.message.isEmpty())
            Prompts::instance().message(m_host.hostWindow(), AddFiles::kCaption, s.message);
        m_view.updateEnabledState();
    }
    reportSkipped(s.skipped);
    // Left out at the list limit: say so rather than drop them silently.
    if (s.limitStopped)
        m_host.showStatus(AddFiles::kSizeLimit);
}

void AddFilesController::closeOptionsPanel()
{
    m_host.closeOptionsPanel();
}

void AddFilesController::addFolder(const QString& path, bool fromDrop)
{
    closeOptionsPanel();
    // The options panel closes even when the path turns out not to be a folder.
    if (!QFileInfo(path).isDir())
        return;
    bool allow = allowM4a();
    AddBatch batch(m_model.rows());
    AddFiles::addFolder(path, batch, folderOptions(&allow));
    if (allow != allowM4a())
        setAllowM4a(allow);
    append(batch.added());
    refreshCountsForView();
    // The last row is selected first; outside a drop the selection then moves to row 0 instead.
    if (!batch.added().isEmpty()) {
        m_view.selectOnly(m_model.rowCount() - 1);
    }
    if (!fromDrop) {
        m_view.selectOnly(0);
        m_view.showCurrentSong();
    }
    if (!batch.added().isEmpty())
        m_timers.start(ListToolsTimer::FinishAdd, 900);
    if (batch.limitStopped())
        m_host.showStatus(AddFiles::kSizeLimit);
    reportSkipped(batch.skipped());
}

void AddFilesController::addSingleFile(const QString& path)
{
    AddBatch batch(m_model.rows());
    // Anything other than Added adds nothing and only reports names that were skipped.
    if (batch.offerPath(path) != AddBatch::Offer::Added) {
        reportSkipped(batch.skipped());
        return;
    }
    m_view.clearSelection();
    append(batch.added());
    const int row = m_model.rowCount() - 1;
    m_view.selectOnly(row);
    // Counts refresh here only in the playlist view.
    if (m_model.view() == PlaylistModel::View::Playlist)
        m_view.refreshCounts();
}

void AddFilesController::dropPaths(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const QList<AddFiles::DropItem> items = AddFiles::classify(paths);
    // The gate settles, in one result, whether to ignore the drop, report the size limit, refuse
    // too many folders or go on.
    switch (AddFiles::dropGate(items, refused(), m_model.rowCount())) {
    case AddFiles::DropGate::Ignore:
        return;
    case AddFiles::DropGate::SizeLimit:
        m_host.showStatus(AddFiles::kSizeLimit);
        return;
    case AddFiles::DropGate::TooManyFolders:
        Prompts::instance().message(m_host.hostWindow(), AddFiles::kCaption,
                                    AddFiles::tooManyFoldersText(AddFiles::folderCount(items)));
        return;
    case AddFiles::DropGate::Proceed:
        break;
    }
    bool allow = allowM4a();
    const bool replace = AddFiles::dropReplaces(items, replaceOnDrop(), allow);
    // Replacing stops playback and empties the shown list (the queue or the master) before
    // anything is added. The emptied playlist is marked unmodified.
    if (replace) {
        m_host.stopPlayback();
        if (m_model.queueViewShown())
            m_model.replaceQueue({});
        else
            m_model.setMaster({});
        m_model.setModified(false);
    }
    if (AddFiles::folderCount(items) > 0)
        closeOptionsPanel();
    // Reset here so the FinishAdd tick counts only this drop's rows.
    m_added = 0;
    const AddFiles::Dropped d = AddFiles::drop(items, m_model.rows(), folderOptions(&allow));
    if (allow != allowM4a())
        setAllowM4a(allow);
    append(d.added);
    // Both branches refresh counts; row 0 is selected only when an accepted file replaced the
    // list.
    if (d.acceptedFileDropped) {
        if (replace)
            m_view.selectOnly(0);
        refreshCountsForView();
    } else {
        refreshCountsForView();
    }
    m_view.updateEnabledState();
    if (QListView* list = m_view.list()) {
        list->setFocus();
        list->viewport()->update();
    }
    if (d.filesAdded)
        m_timers.start(ListToolsTimer::FinishAdd, 500);
    if (d.limitStopped)
        m_host.showStatus(AddFiles::kSizeLimit);
    reportSkipped(d.skipped);
}

bool AddFilesController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host.hostWindow()) {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both. Drags with no
        // usable path fall through to the base filter.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (drag->mimeData()->hasUrls() && !AddFiles::pathsFromUrls(drag->mimeData()->urls()).isEmpty()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList paths = AddFiles::pathsFromUrls(drop->mimeData()->urls());
            if (!paths.isEmpty()) {
                drop->acceptProposedAction();
                // Returning true consumes the drop so the window does not handle it again.
                dropPaths(paths);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void AddFilesController::receiveForwarded(const QString& path)
{
    AddFiles::ForwardInputs in;
    in.busy = m_model.anyBusy();
    in.rowCount = m_model.rowCount();
    in.isFolder = QFileInfo(path).isDir();
    in.path = path;
    in.allowM4a = allowM4a();
    in.filterChecked = m_view.filterChecked();
    in.replaceOnDrop = replaceOnDrop();
    in.queueView = m_model.queueViewShown();
    // The decision is made from these inputs alone; the branches below only carry it out.
    const AddFiles::ForwardDecision d = AddFiles::forward(in);
    if (d.action == AddFiles::Forward::Ignore)
        return;
    if (d.action == AddFiles::Forward::BadName) {
        reportSkipped(d.skipped);
        return;
    }
    // A non-empty status is a refusal: it is shown in place of adding.
    if (!d.status.isEmpty()) {
        m_host.showStatus(d.status);
        return;
    }
    if (d.rebuildFirst)
        m_view.rebuildPlaylistView();
    m_added = 0;
    switch (d.action) {
    case AddFiles::Forward::Folder:
        // This branch returns before the shared tail below. The folder's append has already
        // emitted searchInvalidated, and this tick comes 1000 ms later instead of 600.
        addFolder(path, false);
        m_timers.start(ListToolsTimer::ForwardedFolderDone, 1000);
        m_view.refreshListViewLater( 600);
        return;
    case AddFiles::Forward::M4aOnly:
        // Here only the M4A question is asked; nothing is added.
        askM4a(path);
        return;
    case AddFiles::Forward::File: {
        addSingleFile(path);
        const bool rowSelected = !m_view.selectedRows().isEmpty();
        const bool startedWithFile = m_startedWithFile ? m_startedWithFile() : m_host.startedWithArgument();
        // When this returns true, row 0 is selected and scrolled to the top, and the
        // ForwardedFilesPlay tick 1000 ms later starts it.
        if (AddFiles::playAfterForward(startedWithFile, !m_cursor.currentSong().isEmpty(), rowSelected)) {
            m_view.selectOnly(0);
            m_view.setTopRow(0);
            m_host.refreshSongTitleLater(200);
            m_timers.start(ListToolsTimer::ForwardedFilesPlay, 1000);
        }
        break;
    }
    // Any other action has nothing more to do.
    default:
        return;
    }
    emit searchInvalidated();
    m_view.refreshListViewLater( 500);
    m_timers.start(ListToolsTimer::ForwardedFolderDone, 600);
    // The FinishAdd tick only runs when this call actually added rows.
    if (m_added > 0)
        m_timers.start(ListToolsTimer::FinishAdd, 500);
}

void AddFilesController::addStartupFolder(const QString& path)
{
    m_added = 0;
    addFolder(path, false);
}

void AddFilesController::addStartupFile(const QString& path)
{
    // The question is asked first, so the isAcceptedFile check below already sees any newly
    // allowed M4A setting.
    askM4a(path);
    if (!AddBatch::isAcceptedFile(path, allowM4a()))
        return;
    m_added = 0;
    addSingleFile(path);
}

void AddFilesController::refuseName(const QString& path)
{
    // An empty batch serves only to record the refused name for the skipped report.
    AddBatch batch({});
    batch.refuseName(path);
    reportSkipped(batch.skipped());
}

void AddFilesController::openItemFolder()
{
    if (m_model.rowCount() == 0)
        return;
    // The caret row wins; otherwise the first selected row is used, and -1 means neither exists.
    int row = m_view.caretRow();
    if (row < 0)
        row = m_view.selectedRows().value(0, -1);
    if (row < 0)
        return;
    ShowInFolder::show(AddFiles::itemPath(m_model.row(row)));
}

void AddFilesController::onTimer(ListToolsTimer id)
{
    switch (id) {
    case ListToolsTimer::FinishAdd: {
        // The rows just added stay selected, the last one under the caret.
        const int count = m_model.rowCount();
        // Capped at the row count. With 12 rows and 3 added, rows 9 to 11 are selected, the caret
        // goes to row 11, and the top row becomes max(0, 12 - visible rows).
        const int added = qMin(m_added, count);
        if (added > 0) {
            QList<int> rows;
            for (int r = count - added; r < count; ++r)
                rows << r;
            m_view.selectRows(rows, count - 1);
            m_view.setTopRow(qMax(0, count - m_view.visibleRowCount()));
            m_host.showStatus(AddFiles::addedText(added));
        }
        m_added = 0;
        refreshCountsForView();
        return;
    }
    case ListToolsTimer::ForwardedFilesPlay:
        // Plays only if playback is still stopped and rows exist, so a song started in the
        // meantime is left playing.
        if (m_host.isStopped() && m_model.rowCount() > 0) {
            m_view.selectOnly(0);
            m_cursor.setCurrentSong(m_model.row(0));
            m_host.playPressedLater(10);
        }
        return;
    case ListToolsTimer::AfterAdd:
        if (QListView* list = m_view.list())
            list->viewport()->update();
        m_view.showCurrentSong();
        m_host.showSelectionPicture();
        return;
    case ListToolsTimer::ForwardedFolderDone:
        if (QListView* list = m_view.list()) {
            list->setEnabled(true);
            list->viewport()->update();
        }
        if (QWidget* count = m_host.control(1030)) {
            count->setEnabled(true);
            count->update();
        }
        // Resets the M4A question after a forwarded path is done.
        m_question.reset();
        return;
    case ListToolsTimer::ClearSearchBox:
        // ClearSearchBox is handled by the search's own timer, so nothing happens here.
        return;   // the search's timer
    }
}

void AddFilesController::cancelForwardedFilesPlay()
{
    // Stops the pending ForwardedFilesPlay tick, so row 0 is not started automatically.
    m_timers.stop(ListToolsTimer::ForwardedFilesPlay);
}
