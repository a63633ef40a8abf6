/*
 * Decides what follows the end of a song. deviceEnded settles the one-row list without Repeat by
 * itself. songEnded hands the chooser's snapshot to TransportRules and carries out the chosen
 * action directly on SongChooser's fields: stop, restart, replay, or move on to the next row.
 */
#include "playback/core/EndOfSong.h"
#include "playback/core/PlaybackController.h"
#include "playback/core/SongChooser.h"
#include "playback/core/SongChooserHost.h"
#include "playback/core/SongListView.h"
#include "playlist/core/PlaylistModel.h"

namespace {
const QString kSortWait = QStringLiteral("Please Wait for sorting to complete");
}

void EndOfSong::deviceEnded()
{
    SongChooser& c = m_chooser;
    emit c.songHeardToEnd();
    // With a single row and no Repeat there is nowhere to move, so playback stops and the
    // end-of-playlist text is shown.
    if (c.m_model.rowCount() == 1 && !c.m_controller.options().repeat) {
        c.stopPlayback();
        c.m_view.showEndOfPlaylist();
        return;
    }
    songEnded();
}

void EndOfSong::songEnded()
{
    SongChooser& c = m_chooser;
    using End = TransportRules::EndAction;
    const TransportRules::State s = c.rulesState();
    const TransportRules::EndDecision d =
        TransportRules::songEnded(s, c.m_model.isBusy(PlaylistModel::Work::Sorting), c.m_playlistReplaced);
    switch (d.action) {
    case End::WaitForSort:
        c.stopPlayback();
        c.m_host.showStatus(kSortWait);
        return;
    case End::RestartSong:
        c.restartSong();
        return;
    case End::StopThenNext:
        c.m_playlistReplaced = false;
        c.stopPlayback();
        if (c.m_view.selectedRows().size() > 1)
            c.m_view.clearSelection();
        c.nextSong();
        return;
    case End::Stop:
        c.stopPlayback();
        return;
    case End::StopThenPlayAgain:
        c.stopPlayback();
        c.playPressed();
        return;
    case End::EndOfPlaylist:
        c.stopPlayback();
        c.m_view.showEndOfPlaylist();
        return;
    case End::Continue:
        break;
    }
    // Only Continue reaches here; the anchor, selection and queue cursor are set before nextSong
    // so that its choice starts from them.
    c.m_anchor = d.anchor;
    if (d.keepOnlyCurrentSelected && s.current >= 0)
        c.m_view.selectOnly(s.current);
    if (d.queueStartsOver) {
        // Rewinds the queue to its first entry and marks it as restarted for the next choice.
        c.m_model.setQueueCursor(0);
        c.m_queueRestart = true;
        c.m_queueStarted = false;
    }
    c.m_playlistReplaced = false;
    c.nextSong();
}
