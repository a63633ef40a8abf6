/*
 * Carries out editing of the editor's list: removing selected rows, moving them up or down,
 * clearing the selection, searching, Add Files through a dialog, and drops of files and folders.
 * Commands come in through the window's commandRequested signal and go out through onCommand;
 * drops and the search box's focus and hover reach eventFilter, installed in the constructor.
 * Remove, drops and Add Files check the busy states of the editor and, through the host, of the
 * main window before they touch the EditorList. Afterwards they mark the state edited where rows
 * changed and refresh the window's enabled controls. Dropped folders are walked on a thread-pool
 * worker, and the result comes back to the GUI thread before any row is added.
 */
#include "editor/ui/EditorListEditing.h"
#include "editor/core/EditorList.h"
#include "editor/core/EditorListModel.h"
#include "editor/core/EditorState.h"
#include "editor/ui/EditorListEditingHost.h"
#include "platform/ui/Prompts.h"
#include "playlist/core/AddBatch.h"
#include "playlist/core/AddFiles.h"
#include "playlist/core/FolderWalk.h"
#include "settings/core/Settings.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

namespace {

using Work = EditorState::Work;

// A drop's items as candidates, in drop order: a folder's files as its walk
// finds them (every kind, M4A included: the question decides later), then
// the item itself when it is a file. Runs on a worker.
QList<QStringList> dropCandidates(const QList<AddFiles::DropItem>& items)
{
    // One inner list per dropped item keeps the drop's grouping for finishDrop; a file becomes a
    // one-entry list.
    QList<QStringList> out;
    for (const AddFiles::DropItem& item : items) {
        if (!item.isFolder) {
            out.append(QStringList{item.path});
            continue;
        }
        // A local flag, not the shared setting, since this runs off the GUI thread.
        bool every = true;
        FolderWalk::Options walk;
        walk.recurse = true;
        walk.allowM4a = &every;
        out.append(FolderWalk::walk(item.path, walk));
    }
    return out;
}

} // namespace

EditorListEditing::EditorListEditing(EditorWindow& window, EditorListEditingHost& host, Settings& settings,
                                     QObject* parent)
    : QObject(parent), m_window(window), m_host(host), m_settings(settings)
{
    // Only a Yes counts as permission; closing the prompt any other way declines.
    m_question.setAsk([this] {
        return Prompts::instance().message(&m_window, kCaption, M4aQuestion::kText, Prompts::Buttons::YesNo,
                                           Prompts::Icon::Question)
            == Prompts::Answer::Yes;
    });
    connect(&window, &EditorWindow::commandRequested, this, &EditorListEditing::onCommand);
    window.setAcceptDrops(true);
    // The window filter sees drag and drop events; the filters on the search box and button 1102
    // drive its placeholder text.
    window.installEventFilter(this);
    if (QLineEdit* box = searchBox()) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &EditorListEditing::searchTextChanged);
    }
    if (QWidget* button = window.control(1102))
        button->installEventFilter(this);
}

EditorListEditing::~EditorListEditing()
{
    // The pending count-text and hit-count timers are stopped, since their callback calls onTimer
    // on this object.
    m_timers.stopAll();
}

void EditorListEditing::onCommand(EditorWindow::Command command)
{
    using C = EditorWindow::Command;
    switch (command) {
    case C::Remove: removeSelected(); break;
    case C::RemoveAsking: removeSelectedAsking(); break;
    case C::MoveUp: move(EditorMoves::Direction::Up); break;
    case C::MoveDown: move(EditorMoves::Direction::Down); break;
    case C::SelectNone: selectNone(); break;
    case C::Search: search(); break;
    case C::AddFiles: addFiles(); break;
    // Other commands, such as playback ones, are left to other receivers of the same signal.
    default: break;
    }
}

void EditorListEditing::onTimer(EditorListEditingTimer timer)
{
    switch (timer) {
    case EditorListEditingTimer::CountText:
        m_window.showCountText();
        break;
    // Started by a search that found hits; ten seconds later the found-count label is emptied.
    case EditorListEditingTimer::HitCount:
        if (auto* hits = m_window.control<QLabel>(1131))
            hits->clear();
        break;
    }
}

// ---- Helpers ---------------------------------------------------------------------------

QLineEdit* EditorListEditing::searchBox() const
{
    return m_window.control<QLineEdit>(1101);
}

void EditorListEditing::setEnabled(int id, bool enabled)
{
    if (QWidget* w = m_window.control(id))
        w->setEnabled(enabled);
}

QList<int> EditorListEditing::selectedRows() const
{
    QList<int> rows;
    // Ranges need not be in row order, so rows are expanded one by one and sorted afterwards.
    for (const QItemSelectionRange& range : m_window.listView()->selectionModel()->selection()) {
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows << r;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

int EditorListEditing::caretRow() const
{
    const QModelIndex current = m_window.listView()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int EditorListEditing::topRow() const
{
    // The row under the view's top-left pixel counts as the first visible one; an empty area
    // counts as row 0.
    const QModelIndex top = m_window.listView()->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int EditorListEditing::visibleRows() const
{
    QListView* view = m_window.listView();
    // Rows are taken as high as row 0; the max avoids dividing by zero. Example: a 201 px viewport
    // with 20 px rows gives (201-1)/20 = 10 rows.
    const int rowHeight = std::max(1, view->sizeHintForRow(0));
    return std::max(1, (view->viewport()->height() - 1) / rowHeight);
}

void EditorListEditing::selectOnly(int row)
{
    QListView* view = m_window.listView();
    // setCurrentIndex with ClearAndSelect moves the caret and leaves that row as the only
    // selection.
    view->selectionModel()->setCurrentIndex(m_window.model().index(row), QItemSelectionModel::ClearAndSelect);
}

// ---- Remove -------------------------------------------------------------------------------

void EditorListEditing::removeSelected()
{
    remove(false);
}

void EditorListEditing::removeSelectedAsking()
{
    remove(true);
}

void EditorListEditing::remove(bool asking)
{
    EditorList& list = m_window.list();
    EditorState& state = m_window.state();
    const QList<int> rows = selectedRows();
    // No selection or an empty list: nothing to remove.
    if (rows.isEmpty() || list.isEmpty())
        return;
    if (state.isBusy(Work::Removing) || state.isBusy(Work::Sorting) || state.isBusy(Work::Saving)
        || state.isBusy(Work::Opening) || m_host.mainWindowSaving())
        return;
    const int n = int(rows.size());
    if (asking) {
        // Only a remove of several rows asks; one row goes without a prompt even in asking mode,
        // and any answer but Yes returns before any state changes.
        if (n > 1
            && Prompts::instance().message(&m_window, kCaption,
                                           QStringLiteral("Remove ") + QString::number(n)
                                               + QStringLiteral(" items from this list!"),
                                           Prompts::Buttons::YesNo, Prompts::Icon::Question)
                   != Prompts::Answer::Yes)
            return;
        m_window.stopInfoLineBlink();
        if (auto* info = m_window.control<QLabel>(1096))
            info->clear();
    }
    // The Removing flag is raised before any row changes, so an Add Files or a second remove
    // arriving meanwhile returns early.
    setEnabled(1281, false);
    state.setBusy(Work::Removing, true);
    state.setChange(EditorState::Change::Edited);
    QListView* view = m_window.listView();
    // One row: the count text is refreshed 200 ms later through the CountText timer, not at once.
    if (n == 1) {
        setEnabled(1095, false);
        list.removeRows(rows);
        view->selectionModel()->clearSelection();
        m_timers.start(EditorListEditingTimer::CountText, 200);
    } else {
        // One pass over the rows and one reset of the view, whatever the selection.
        view->setEnabled(false);
        // The view is disabled and not repainted and the wait cursor shows for the bulk change;
        // each step is undone in reverse order after it.
        view->setUpdatesEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_host.holdMainWindowBusy(true);
        // A selection covering the whole list takes clear() instead of row-by-row removal;
        // example: 500 of 500 rows selected.
        if (n >= list.rowCount())
            list.clear();
        else
            list.removeMany(rows);
        m_host.holdMainWindowBusy(false);
        QApplication::restoreOverrideCursor();
        view->setUpdatesEnabled(true);
        view->setEnabled(true);
        m_window.showCountText();
        view->selectionModel()->clearSelection();
        if (!list.isEmpty()) {
            m_window.recomputeHorizontalExtent();
        } else {
            for (int id : {1046, 1049, 1095})
                setEnabled(id, false);
        }
    }
    state.setBusy(Work::Removing, false);
    // Both paths clear the scanned-since-save mark.
    state.setScannedSinceSave(false);
    m_window.refreshEnabledState();
    setEnabled(1281, true);
}

// ---- Move up and down ---------------------------------------------------------------------

void EditorListEditing::move(EditorMoves::Direction direction)
{
    EditorList& list = m_window.list();
    const QList<int> rows = selectedRows();
    const int caret = caretRow();
    // EditorMoves::refused judges from the selection size, row count, caret and the main window's
    // busy flag; a refused move changes neither the list nor the change state.
    if (EditorMoves::refused(direction, int(rows.size()), list.rowCount(), caret, m_host.mainWindowBusy()))
        return;
    QListView* view = m_window.listView();
    view->setUpdatesEnabled(false);
    // The top row is read before any swap, so topRowAfter works from the scroll position the user
    // saw.
    const int top = topRow();
    const EditorMoves::Plan plan = EditorMoves::plan(direction, rows, list.rowCount());
    if (plan.moved) {
        // Swaps are applied in the plan's order; another order would put rows elsewhere.
        for (const auto& swap : plan.swaps)
            list.swapRows(swap.first, swap.second);
        QItemSelection selection;
        for (int row : plan.selected)
            selection.select(m_window.model().index(row), m_window.model().index(row));
        const int step = direction == EditorMoves::Direction::Up ? -1 : 1;
        QItemSelectionModel* model = view->selectionModel();
        // The caret steps with the direction, clamped to the list: caret 0 moving up stays at 0.
        // NoUpdate leaves the selection to the select call that follows.
        model->setCurrentIndex(m_window.model().index(std::clamp(caret + step, 0, list.rowCount() - 1)),
                               QItemSelectionModel::NoUpdate);
        model->select(selection, QItemSelectionModel::ClearAndSelect);
        const int newTop = EditorMoves::topRowAfter(direction, top, caret, int(rows.size()), visibleRows(),
                                                    list.rowCount());
        // The view scrolls only when the planned top differs, putting that row at the top.
        if (newTop != top)
            view->scrollTo(m_window.model().index(newTop), QAbstractItemView::PositionAtTop);
    }
    view->setUpdatesEnabled(true);
    // Marked as edited even when nothing could move.
    m_window.state().setChange(EditorState::Change::Edited);
}

void EditorListEditing::selectNone()
{
    m_window.listView()->selectionModel()->clearSelection();
}

// ---- Search -------------------------------------------------------------------------------

void EditorListEditing::search()
{
    QLineEdit* box = searchBox();
    if (!box)
        return;
    EditorList& list = m_window.list();
    EditorState& state = m_window.state();
    QListView* view = m_window.listView();
    // decide picks the action from the box text and the row count; only NewSearch falls through to
    // the full search below.
    switch (m_search.decide(box->text(), list.rowCount())) {
    case EditorSearch::Action::Ignore:
    case EditorSearch::Action::TooShort:
        return;
    case EditorSearch::Action::EmptyList:
        box->clear();
        m_search.forgetKeyword();
        box->setPlaceholderText(QString());
        return;
    case EditorSearch::Action::FocusBox:
        box->setFocus();
        return;
    case EditorSearch::Action::FindNext: {
        const EditorSearch::Hit hit = m_search.next();
        // The row is found by its text, as the hit list keeps it.
        int row = list.row(hit.row) == hit.path ? hit.row : int(list.paths().indexOf(hit.path));
        // If the remembered row no longer holds the hit's path, the path is looked up by exact
        // text; a path gone from the list gives -1 and nothing is selected.
        if (row >= 0) {
            selectOnly(row);
            m_window.showCaretRow();
            // While the editor plays, a search does not change the current song.
            if (!state.isPlaying())
                state.setCurrentSong(list.row(row));
        }
        box->setFocus();
        return;
    }
    case EditorSearch::Action::NewSearch:
        break;
    }

    if (auto* count = m_window.control<QLabel>(1131))
        count->clear();
    m_search.setRunning(true);
    view->selectionModel()->clearSelection();
    view->setUpdatesEnabled(false);
    const QList<EditorSearch::Hit> hits = m_search.search(list.paths(), box->text());
    if (hits.isEmpty()) {
        box->setFocus();
        box->clear();
        box->setPlaceholderText(EditorSearch::kNoMatch);
        m_window.clearSearchBoxAfter(2000);
    } else {
        // Every hit is selected, the first under the caret, at the height the
        // last single selection had.
        QItemSelection selection;
        // Consecutive hit rows merge into one range: hits at rows 3, 4, 5 and 9 give ranges 3-5
        // and 9-9.
        for (int i = 0; i < hits.size();) {
            int last = i;
            while (last + 1 < hits.size() && hits.at(last + 1).row == hits.at(last).row + 1)
                ++last;
            selection.select(m_window.model().index(hits.at(i).row), m_window.model().index(hits.at(last).row));
            i = last + 1;
        }
        const int first = hits.first().row;
        QItemSelectionModel* model = view->selectionModel();
        model->setCurrentIndex(m_window.model().index(first), QItemSelectionModel::NoUpdate);
        model->select(selection, QItemSelectionModel::ClearAndSelect);
        // A negative offset counts as 0. Example: first hit at row 40, offset 5: row 35 goes to
        // the top, so the hit sits five rows down.
        const int offset = std::max(0, m_window.selectionOffset());
        view->scrollTo(m_window.model().index(std::max(0, first - offset)), QAbstractItemView::PositionAtTop);
        if (!state.isPlaying())
            state.setCurrentSong(list.row(first));
        if (auto* count = m_window.control<QLabel>(1131))
            count->setText(QString::number(hits.size()) + EditorSearch::kItemsFound);
        m_timers.start(EditorListEditingTimer::HitCount, 10000);
        view->setEnabled(true);
        view->setFocus();
    }
    m_search.setRunning(false);
    view->setUpdatesEnabled(true);
}

void EditorListEditing::searchTextChanged(const QString& text)
{
    m_search.forget();
    if (text.isEmpty() && !m_window.list().isEmpty()) {
        if (QLineEdit* box = searchBox())
            box->setPlaceholderText(EditorSearch::kEnterKeyword);
        m_window.clearSearchBoxAfter(1000);
    }
}

// ---- Drops --------------------------------------------------------------------------------

bool EditorListEditing::dropIgnored() const
{
    const EditorState& state = m_window.state();
    // Also refused while an earlier drop's folders are still walked, and once the list holds
    // EditorList::Limit rows or more (rowCount > Limit - 1).
    return m_dropWalking || m_host.mainWindowBusy() || m_host.mainWindowLoading() || state.isBusy(Work::Sorting)
           || state.isBusy(Work::Opening) || m_window.list().rowCount() > EditorList::Limit - 1;
}

void EditorListEditing::addPaths(const QStringList& paths)
{
    if (paths.isEmpty() || dropIgnored())
        return;
    const QList<AddFiles::DropItem> items = AddFiles::classify(paths);
    const int folders = AddFiles::folderCount(items);
    // Too many folders shows a message and adds nothing, not even the dropped files.
    if (folders > AddFiles::kMaxDropFolders) {
        Prompts::instance().message(&m_window, kCaption, AddFiles::tooManyFoldersText(folders));
        return;
    }
    // Reset per drop, so finishDrop asks the question at most once for this drop.
    m_question.reset();
    // A drop of files only is finished at once, with no worker.
    if (folders == 0) {
        finishDrop(dropCandidates(items));
        return;
    }
    // The folders are walked on a worker; the rows are added when it is done.
    m_dropWalking = true;
    // The worker holds only a QPointer and a copy of the items; the result is queued to the
    // application's thread, and if this object was destroyed meanwhile the candidates are dropped
    // unused.
    QPointer<EditorListEditing> self(this);
    QThreadPool::globalInstance()->start([self, items] {
        const QList<QStringList> candidates = dropCandidates(items);
        QMetaObject::invokeMethod(
            qApp,
            [self, candidates] {
                if (!self)
                    return;
                // Cleared before finishDrop, so dropIgnored lets the next drop through once this
                // one is taken.
                self->m_dropWalking = false;
                self->finishDrop(candidates);
            },
            Qt::QueuedConnection);
    });
}

void EditorListEditing::finishDrop(const QList<QStringList>& candidates)
{
    EditorList& list = m_window.list();
    EditorState& state = m_window.state();
    // One M4A question at most for the whole drop.
    bool allow = m_settings.allowM4a != 0;
    // Paths go to the question only until it has been asked once or permission exists, so several
    // M4A files still mean one prompt.
    for (const QStringList& item : candidates) {
        for (const QString& path : item) {
            if (m_question.asked() || allow)
                break;
            m_question.askFor(path, allow);
        }
    }
    // Only a permission newly granted by the question reaches the host; with the setting already
    // on nothing is reported.
    if (allow && m_settings.allowM4a == 0)
        m_host.allowM4aSwitchedOn();
    // The batch starts from the current paths and the limit; once full, the rest of the drop is
    // left out.
    AddBatch batch(list.paths(), EditorList::Limit);
    for (const QStringList& item : candidates) {
        for (const QString& path : item) {
            if (batch.isFull())
                break;
            batch.offerFile(path, allow);
        }
    }
    // The count actually appended drives the edited mark and the dropFinished value.
    const int added = list.append(batch.added());
    if (added > 0) {
        state.setChange(EditorState::Change::Edited);
        m_search.forget();
    }
    m_window.recomputeHorizontalExtent();
    m_window.showCountText();
    if (!list.isEmpty()) {
        // Select, not ClearAndSelect: rows selected before the drop stay selected and row 0 joins
        // them.
        m_window.listView()->selectionModel()->select(m_window.model().index(0), QItemSelectionModel::Select);
        setEnabled(1046, true);
    }
    m_window.refreshEnabledState();
    emit dropFinished(added);
}

// ---- Add Files ----------------------------------------------------------------------------

void EditorListEditing::addFiles()
{
    EditorList& list = m_window.list();
    EditorState& state = m_window.state();
    if (m_host.mainWindowBusy() || m_host.mainWindowLoading() || m_host.mainWindowSaving()
        || state.isBusy(Work::Removing) || state.isBusy(Work::Sorting) || state.isBusy(Work::Opening)
        || state.isBusy(Work::Saving))
        return;
    // A prompt already open is brought forward instead of opening a second dialog.
    if (state.promptOpen()) {
        m_window.bringPromptForward();
        return;
    }
    if (list.isFull()) {
        Prompts::instance().message(&m_window, kCaption, AddFiles::kSizeLimit);
        return;
    }
    const bool allow = m_settings.allowM4a != 0;
    Prompts::FileRequest request;
    request.title = AddFiles::dialogTitle(allow);
    request.filter = AddFiles::dialogFilter(allow);
    request.folder = m_settings.searchFolder;
    request.multiSelect = true;
    // Set before the modal file dialog and cleared at the end whatever was chosen, including
    // nothing.
    state.setPromptOpen(true);
    const QStringList chosen = Prompts::instance().openFiles(&m_window, request);
    if (!chosen.isEmpty()) {
        auto* status = m_window.control<QLabel>(1042);
        m_host.holdMainWindowBusy(true);
        AddBatch batch(list.paths(), EditorList::Limit);
        for (const QString& path : chosen) {
            // At most AddFiles::kMaxDialogFiles files are accepted from one dialog, and a Full
            // answer from the batch ends the loop early.
            if (batch.acceptedCount() >= AddFiles::kMaxDialogFiles)
                break;
            if (batch.offerFile(path, allow) == AddBatch::Offer::Full)
                break;
        }
        const int added = list.append(batch.added());
        // The status first reports the files added, then the row count replaces it once rows were
        // added.
        if (status && added > 0)
            status->setText(QString::number(added) + kFilesAdded);
        m_host.holdMainWindowBusy(false);
        m_window.recomputeHorizontalExtent();
        if (!list.isEmpty() && added > 0) {
            if (status)
                status->setText(QString::number(list.rowCount()) + kFilesInList);
            // One row after a non-zero add means the list had been empty: that row takes the caret
            // and, if nothing plays, becomes the current song.
            if (list.rowCount() == 1 && !state.isPlaying()) {
                selectOnly(0);
                state.setCurrentSong(list.row(0));
            }
        }
        // Accepted is compared with added: 5 accepted and 0 added shows kNothingAdded, 5 and 3
        // shows kSomeAdded; nothing accepted shows no message.
        if (batch.acceptedCount() > 0) {
            if (added > 0)
                state.setChange(EditorState::Change::Edited);
            if (added == 0)
                Prompts::instance().message(&m_window, kCaption, kNothingAdded);
            else if (added < batch.acceptedCount())
                Prompts::instance().message(&m_window, kCaption, kSomeAdded);
        }
    }
    state.setPromptOpen(false);
    m_window.refreshEnabledState();
}

// ---- Events -------------------------------------------------------------------------------

bool EditorListEditing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both; the drag is
            // accepted only when its URLs yield at least one path.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (drag->mimeData()->hasUrls() && !AddFiles::pathsFromUrls(drag->mimeData()->urls()).isEmpty()) {
                drag->acceptProposedAction();
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList paths = AddFiles::pathsFromUrls(drop->mimeData()->urls());
            if (!paths.isEmpty()) {
                // The drop is finished at once; the rows follow.
                drop->acceptProposedAction();
                // The paths are copied into the call, and the context argument ties it to this
                // object's lifetime.
                QTimer::singleShot(0, this, [this, paths] { addPaths(paths); });
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
    QLineEdit* box = searchBox();
    if (watched == box) {
        // The no-match text stays when the box gains focus; losing focus restores the default
        // placeholder.
        if (event->type() == QEvent::FocusIn && box->placeholderText() != EditorSearch::kNoMatch)
            box->setPlaceholderText(QString());
        else if (event->type() == QEvent::FocusOut)
            box->setPlaceholderText(EditorSearch::kPlaceholder);
    } else if (watched == m_window.control(1102) && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        // Hovering over Search with an empty box says what it wants. Queued:
        // a window being destroyed still sends its children a last Leave.
        const bool enter = event->type() == QEvent::Enter;
        QTimer::singleShot(0, this, [this, enter] {
            QLineEdit* box = searchBox();
            // The box is fetched again inside the queued call, and a box holding text is left
            // alone.
            if (!box || !box->text().isEmpty())
                return;
            if (enter)
                box->setPlaceholderText(EditorSearch::kEnterKeyword);
            m_window.clearSearchBoxAfter(enter ? 3000 : 1000);
        });
    }
    return QObject::eventFilter(watched, event);
}
