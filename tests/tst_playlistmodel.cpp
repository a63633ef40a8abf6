/*
 * Exercises the playlist's data layer without any window: PlaylistModel's busy tokens, its queue
 * and its three views, the count texts, row removal and moves, plus the PlaylistListModel adapter
 * and ListAreaModel. Each test builds its own model, fills the master list with setMaster and then
 * drives it only through the public calls, so no test depends on another. The songs helper makes
 * numbered paths and shown reads rows back the way a list view would. The data-driven tests pair a
 * _data slot, which fills a table, with a slot of the same name that QFETCHes one row per run.
 */
#include "playlist/core/ListAreaModel.h"
#include "playlist/core/PlaylistListModel.h"
#include "playlist/core/PlaylistModel.h"
#include "support/TestSupport.h"
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <optional>

namespace {
// Builds count paths as prefix + index + ".mp3", so songs(2) gives "/m/s0.mp3" and "/m/s1.mp3"; a
// count of 0 gives an empty list.
QStringList songs(int count, const QString& prefix = QStringLiteral("/m/s"))
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << prefix + QString::number(i) + QStringLiteral(".mp3");
    return out;
}

// Reads what a list view would show through the adapter.
QStringList shown(const PlaylistListModel& m)
{
    QStringList out;
    // Asks the adapter for its row count, then the display data of each row's index, so a stale
    // count or stale data both show up as a mismatch.
    for (int i = 0; i < m.rowCount(); ++i)
        out << m.data(m.index(i)).toString();
    return out;
}
}

// Qt Test runs each private slot as one test; a slot named x_data supplies the table for the slot
// named x.
class PlaylistModelTest : public QObject {
    Q_OBJECT
private slots:
    // Busy work ends with its last token, also when tokens overlap or move,
    // and a token that outlives its list (a window closed during a load) is harmless.
    void busyTokensCountTheirWork()
    {
        // Declared outside the model's scope, so this token is still alive when the model it
        // points at is destroyed.
        std::optional<PlaylistModel::BusyToken> outliving;
        {
            PlaylistModel m;
            // Counts busyChanged emissions; the test expects one per change between idle and busy,
            // not one per token.
            QSignalSpy changed(&m, &PlaylistModel::busyChanged);
            // Held in an optional so it can be released early with reset() while the second token
            // still keeps Loading busy.
            std::optional<PlaylistModel::BusyToken> first = m.markBusy(PlaylistModel::Work::Loading);
            PlaylistModel::BusyToken second = m.markBusy(PlaylistModel::Work::Loading);
            QVERIFY(m.isBusy(PlaylistModel::Work::Loading) && m.anyBusy());
            QVERIFY(!m.isBusy(PlaylistModel::Work::Saving));
            first.reset();
            QVERIFY(m.isBusy(PlaylistModel::Work::Loading));
            // Moving hands the count to the new token; releasing the moved-from token must not
            // lower the count, so Loading stays busy until moved is released.
            PlaylistModel::BusyToken moved = std::move(second);
            second.release();   // moved from: holds nothing
            QVERIFY(m.isBusy(PlaylistModel::Work::Loading));
            moved.release();
            QVERIFY(!m.anyBusy());
            // Two tokens were taken and released, yet only two signals came: the first token made
            // the model busy, the last release made it idle.
            QCOMPARE(changed.size(), 2);   // busy once, idle once
            // A fresh token on another kind of work, taken just before the model goes out of scope
            // at the closing brace.
            outliving = m.markBusy(PlaylistModel::Work::Sorting);
        }
        // Releasing after the model is gone must not touch it; the test passes if this reset does
        // not crash.
        outliving.reset();
    }

    void enqueueStopsAtTheLimit()
    {
        PlaylistModel m;
        m.setMaster(songs(5));
        // appendToQueue returns what it appended; 32765 entries leave room for only two more
        // before the limit of 32767 the test checks.
        QCOMPARE(m.appendToQueue(songs(32765, QStringLiteral("/q/"))).size(), 32765);
        // Three rows are asked for but two fit: the kind is still Added with added = 2, and rows
        // are taken in order, so row 1 is the last one queued.
        auto r = m.enqueue({0, 1, 2}, QString());
        QCOMPARE(r.kind, PlaylistModel::EnqueueResult::Added);
        QCOMPARE(r.added, 2);
        QCOMPARE(m.queue().size(), 32767);
        QCOMPARE(m.queue().last(), QStringLiteral("/m/s1.mp3"));
        // With the queue at the limit nothing is added and the kind reports Full.
        r = m.enqueue({3}, QString());
        QCOMPARE(r.kind, PlaylistModel::EnqueueResult::Full);
        QCOMPARE(m.queue().size(), 32767);
    }

    void enqueueWithoutSelection()
    {
        PlaylistModel m;
        m.setMaster(songs(3));
        // No selected rows and an empty current song: nothing to queue, so the queue stays Empty.
        QCOMPARE(m.enqueue({}, QString()).kind, PlaylistModel::EnqueueResult::Nothing);
        QCOMPARE(m.queueState(), PlaylistModel::QueueState::Empty);
        // With a current song, that song is queued.
        QCOMPARE(m.enqueue({}, QStringLiteral("/x/now.mp3")).added, 1);
        QCOMPARE(m.queue(), QStringList{QStringLiteral("/x/now.mp3")});
        // Selected rows go in row order, duplicates allowed.
        m.enqueue({2, 0, 2}, QString());
        QCOMPARE(m.queue(), (QStringList{QStringLiteral("/x/now.mp3"), QStringLiteral("/m/s0.mp3"), QStringLiteral("/m/s2.mp3")}));
        m.enqueue({0}, QString());
        QCOMPARE(m.queue().count(QStringLiteral("/m/s0.mp3")), 2);
    }

    void queueStates()
    {
        using S = PlaylistModel::QueueState;
        PlaylistModel m;
        m.setMaster(songs(3));
        // A click with an empty queue leaves it Empty.
        QCOMPARE(m.toggleQueueActive(), S::Empty);
        m.enqueue({1}, QString());
        // Filling the queue alone leaves it Inactive; only toggleQueueActive makes it Active.
        QCOMPARE(m.queueState(), S::Inactive);
        QCOMPARE(m.toggleQueueActive(), S::Active);
        // Moving the cursor to 1 shows that turning the queue off rewinds the cursor to 0.
        m.setQueueCursor(1);
        QCOMPARE(m.toggleQueueActive(), S::Inactive);
        QCOMPARE(m.queueCursor(), 0);
        // Turned on again so the removal below can show it also clears Active.
        m.toggleQueueActive();
        // Removing every queued row empties the queue and clears Active.
        m.showQueue();
        // In the queue view removeRows takes entries out of the queue; removing its only entry
        // sets queueEmptied and drops the view back to the playlist.
        const auto r = m.removeRows({0});
        QVERIFY(r.queueEmptied);
        QCOMPARE(m.queueState(), S::Empty);
        QCOMPARE(m.view(), PlaylistModel::View::Playlist);
        m.enqueue({0}, QString());
        // A queue refilled after being emptied starts Inactive, so the earlier Active state is not
        // remembered.
        QCOMPARE(m.queueState(), S::Inactive);   // not Active again
        // Opening another playlist keeps the queue.
        m.setMaster(songs(2, QStringLiteral("/other/")));
        QCOMPARE(m.queue().size(), 1);
    }

    void clearQueueInQueueView()
    {
        PlaylistModel m;
        m.setMaster(songs(3));
        m.enqueue({0, 1}, QString());
        m.toggleQueueActive();
        m.showQueue();
        // In the queue view rows() is the queue itself.
        QCOMPARE(m.rows(), m.queue());
        // Clearing the queue while it is shown switches back to the playlist view, so rows() is
        // the master list again.
        m.clearQueue();
        QCOMPARE(m.view(), PlaylistModel::View::Playlist);
        QCOMPARE(m.queueState(), PlaylistModel::QueueState::Empty);
        QCOMPARE(m.rows(), songs(3));
    }

    // Each row sets up a model and names the count line expected; setup picks one extra step:
    // toggle the queue on, show the queue, or show a filtered view.
    void countLine_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("queued");
        QTest::addColumn<QString>("setup");   // "", "active", "queueview", "filtered"
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("filterOption");
        QTest::addColumn<bool>("searchHits");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << 0 << 0 << "" << 0 << false << false << "0 Songs in playlist";
        QTest::newRow("one row") << 1 << 0 << "" << 0 << false << false << "1 Song in playlist";
        // A single selected row does not change the line; the selected count only appears from two
        // rows, as the next row shows with 3.
        QTest::newRow("many rows") << 12 << 0 << "" << 1 << false << false << "12 Songs in playlist";
        QTest::newRow("selected") << 12 << 0 << "" << 3 << false << false << "3 Songs Selected";
        // Filtered to four rows with both flags on: the line counts the filtered rows.
        QTest::newRow("filtered") << 12 << 0 << "filtered" << 0 << true << true << "4 Songs in filtered list";
        // The same flags without a filtered view still report the playlist, so the view, not the
        // flags, decides the text.
        QTest::newRow("hits with filter on") << 12 << 0 << "" << 0 << true << true << "12 Songs in playlist";
        // With an active queue its count replaces the selection count of 3.
        QTest::newRow("active queue wins") << 12 << 5 << "active" << 3 << false << false << "5 Songs In Active Queue >>";
        QTest::newRow("queue view, one") << 12 << 1 << "queueview" << 0 << false << false << " 1 Song in queue ";
        QTest::newRow("queue view, many") << 12 << 4 << "queueview" << 2 << false << false << " 4 Songs in queue ";
    }

    void countLine()
    {
        QFETCH(int, rows);
        QFETCH(int, queued);
        QFETCH(QString, setup);
        QFETCH(int, selected);
        QFETCH(bool, filterOption);
        QFETCH(bool, searchHits);
        QFETCH(QString, text);
        PlaylistModel m;
        m.setMaster(songs(rows));
        // With queued = 0 this appends nothing, so the queue stays Empty for rows without a queue.
        m.appendToQueue(songs(queued, QStringLiteral("/q/")));
        if (setup == QLatin1String("active"))
            m.toggleQueueActive();
        if (setup == QLatin1String("queueview"))
            m.showQueue();
        // The filtered rows are the first four master paths, so the filtered count is 4 out of 12.
        if (setup == QLatin1String("filtered"))
            m.showFiltered(songs(4));
        QCOMPARE(m.countText(selected, filterOption, searchHits), text);
    }

    void queueCountTexts()
    {
        PlaylistModel m;
        m.setMaster(songs(3));
        m.appendToQueue(songs(1));
        // Queued entries start inactive; the text changes with the count and again once the queue
        // is toggled on.
        QCOMPARE(m.queueCountText(), QStringLiteral("1 Song in inactive queue"));
        m.appendToQueue(songs(1));
        QCOMPARE(m.queueCountText(), QStringLiteral("2 Songs in inactive queue"));
        m.toggleQueueActive();
        QCOMPARE(m.queueCountText(), QStringLiteral(" 2 Songs in active queue "));
        QCOMPARE(m.viewButtonHoverText(), QStringLiteral(" 2 Songs in active queue "));
        m.showQueue();
        // In the queue view the hover text describes the other list: the 3-row playlist, which is
        // now inactive.
        QCOMPARE(m.viewButtonHoverText(), QStringLiteral(" 3 Songs in inactive playlist "));
    }

    void removeByView()
    {
        PlaylistModel m;
        m.setMaster(songs(6));
        // Filtered view: the master playlist is never touched.
        m.showFiltered({QStringLiteral("/m/s4.mp3"), QStringLiteral("/m/s1.mp3")});
        QCOMPARE(m.rows(), (QStringList{QStringLiteral("/m/s1.mp3"), QStringLiteral("/m/s4.mp3")}));
        // Removing in the filtered view drops only the shown row; the master list keeps all six,
        // yet the model still counts as modified.
        auto r = m.removeRows({0});
        QCOMPARE(m.master(), songs(6));
        QCOMPARE(m.rows(), QStringList{QStringLiteral("/m/s4.mp3")});
        QVERIFY(m.isModified());
        // The last filtered row gone: back to the playlist view.
        r = m.removeRows({0});
        QVERIFY(r.filteredEmptied);
        QCOMPARE(m.view(), PlaylistModel::View::Playlist);
        QCOMPARE(m.rows(), songs(6));

        // Playlist view: rows and master entries go together.
        m.setModified(false);
        // Rows may arrive unsorted; removing 5, 1 and 3 leaves s0, s2 and s4 and marks the model
        // modified.
        r = m.removeRows({5, 1, 3});
        QCOMPARE(r.removed, 3);
        QCOMPARE(m.master(), (QStringList{QStringLiteral("/m/s0.mp3"), QStringLiteral("/m/s2.mp3"), QStringLiteral("/m/s4.mp3")}));
        QVERIFY(m.isModified());
        // Every row selected empties the master playlist.
        r = m.removeRows({0, 1, 2});
        QVERIFY(r.masterEmptied);
        QVERIFY(m.master().isEmpty());
    }

    // The master list is "0.mp3" to "5.mp3", and after holds the first character of each row;
    // selection is the set of rows the move returns.
    void moves_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("after");       // the rows as digits
        QTest::addColumn<QList<int>>("selection");
        QTest::newRow("up one") << true << QList<int>{3} << 3 << "013245" << QList<int>{2};
        QTest::newRow("up a block") << true << QList<int>{3, 4} << 4 << "013425" << QList<int>{2, 3};
        // Each selected row swaps with its neighbour above: 1 goes before 0 and 3 before 2, giving
        // 103245 with rows 0 and 2 selected.
        QTest::newRow("up gaps") << true << QList<int>{1, 3} << 3 << "103245" << QList<int>{0, 2};
        // A selected row already at the top blocks the whole move, so rows and selection stay
        // unchanged.
        QTest::newRow("up with row 0 moves nothing") << true << QList<int>{0, 5} << 5 << "012345" << QList<int>{0, 5};
        // A caret on row 0 also blocks moving up, even though the selected row 2 could move.
        QTest::newRow("up caret on row 0") << true << QList<int>{2} << 0 << "012345" << QList<int>{2};
        QTest::newRow("up everything") << true << QList<int>{0, 1, 2, 3, 4, 5} << 3 << "012345" << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("down one") << false << QList<int>{2} << 2 << "013245" << QList<int>{3};
        // A block moves as one: row 3 jumps above rows 1 and 2, giving 031245 with the block now
        // at rows 2 and 3.
        QTest::newRow("down a block") << false << QList<int>{1, 2} << 2 << "031245" << QList<int>{2, 3};
        QTest::newRow("down with last row") << false << QList<int>{1, 5} << 1 << "012345" << QList<int>{1, 5};
        // A caret on the last row blocks moving down, as a caret on row 0 blocks moving up.
        QTest::newRow("down caret on last row") << false << QList<int>{1} << 5 << "012345" << QList<int>{1};
        QTest::newRow("nothing selected") << false << QList<int>{} << 0 << "012345" << QList<int>{};
    }

    void moves()
    {
        QFETCH(bool, up);
        QFETCH(QList<int>, selected);
        QFETCH(int, caret);
        QFETCH(QString, after);
        QFETCH(QList<int>, selection);
        PlaylistModel m;
        QStringList digits;
        for (int i = 0; i < 6; ++i)
            digits << QString::number(i) + QStringLiteral(".mp3");
        m.setMaster(digits);
        // Both moves return the rows the selection should cover after the move.
        const QList<int> result = up ? m.moveUp(selected, caret) : m.moveDown(selected, caret);
        QString got;
        for (const QString& s : m.master())
            got += s.left(1);
        QCOMPARE(got, after);
        QCOMPARE(result, selection);
        // The model counts as modified only when the order really changed.
        QCOMPARE(m.isModified(), after != QLatin1String("012345"));
    }

    void movesInFilteredAndQueueViews()
    {
        PlaylistModel m;
        m.setMaster(songs(5));
        m.showFiltered({QStringLiteral("/m/s1.mp3"), QStringLiteral("/m/s2.mp3"), QStringLiteral("/m/s3.mp3")});
        // In the filtered view a move reorders only the shown rows; the master list keeps its
        // order.
        m.moveDown({0}, 0);
        QCOMPARE(m.rows(), (QStringList{QStringLiteral("/m/s2.mp3"), QStringLiteral("/m/s1.mp3"), QStringLiteral("/m/s3.mp3")}));
        QCOMPARE(m.master(), songs(5));
        m.appendToQueue(songs(3, QStringLiteral("/q/")));
        m.showQueue();
        // In the queue view a move reorders the queue; the master list is again untouched.
        m.moveUp({2}, 2);
        QCOMPARE(m.queue(), (QStringList{QStringLiteral("/q/0.mp3"), QStringLiteral("/q/2.mp3"), QStringLiteral("/q/1.mp3")}));
        QCOMPARE(m.master(), songs(5));
    }

    void adapterFollowsEveryChange()
    {
        PlaylistModel m;
        PlaylistListModel list(&m);
        // The tester checks the adapter's signals and counts against its data on every change, and
        // fails the running QtTest on any breach.
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setMaster(songs(10));
        QCOMPARE(shown(list), m.master());
        m.appendMaster(songs(3, QStringLiteral("/more/")));
        QCOMPARE(shown(list), m.master());
        // Rows 0 and 4 of the 13 move down one place each, with the caret on row 4.
        m.moveDown({0, 4}, 4);
        QCOMPARE(shown(list), m.master());
        // Four scattered rows, down to the last of the 13, are removed in one call.
        m.removeRows({1, 2, 7, 12});
        QCOMPARE(shown(list), m.master());
        m.enqueue({0, 1}, QString());
        m.showQueue();
        QCOMPARE(shown(list), m.queue());
        // Queuing while the queue is shown makes the shown list grow, so the adapter must report
        // inserted rows.
        m.enqueue({0}, QString());   // grows the shown queue
        QCOMPARE(shown(list), m.queue());
        m.showFiltered(songs(2));
        QCOMPARE(shown(list), m.filteredRows());
        // Many scattered rows removed at once.
        m.setMaster(songs(1000));
        QList<int> odd;
        for (int i = 1; i < 1000; i += 2)
            odd << i;
        // The 500 odd rows from 1 to 999 go in one call; a count of 500 here also shows that after
        // setMaster the adapter shows the master rather than the earlier filtered rows.
        m.removeRows(odd);
        QCOMPARE(list.rowCount(), 500);
        QCOMPARE(shown(list), m.master());
        // Clearing the master list leaves the adapter with no rows.
        m.clearMaster();
        QCOMPARE(list.rowCount(), 0);
    }

    void listAreaTellsEveryChangeOnce()
    {
        ListAreaModel area;
        QSignalSpy view(&area, &ListAreaModel::songTitleViewChanged);
        QSignalSpy line(&area, &ListAreaModel::titleLineChanged);
        QSignalSpy centre(&area, &ListAreaModel::centreTextChanged);
        // The first signal carries true, so toggling from the default turned the view on; setting
        // the same value again emits nothing.
        area.toggleSongTitleView();
        area.setSongTitleView(true);   // no change, no signal
        QCOMPARE(view.size(), 1);
        QCOMPARE(view.first().first().toBool(), true);
        area.setSongTitleView(false);
        QCOMPARE(view.size(), 2);
        // A display title goes to the title line and the centre text.
        area.setDisplayTitle(QStringLiteral("Artist - Song"));
        QCOMPARE(area.titleLine(), QStringLiteral("Artist - Song"));
        QCOMPARE(area.centreText(), QStringLiteral("Artist - Song"));
        QCOMPARE(line.size(), 1);
        QCOMPARE(centre.size(), 1);
        // Setting the title line to the value it already holds emits no signal.
        area.setTitleLine(QStringLiteral("Artist - Song"));
        QCOMPARE(line.size(), 1);
        // The end of the list, then back at rest after a message.
        area.showEndOfPlaylist();
        QCOMPARE(area.titleLine(), QStringLiteral("End Of Playlist"));
        QCOMPARE(area.centreText(), QStringLiteral("Playlist End"));
        area.restoreCentreText();
        QCOMPARE(area.centreText(), QStringLiteral("Artist - Song"));
        // The empty-playlist message goes to the title line and leaves the centre blank.
        area.showEmptyPlaylist();
        QCOMPARE(area.titleLine(), QStringLiteral("Empty Playlist - Add music to the playlist"));
        QCOMPARE(area.centreText(), QString());
        // No title: the program's name rests in the centre.
        area.setDisplayTitle(QString());
        QCOMPARE(area.titleLine(), QString());
        QCOMPARE(area.centreText(), QStringLiteral("Melodeck"));
        // The centre text holds at most 500 characters.
        area.setCentreText(QString(600, QLatin1Char('x')));
        QCOMPARE(area.centreText().size(), 500);
    }

    void masterLimit()
    {
        PlaylistModel m;
        // Only the first 32767 of 40000 paths are kept, and appending once full adds nothing and
        // returns 0.
        m.setMaster(songs(40000));
        QCOMPARE(m.master().size(), 32767);
        QCOMPARE(m.appendMaster(songs(1)), 0);
    }
};

// The macro provides main for this test class; the moc include is needed because a Q_OBJECT class
// is declared in this source file.
MELODECK_TEST_MAIN(PlaylistModelTest)
#include "tst_playlistmodel.moc"
