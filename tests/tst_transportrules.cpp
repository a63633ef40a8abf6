/*
 * Checks the pure rule functions behind playback: what happens when a song ends, which row Next
 * and Previous pick in the list or the queue, how volume and balance become channel levels and
 * text, and how the time read-out is formatted and when it must be redrawn. Most tests build a
 * State with listState and then change single fields before calling one rule, so each case differs
 * from a plain list with one selected row only where it says. Data-driven tests pair a _data table
 * with a body that fetches the columns in the same order.
 */
#include "playback/core/TimeReadout.h"
#include "playback/core/TransportRules.h"
#include "playback/core/VolumeRules.h"
#include "support/TestSupport.h"
#include <QApplication>

using Rules = TransportRules;
using End = TransportRules::EndAction;
// Registering EndAction with the meta-type system lets it serve as a QTest column type, which
// addColumn<End> and QFETCH need.
Q_DECLARE_METATYPE(TransportRules::EndAction)

namespace {
// Makes the playing row also the anchor and the focus, selects one row unless the list is empty,
// and stores the options in the order random, play all, repeat, loop; every caller passes the
// flags in that same order.
Rules::State listState(int rows, int current, bool random, bool playAll, bool repeat, bool loop)
{
    Rules::State s;
    s.rows = rows;
    s.current = s.anchor = s.focused = current;
    s.selectedCount = rows > 0 ? 1 : 0;
    s.options = {random, playAll, repeat, loop};
    return s;
}
}

class TransportRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Read across the rows: without play all, a song ending in the middle stops even with loop on;
    // at the last row, loop continues only together with play all, and otherwise the playlist
    // ends.
    void songEnded_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("random");
        QTest::addColumn<bool>("playAll");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("loop");
        QTest::addColumn<End>("action");
        //                                   N  I  random playAll repeat loop
        QTest::newRow("middle, play all")      << 5 << 2 << false << true << false << false << End::Continue;
        QTest::newRow("middle, no play all")   << 5 << 2 << false << false << false << true << End::Stop;
        QTest::newRow("last, no loop")         << 5 << 4 << false << true << false << false << End::EndOfPlaylist;
        QTest::newRow("last, loop, play all")  << 5 << 4 << false << true << false << true << End::Continue;
        QTest::newRow("last, loop, no play all") << 5 << 4 << false << false << false << true << End::EndOfPlaylist;
        QTest::newRow("one row")               << 1 << 0 << false << true << false << false << End::Stop;
        // A single row with play all and loop gives StopThenPlayAgain rather than Continue, while
        // without loop it just stops.
        QTest::newRow("one row, loop, play all") << 1 << 0 << false << true << false << true << End::StopThenPlayAgain;
        // Random ignores the position, so the last row still continues with play all, yet a single
        // row with random ends the playlist even with loop on.
        QTest::newRow("random, play all, last") << 5 << 4 << true << true << false << false << End::Continue;
        QTest::newRow("random, no play all")   << 5 << 1 << true << false << false << true << End::Stop;
        QTest::newRow("random, one row")       << 1 << 0 << true << true << false << true << End::EndOfPlaylist;
        // Repeat restarts the song even with random on and play all off.
        QTest::newRow("repeat beats everything") << 5 << 4 << true << false << true << false << End::RestartSong;
        QTest::newRow("repeat, one row")       << 1 << 0 << false << false << true << false << End::RestartSong;
        // A current row of 3 in a list that is now empty still gives Stop rather than a pick out
        // of range.
        QTest::newRow("list emptied meanwhile") << 0 << 3 << false << true << false << true << End::Stop;
    }
    void songEnded()
    {
        QFETCH(int, rows);
        QFETCH(int, current);
        QFETCH(bool, random);
        QFETCH(bool, playAll);
        QFETCH(bool, repeat);
        QFETCH(bool, loop);
        QFETCH(End, action);
        const Rules::State s = listState(rows, current, random, playAll, repeat, loop);
        QCOMPARE(int(Rules::songEnded(s, false, false).action), int(action));
        // With the second argument set, every row of the table gives WaitForSort, whatever the
        // list and the options.
        QCOMPARE(int(Rules::songEnded(s, true, false).action), int(End::WaitForSort));
    }

    void songEndedWithRepeatAfterANewPlaylistMovesOn()
    {
        const Rules::State s = listState(5, 2, false, false, true, false);
        // Repeat alone would restart the song, as in the rows above; with the third argument set,
        // the same state gives StopThenNext instead.
        QCOMPARE(int(Rules::songEnded(s, false, true).action), int(End::StopThenNext));
    }

    void rowPickedDuringTheSongPlaysNext()
    {
        // Playing row 1; the user clicked row 3 (A and F move there): Next continues from F - 1.
        Rules::State s = listState(6, 1, false, true, false, false);
        // Playing row 1 with anchor and focus moved to 3, the decision returns anchor 2, one
        // before the focus, so nextInList, which picks the row after the anchor, lands on the
        // clicked row 3.
        s.anchor = s.focused = 3;
        const auto d = Rules::songEnded(s, false, false);
        QCOMPARE(int(d.action), int(End::Continue));
        QCOMPARE(d.anchor, 2);
        // The lambda, called at once, copies s and puts in the decision's anchor, so nextInList
        // sees the state as songEnded left it; seed 0 plays no part with random off.
        const auto next = Rules::nextInList({[&] { auto t = s; t.anchor = d.anchor; return t; }()}, 0);
        QVERIFY(next.chosen);
        QCOMPARE(next.row, 3);
    }

    void severalSelectedRowsCollapseToThePlayingOne()
    {
        Rules::State s = listState(6, 1, false, true, false, false);
        // With three rows selected and the focus on 4, the decision asks to keep only the current
        // row selected and returns the focus itself (4) as the anchor, not the focus minus one as
        // in the single-selection case above.
        s.selectedCount = 3;
        s.focused = 4;
        const auto d = Rules::songEnded(s, false, false);
        QVERIFY(d.keepOnlyCurrentSelected);
        QCOMPARE(d.anchor, 4);
    }

    void lastSongWrapsToTheFirstWithLoop()
    {
        Rules::State s = listState(5, 4, false, true, false, true);
        // At the last row with loop and play all, the song end gives Continue, and nextInList fed
        // the returned anchor wraps to row 0.
        const auto d = Rules::songEnded(s, false, false);
        QCOMPARE(int(d.action), int(End::Continue));
        s.anchor = d.anchor;
        const auto next = Rules::nextInList(s, 0);
        QVERIFY(next.chosen);
        QCOMPARE(next.row, 0);
    }

    void nextInList_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("focused");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("clearSelection");
        // Each case builds the list with current set to the anchor and then sets focus and anchor
        // apart, so only these two values and the row count steer the pick.
        QTest::newRow("next row") << 5 << 2 << 2 << true << 3 << false;
        QTest::newRow("caret on the last row wraps to the first") << 5 << 4 << 4 << true << 0 << true;
        // With the caret on row 1 but the anchor on the last row, nothing is chosen and the
        // selection stays; in the wrap case above, caret and anchor both sit on the last row and
        // the selection is cleared.
        QTest::newRow("anchor last, caret elsewhere: nothing") << 5 << 1 << 4 << false << -1 << false;
        QTest::newRow("anchor -1 starts at the top") << 5 << 2 << -1 << true << 0 << false;
        // An anchor of 7 in a three-row list starts again from row 0 instead of running past the
        // end.
        QTest::newRow("anchor beyond a shrunk list") << 3 << 0 << 7 << true << 0 << false;
        QTest::newRow("empty list") << 0 << -1 << -1 << false << -1 << false;
    }
    void nextInList()
    {
        QFETCH(int, rows);
        QFETCH(int, focused);
        QFETCH(int, anchor);
        QFETCH(bool, chosen);
        QFETCH(int, row);
        QFETCH(bool, clearSelection);
        Rules::State s = listState(rows, anchor, false, true, false, false);
        s.focused = focused;
        s.anchor = anchor;
        // Seed 12345 plays no part with random off; a chosen row must also come back as the new
        // anchor.
        const auto c = Rules::nextInList(s, 12345);
        QCOMPARE(c.chosen, chosen);
        if (chosen) {
            QCOMPARE(c.row, row);
            QCOMPARE(c.anchor, row);
        }
        QCOMPARE(c.clearSelection, clearSelection);
    }

    void queueRestartKeepsTheAnchor()
    {
        Rules::State s = listState(5, 2, false, true, false, false);
        // With the restart flag set, the anchor row itself (2) is played again instead of the next
        // row 3, and the result reports the flag as consumed.
        s.queueRestart = true;
        const auto c = Rules::nextInList(s, 0);
        QVERIFY(c.restartConsumed);
        QCOMPARE(c.row, 2);
    }

    void randomNeverRepeatsWithTwoRows()
    {
        // With two rows and the other one as last played, each of 50 different second arguments
        // must give the other row, so the last played row is avoided whatever the random value.
        for (int last = 0; last < 2; ++last)
            for (int r = 0; r < 50; ++r) {
                Rules::State s = listState(2, last, true, true, false, false);
                s.lastPlayed = last;
                const auto c = Rules::nextInList(s, r * 7 + last);
                QVERIFY(c.chosen);
                QCOMPARE(c.row, 1 - last);
            }
    }

    void randomAvoidsTheLastPlayedRow()
    {
        for (int value = 0; value < 200; ++value) {
            Rules::State s = listState(7, 3, true, true, false, false);
            // The last played row walks through all seven rows as the value changes; every pick
            // must stay within 0..6 and differ from it.
            s.lastPlayed = value % 7;
            const auto c = Rules::nextInList(s, value);
            QVERIFY(c.row >= 0 && c.row < 7);
            QVERIFY(c.row != s.lastPlayed);
        }
        // Before start-up is finished Random is not used.
        Rules::State s = listState(7, 3, true, true, false, false);
        // Until start-up has finished, random is skipped and the plain rule applies: anchor 3
        // gives row 4 whatever the seed.
        s.startupFinished = false;
        QCOMPARE(Rules::nextInList(s, 5).row, 4);
    }

    void previousInList_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("row");
        // Previous steps back from the anchor and wraps from row 0 to the last row. A missing
        // anchor (-1) or one out of range also gives the last row, and with one row or none there
        // is nothing to go to (-1).
        QTest::newRow("previous row") << 5 << 3 << 2;
        QTest::newRow("first row wraps to the last") << 5 << 0 << 4;
        QTest::newRow("no anchor goes to the last") << 5 << -1 << 4;
        QTest::newRow("anchor beyond the list") << 5 << 9 << 4;
        QTest::newRow("one row: nothing") << 1 << 0 << -1;
        QTest::newRow("empty: nothing") << 0 << -1 << -1;
    }
    void previousInList()
    {
        QFETCH(int, rows);
        QFETCH(int, anchor);
        QFETCH(int, row);
        Rules::State s = listState(rows, anchor, true, true, false, false);   // Random plays no part
        s.anchor = anchor;
        QCOMPARE(Rules::previousInList(s), row);
    }

    void previousInQueueView()
    {
        Rules::State s = listState(4, 0, false, false, false, false);
        // In the queue view the answer follows the queue cursor, so 2 gives 1; the list anchor 0
        // would otherwise wrap to row 3.
        s.queueView = true;
        s.queueCursor = 2;
        s.anchor = 0;
        QCOMPARE(Rules::previousInList(s), 1);
    }

    void queueNext_data()
    {
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("restart");
        QTest::addColumn<bool>("currentIsFirst");
        QTest::addColumn<bool>("currentIsQueued");
        QTest::addColumn<bool>("playsQueued");
        QTest::addColumn<bool>("deactivates");
        QTest::addColumn<int>("newCursor");
        // The cursor steps on by one while a next entry exists and wraps to 0 from the last one (2
        // of 3). The restart flag sends it back to 0, except when the current song is the queue's
        // first entry, where it steps on to 1.
        QTest::newRow("next queued") << 0 << 3 << true << false << true << true << true << false << 1;
        QTest::newRow("queue runs out, starts over") << 2 << 3 << true << false << false << true << true << false << 0;
        QTest::newRow("restart flag") << 1 << 3 << true << true << false << true << true << false << 0;
        QTest::newRow("restart ignored on the first") << 0 << 3 << true << true << true << true << true << false << 1;
        // Falling back to the list deactivates the queue when it has not started or holds only the
        // song already playing; a cursor beyond the end (4 of 3) falls back without deactivating.
        QTest::newRow("not started: the list") << 0 << 3 << false << false << false << false << false << true << -1;
        QTest::newRow("one song, playing it: the list") << 0 << 1 << true << false << true << true << false << true << -1;
        QTest::newRow("cursor past the end: the list") << 4 << 3 << true << false << false << false << false << false << -1;
    }
    void queueNext()
    {
        QFETCH(int, cursor);
        QFETCH(int, size);
        QFETCH(bool, started);
        QFETCH(bool, restart);
        QFETCH(bool, currentIsFirst);
        QFETCH(bool, currentIsQueued);
        QFETCH(bool, playsQueued);
        QFETCH(bool, deactivates);
        QFETCH(int, newCursor);
        Rules::State s = listState(10, 0, false, true, false, false);
        s.queueActive = true;
        s.queueCursor = cursor;
        s.queueSize = size;
        s.queueStarted = started;
        s.queueRestart = restart;
        s.currentIsQueueFirst = currentIsFirst;
        s.currentIsQueued = currentIsQueued;
        const auto step = Rules::nextInQueue(s);
        QCOMPARE(step.kind == Rules::NextQueueStep::PlayQueued, playsQueued);
        QCOMPARE(step.deactivateQueue, deactivates);
        // The new cursor is compared only when a queued song is played.
        if (playsQueued)
            QCOMPARE(step.cursor, newCursor);
    }

    void queueNotPlayedInQueueView()
    {
        Rules::State s = listState(3, 0, false, true, false, false);
        s.queueActive = true;
        s.queueSize = 3;
        s.queueStarted = true;
        s.queueView = true;
        // Even an active, started queue with entries counts as not being played while the queue
        // view is shown, and Next then takes the list.
        QVERIFY(!s.queueBeingPlayed());
        QCOMPARE(int(Rules::nextInQueue(s).kind), int(Rules::NextQueueStep::UseList));
    }

    void queueRunningOutAtTheEndOfASong()
    {
        Rules::State s = listState(10, 3, false, true, false, false);
        s.queueActive = true;
        s.queueSize = 2;
        s.queueCursor = 1;
        s.queueStarted = true;
        // Cursor 1 of a two-entry queue sits on the last entry, so the song end reports that the
        // queue starts over; at cursor 0 a next entry remains.
        QVERIFY(Rules::songEnded(s, false, false).queueStartsOver);
        s.queueCursor = 0;
        QVERIFY(!Rules::songEnded(s, false, false).queueStartsOver);
    }

    void previousInQueue()
    {
        Rules::State s;
        s.queueActive = true;
        s.queueSize = 3;
        s.queueCursor = 0;
        // Previous in the queue wraps from cursor 0 to the last entry (2 of 3) and otherwise steps
        // back one; a single queued entry that is playing gives 0, itself.
        QCOMPARE(Rules::previousInQueue(s), 2);
        s.queueCursor = 2;
        QCOMPARE(Rules::previousInQueue(s), 1);
        s.queueSize = 1;
        s.queueCursor = 0;
        s.currentIsQueued = true;
        QCOMPARE(Rules::previousInQueue(s), 0);
    }

    void waveOutVolume_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("balance");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        // The table expects 65535 scaled by volume/1000 on the side the balance leans to (both
        // sides at 500), and the other side scaled again by its distance from the far end over
        // 500, truncated. Volume 800 at the centre gives 65535*0.8 = 52428 on both; balance 501
        // leaves the right at 65535 and gives the left 65535*499/500 = 65403; volume 333 at
        // balance 100 gives 21823 left and 65535*0.333*100/500 = 4364 right.
        QTest::newRow("full, full left") << 1000 << 0 << false << 65535 << 0;
        QTest::newRow("full, full right") << 1000 << 1000 << false << 0 << 65535;
        QTest::newRow("half, centre") << 500 << 500 << false << 32767 << 32767;
        QTest::newRow("default, centre") << 800 << 500 << false << 52428 << 52428;
        QTest::newRow("full, quarter left") << 1000 << 250 << false << 65535 << 32767;
        QTest::newRow("full, quarter right") << 1000 << 750 << false << 32767 << 65535;
        QTest::newRow("just right of centre") << 1000 << 501 << false << 65403 << 65535;
        QTest::newRow("just left of centre") << 1000 << 499 << false << 65535 << 65403;
        QTest::newRow("odd volume") << 333 << 100 << false << 21823 << 4364;
        QTest::newRow("zero") << 0 << 500 << false << 0 << 0;
        // Zero volume, negative volume and mute all give silence on both channels.
        QTest::newRow("negative") << -5 << 500 << false << 0 << 0;
        QTest::newRow("muted") << 1000 << 500 << true << 0 << 0;
    }
    void waveOutVolume()
    {
        QFETCH(int, volume);
        QFETCH(int, balance);
        QFETCH(bool, muted);
        QFETCH(int, left);
        QFETCH(int, right);
        // The packed value is read back through leftOf and rightOf, so the test does not rely on
        // which half holds which channel.
        const quint32 v = VolumeRules::waveOutVolume(volume, balance, muted);
        QCOMPARE(int(VolumeRules::leftOf(v)), left);
        QCOMPARE(int(VolumeRules::rightOf(v)), right);
    }

    void balanceText_data()
    {
        QTest::addColumn<int>("balance");
        QTest::addColumn<QString>("text");
        // The percentage is the distance from 500 divided by 5 and truncated: 495 gives 1%, 750
        // gives 50%, and 503 gives 0% yet still says Right. The spacing changes with the number of
        // digits, so the expected strings must match exactly.
        QTest::newRow("750") << 750 << "Balance Right   50%";
        QTest::newRow("5") << 5 << "Balance Left     99%";
        QTest::newRow("495") << 495 << "Balance Left       1%";
        QTest::newRow("0") << 0 << "Balance Left   100%";
        QTest::newRow("1000") << 1000 << "Balance Right 100%";
        QTest::newRow("centre") << 500 << "Balance Center ";
        QTest::newRow("503") << 503 << "Balance Right     0%";
    }
    void balanceText()
    {
        QFETCH(int, balance);
        QFETCH(QString, text);
        QCOMPARE(VolumeRules::balanceText(balance), text);
    }

    void volumeText()
    {
        // The volume text is the value divided by 10 and truncated, so 5 gives 0%.
        QCOMPARE(VolumeRules::volumeText(800), QString("Volume 80%"));
        QCOMPARE(VolumeRules::volumeText(1000), QString("Volume 100%"));
        QCOMPARE(VolumeRules::volumeText(5), QString("Volume 0%"));
    }

    void timeFormat_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("65 s") << qint64(65000) << "01:05";
        QTest::newRow("12 min 5 s") << qint64(12 * 60000 + 5000) << "12:05";
        // Only two minute digits are kept, so 123 minutes shows as 23, and seconds are truncated,
        // so 999 ms still shows 00:00.
        QTest::newRow("123 min 4 s") << qint64(123 * 60000 + 4000) << "23:04";
        QTest::newRow("999 ms") << qint64(999) << "00:00";
    }
    void timeFormat()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(TimeReadout::format(ms), text);
    }

    void showTimeCountsBothWays()
    {
        TimeReadout r;
        QString text;
        const qint64 length = 3 * 60000 + 30000;
        // Counting down shows the time left: at position 0 of 3:30 the whole length, and at the
        // end 00:00.
        r.setAscending(false);
        QVERIFY(r.showTime(0, length, &text));
        QCOMPARE(text, QString("03:30"));
        QVERIFY(r.showTime(length, length, &text));
        QCOMPARE(text, QString("00:00"));
        r.setAscending(true);
        // showTime returns true only when the shown second differs from the last one it produced;
        // 65400 ms is still second 65.
        QVERIFY(r.showTime(65000, length, &text));
        QCOMPARE(text, QString("01:05"));
        QVERIFY(!r.showTime(65400, length, &text));   // same second: nothing to redraw
        // Flipping redraws even when the second is the same both ways (65 s of 130 s).
        r.flip();
        QVERIFY(r.showTime(65000, 130000, &text));
        QCOMPARE(text, QString("01:05"));
        // A song start forgets the shown second, so its first read-out always shows.
        r.setAscending(false);
        QVERIFY(r.showTime(0, 180000, &text));
        r.forget();
        // The call just before already showed 03:00, so this identical call returns true only
        // because forget cleared the remembered second.
        QVERIFY(r.showTime(0, 180000, &text));
        QCOMPARE(text, QString("03:00"));
    }

    // The read-out is redrawn when its second changes: that is when the
    // position is wanted next, neither sooner nor later.
    void readoutKnowsWhenItChanges_data()
    {
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<qint64>("until");   // -1: never
        // Counting up, the next change comes at the next whole second, so 3250 ms waits 750.
        // Counting down, the shown value is the whole seconds left, truncated: 4300 ms left (55700
        // of 60000) changes when 3999 remain, 301 ms later; with length 61234 and position 1000,
        // the 60234 left become 59999 after 235 ms. At the end nothing is left to count, hence -1.
        QTest::newRow("up, at a second") << true << qint64(3000) << qint64(60000) << qint64(1000);
        QTest::newRow("up, within one") << true << qint64(3250) << qint64(60000) << qint64(750);
        QTest::newRow("up, just before the next") << true << qint64(3999) << qint64(60000) << qint64(1);
        QTest::newRow("down, 4.3 s left") << false << qint64(55700) << qint64(60000) << qint64(301);
        QTest::newRow("down, 4 s left") << false << qint64(56000) << qint64(60000) << qint64(1);
        QTest::newRow("down, length not whole seconds") << false << qint64(1000) << qint64(61234) << qint64(235);
        QTest::newRow("down, at the end") << false << qint64(60000) << qint64(60000) << qint64(-1);
    }
    void readoutKnowsWhenItChanges()
    {
        QFETCH(bool, ascending);
        QFETCH(qint64, position);
        QFETCH(qint64, length);
        QFETCH(qint64, until);
        TimeReadout r;
        r.setAscending(ascending);
        QCOMPARE(r.msUntilChange(position, length), until);
        if (until < 0)
            return;
        QString text;
        // After the first showTime fixes the shown second, the text must stay the same one
        // millisecond before the reported time and must change exactly at it.
        QVERIFY(r.showTime(position, length, &text));
        QVERIFY2(!r.showTime(position + until - 1, length, &text), "changed before it was due");
        QVERIFY2(r.showTime(position + until, length, &text), "not changed when due");
    }
};

MELODECK_TEST_MAIN(TransportRulesTest)
#include "tst_transportrules.moc"
