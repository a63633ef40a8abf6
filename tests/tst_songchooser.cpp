// Choosing songs without a window or a sound server: the song chooser over a
// plain list stand-in and a player device without sound. Play, Next,
// Previous and the end of a song under the play modes, the queue, and songs
// whose files are gone.
#include "playback/core/FakePlayerDevice.h"
#include "playback/core/PlaybackController.h"
#include "playback/core/SongChooser.h"
#include "playback/core/SongChooserHost.h"
#include "playback/core/SongListView.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/PlaylistModel.h"
#include "settings/core/Settings.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The list as a user would leave it: a caret row and a selection.
class ListStandIn : public SongListView {
public:
    // Set by tests to the row playback starts from. selectOnly moves it, so tests can read where
    // the chooser left the list.
    int caret = 0;
    QList<int> selected;
    // These two count how often the end-of-playlist and empty-playlist notices were shown.
    int endOfPlaylistShown = 0;
    int emptyPlaylistShown = 0;

    int caretRow() const override { return caret; }
    QList<int> selectedRows() const override { return selected; }
    void selectOnly(int row, bool) override
    {
        // Moves the caret and makes that row the only one selected, as a user's click would.
        caret = row;
        selected = {row};
    }
    void clearSelection() override { selected.clear(); }
    void scrollToRow(int) override {}
    void followSongChange(int) override {}
    void showEndOfPlaylist() override { ++endOfPlaylistShown; }
    void showEmptyPlaylist() override { ++emptyPlaylistShown; }
};

class HostStandIn : public SongChooserHost {
public:
    // These record what the chooser reports, in order. The scheduling and cancelling calls below
    // do nothing, so no timer work runs in these tests.
    QStringList statuses;
    QStringList messages;
    QString countLine;

    bool startupFinished() const override { return true; }
    bool startedWithArgument() const override { return false; }
    bool soundDeviceAvailable() const override { return true; }
    void showStatus(const QString& text, int) override { statuses << text; }
    void showMessage(const QString&, const QString& text, bool) override { messages << text; }
    void showCountLine(const QString& text) override { countLine = text; }
    void requestSongTags(const QString&) override {}
    void songTitleChanged(const QString&) override {}
    void songStarted(const QString&) override {}
    void refreshCounts() override {}
    void refreshCountsLater(int) override {}
    void cancelCountsRefresh() override {}
    void pageToPlayingRowLater(int) override {}
    void followPlayingRowLater(int) override {}
    void cancelPaging() override {}
    void animateTitleLater(int) override {}
    void cancelTitleAnimation() override {}
    void cancelStartupSlide() override {}
    void cancelAlbumArtRefresh() override {}
    void cancelForwardedFilesPlay() override {}
};

// A list of songs in a scratch folder; the rows named in `missing` have no file.
struct Player {
    // Members are built in declaration order. The device, cursor and settings exist before the
    // controller, and the model, list and host exist before the chooser that uses them all.
    QTemporaryDir dir;
    Settings settings;
    FakePlayerDevice device;
    PlaylistModel model;
    PlayCursor cursor;
    PlaybackController controller{device, cursor, settings};
    ListStandIn list;
    HostStandIn host;
    SongChooser chooser{controller, model, list, host, settings};
    QList<int> randomValues;

    Player(int rows, const QList<int>& missing = {})
    {
        // All play modes start off, so only setOptions or a test's own setting turns one on.
        settings.random = settings.playAll = settings.loopPlaylist = 0;
        QStringList paths;
        for (int i = 0; i < rows; ++i) {
            // Names are padded to two digits, such as song07.mp3, so each row has a distinct file.
            const QString path = dir.filePath(QStringLiteral("song%1.mp3").arg(i, 2, 10, QLatin1Char('0')));
            // A missing row gets neither a file nor an entry on the device, but its path is still
            // in the list.
            if (!missing.contains(i)) {
                QFile f(path);
                f.open(QIODevice::WriteOnly);
                device.setSong(path, 3000);
            }
            paths << path;
        }
        model.setMaster(paths);
        // Random draws come from `randomValues` in order, and 0 once they run out.
        chooser.setRandomSource([this] { return randomValues.isEmpty() ? 0 : randomValues.takeFirst(); });
    }

    void setOptions(const QString& modes)
    {
        controller.setRandom(modes.contains(QLatin1Char('R')));
        controller.setPlayAll(modes.contains(QLatin1Char('A')));
        controller.setRepeat(modes.contains(QLatin1Char('E')));
        controller.setLoopPlaylist(modes.contains(QLatin1Char('L')));
    }

    // The chosen song is opened, and the device has answered.
    void settle()
    {
        // Starts the chosen song while one is pending. The guard stops the loop after 50 tries if
        // the chooser never clears the pending start.
        for (int guard = 0; guard < 50 && chooser.songStartPending(); ++guard)
            chooser.startSelectedSong();
        // A second pass gives events posted during the first their turn, such as the device's
        // answer to an open.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    void act(const QString& what)
    {
        // An unknown action does nothing but settle.
        if (what == QLatin1String("end"))
            device.finishSong();
        else if (what == QLatin1String("next"))
            chooser.nextSong();
        else if (what == QLatin1String("prev"))
            chooser.previousSong();
        else if (what == QLatin1String("play"))
            chooser.playPressed();
        settle();
    }

    // The rows of the songs opened on the device, in order (-1: not in the list).
    QList<int> openedRows() const
    {
        QList<int> rows;
        // "open " is five characters, so the rest is the path. A path no longer in the list, such
        // as a removed missing row, gives -1.
        for (const QString& c : device.commands())
            if (c.startsWith(QLatin1String("open ")))
                rows << model.master().indexOf(c.mid(5));
        return rows;
    }
    int opens() const { return int(device.commands().filter(QRegularExpression("^open ")).size()); }
};

}   // namespace

class SongChooserTest : public QObject {
    Q_OBJECT

private slots:
    // Options: R Random, A Play All, E Repeat, L Loop Playlist.
    void choosing_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("modes");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QList<int>>("randomValues");
        QTest::addColumn<QList<int>>("opened");
        QTest::addColumn<PlayState>("finalState");
        QTest::addColumn<int>("endOfPlaylistShown");

        // In each row, `opened` lists the rows opened, including the one the first play press
        // starts. For example, "Random picks by the generator" starts at 0, a draw of 3 at the
        // song's end opens row 3, and Next with a draw of 7 opens row 2 of five (7 % 5). When a
        // draw equals the playing row, the next row is opened, or the row before when the playing
        // row is the last.
        const auto playing = PlayState::Playing;
        const auto stopped = PlayState::Stopped;
        QTest::newRow("next plays the following row")
            << 4 << "" << 0 << QStringList{"next", "next"} << QList<int>{} << QList<int>{0, 1, 2} << playing << 0;
        QTest::newRow("previous plays the row before")
            << 4 << "" << 2 << QStringList{"prev"} << QList<int>{} << QList<int>{2, 1} << playing << 0;
        QTest::newRow("previous on the first row goes to the last")
            << 4 << "" << 0 << QStringList{"prev"} << QList<int>{} << QList<int>{0, 3} << playing << 0;
        QTest::newRow("next on the last row starts at the top")
            << 3 << "" << 2 << QStringList{"next"} << QList<int>{} << QList<int>{2, 0} << playing << 0;
        QTest::newRow("without Play All a song's end stops")
            << 4 << "" << 0 << QStringList{"end"} << QList<int>{} << QList<int>{0} << stopped << 0;
        QTest::newRow("Play All plays to the end of the list")
            << 3 << "A" << 0 << QStringList{"end", "end", "end"} << QList<int>{} << QList<int>{0, 1, 2} << stopped
            << 1;
        QTest::newRow("Loop Playlist alone stops at the end")
            << 3 << "L" << 2 << QStringList{"end"} << QList<int>{} << QList<int>{2} << stopped << 1;
        QTest::newRow("Loop Playlist with Play All wraps to the top")
            << 3 << "AL" << 1 << QStringList{"end", "end"} << QList<int>{} << QList<int>{1, 2, 0} << playing << 0;
        QTest::newRow("Random picks by the generator")
            << 5 << "RA" << 0 << QStringList{"end", "next"} << QList<int>{3, 7} << QList<int>{0, 3, 2} << playing << 0;
        QTest::newRow("Random never picks the last played row")
            << 5 << "RA" << 0 << QStringList{"end", "end"} << QList<int>{3, 3} << QList<int>{0, 3, 4} << playing << 0;
        QTest::newRow("Random on the last row picks the row before")
            << 5 << "RA" << 4 << QStringList{"end"} << QList<int>{4} << QList<int>{4, 3} << playing << 0;
        QTest::newRow("Random without Play All stops at a song's end")
            << 5 << "R" << 0 << QStringList{"end"} << QList<int>{2} << QList<int>{0} << stopped << 0;
        QTest::newRow("one row with Play All stops with the end texts")
            << 1 << "A" << 0 << QStringList{"end"} << QList<int>{} << QList<int>{0} << stopped << 1;
    }
    void choosing()
    {
        QFETCH(int, rows);
        QFETCH(QString, modes);
        QFETCH(int, startRow);
        QFETCH(QStringList, actions);
        QFETCH(QList<int>, randomValues);
        QFETCH(QList<int>, opened);
        QFETCH(PlayState, finalState);
        QFETCH(int, endOfPlaylistShown);

        Player p(rows);
        p.setOptions(modes);
        p.list.caret = startRow;
        p.act(QStringLiteral("play"));
        QCOMPARE(p.controller.state(), PlayState::Playing);
        // The draws are set after the first play press, so the initial start at the caret row uses
        // none of them.
        p.randomValues = randomValues;
        for (const QString& a : actions)
            p.act(a);
        QCOMPARE(p.openedRows(), opened);
        QCOMPARE(p.controller.state(), finalState);
        QCOMPARE(p.list.endOfPlaylistShown, endOfPlaylistShown);
        // When still playing, the device, the chooser and the play cursor must all agree on the
        // last row opened.
        if (finalState == PlayState::Playing) {
            QCOMPARE(p.device.mode(), int(PlayerDevice::Playing));
            QCOMPARE(p.chooser.currentRow(), opened.last());
            QCOMPARE(p.cursor.currentSong(), p.model.row(opened.last()));
            QCOMPARE(p.cursor.lastPlaylistRow(), opened.last());
        }
    }

    // Quick presses of Next open only the last song chosen.
    void quickNextsOpenTheLastChoice()
    {
        Player p(5);
        p.act(QStringLiteral("play"));
        // Three presses before settling move the choice to row 3, but only that final choice is
        // opened after row 0.
        p.chooser.nextSong();
        p.chooser.nextSong();
        p.chooser.nextSong();
        p.settle();
        QCOMPARE(p.openedRows(), QList<int>({0, 3}));
    }

    void playOnAnEmptyListSaysSo()
    {
        Player p(0);
        // With no rows, the play press shows the empty-playlist notice and nothing is opened.
        p.act(QStringLiteral("play"));
        QCOMPARE(p.list.emptyPlaylistShown, 1);
        QCOMPARE(p.opens(), 0);
        QCOMPARE(p.controller.state(), PlayState::Stopped);
    }

    void pauseAndResume()
    {
        Player p(2);
        // The second press pauses and the third resumes, all without opening the song again.
        p.act(QStringLiteral("play"));
        p.act(QStringLiteral("play"));
        QCOMPARE(p.controller.state(), PlayState::Paused);
        QCOMPARE(p.device.mode(), int(PlayerDevice::Paused));
        p.act(QStringLiteral("play"));
        QCOMPARE(p.controller.state(), PlayState::Playing);
        QCOMPARE(p.device.mode(), int(PlayerDevice::Playing));
        QCOMPARE(p.opens(), 1);
    }

    // The queue: made active, it plays from its cursor; Next walks it; the
    // song's origin is kept in the play cursor; once it has been played
    // through, the list goes on.
    void theQueueIsPlayedFirst()
    {
        Player p(4);
        // Play All is set directly in the settings, so the end of a song moves on.
        p.settings.playAll = 1;
        // The queue holds rows 2 and 3, and the queue cursor is the index into the queue, not a
        // row number.
        p.model.appendToQueue({p.model.row(2), p.model.row(3)});
        p.model.setQueueActive(true);
        QVERIFY(p.chooser.queueBeingPlayed());

        p.act(QStringLiteral("play"));
        QCOMPARE(p.openedRows(), QList<int>({2}));
        QVERIFY(p.cursor.lastSongFromQueue());
        QCOMPARE(p.model.queueCursor(), 0);

        p.act(QStringLiteral("next"));
        QCOMPARE(p.openedRows(), QList<int>({2, 3}));
        QCOMPARE(p.model.queueCursor(), 1);

        // The end of the queue's last song: the queue is done with and the
        // list goes on from its top.
        p.act(QStringLiteral("end"));
        QCOMPARE(p.model.queueState(), PlaylistModel::QueueState::Inactive);
        QCOMPARE(p.openedRows(), QList<int>({2, 3, 0}));
        QVERIFY(!p.cursor.lastSongFromQueue());
        QCOMPARE(p.controller.state(), PlayState::Playing);
    }

    void previousInTheQueueWraps()
    {
        Player p(4);
        // The queue holds rows 3, 1 and 2. Previous from queue index 0 wraps to index 2, which is
        // row 2.
        p.model.appendToQueue({p.model.row(3), p.model.row(1), p.model.row(2)});
        p.model.setQueueActive(true);
        p.act(QStringLiteral("play"));
        p.act(QStringLiteral("prev"));
        QCOMPARE(p.model.queueCursor(), 2);
        QCOMPARE(p.openedRows(), QList<int>({3, 2}));
    }

    // A queued song whose file is gone leaves the queue; the list plays on.
    void aMissingQueuedSongLeavesTheQueue()
    {
        // Row 1 has no file. The queue starts with it, followed by row 2.
        Player p(3, {1});
        const QString gone = p.model.row(1);
        p.model.appendToQueue({gone, p.model.row(2)});
        p.model.setQueueActive(true);
        p.act(QStringLiteral("play"));
        QVERIFY(!p.model.queue().contains(gone));
        QCOMPARE(p.model.rowCount(), 3);   // the playlist itself is left alone
        // The missing entry leaves the queue, and row 0, the caret row, is what plays, not row 2,
        // which is still queued.
        QCOMPARE(p.openedRows(), QList<int>({0}));
    }

    // Songs whose files are gone are taken out of the list and the next row
    // plays; twenty in a row stop playback with the message.
    void missingSongs_data()
    {
        // The first `missingInARow` rows have no file, and one playable row follows. Removal stops
        // after twenty misses: with 22 missing rows, 20 are removed and 22 + 1 - 20 = 3 rows are
        // left without any song opened. With 20, the playable row is left but never reached.
        QTest::addColumn<int>("missingInARow");
        QTest::addColumn<int>("rowsLeft");
        QTest::addColumn<bool>("plays");
        QTest::newRow("one") << 1 << 1 << true;
        QTest::newRow("nineteen") << 19 << 1 << true;
        QTest::newRow("twenty") << 20 << 1 << false;
        QTest::newRow("twenty-two") << 22 << 3 << false;
    }
    void missingSongs()
    {
        QFETCH(int, missingInARow);
        QFETCH(int, rowsLeft);
        QFETCH(bool, plays);
        QList<int> missing;
        for (int i = 0; i < missingInARow; ++i)
            missing << i;
        Player p(missingInARow + 1, missing);
        const QString playable = p.model.row(missingInARow);
        p.act(QStringLiteral("play"));
        QCOMPARE(p.model.rowCount(), rowsLeft);
        // The list is marked modified and repaired, and the count line and status say paths were
        // removed.
        QVERIFY(p.model.isModified());
        QVERIFY(p.model.isRepaired());
        QCOMPARE(p.host.countLine, QStringLiteral("Invalid paths were removed from playlist"));
        QCOMPARE(p.host.statuses.value(0), QStringLiteral("Broken playlist link"));
        if (plays) {
            // With fewer than twenty misses, the playable row is opened and no message box is
            // shown.
            QCOMPARE(p.device.openPath(), playable);
            QCOMPARE(p.controller.state(), PlayState::Playing);
            QVERIFY(p.host.messages.isEmpty());
        } else {
            QCOMPARE(p.opens(), 0);
            QCOMPARE(p.controller.state(), PlayState::Stopped);
            QCOMPARE(p.host.messages.size(), 1);
            QVERIFY(p.host.messages.first().startsWith("Songs in the playlist could not be found."));
        }
    }

    // Play All meets a missing row in the middle: it is removed and the row after it plays.
    void playAllSkipsAMissingRow()
    {
        // Row 1 has no file. After row 0 ends, row 1 is removed from the list and row 2 plays.
        Player p(3, {1});
        p.settings.playAll = 1;
        const QStringList before = p.model.master();
        p.act(QStringLiteral("play"));
        p.act(QStringLiteral("end"));
        QCOMPARE(p.model.master(), QStringList({before[0], before[2]}));
        QCOMPARE(p.device.openPath(), before[2]);
        QCOMPARE(p.controller.state(), PlayState::Playing);
    }

    // Repeat after the song's end (the slider dropped at its end): the same
    // song from its start; once a playlist was loaded meanwhile, playback
    // stops there and the next row is chosen.
    void repeat_data()
    {
        QTest::addColumn<bool>("playlistLoaded");
        QTest::addColumn<PlayState>("finalState");
        QTest::addColumn<int>("caretRow");
        QTest::newRow("same song again") << false << PlayState::Playing << 1;
        QTest::newRow("a playlist loaded meanwhile") << true << PlayState::Stopped << 2;
    }
    void repeat()
    {
        QFETCH(bool, playlistLoaded);
        QFETCH(PlayState, finalState);
        QFETCH(int, caretRow);
        // With Repeat on and row 1 playing, the song's end seeks back to the start. Whether it
        // plays again or stops depends on whether a playlist was loaded meanwhile.
        Player p(3);
        p.setOptions(QStringLiteral("E"));
        p.list.caret = 1;
        p.act(QStringLiteral("play"));
        if (playlistLoaded)
            p.chooser.playlistLoaded();
        // Clearing the device's log makes the checks see only what follows the song's end.
        p.device.clearCommands();
        // The end is reported straight to the chooser rather than through the device, so no open
        // command is expected.
        p.chooser.songEnded();
        p.settle();
        QCOMPARE(p.opens(), 0);
        QCOMPARE(p.device.commands().mid(0, 2),
                 playlistLoaded ? QStringList({"seek start", "stop"}) : QStringList({"seek start", "play"}));
        QCOMPARE(p.controller.state(), finalState);
        // If a playlist was loaded, the caret moves on to row 2. Otherwise it stays on the
        // repeated row 1.
        QCOMPARE(p.list.caret, caretRow);
    }
};

QTEST_GUILESS_MAIN(SongChooserTest)
#include "tst_songchooser.moc"
