/*
 * Runs the sort command. sortPlaylist picks the list on show (filtered rows, queue or master),
 * disables the list and related controls, takes two busy tokens from the model and hands the list
 * to a SortWorker. finished, connected to the worker in the constructor, writes the result back to
 * the matching list and undoes all of that. The tokens sit in std::optional members between the
 * two calls, so resetting them ends the busy marks. m_top carries the top row across the sort so
 * the list returns to the same scroll position.
 */
#include "playlist/ui/SortController.h"
#include "playlist/ui/PlaylistHost.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistView.h"
#include "playlist/core/SortWorker.h"
#include "settings/core/Settings.h"
#include <QAbstractButton>
#include <QLabel>
#include <QListView>

SortController::SortController(PlaylistHost& host, PlaylistModel& model, PlaylistView& view, QObject* parent)
    : QObject(parent), m_host(host), m_model(model), m_view(view), m_worker(new SortWorker(this))
{
    connect(m_worker, &SortWorker::finished, this, &SortController::finished);
}

void SortController::attach()
{
    if (auto* button = qobject_cast<QAbstractButton*>(m_host.control(1181))) {
        button->setToolTip(PlaylistSort::kButtonTip);
        connect(button, &QAbstractButton::clicked, this, &SortController::sortPlaylist);
    }
}

bool SortController::isRunning() const
{
    return m_worker->isRunning();
}

void SortController::setCountLine(const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(m_host.control(1030)))
        label->setText(text);
}

void SortController::enable(int id, bool on)
{
    if (QWidget* w = m_host.control(id))
        w->setEnabled(on);
}

void SortController::sortPlaylist()
{
    // Refuses while a sort, any model work or the editor is busy; a busy editor is brought forward
    // so the user sees what blocks the sort.
    if (m_worker->isRunning() || m_model.anyBusy() || m_host.editorBusy()) {
        m_host.showStatus(PlaylistSort::kBusy);
        if (m_host.editorBusy())
            m_host.bringEditorForward();
        return;
    }
    // With fewer than two rows there is nothing to reorder.
    if (m_model.rowCount() < 2)
        return;
    PlaylistSort::View view = PlaylistSort::View::Playlist;
    QStringList list = m_model.master();
    // The filtered view wins over the queue view when both flags are set.
    if (m_model.filteredShown()) {
        view = PlaylistSort::View::Filtered;
        list = m_model.rows();
    } else if (m_model.queueViewShown()) {
        view = PlaylistSort::View::Queue;
        list = m_model.queue();
    }
    m_top = m_view.topRow();
    m_rememberedSelection = m_host.settings().scrollToView && m_view.selectedRows().size() == 1;
    if (QListView* l = m_view.list())
        l->setEnabled(false);
    // A filtered sort leaves selection and view controls alone; playlist and queue sorts clear the
    // selection, disable the view button and show wait text only for lists of at least
    // kWaitTextFrom entries.
    if (view != PlaylistSort::View::Filtered) {
        m_view.clearSelection();
        enable(1174, false);
        if (view == PlaylistSort::View::Queue)
            enable(1271, false);
        if (list.size() >= PlaylistSort::kWaitTextFrom)
            setCountLine(view == PlaylistSort::View::Queue ? PlaylistSort::kSortingQueue
                                                           : PlaylistSort::kSortingPlaylist);
    }
    // Both tokens stay alive until finished resets them, keeping the model marked busy for the
    // worker's whole run.
    m_busy = m_model.markBusy(PlaylistModel::Work::List);
    m_sorting = m_model.markBusy(PlaylistModel::Work::Sorting);
    m_worker->start(view, list);
}

void SortController::finished(const PlaylistSort::Result& r)
{
    const bool stopped = m_host.isStopped();
    switch (r.view) {
    case PlaylistSort::View::Filtered:
        m_model.replaceFiltered(r.list);
        break;
    case PlaylistSort::View::Queue:
        m_model.replaceQueue(r.list);
        // The count line reports removed duplicates; it is rewritten later by refreshQueueCounts.
        if (r.removed)
            setCountLine(PlaylistSort::kRemovingDuplicates);
        if (stopped) {
            m_view.clearSelection();
            m_view.cancelFollowPlayingRow();
        }
        break;
    case PlaylistSort::View::Playlist:
        m_model.setMaster(r.list);
        if (r.modified)
            m_model.setModified(true);
        m_view.setTopRow(m_top);
        if (stopped) {
            m_view.clearSelection();
            m_view.cancelFollowPlayingRow();
        }
        // Hits index master entries, so a reordered master makes them stale.
        emit searchInvalidated();
        break;
    }
    if (r.ran)
        m_host.showStatus(r.status);
    m_busy.reset();
    m_sorting.reset();
    if (QListView* l = m_view.list())
        l->setEnabled(true);
    // The view button comes back only when there is a queue to view, while 1271 is enabled whether
    // or not this sort disabled it.
    if (!m_model.queue().isEmpty())
        enable(1174, true);
    enable(1271, true);
    if (m_host.settings().scrollToView)
        m_view.showCurrentSong();
    // Set again after showCurrentSong so the pre-sort top row is the final scroll position.
    m_view.setTopRow(m_top);
    m_host.hideFocusCuesOnce(200);
    m_view.refreshQueueButton();
    if (r.view == PlaylistSort::View::Queue)
        m_view.refreshQueueCounts();
    else
        m_view.refreshCounts();
    m_host.showSelectionPicture();
    emit sorted(r);
}
