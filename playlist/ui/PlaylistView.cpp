/*
 * Drives the main playlist's list widget and buttons from PlaylistModel and PlayCursor. attach
 * finds or creates the list view and wires the buttons and option boxes. The command methods
 * (queue, remove, move, view switch) change the model, then redo the selection, counts, enabled
 * state and icons. Selection changes made by the code set m_programmatic, so onSelectionChanged
 * reacts only to the user's. Delayed work runs through one timer set keyed by PlaylistTimer, and
 * every tick lands in onTimer; some ticks start others, as FollowPlayingRow starts
 * PageToPlayingRow.
 */
#include "playlist/ui/PlaylistView.h"
#include "playlist/core/ListAreaModel.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/ui/PlaylistHost.h"
#include "playlist/core/PlaylistListModel.h"
#include "playlist/core/PlaylistModel.h"
#include "settings/core/Settings.h"
#include <optional>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {
// Shown in the status line whenever a command is refused because work is running.
const QString BusyText = QStringLiteral("Busy Please Wait");
const QString ViewQueueText = QStringLiteral("View Queue");
const QString ViewPlaylistText = QStringLiteral("View Playlist");

// How many of the longest rows are measured for the horizontal extent:
// shaping every row of a full list takes longer than reading the file.
constexpr int MeasuredRows = 64;

// `state` must be 0, 1 or 2: refreshQueueButton passes 0 for an empty queue, 1 for inactive and 2
// for active. A bundled resource icon wins; otherwise a filled circle is drawn in that state's
// colour and size.
QIcon queueIcon(int state)
{
    static const int numbers[3] = {328, 331, 329};
    static const QSize sizes[3] = {{21, 18}, {19, 16}, {18, 16}};
    static const QColor colours[3] = {QColor(0x9a, 0x9a, 0x9a), QColor(0x2f, 0x6f, 0xe0), QColor(0x2f, 0xb8, 0x3c)};
    const QString resource = QStringLiteral(":/icons/%1.png").arg(numbers[state]);
    if (QFile::exists(resource))
        return QIcon(resource);
    QPixmap pixmap(sizes[state]);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colours[state].darker(140));
    p.setBrush(colours[state]);
    // The circle leaves 2 px on each side of the shorter edge. For 21×18, d = 14 and it sits at
    // (3.5, 2).
    const int d = qMin(pixmap.width(), pixmap.height()) - 4;
    p.drawEllipse(QRectF((pixmap.width() - d) / 2.0, (pixmap.height() - d) / 2.0, d, d));
    return QIcon(pixmap);
}
}

PlaylistView::PlaylistView(PlaylistHost& host, PlaylistModel& model, PlayCursor& cursor, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_model(model),
      m_cursor(cursor),
      m_listModel(new PlaylistListModel(&model, this)),
      m_listArea(new ListAreaModel(this))
{
    connect(&m_model, &PlaylistModel::queueStateChanged, this, &PlaylistView::refreshQueueButton);
    connect(&m_model, &PlaylistModel::viewChanged, this, &PlaylistView::syncViewButton);
}

void PlaylistView::syncViewButton()
{
    // The button names the view that is not shown and is enabled only while the queue has entries.
    setText(1174, m_model.queueViewShown() ? ViewPlaylistText : ViewQueueText);
    enable(1174, !m_model.queue().isEmpty());
}

PlaylistView::~PlaylistView() = default;

QAbstractButton* PlaylistView::button(int id) const
{
    return qobject_cast<QAbstractButton*>(m_host.control(id));
}

void PlaylistView::setText(int id, const QString& text)
{
    QWidget* w = m_host.control(id);
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
}

void PlaylistView::enable(int id, bool on)
{
    if (QWidget* w = m_host.control(id))
        w->setEnabled(on);
}

void PlaylistView::attach()
{
    QWidget* old = m_host.control(1001);
    m_list = qobject_cast<QListView*>(old);
    // A list box from the dialog table that cannot take our model is
    // replaced by a list view in the same place.
    if (!m_list || m_list->metaObject()->className() != QByteArray("QListView")) {
        QWidget* parent = old ? old->parentWidget() : m_host.hostWindow();
        auto* list = new QListView(parent);
        if (old) {
            list->setGeometry(old->geometry());
            list->setFont(old->font());
            list->setToolTip(old->toolTip());
            // Keeps the list shown when the old widget was visible, or when it simply was not
            // hidden yet because the window is not shown.
            list->setVisible(old->isVisible() || !old->isHidden());
            // Only the new list carries the name "1001" while the old widget waits for deletion.
            old->setObjectName(QString());
            old->hide();
            old->deleteLater();
        }
        list->setObjectName(QStringLiteral("1001"));
        m_list = list;
    }
    m_list->setModel(m_listModel);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Uniform item sizes let the view lay out every row from one row's size.
    m_list->setUniformItemSizes(true);
    // With per-item vertical scrolling, the scroll bar value is a row number; topRow and setTopRow
    // rely on this.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Long rows keep their full text and are reached through the horizontal scroll bar.
    m_list->setTextElideMode(Qt::ElideNone);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &PlaylistView::onSelectionChanged);
    // A reset model may hold rows of other lengths, so the row width is measured again.
    connect(m_listModel, &QAbstractItemModel::modelReset, this, [this] { fitHorizontalExtent(); });

    if (auto* b = button(1174)) {
        b->setText(ViewQueueText);
        b->setEnabled(!m_model.queue().isEmpty());
        // The filter gives hover counts through eventFilter.
        b->installEventFilter(this);
        connect(b, &QAbstractButton::clicked, this, &PlaylistView::viewButtonClicked);
    }
    if (auto* b = button(1271)) {
        b->setToolTip(QStringLiteral(
            "Button Color and Selection Definitions\nGrey = Disabled nothing in queue\nBlue = Songs in queue but queue is "
            "not active\nGreen = Queue is active, only songs in queue will be played\nWhen all songs in the queue have "
            "been played\nbutton resets to Blue (Inactive)\nCtrl key + this button adds selected to queue"));
        connect(b, &QAbstractButton::clicked, this, [this] {
            // The Ctrl state is read when the click arrives.
            queueButtonClicked(QApplication::keyboardModifiers() & Qt::ControlModifier);
        });
    }
    if (auto* b = button(1262)) {
        b->setToolTip(QStringLiteral("Move Selected Playlist Items Up"));
        connect(b, &QAbstractButton::clicked, this, &PlaylistView::moveUp);
    }
    if (auto* b = button(1263)) {
        b->setToolTip(QStringLiteral("Move Selected Playlist Items Down"));
        connect(b, &QAbstractButton::clicked, this, &PlaylistView::moveDown);
    }
    if (auto* b = button(1173))
        connect(b, &QAbstractButton::clicked, this, &PlaylistView::toggleSongTitleView);

    // The title line (1007), the centre text (1023) and the song-title view follow the list area's state.
    connect(m_listArea, &ListAreaModel::titleLineChanged, this, [this](const QString& text) { setText(1007, text); });
    connect(m_listArea, &ListAreaModel::centreTextChanged, this, [this](const QString& text) { setText(1023, text); });
    connect(m_listArea, &ListAreaModel::songTitleViewChanged, this, &PlaylistView::applySongTitleView);
    setText(1007, m_listArea->titleLine());
    setText(1023, m_listArea->centreText());
    applySongTitleView(m_listArea->songTitleView());

    // The list options, kept in the settings.
    Settings& s = m_host.settings();
    struct Option {
        int id;
        // A pointer to an int member of Settings, so one lambda can write any of the four options.
        int Settings::*value;
        bool reselect;
    };
    const Option options[] = {{1274, &Settings::scrollToView, true},
                              {1276, &Settings::autoPagePlayerPlaylist, false},
                              {1277, &Settings::alwaysShowSelection, true},
                              {1192, &Settings::checkMissingFiles, false}};
    for (const Option& o : options) {
        auto* box = button(o.id);
        if (!box)
            continue;
        // The box is set before its handler is connected, so the stored value does not run the
        // handler.
        box->setChecked(s.*(o.value) != 0);
        connect(box, &QAbstractButton::toggled, this, [this, o](bool on) {
            // A toggle is stored as 1 or 0. Turning on an option marked reselect also reselects
            // the current song.
            m_host.settings().*(o.value) = on ? 1 : 0;
            if (on && o.reselect)
                showCurrentSong();
        });
    }
    // The queue icon and row width are set once here; after that, signals and commands keep them
    // current.
    refreshQueueButton();
    fitHorizontalExtent();
}

// ---------------------------------------------------------------- selection

QList<int> PlaylistView::selectedRows() const
{
    // Ranges are flattened and sorted ascending. With no list the result is empty.
    QList<int> rows;
    if (!m_list)
        return rows;
    const QItemSelection selection = m_list->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection)
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows << r;
    std::sort(rows.begin(), rows.end());
    return rows;
}

int PlaylistView::caretRow() const
{
    // -1 when there is no list or no current index.
    return m_list ? m_list->currentIndex().row() : -1;
}

int PlaylistView::topRow() const
{
    if (!m_list || m_listModel->rowCount() == 0)
        return 0;
    // The scroll bar value is the top row, because vertical scrolling is per item.
    return m_list->verticalScrollBar()->value();
}

void PlaylistView::setTopRow(int row)
{
    if (!m_list)
        return;
    const int count = m_listModel->rowCount();
    if (count == 0)
        return;
    // The row is clamped: with 10 rows, 15 becomes 9. Near the end the view may not be able to put
    // it at the top.
    m_list->scrollTo(m_listModel->index(qBound(0, row, count - 1)), QAbstractItemView::PositionAtTop);
}

int PlaylistView::visibleRowCount() const
{
    if (!m_list)
        return 0;
    // Uses the fitted row height, or the font height before the first measurement. For example, a
    // viewport of 200 with rows of 18 gives 11; the result is never below 1.
    int rowHeight = m_listModel->rowSize().height();
    if (rowHeight <= 0)
        rowHeight = m_list->fontMetrics().height();
    return qMax(1, m_list->viewport()->height() / qMax(1, rowHeight));
}

void PlaylistView::selectRows(const QList<int>& rows, int caret, bool keepTop)
{
    if (!m_list)
        return;
    // Tells onSelectionChanged to ignore the selection changes made here.
    m_programmatic = true;
    // The view scrolls to a new caret by itself unless told not to.
    const bool autoScroll = m_list->hasAutoScroll();
    // With keepTop, auto-scroll is off while the caret moves, so the view does not scroll to it;
    // the old setting is put back after.
    if (keepTop)
        m_list->setAutoScroll(false);
    QItemSelection selection;
    // Runs of consecutive rows are merged into ranges: {2,3,4,7} gives 2–4 and 7–7. Rows outside
    // the model are skipped.
    int start = -1, last = -2;
    for (int r : rows) {
        if (r < 0 || r >= m_listModel->rowCount())
            continue;
        if (r != last + 1) {
            if (start >= 0)
                selection.select(m_listModel->index(start), m_listModel->index(last));
            start = r;
        }
        last = r;
    }
    if (start >= 0)
        selection.select(m_listModel->index(start), m_listModel->index(last));
    m_list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (caret >= 0 && caret < m_listModel->rowCount())
        m_list->selectionModel()->setCurrentIndex(m_listModel->index(caret), QItemSelectionModel::NoUpdate);
    m_list->setAutoScroll(autoScroll);
    m_programmatic = false;
}

void PlaylistView::selectOnly(int row, bool keepTop)
{
    selectRows({row}, row, keepTop);
}

void PlaylistView::clearSelection()
{
    if (!m_list)
        return;
    m_programmatic = true;
    m_list->selectionModel()->clearSelection();
    m_programmatic = false;
}

// Index into m_rowPosition: one remembered offset each for the playlist (0), filtered (1) and
// queue (2) views.
int PlaylistView::viewSlot() const
{
    switch (m_model.view()) {
    case PlaylistModel::View::Filtered:
        return 1;
    case PlaylistModel::View::Queue:
        return 2;
    case PlaylistModel::View::Playlist:
        break;
    }
    return 0;
}

// Remembers how far the single selected row sits below the top row: row 25 with top 20 stores 5.
// Nothing is stored for other selections.
void PlaylistView::rememberRowPosition()
{
    const QList<int> rows = selectedRows();
    if (rows.size() == 1)
        m_rowPosition[viewSlot()] = rows.first() - topRow();
}

void PlaylistView::onSelectionChanged()
{
    if (m_programmatic)
        return;
    const QList<int> rows = selectedRows();
    if (rows.size() == 1) {
        rememberRowPosition();
        m_rememberedRows.clear();   // the user left the multi-selection
        m_host.showSelectionPicture();
    } else if (rows.size() > 1 && m_model.view() == PlaylistModel::View::Playlist) {
        // A multi-selection in the playlist view is remembered 500 ms later, by the
        // RememberSelection tick.
        m_timers.start(PlaylistTimer::RememberSelection, 500);
    }
    refreshCounts();
}

void PlaylistView::reapplyRememberedSelection()
{
    // Needs the playlist view and at least two remembered rows. The caret goes to the first
    // remembered row, and the saved top row comes back.
    if (m_model.view() != PlaylistModel::View::Playlist || m_rememberedRows.size() < 2)
        return;
    selectRows(m_rememberedRows, m_rememberedRows.first());
    setTopRow(m_rememberedTop);
}

// ---------------------------------------------------------------- commands

bool PlaylistView::refuseWhenBusy()
{
    // Refused while any model work runs or the editor is scanning or opening.
    if (!m_model.anyBusy() && !m_host.editorBusy())
        return false;
    m_host.showStatus(BusyText);
    return true;
}

void PlaylistView::rebuildPlaylistView()
{
    if (m_model.isBusy(PlaylistModel::Work::List))
        return;   // a rebuild is already under way
    // A pending follow tick is dropped, so it cannot hide or page the rebuilt list.
    m_timers.stop(PlaylistTimer::FollowPlayingRow);
    m_model.showPlaylist();
    setText(1174, ViewQueueText);
    fitHorizontalExtent();
    if (!m_model.queue().isEmpty())
        enable(1174, true);
    refreshQueueButton();
    if (m_model.rowCount() > 0)
        showCurrentSong();
    else
        m_rowPosition[0] = 0;
    updateEnabledState();
    // The counts are written again 100 ms later.
    m_timers.start(PlaylistTimer::RefreshCounts, 100);
    if (m_list && m_list->isVisible())
        m_list->setFocus();
    enable(1059, true);
}

void PlaylistView::viewButtonClicked()
{
    showQueueView();
}

void PlaylistView::showQueueView()
{
    if (refuseWhenBusy())
        return;
    auto* viewButton = button(1174);
    // While the button reads "Loading", the switch is ignored.
    if (viewButton && viewButton->text() == QLatin1String("Loading"))
        return;
    if (m_model.queueViewShown()) {
        // Leaving the queue view brings back the playlist's top row saved when the queue was
        // opened.
        rebuildPlaylistView();
        setTopRow(m_playlistTop);
        setText(1174, ViewQueueText);
        return;
    }
    // Saved before switching, so coming back lands on the same page.
    m_playlistTop = topRow();
    if (m_model.queue().isEmpty()) {
        // An empty queue cannot be shown: the playlist stays, and the button is disabled.
        rebuildPlaylistView();
        enable(1174, false);
        return;
    }
    m_model.showQueue();
    setText(1174, ViewPlaylistText);
    refreshQueueCounts();
    showCurrentSong();
    fitHorizontalExtent();
    // Two flashes of the view button, the first after 600 ms.
    m_viewFlashes = 4;
    m_viewFlashFirst = true;
    m_timers.start(PlaylistTimer::FlashViewButton, 600);
    enable(1174, true);
    enable(1271, true);
}

void PlaylistView::enqueueSelections()
{
    // Also refused while the list is disabled, as it is during a removal of several rows.
    if (m_model.anyBusy() || (m_list && !m_list->isEnabled())) {
        m_host.showStatus(BusyText);
        return;
    }
    const PlaylistModel::EnqueueResult r = m_model.enqueue(selectedRows(), m_cursor.currentSong());
    if (r.kind == PlaylistModel::EnqueueResult::Full) {
        m_host.showStatus(QStringLiteral("Size limit of 32,767 reached"));
        return;
    }
    if (r.kind == PlaylistModel::EnqueueResult::Nothing)
        return;
    // The button offers the other view (the queue view may be the one shown).
    setText(1174, m_model.queueViewShown() ? ViewPlaylistText : ViewQueueText);
    enable(1174, true);
    // Counts are written now and again 1200 ms later.
    refreshQueueCounts();
    m_timers.start(PlaylistTimer::RefreshCounts, 1200);
    flashQueueButton();
}

QStringList PlaylistView::appendToQueue(const QStringList& paths)
{
    // Returns the paths the model took; the button and counts change only if it took any.
    const QStringList taken = m_model.appendToQueue(paths);
    if (!taken.isEmpty()) {
        enable(1174, true);
        if (m_model.queueViewShown())
            refreshQueueCounts();
        else
            refreshCounts();
    }
    return taken;
}

void PlaylistView::clearQueue()
{
    // Read before clearing: the playlist is rebuilt only if the queue view was the one showing.
    const bool wasShown = m_model.queueViewShown();
    m_model.clearQueue();
    if (wasShown)
        rebuildPlaylistView();
    enable(1174, false);
    setText(1174, ViewQueueText);
    refreshQueueButton();
    updateEnabledState();
    showCurrentSong();
}

void PlaylistView::queueButtonClicked(bool ctrlHeld)
{
    if (m_model.anyBusy())
        return;
    // Ctrl-click in the playlist view enqueues the selection instead of toggling the queue.
    if (ctrlHeld && !m_model.queueViewShown()) {
        enqueueSelections();
        return;
    }
    // Read before the toggle, so the check below knows whether the queue was just left.
    const bool wasActive = m_model.queueState() == PlaylistModel::QueueState::Active;
    m_model.toggleQueueActive();
    // Leaving the queue while stopped after a queued song: back to the
    // playlist row where the list left off, without playing it.
    const int row = m_cursor.lastPlaylistRow();
    // Applies only when the last song came from the queue, playback is stopped, the playlist view
    // is showing and the remembered row still exists.
    if (wasActive && m_host.isStopped() && m_cursor.lastSongFromQueue() && !m_model.queueViewShown()
        && row >= 0 && row < m_model.rowCount()) {
        selectOnly(row);
        m_cursor.setCurrentSong(m_model.row(row));
        m_host.showSelectionPicture();
    }
    refreshQueueButton();
    refreshCounts();
}

void PlaylistView::removeSelected()
{
    if (refuseWhenBusy())
        return;
    if (m_model.rowCount() == 0)
        return;
    const QList<int> rows = selectedRows();
    // In the queue view, rows leave the queue. When the queue empties, the view goes back to the
    // playlist.
    if (m_model.queueViewShown()) {
        const PlaylistModel::RemoveResult r = m_model.removeRows(rows);
        if (r.removed == 0)
            return;
        if (r.queueEmptied) {
            enable(1174, false);
            rebuildPlaylistView();
        } else {
            refreshQueueCounts();
            clearSelection();
            fitHorizontalExtent();
        }
        refreshQueueButton();
        return;
    }
    // With nothing selected, the current song is reselected instead.
    if (rows.isEmpty()) {
        showCurrentSong();
        return;
    }
    // Removing several rows disables the list, shows a wait cursor and marks the list busy. The
    // busy token lives only inside the block below, so it is released before refreshCounts, which
    // would skip its work while the list is busy.
    const bool several = rows.size() > 1;
    if (several) {
        if (m_list)
            m_list->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    PlaylistModel::RemoveResult r;
    {
        std::optional<PlaylistModel::BusyToken> busy;
        if (several)
            busy = m_model.markBusy(PlaylistModel::Work::List);
        r = m_model.removeRows(rows);
    }
    if (several) {
        QApplication::restoreOverrideCursor();
        if (m_list)
            m_list->setEnabled(true);
    }
    clearSelection();
    refreshCounts();
    // The filtered view that ran out of rows unchecks the filter without signals and rebuilds the
    // playlist. No rows at all disables the controls and shows the program name. After a removal
    // of several rows, the current song is reselected if it is still in the list.
    if (r.filteredEmptied) {
        setFilterChecked(false);
        rebuildPlaylistView();
    } else if (m_model.rowCount() == 0) {
        updateEnabledState();
        m_listArea->setCentreText(ListAreaModel::ProgramName);
    } else if (several && m_model.findRow(m_cursor.currentSong()) >= 0) {
        showCurrentSong();
    }
}

void PlaylistView::moveUp()
{
    const QList<int> rows = selectedRows();
    const int count = m_model.rowCount();
    // Nothing moves with no selection, busy work, a single-row list, a hidden list or every row
    // selected.
    if (rows.isEmpty() || m_model.anyBusy() || count == 1 || !m_list || !m_list->isVisible() || rows.size() == count)
        return;
    const int caret = caretRow();
    if (caret == 0)
        return;
    const int topBefore = topRow();
    const QList<int> moved = m_model.moveUp(rows, caret);
    // An unchanged list means the block could not move.
    if (moved == rows)
        return;
    selectRows(moved, caret - 1);
    m_timers.start(PlaylistTimer::RememberSelection, 500);
    // For one row, the list scrolls only when the caret leaves the top: top 10 with caret 10 moves
    // the caret to 9, so the top becomes 9. For a block, the top goes up one unless the block
    // reached row 0, and follows the caret when the caret was the top row.
    if (moved.size() == 1) {
        if (caret - 1 < topBefore)
            setTopRow(caret - 1);
        rememberRowPosition();
    } else {
        if (moved.first() != 0)
            setTopRow(topBefore - 1);
        if (caret == topBefore)
            setTopRow(caret - 1);
    }
}

void PlaylistView::moveDown()
{
    const QList<int> rows = selectedRows();
    const int count = m_model.rowCount();
    if (rows.isEmpty() || m_model.anyBusy() || count == 1 || !m_list || !m_list->isVisible() || rows.size() == count)
        return;
    const int caret = caretRow();
    // A caret on the last row cannot move down.
    if (caret == count - 1)
        return;
    const int topBefore = topRow();
    const QList<int> moved = m_model.moveDown(rows, caret);
    if (moved == rows)
        return;
    selectRows(moved, caret + 1);
    m_timers.start(PlaylistTimer::RememberSelection, 500);
    const int visible = visibleRowCount();
    if (moved.size() == 1) {
        // With top 0, 10 visible rows and caret 9, the new caret 10 is off the page, so the top
        // becomes 1 and row 10 is the last row shown.
        if (caret + 1 >= topBefore + visible)
            setTopRow(caret + 2 - visible);
        rememberRowPosition();
    } else {
        // For a block, the page moves down one row, then the caret is kept on the page.
        setTopRow(topBefore + 1);
        if (caret + 1 >= topRow() + visible)
            setTopRow(caret + 2 - visible);
    }
}

void PlaylistView::selectNone()
{
    clearSelection();
    // In the queue view, the counts come on the next tick. In the playlist view, the remembered
    // multi-selection is forgotten, so playback will not bring it back.
    if (m_model.queueViewShown()) {
        m_timers.start(PlaylistTimer::RefreshCounts, 1);
    } else {
        m_rememberedRows.clear();
        refreshCounts();
    }
}

// ---------------------------------------------------------------- refreshes

void PlaylistView::refreshCounts()
{
    // Skipped while the list work runs; callers refresh again once it ends.
    if (m_model.isBusy(PlaylistModel::Work::List))
        return;
    const int selected = int(selectedRows().size());
    setText(1030, m_model.countText(selected, filterChecked(), m_host.searchHits()));
}

void PlaylistView::refreshQueueCounts()
{
    setText(1030, m_model.queueCountText());
}

void PlaylistView::setQueueIcon(int state)
{
    if (auto* b = button(1271)) {
        const QIcon icon = queueIcon(state);
        b->setIcon(icon);
        b->setIconSize(icon.availableSizes().value(0, QSize(18, 16)));
        // Records which state's icon the button shows.
        b->setProperty("queueIcon", state);
    }
}

void PlaylistView::refreshQueueButton()
{
    // While a flash runs, the flash sets the icons; the FlashQueueButton tick calls this again
    // when the flash ends.
    if (m_queueFlashes > 0)
        return;
    switch (m_model.queueState()) {
    case PlaylistModel::QueueState::Empty:
        setQueueIcon(0);
        break;
    case PlaylistModel::QueueState::Inactive:
        setQueueIcon(1);
        break;
    case PlaylistModel::QueueState::Active:
        setQueueIcon(2);
        break;
    }
}

void PlaylistView::flashQueueButton()
{
    // Starts on the active icon. Each later tick counts down and switches icons: 3 → inactive, 2 →
    // active, 1 → inactive, then 0 stops the timer and shows the real state.
    m_queueFlashes = 4;
    setQueueIcon(2);
    m_timers.start(PlaylistTimer::FlashQueueButton, 100);
}

void PlaylistView::showCurrentSong()
{
    if (m_model.rowCount() == 0)
        return;
    const QList<int> rows = selectedRows();
    // The row offset is kept only when random play is off.
    if (rows.size() == 1 && !m_host.randomOn())
        rememberRowPosition();
    QString song = m_cursor.currentSong();
    // While the queue is active, the song is the queue entry at the queue cursor.
    if (m_model.queueState() == PlaylistModel::QueueState::Active)
        song = m_model.queue().value(m_model.queueCursor());
    const int row = m_model.findRow(song);
    // Search hits leave the user's selection alone. A song not in the list clears the selection.
    if (row >= 0 && !m_host.searchHits()) {
        selectOnly(row);
        scrollToRow(row);
    } else if (row < 0) {
        clearSelection();
    }
    // The follow tick comes 500 ms later and may start paging.
    m_timers.start(PlaylistTimer::FollowPlayingRow, 500);
}

void PlaylistView::followSongChange(int row)
{
    const Settings& s = m_host.settings();
    if (!s.scrollToView || row < 0 || !m_list)
        return;
    // For example, with top 20 and 10 visible rows, row 30 makes 30 the top, and row 15 makes 6
    // the top, putting the song on the last visible row.
    if (s.autoPagePlayerPlaylist && !m_host.randomOn()) {
        // Paging: the list stays while the song is on the page shown, and
        // turns a page when it moves past the last or before the first row.
        const int top = topRow();
        const int visible = visibleRowCount();
        if (row >= top + visible)
            setTopRow(row);
        else if (row < top)
            setTopRow(row - visible + 1);
        return;
    }
    scrollToRow(row);
}

// Acts only with exactly one row selected. A remembered offset from 0 to the visible count keeps
// the row at that place (offset 3, row 40 gives top 37); otherwise the row is centred (10 visible
// gives top 35). A row equal to half the visible count already sits there from top 0.
void PlaylistView::scrollToRow(int row)
{
    if (selectedRows().size() != 1 || row < 0)
        return;
    const int visible = visibleRowCount();
    const int p = m_rowPosition[viewSlot()];
    if (p >= 0 && p <= visible)
        setTopRow(row - p);
    else if (row != visible / 2)
        setTopRow(row - visible / 2);
}

void PlaylistView::fitHorizontalExtent()
{
    if (!m_list)
        return;
    const QFontMetrics fm(m_list->font());
    const QStringList& rows = m_model.rows();
    // The widest rows are among the longest ones.
    QList<int> byLength(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        byLength[i] = i;
    const int take = qMin(MeasuredRows, int(rows.size()));
    // Only indexes are sorted, and only far enough to bring the 64 longest rows, counted in
    // characters, to the front. An empty list measures nothing, so the width is 0.
    std::partial_sort(byLength.begin(), byLength.begin() + take, byLength.end(),
                      [&rows](int a, int b) { return rows.at(a).size() > rows.at(b).size(); });
    int widest = 0;
    for (int i = 0; i < take; ++i)
        widest = qMax(widest, fm.horizontalAdvance(rows.at(byLength.at(i))));
    // The focus frame margin plus one on each side: a margin of 2 adds 6.
    const int margin = 2 * (m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1);
    const QSize size(widest + fm.averageCharWidth() + margin, fm.height() + 2);
    // Layout is redone only when the size changed.
    if (size != m_listModel->rowSize()) {
        m_listModel->setRowSize(size);
        m_list->doItemsLayout();
    }
}

// These controls are enabled exactly when the list has rows.
void PlaylistView::updateEnabledState()
{
    static const int playlistControls[] = {1016, 1008, 1013, 1012, 1065, 1027, 1031, 1079, 1267, 1170, 1171};
    const bool rows = m_model.rowCount() > 0;
    for (int id : playlistControls)
        enable(id, rows);
    if (m_list)
        m_list->setEnabled(rows);
    // An empty list stops playback, clears the title line and shows the default picture; 1027 and
    // 1079 stay enabled.
    if (!rows) {
        enable(1027, true);
        enable(1079, true);
        enable(1174, false);
        setText(1174, ViewQueueText);
        refreshCounts();
        m_host.stopPlayback();
        m_listArea->setTitleLine(QString());
        m_host.showDefaultPicture();
    }
    // A non-empty queue keeps the view button enabled even with no rows.
    if (!m_model.queue().isEmpty())
        enable(1174, true);
    refreshQueueButton();
}

bool PlaylistView::filterChecked() const
{
    auto* box = button(1059);
    return box && box->isChecked();
}

void PlaylistView::setFilterChecked(bool on)
{
    if (auto* box = button(1059)) {
        // The box's toggled handlers do not run for this change.
        const QSignalBlocker block(box);
        box->setChecked(on);
    }
}

// ---------------------------------------------------------------- timers

void PlaylistView::refreshCountsLater(int ms)
{
    m_timers.start(PlaylistTimer::RefreshCounts, ms);
}

void PlaylistView::cancelCountsRefresh()
{
    m_timers.stop(PlaylistTimer::RefreshCounts);
}

void PlaylistView::refreshListViewLater(int ms)
{
    m_timers.start(PlaylistTimer::RefreshListView, ms);
}

void PlaylistView::followPlayingRowLater(int ms)
{
    m_timers.start(PlaylistTimer::FollowPlayingRow, ms);
}

void PlaylistView::cancelFollowPlayingRow()
{
    m_timers.stop(PlaylistTimer::FollowPlayingRow);
}

void PlaylistView::pageToPlayingRowLater(int ms)
{
    m_timers.start(PlaylistTimer::PageToPlayingRow, ms);
}

void PlaylistView::cancelPageToPlayingRow()
{
    m_timers.stop(PlaylistTimer::PageToPlayingRow);
}

void PlaylistView::stopPendingListWork()
{
    // The flash timers are left running.
    m_timers.stop({PlaylistTimer::RefreshCounts, PlaylistTimer::FollowPlayingRow, PlaylistTimer::PageToPlayingRow,
                   PlaylistTimer::RememberSelection});
}

void PlaylistView::onTimer(PlaylistTimer id)
{
    switch (id) {
    case PlaylistTimer::RefreshCounts:
    case PlaylistTimer::KeyboardCounts:
        refreshCounts();
        return;
    case PlaylistTimer::RefreshListView:
        updateEnabledState();
        refreshCounts();
        return;
    case PlaylistTimer::FollowPlayingRow:
        // The playing row loses its highlight only with "Always Show Selection" off and playback
        // not stopped. Paging follows 400 ms later.
        if (!m_host.settings().alwaysShowSelection && !m_host.isStopped())
            hidePlayingSelection();
        m_timers.start(PlaylistTimer::PageToPlayingRow, 400);
        return;
    case PlaylistTimer::PageToPlayingRow: {
        // No paging while the queue is shown or active.
        if (m_model.queueViewShown() || m_model.queueState() == PlaylistModel::QueueState::Active)
            return;
        pageToPlayingRow();
        // Playback moved the selection to its song: a remembered
        // multi-selection comes back.
        const int row = m_model.findRow(m_cursor.currentSong());
        // Only when the selection is just the playing row.
        if (m_rememberedRows.size() > 1 && selectedRows() == QList<int>{row})
            reapplyRememberedSelection();
        return;
    }
    case PlaylistTimer::RememberSelection:
        if (m_model.view() == PlaylistModel::View::Playlist) {
            m_rememberedRows = selectedRows();
            m_rememberedTop = topRow();
        }
        refreshCounts();
        return;
    case PlaylistTimer::FlashViewButton:
        // Only a flash under way stops its timer when its count runs out.
        if (m_viewFlashes <= 0)
            return;
        if (auto* b = button(1174))
            b->setDown(m_viewFlashes % 2 == 0);
        if (m_viewFlashFirst) {
            m_viewFlashFirst = false;
            // The first tick retimes the rest to 200 ms.
            m_timers.start(PlaylistTimer::FlashViewButton, 200);
        }
        if (--m_viewFlashes == 0) {
            m_timers.stop(id);
            if (auto* b = button(1174))
                b->setDown(false);
        }
        return;
    case PlaylistTimer::FlashQueueButton:
        if (m_queueFlashes <= 0)
            return;
        if (--m_queueFlashes == 0) {
            m_timers.stop(id);
            refreshQueueButton();
        } else {
            setQueueIcon(m_queueFlashes % 2 ? 1 : 2);
        }
        return;
    case PlaylistTimer::HideProgress:
    case PlaylistTimer::FlashOpenRecent:
        return;   // the playlist files' timers
    }
}

void PlaylistView::pageToPlayingRow()
{
    const int row = m_model.findRow(m_cursor.currentSong());
    // Needs "scroll to view" on and the song in the list. Rows already on the page are left;
    // scrollToRow also needs a single selected row.
    if (!m_host.settings().scrollToView || row < 0 || !m_list)
        return;
    const int top = topRow();
    if (row < top || row >= top + visibleRowCount())
        scrollToRow(row);
}

void PlaylistView::hidePlayingSelection()
{
    // "Always Show Selection" off: the playing row is not left highlighted.
    // A selection the user made of other rows stays.
    const int row = m_model.findRow(m_cursor.currentSong());
    if (row < 0 || selectedRows() != QList<int>{row})
        return;
    if (!m_model.queueViewShown() && m_model.queueState() != PlaylistModel::QueueState::Active)
        pageToPlayingRow();   // while the row is still selected, the paging rule can place it
    clearSelection();
    refreshCounts();
}

// ---------------------------------------------------------------- song-title view

void PlaylistView::toggleSongTitleView()
{
    // Focus cues are hidden even when the toggle is refused below.
    m_host.hideFocusCuesOnce(1);
    if (m_model.anyBusy())
        return;
    // The options panel lies over the list area; the view waits until it is closed.
    if (m_host.optionsPanelShown())
        return;
    const bool on = !m_listArea->songTitleView();
    // The row offset is saved before the list is hidden.
    if (on)
        rememberRowPosition();
    m_listArea->setSongTitleView(on);
    if (!on) {
        // Leaving the title view restores a remembered multi-selection, then reselects the current
        // song.
        if (m_model.rowCount() > 1 && !m_cursor.currentSong().isEmpty())
            reapplyRememberedSelection();
        showCurrentSong();
    }
    m_listArea->restoreCentreText();
}

void PlaylistView::applySongTitleView(bool on)
{
    // The list and the centre text swap places, and the move buttons work only while the list
    // shows.
    if (m_list)
        m_list->setVisible(!on);
    if (QWidget* centre = m_host.control(1023))
        centre->setVisible(on);
    enable(1262, !on);
    enable(1263, !on);
    if (!on && m_list && m_list->isVisible())
        m_list->setFocus();
}

bool PlaylistView::eventFilter(QObject* watched, QEvent* event)
{
    // Hovering the view button shows the other view's counts.
    if (watched == button(1174) && event->type() == QEvent::Leave)
        emit viewButtonHoverShown(false);
    if (watched == button(1174) && !m_model.anyBusy()
        && m_model.queueState() != PlaylistModel::QueueState::Active) {
        if (event->type() == QEvent::Enter) {
            setText(1030, m_model.viewButtonHoverText());
            emit viewButtonHoverShown(true);
        } else if (event->type() == QEvent::Leave) {
            // The counts are cleared, then written again on the next tick.
            setText(1030, QString());
            m_timers.start(PlaylistTimer::RefreshCounts, 1);
        }
    }
    return QObject::eventFilter(watched, event);
}

// `changes` counts down/up changes (4 gives two presses). `firstMs` delays only the first tick;
// the rest come every 200 ms.
void PlaylistView::flashViewButton(int changes, int firstMs)
{
    m_viewFlashes = changes;
    m_viewFlashFirst = true;
    m_timers.start(PlaylistTimer::FlashViewButton, firstMs);
}
