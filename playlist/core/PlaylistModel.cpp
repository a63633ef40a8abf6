/*
 * Keeps three string lists (master, queue and filtered) and uses m_view to pick the one that
 * rows() and shownList() expose to the main list. Every change to the shown list is wrapped in a
 * signal pair, so a list model can read rows() directly: insert, remove, change, or a full
 * aboutToReset/reset. Changes to lists that are not shown send no row signals. The queue state is
 * derived from whether the queue is empty and from m_queueActive, and queueStateChanged is sent
 * when that derived state changes. Busy work is counted per Work kind, and each count is released
 * by a move-only BusyToken.
 */
#include "playlist/core/PlaylistModel.h"
#include <algorithm>

namespace {
// Sorted, without duplicates or rows outside [0, count).
QList<int> cleanRows(QList<int> rows, int count)
{
    // Sorting comes before std::unique because unique only drops adjacent repeats. For example,
    // {5,2,2,-1,9} with count 6 becomes {2,5}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [count](int r) { return r < 0 || r >= count; }),
               rows.end());
    return rows;
}
// Removing row by row makes many small notices; past this many runs the
// list is simply reset.
constexpr int MaxRemoveNotices = 64;
}

PlaylistModel::PlaylistModel(QObject* parent) : QObject(parent) {}

const QStringList& PlaylistModel::rows() const
{
    // View::Playlist breaks out of the switch so that it shares the master fallback below.
    switch (m_view) {
    case View::Queue:
        return m_queue;
    case View::Filtered:
        return m_filtered;
    case View::Playlist:
        break;
    }
    return m_master;
}

QStringList& PlaylistModel::shownList()
{
    // rows() returns a reference to one of the three member lists, so casting away const writes
    // through to the list that is shown.
    return const_cast<QStringList&>(rows());
}

int PlaylistModel::findRow(const QString& text) const
{
    // An empty text returns -1 even when an empty row exists.
    if (text.isEmpty())
        return -1;
    return int(rows().indexOf(text));
}

// A full reset is sent even when the view does not change. Any listener must take the new rows()
// only between aboutToReset and reset.
void PlaylistModel::switchView(View view)
{
    emit aboutToReset();
    m_view = view;
    // Leaving the filtered view drops its rows. switchView(View::Filtered) keeps whatever
    // m_filtered holds.
    if (view != View::Filtered)
        m_filtered.clear();
    emit reset();
    emit viewChanged();
}

void PlaylistModel::setMaster(const QStringList& entries)
{
    emit aboutToReset();
    // Loading truncates to Limit: 40000 entries keep the first 32767. It always returns to the
    // playlist view, and the modified flag is left as it was.
    m_master = entries.mid(0, Limit);
    m_filtered.clear();
    m_view = View::Playlist;
    emit reset();
    emit viewChanged();
}

void PlaylistModel::clearMaster()
{
    setMaster({});
}

int PlaylistModel::appendShown(QStringList& target, const QStringList& entries, bool shown)
{
    // The cap is applied to what the target already holds. For example, with 32760 rows and 20
    // entries, room is 7, take is 7, and only the first 7 entries are appended. A negative room is
    // clamped to 0.
    const int room = Limit - int(target.size());
    const int take = qBound(0, int(entries.size()), room);
    if (take == 0)
        return 0;
    const int first = int(target.size());
    // Insert notices go out only when the target is the shown list. The range first..first+take-1
    // is inclusive.
    if (shown)
        emit rowsAboutToBeInserted(first, first + take - 1);
    target.append(entries.mid(0, take));
    if (shown)
        emit rowsInserted();
    return take;
}

int PlaylistModel::appendMaster(const QStringList& entries)
{
    return appendShown(m_master, entries, m_view == View::Playlist);
}

void PlaylistModel::showPlaylist()
{
    switchView(View::Playlist);
}

void PlaylistModel::showQueue()
{
    switchView(View::Queue);
}

void PlaylistModel::showFiltered(const QStringList& rows)
{
    emit aboutToReset();
    m_filtered = rows.mid(0, Limit);
    // The list box keeps added rows in its own (case-blind) order.
    std::stable_sort(m_filtered.begin(), m_filtered.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    m_view = View::Filtered;
    emit reset();
    emit viewChanged();
}

PlaylistModel::QueueState PlaylistModel::queueState() const
{
    if (m_queue.isEmpty())
        return QueueState::Empty;
    return m_queueActive ? QueueState::Active : QueueState::Inactive;
}

PlaylistModel::EnqueueResult PlaylistModel::enqueue(QList<int> selectedRows, const QString& currentSong)
{
    EnqueueResult result;
    // A full queue is reported before the selection is looked at. A queue that is nearly full
    // still reports Added, with a smaller count: at 32765 rows, 5 selected rows give added 2.
    if (m_queue.size() >= Limit) {
        result.kind = EnqueueResult::Full;
        return result;
    }
    QStringList texts;
    // The selected rows are cleaned against the shown view, and their texts come from rows(). The
    // current song is used only when no valid row remains. With neither, the result stays Nothing
    // with added 0.
    selectedRows = cleanRows(selectedRows, rowCount());
    if (!selectedRows.isEmpty()) {
        for (int r : selectedRows)
            texts << rows().at(r);
    } else if (!currentSong.isEmpty()) {
        texts << currentSong;
    } else {
        return result;
    }
    // Because m_queueActive is only ever true for a non-empty queue, appending to an empty queue
    // moves the state from Empty to Inactive. This is the change detected here.
    const QueueState before = queueState();
    result.added = appendShown(m_queue, texts, m_view == View::Queue);
    result.kind = EnqueueResult::Added;
    if (queueState() != before)
        emit queueStateChanged();
    return result;
}

QStringList PlaylistModel::appendToQueue(const QStringList& paths)
{
    const QueueState before = queueState();
    const int taken = appendShown(m_queue, paths, m_view == View::Queue);
    if (queueState() != before)
        emit queueStateChanged();
    // appendShown takes a leading run, so the first `taken` paths are exactly the ones that were
    // added.
    return paths.mid(0, taken);
}

void PlaylistModel::clearQueue()
{
    // The view switches away while the queue still holds its rows. The queue is then cleared after
    // it is no longer shown, so it needs no row signals.
    if (m_view == View::Queue)
        switchView(View::Playlist);
    // This is computed before clearing so that clearing an already empty, inactive queue emits
    // nothing.
    const bool changed = !m_queue.isEmpty() || m_queueActive;
    m_queue.clear();
    m_queueActive = false;
    m_queueCursor = 0;
    if (changed)
        emit queueStateChanged();
}

PlaylistModel::QueueState PlaylistModel::toggleQueueActive()
{
    // Active becomes Inactive, and Inactive becomes Active. An empty queue stays Empty. The signal
    // is sent and the cursor is reset even when the state does not change.
    if (queueState() == QueueState::Active)
        m_queueActive = false;
    else if (!m_queue.isEmpty())
        m_queueActive = true;
    m_queueCursor = 0;
    emit queueStateChanged();
    return queueState();
}

void PlaylistModel::setQueueActive(bool active)
{
    const QueueState before = queueState();
    // A request to activate an empty queue leaves it inactive.
    m_queueActive = active && !m_queue.isEmpty();
    if (queueState() != before)
        emit queueStateChanged();
}

PlaylistModel::RemoveResult PlaylistModel::removeRows(QList<int> rowsToRemove)
{
    RemoveResult result;
    QStringList& list = shownList();
    // The rows are cleaned against the shown list, so duplicates and out-of-range rows are neither
    // removed nor counted in result.removed.
    rowsToRemove = cleanRows(rowsToRemove, int(list.size()));
    if (rowsToRemove.isEmpty())
        return result;

    // Contiguous runs, removed from the bottom so the indices stay valid.
    QList<QPair<int, int>> runs;
    // Sorted rows are merged into inclusive runs. For example, {1,2,3,7,8} becomes (1,3),(7,8).
    // Removing 7..8 first leaves rows 1..3 at the same indices.
    for (int r : rowsToRemove) {
        if (!runs.isEmpty() && runs.last().second + 1 == r)
            runs.last().second = r;
        else
            runs.append({r, r});
    }
    // Removing every row sends one reset instead of a remove notice for each run.
    if (rowsToRemove.size() == list.size()) {
        emit aboutToReset();
        list.clear();
        emit reset();
    } else if (runs.size() > MaxRemoveNotices) {
        emit aboutToReset();
        for (auto it = runs.crbegin(); it != runs.crend(); ++it)
            list.remove(it->first, it->second - it->first + 1);
        emit reset();
    } else {
        // Each notice names indices that are valid at that moment, because every higher run is
        // already gone.
        for (auto it = runs.crbegin(); it != runs.crend(); ++it) {
            emit rowsAboutToBeRemoved(it->first, it->second);
            list.remove(it->first, it->second - it->first + 1);
            emit rowsRemoved();
        }
    }
    result.removed = int(rowsToRemove.size());

    // Queue edits never set the modified flag. Filtered edits change only m_filtered, not
    // m_master, yet still mark the playlist as modified.
    switch (m_view) {
    case View::Queue:
        // An emptied queue is deactivated and hidden. A cursor left past the end of a shrunk queue
        // goes back to 0.
        if (m_queue.isEmpty()) {
            m_queueActive = false;
            m_queueCursor = 0;
            result.queueEmptied = true;
            switchView(View::Playlist);
            emit queueStateChanged();
        } else if (m_queueCursor >= m_queue.size()) {
            m_queueCursor = 0;
        }
        break;
    case View::Filtered:
        // An emptied filtered view stays shown when the master is also empty.
        if (m_filtered.isEmpty() && !m_master.isEmpty()) {
            result.filteredEmptied = true;
            switchView(View::Playlist);
        }
        setModified(true);
        break;
    case View::Playlist:
        result.masterEmptied = m_master.isEmpty();
        setModified(true);
        break;
    }
    return result;
}

QList<int> PlaylistModel::moveUp(QList<int> selectedRows, int caretRow)
{
    QStringList& list = shownList();
    const int count = int(list.size());
    selectedRows = cleanRows(selectedRows, count);
    // These cases return the cleaned selection unchanged. They are: no rows, a single row, every
    // row selected, or the caret on the top row.
    if (selectedRows.isEmpty() || count == 1 || selectedRows.size() == count || caretRow == 0)
        return selectedRows;
    // If any selected row is already at the top, the whole move is refused, so the block is not
    // split.
    if (selectedRows.first() == 0)   // rows above the top cannot move
        return selectedRows;
    QList<int> moved;
    // Going through the rows in ascending order moves a block as one unit. For example, selecting
    // {2,3} in A,B,C,D,E gives A,C,D,B,E and returns {1,2}.
    for (int r : selectedRows) {
        list.swapItemsAt(r - 1, r);
        emit rowsChanged(r - 1, r);
        moved << r - 1;
    }
    setModified(true);
    return moved;
}

QList<int> PlaylistModel::moveDown(QList<int> selectedRows, int caretRow)
{
    QStringList& list = shownList();
    const int count = int(list.size());
    selectedRows = cleanRows(selectedRows, count);
    if (selectedRows.isEmpty() || count == 1 || selectedRows.size() == count || caretRow == count - 1)
        return selectedRows;
    if (selectedRows.last() == count - 1)   // rows below the bottom cannot move
        return selectedRows;
    QList<int> moved;
    // Going in descending order mirrors moveUp. Prepending keeps the returned rows ascending:
    // {3,4} in six rows returns {4,5}.
    for (auto it = selectedRows.crbegin(); it != selectedRows.crend(); ++it) {
        list.swapItemsAt(*it, *it + 1);
        emit rowsChanged(*it, *it + 1);
        moved.prepend(*it + 1);
    }
    setModified(true);
    return moved;
}

QString PlaylistModel::queueCountText() const
{
    const int q = int(m_queue.size());
    // The queue view takes precedence over the active state. Only the inactive text has no
    // surrounding spaces. One row uses the singular form, so q=1 gives " 1 Song in queue ".
    if (m_view == View::Queue)
        return QStringLiteral(" %1").arg(q) + (q == 1 ? QStringLiteral(" Song in queue ") : QStringLiteral(" Songs in queue "));
    if (queueState() == QueueState::Active)
        return QStringLiteral(" %1").arg(q)
            + (q == 1 ? QStringLiteral(" Song in active queue ") : QStringLiteral(" Songs in active queue "));
    return QString::number(q) + (q == 1 ? QStringLiteral(" Song in inactive queue") : QStringLiteral(" Songs in inactive queue"));
}

QString PlaylistModel::countText(int selectedCount, bool filterOption, bool searchHits) const
{
    // The checks run in order, and the first match wins. An active queue is reported in every
    // view. Next come the queue view, then a selection of two or more. The filtered text appears
    // in the filtered view, or when the filter option and search hits leave fewer rows than the
    // master: 5 rows of 10 give "5 Songs in filtered list".
    if (queueState() == QueueState::Active)
        return QString::number(m_queue.size()) + QStringLiteral(" Songs In Active Queue >>");
    if (m_view == View::Queue)
        return queueCountText();
    if (selectedCount >= 2)
        return QString::number(selectedCount) + QStringLiteral(" Songs Selected");
    const int n = rowCount();
    if ((filterOption && searchHits && n < m_master.size()) || m_view == View::Filtered)
        return QString::number(n) + QStringLiteral(" Songs in filtered list");
    if (n == 1)
        return QStringLiteral("1 Song in playlist");
    return QString::number(n) + QStringLiteral(" Songs in playlist");
}

QString PlaylistModel::viewButtonHoverText() const
{
    // In the queue view the button points at the master playlist, so the hover shows the master
    // size. In other views it shows the queue text.
    if (m_view == View::Queue)
        return QStringLiteral(" %1 Songs in inactive playlist ").arg(m_master.size());
    return queueCountText();
}

void PlaylistModel::replaceQueue(const QStringList& entries)
{
    const bool shown = m_view == View::Queue;
    const QueueState before = queueState();
    // A reset is sent only when the queue is shown. A non-empty replacement keeps the active flag
    // and cursor as they were.
    if (shown)
        emit aboutToReset();
    m_queue = entries.mid(0, Limit);
    if (m_queue.isEmpty()) {
        m_queueActive = false;
        m_queueCursor = 0;
    }
    if (shown)
        emit reset();
    if (queueState() != before)
        emit queueStateChanged();
}

void PlaylistModel::replaceFiltered(const QStringList& rows)
{
    // This is ignored outside the filtered view. Unlike showFiltered, it does not sort.
    if (m_view != View::Filtered)
        return;
    emit aboutToReset();
    m_filtered = rows.mid(0, Limit);
    emit reset();
}

int PlaylistModel::appendFiltered(const QStringList& rows)
{
    if (m_view != View::Filtered)
        return 0;
    // The filtered list is shown whenever this line is reached, so insert notices are always sent.
    return appendShown(m_filtered, rows, true);
}

void PlaylistModel::setModified(bool modified)
{
    // A repeated value emits nothing.
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

PlaylistModel::BusyToken PlaylistModel::markBusy(Work work)
{
    // busyChanged fires only on the first token of a kind (0 to 1). Later tokens just raise the
    // count.
    if (m_busy[int(work)]++ == 0)
        emit busyChanged();
    return BusyToken(this, work);
}

bool PlaylistModel::anyBusy() const
{
    // Any single kind with a positive count makes the model busy.
    for (int count : m_busy)
        if (count > 0)
            return true;
    return false;
}

void PlaylistModel::BusyToken::release()
{
    PlaylistModel* model = m_model;
    // m_model is cleared before the decrement, so a second release() or the destructor after
    // release() does nothing. A model that is already destroyed reads as null and is skipped.
    // busyChanged fires only when the count falls to 0.
    m_model = nullptr;
    if (model && --model->m_busy[int(m_work)] == 0)
        emit model->busyChanged();
}

PlaylistModel::BusyToken& PlaylistModel::BusyToken::operator=(BusyToken&& other) noexcept
{
    // The token being overwritten is released first so that its count is not leaked.
    // Self-assignment is a no-op.
    if (this != &other) {
        release();
        m_model = other.m_model;
        m_work = other.m_work;
        other.m_model = nullptr;
    }
    return *this;
}
