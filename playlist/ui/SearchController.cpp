/*
 * Drives the playlist's search line edit, its search button and its filter checkbox. attach wires
 * their signals and an event filter. Each search gathers the model's and view's state into
 * PlaylistSearch::Inputs, lets PlaylistSearch::decide choose an action, and then carries it out as
 * a new find, a find-next step, a filtered view or a status message. The hits, the last keyword
 * and the filtered count live in m_hits, which search, findNext, playCurrentHit and filterClicked
 * share and which inserted or removed model rows wipe. One ClearSearchBox timer, restarted from
 * many paths, empties the box and restores the default placeholder when it fires.
 */
#include "playlist/ui/SearchController.h"
#include "platform/ui/Prompts.h"
#include "playlist/ui/PlaylistHost.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistView.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <algorithm>

SearchController::SearchController(PlaylistHost& host, PlaylistModel& model, PlaylistView& view, QObject* parent)
    : QObject(parent), m_host(host), m_model(model), m_view(view)
{
}

QLineEdit* SearchController::box() const
{
    // The control is looked up again on every call and qobject_cast yields null when it is absent
    // or not a QLineEdit, so every caller checks for null.
    return qobject_cast<QLineEdit*>(m_host.control(1019));
}

void SearchController::attach()
{
    if (QLineEdit* edit = box()) {
        edit->setToolTip(PlaylistSearch::kBoxTip);
        edit->setPlaceholderText(PlaylistSearch::kPlaceholder);
        // The filter lets eventFilter see focus and key events before the line edit does.
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, &SearchController::textChanged);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(m_host.control(1020))) {
        button->setToolTip(PlaylistSearch::kButtonTip);
        connect(button, &QAbstractButton::clicked, this, [this] {
            // clicked carries no modifiers, so Ctrl is read from the application's current
            // keyboard state and passed on as ctrlHeld.
            search(QApplication::keyboardModifiers() & Qt::ControlModifier);
        });
    }
    if (auto* filter = qobject_cast<QAbstractButton*>(m_host.control(1059))) {
        filter->setToolTip(PlaylistSearch::kFilterTip);
        connect(filter, &QAbstractButton::clicked, this, &SearchController::filterClicked);
    }
    // Rows added or removed invalidate the hits; a list filled again asks for a keyword.
    connect(&m_model, &PlaylistModel::rowsInserted, this, &SearchController::clearSearch);
    connect(&m_model, &PlaylistModel::rowsRemoved, this, &SearchController::clearSearch);
    // A reset only re-prompts through listFilled; unlike the row signals it leaves m_hits alone.
    connect(&m_model, &PlaylistModel::reset, this, &SearchController::listFilled);
}

void SearchController::listFilled()
{
    // While a find or filter is running, a reset it triggers must not overwrite the placeholder
    // the search is about to set.
    if (m_running)
        return;
    QLineEdit* edit = box();
    if (!edit || !edit->text().isEmpty())
        return;
    // With no rows there is nothing to search, so the placeholder is emptied; otherwise the prompt
    // shows until the 3000 ms tick restores the default text.
    if (m_model.rowCount() == 0) {
        setPlaceholder(QString());
        return;
    }
    setPlaceholder(PlaylistSearch::kEnterKeyword);
    m_timers.start(ListToolsTimer::ClearSearchBox, 3000);
}

bool SearchController::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit* edit = box();
    // Events for any other watched object pass through untouched.
    if (watched != edit)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Focusing the box stops the view following the playing row, so typing is not scrolled
        // away, and blanks the placeholder until focus leaves.
        m_view.cancelFollowPlayingRow();
        edit->setPlaceholderText(QString());
        break;
    case QEvent::FocusOut:
        edit->setPlaceholderText(PlaylistSearch::kPlaceholder);
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;   // handled on release, as the box always did
        break;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeated releases are ignored so a held key does not run a search per repeat.
        if (key->isAutoRepeat())
            break;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Ctrl+Enter is the window's shortcut (play the current hit).
            if (!(key->modifiers() & Qt::ControlModifier) && edit->text().trimmed().size() >= 2) {
                search(false);
            }
            return true;
        }
        // With an empty box F3 falls through to the base filter; otherwise Ctrl is passed on so
        // findNext can step the other way.
        if (key->key() == Qt::Key_F3 && !edit->text().isEmpty()) {
            search(key->modifiers() & Qt::ControlModifier);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SearchController::setPlaceholder(const QString& text, bool evenWithFocus)
{
    QLineEdit* edit = box();
    // Placeholder changes are skipped while the box has focus because focus-in blanked it for
    // typing; evenWithFocus overrides that, as newFind does for its no-match text.
    if (!edit || (edit->hasFocus() && !evenWithFocus))
        return;
    edit->setPlaceholderText(text);
}

void SearchController::resetBox(bool prompt, int ms)
{
    // Only the last keyword is forgotten here; the hit list stays in m_hits.
    m_hits.lastKeyword.clear();
    m_timers.stop(ListToolsTimer::ClearSearchBox);
    if (QLineEdit* edit = box()) {
        // Blocking signals keeps textChanged from firing, which would clear the hits and start its
        // own 1000 ms timer; an ms of 0 leaves the timer stopped.
        const QSignalBlocker block(edit);
        edit->clear();
    }
    if (prompt)
        setPlaceholder(PlaylistSearch::kEnterKeyword);
    if (ms > 0)
        m_timers.start(ListToolsTimer::ClearSearchBox, ms);
}

void SearchController::promptForKeyword(int ms)
{
    if (QLineEdit* edit = box(); edit && edit->text().isEmpty())
        setPlaceholder(PlaylistSearch::kEnterKeyword);
    // The timer restarts whether or not the box has text, so the box is cleared after ms either
    // way.
    m_timers.start(ListToolsTimer::ClearSearchBox, ms);
}

void SearchController::hint(bool entering)
{
    QLineEdit* edit = box();
    // The hint shows only over an empty box, with no previous keyword and a non-empty list;
    // entering prompts for 3000 ms, leaving shows the default text for 1000 ms.
    if (!edit || !edit->text().isEmpty() || !m_hits.lastKeyword.isEmpty() || m_model.rowCount() == 0)
        return;
    setPlaceholder(entering ? PlaylistSearch::kEnterKeyword : PlaylistSearch::kPlaceholder);
    m_timers.start(ListToolsTimer::ClearSearchBox, entering ? 3000 : 1000);
}

void SearchController::clearSearch()
{
    m_hits.clear();
}

void SearchController::textChanged(const QString& text)
{
    // Programmatic clears in this class block signals, so an empty text here comes from the user
    // and drops the hits.
    if (text.isEmpty()) {
        m_hits.clear();
        if (m_model.rowCount() > 0) {
            setPlaceholder(PlaylistSearch::kEnterKeyword);
            m_timers.start(ListToolsTimer::ClearSearchBox, 1000);
        }
    }
    m_view.cancelFollowPlayingRow();
}

void SearchController::switchToList()
{
    if (QListView* list = m_view.list(); list && !list->isVisible()) {
        // When the list is hidden, the control 1173 is clicked as a user would click it; the
        // switch itself is left to that button.
        if (auto* titleButton = qobject_cast<QAbstractButton*>(m_host.control(1173)))
            titleButton->click();
    }
}

void SearchController::search(bool ctrlHeld)
{
    PlaylistSearch::Inputs in;
    in.workerBusy = m_model.anyBusy();
    in.searchRunning = m_running;
    in.keyword = box() ? box()->text() : QString();
    in.filterChecked = m_view.filterChecked();
    in.queueView = m_model.queueViewShown();
    // Without a callback the panel counts as hidden.
    in.recentPanelShown = m_recentPanelShown && m_recentPanelShown();
    in.rowCount = m_model.rowCount();
    in.masterCount = int(m_model.master().size());
    in.hits = m_hits;
    // Every rule lives in PlaylistSearch::decide; this method only gathers the inputs and carries
    // out the Decision.
    const PlaylistSearch::Decision d = PlaylistSearch::decide(in);
    // The filter box is checked and enabled before the action runs, whatever that action is.
    if (d.checkFilterBox) {
        m_view.setFilterChecked(true);
        if (QWidget* filter = m_host.control(1059))
            filter->setEnabled(true);
    }
    switch (d.action) {
    case PlaylistSearch::Action::Busy:
        m_host.showStatus(PlaylistSearch::kBusy);
        return;
    case PlaylistSearch::Action::FilterSelectedBox:
        // The status line says nothing while the recent-playlists panel shows.
        Prompts::instance().message(m_host.hostWindow(), PlaylistSearch::kFilterSelectedCaption,
                                    PlaylistSearch::kFilterSelectedBox);
        return;
    case PlaylistSearch::Action::FilterSelectedStatus:
        m_host.showStatus(PlaylistSearch::kFilterSelected);
        return;
    case PlaylistSearch::Action::EmptyMaster:
        m_host.showStatus(PlaylistSearch::kEmptyMaster);
        return;
    case PlaylistSearch::Action::ClearBox:
        // The too-short status comes first; the box is then emptied without a prompt, and only a
        // non-empty list gets the 1000 ms clear and focus back.
        if (d.tooShort)
            m_host.showStatus(PlaylistSearch::kTooShort);
        resetBox(false, 0);
        if (m_model.rowCount() > 0) {
            m_timers.start(ListToolsTimer::ClearSearchBox, 1000);
            if (QLineEdit* edit = box())
                edit->setFocus();
        }
        return;
    case PlaylistSearch::Action::Filtered:
        filteredSearch(d.keyword);
        return;
    case PlaylistSearch::Action::FindNext:
        findNext(ctrlHeld);
        return;
    case PlaylistSearch::Action::NewFind:
        newFind(d.keyword);
        return;
    case PlaylistSearch::Action::Nothing:
        return;
    }
}

void SearchController::findNext(bool ctrlHeld)
{
    const PlaylistSearch::Step step = PlaylistSearch::findNext(m_hits, ctrlHeld);
    if (step.clearStatus)
        m_host.showStatus(QString(), 1);
    if (step.showPlayHint)
        m_host.showStatus(PlaylistSearch::kPlayHint, 5000);
    // A negative masterIndex means the step has nothing to select, though the status changes above
    // still apply.
    if (step.masterIndex < 0)
        return;
    // Hits index master entries, so the shown row is found by the entry's text; QList::value gives
    // a default entry instead of failing when the index is out of range.
    const int row = m_model.findRow(m_model.master().value(step.masterIndex));
    if (row >= 0) {
        m_view.clearSelection();
        switchToList();
        m_view.selectOnly(row);
        m_view.scrollToRow(row);
    }
    // Runs even when no row matched, so the picture follows whatever is now selected.
    m_host.showSelectionPicture();
}

void SearchController::newFind(const QString& keyword)
{
    m_hits.clear();
    // The keyword is remembered before matching, so a miss still counts as the last search.
    m_hits.lastKeyword = keyword;
    m_view.clearSelection();
    // m_running covers the whole find so listFilled ignores resets caused by the selection
    // changes.
    m_running = true;
    QListView* list = m_view.list();
    const QList<int> hits = PlaylistSearch::findHits(m_model.master(), keyword);
    m_hits.hits = hits;
    // On a miss the box gets focus and is emptied silently, and the no-match text shows despite
    // that focus until the 2000 ms tick.
    if (hits.isEmpty()) {
        m_running = false;
        if (QLineEdit* edit = box()) {
            edit->setFocus();
            const QSignalBlocker block(edit);
            edit->clear();
        }
        setPlaceholder(PlaylistSearch::kNoMatch, true);
        m_timers.start(ListToolsTimer::ClearSearchBox, 2000);
        return;
    }
    m_view.cancelFollowPlayingRow();
    m_view.cancelPageToPlayingRow();
    if (list)
        list->setUpdatesEnabled(false);
    // In the playlist view row i is master entry i; elsewhere rows are found by their text.
    QList<int> rows = hits;
    // Example: hits {4, 9} in the playlist view select rows 4 and 9. In any other view each entry
    // is looked up by text; misses are dropped, duplicates merged, and the rows sorted so the
    // first one is the topmost. rows.value(0, -1) makes -1 the current row when none matched.
    if (m_model.view() != PlaylistModel::View::Playlist) {
        rows.clear();
        for (int h : hits) {
            const int row = m_model.findRow(m_model.master().at(h));
            if (row >= 0 && !rows.contains(row))
                rows << row;
        }
        std::sort(rows.begin(), rows.end());
    }
    m_view.selectRows(rows, rows.value(0, -1));
    m_host.showSelectionPicture();
    // The position where the next findNext step continues.
    m_hits.next = PlaylistSearch::firstNextPosition(hits);
    if (!rows.isEmpty())
        m_view.setTopRow(qMax(0, rows.first() - m_view.visibleRowCount() / 2));
    // The play hint shows only for a single hit while playback is neither stopped nor paused.
    if (hits.size() == 1 && !m_host.isStopped() && !m_host.isPaused())
        m_host.showStatus(PlaylistSearch::kPlayHint, 3000);
    switchToList();
    if (auto* count = qobject_cast<QLabel*>(m_host.control(1030)))
        count->setText(QString::number(hits.size()) + PlaylistSearch::kFoundSuffix);
    m_view.refreshCountsLater(2700);
    if (list) {
        list->setUpdatesEnabled(true);
        list->setFocus();
    }
    m_running = false;
}

void SearchController::filteredSearch(const QString& keyword)
{
    // With no shown rows and an empty master there is nothing to filter; only the keyword is
    // forgotten and the hits stay.
    if (m_model.rowCount() == 0 && m_model.master().isEmpty()) {
        m_hits.lastKeyword.clear();
        return;
    }
    m_hits.clear();
    m_hits.lastKeyword = keyword;
    m_running = true;
    const PlaylistSearch::Filtered f = PlaylistSearch::filter(m_model.master(), keyword);
    m_hits.hits = f.hits;
    // filteredCount is the number of rows shown, kept apart from the hit indices.
    m_hits.filteredCount = int(f.rows.size());
    // An empty result leaves the current view in place; only the horizontal extent is refitted.
    if (!f.rows.isEmpty()) {
        const bool wasQueue = m_model.queueViewShown();
        m_model.showFiltered(f.rows);
        // Filtering replaced the queue view, so the view button's text goes back to offering the
        // queue and the button flashes.
        if (wasQueue) {
            if (auto* viewButton = qobject_cast<QAbstractButton*>(m_host.control(1174)))
                viewButton->setText(QStringLiteral("View Queue"));
            m_view.flashViewButton(8, 200);
        }
        m_view.clearSelection();
        if (auto* count = qobject_cast<QLabel*>(m_host.control(1030)))
            count->setText(QString::number(m_model.rowCount()) + PlaylistSearch::kFilteredSuffix);
        switchToList();
    }
    m_view.fitHorizontalExtent();
    m_running = false;
}

bool SearchController::playCurrentHit()
{
    const QString keyword = box() ? box()->text() : QString();
    if (!PlaylistSearch::canPlayCurrentHit(keyword, m_hits, m_view.filterChecked(), m_model.queueViewShown()))
        return false;
    const QList<int> rows = m_view.selectedRows();
    // With exactly one selected row that row plays; with none or several the caret row decides,
    // and a negative row returns false.
    const int row = rows.size() == 1 ? rows.first() : m_view.caretRow();
    if (row < 0)
        return false;
    // The row is played by whoever handles the signal; focus returns to the box so the next
    // Ctrl+Enter or F3 works from there.
    emit playRowRequested(row);
    if (QLineEdit* edit = box())
        edit->setFocus();
    return true;
}

void SearchController::filterClicked()
{
    PlaylistSearch::FilterInputs in;
    in.checked = m_view.filterChecked();
    in.queueView = m_model.queueViewShown();
    in.filteredView = m_model.filteredShown();
    in.busy = m_model.isBusy(PlaylistModel::Work::List);
    in.keyword = box() ? box()->text() : QString();
    in.rowCount = m_model.rowCount();
    in.masterCount = int(m_model.master().size());
    in.queueCount = int(m_model.queue().size());
    in.filteredHits = m_hits.filteredCount;
    // The flags are applied in a fixed order: reset box, rebuild playlist, refill queue, zero the
    // filtered count, then timers and flashing.
    const PlaylistSearch::FilterClick c = PlaylistSearch::filterClicked(in);
    if (c.resetBox) {
        resetBox(true, 3000);
    }
    if (c.rebuildPlaylist)
        m_view.rebuildPlaylistView();
    if (c.refillQueue) {
        m_model.showQueue();
        if (auto* viewButton = qobject_cast<QAbstractButton*>(m_host.control(1174)))
            viewButton->setText(QStringLiteral("View Playlist"));
        m_view.refreshQueueCounts();
        m_view.fitHorizontalExtent();
    }
    if (c.resetFilteredCount)
        m_hits.filteredCount = 0;
    // A stop without a flash ends here. A stop with a flash still reaches armTimers and flashes at
    // 200 ms, and a plain flash runs at 100 ms.
    if (c.stop && !c.flashViewButton)
        return;
    if (c.armTimers) {
        m_view.followPlayingRowLater(2000);
        // Making the search button the default button lets Enter in the window trigger a search.
        if (auto* button = qobject_cast<QPushButton*>(m_host.control(1020)))
            button->setDefault(true);
    }
    if (c.flashViewButton)
        m_view.flashViewButton(8, c.stop ? 200 : 100);
}

void SearchController::onTimer(ListToolsTimer id)
{
    if (id != ListToolsTimer::ClearSearchBox)
        return;   // the adder's timers
    // The tick empties the box with signals blocked so textChanged does not restart the timer,
    // then restores the default placeholder unless the box has focus.
    if (QLineEdit* edit = box()) {
        const QSignalBlocker block(edit);
        edit->clear();
    }
    setPlaceholder(PlaylistSearch::kPlaceholder);
}
