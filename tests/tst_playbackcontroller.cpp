// The playback controller against a device without sound: state, options,
// a song opened without waiting, late and failed opens, the end as an event.
#include "playback/core/FakePlayerDevice.h"
#include "playback/core/PlaybackController.h"
#include "playlist/core/PlayCursor.h"
#include "settings/core/Settings.h"
#include <QSignalSpy>
#include <QTest>

// Each test builds its own FakePlayerDevice, PlayCursor and Settings and passes them to the
// controller, so no state carries over from one test to the next.
class PlaybackControllerTest : public QObject {
    Q_OBJECT

private slots:
    // The Stopped row doubles as a check of the starting state: a fresh controller must already be
    // Stopped, since setting Stopped is expected to emit nothing.
    void captionFollowsTheState_data()
    {
        QTest::addColumn<PlayState>("state");
        QTest::addColumn<QString>("caption");
        QTest::newRow("stopped") << PlayState::Stopped << "Play";
        QTest::newRow("playing") << PlayState::Playing << "Pause";
        QTest::newRow("paused") << PlayState::Paused << "Resume";
    }
    void captionFollowsTheState()
    {
        QFETCH(PlayState, state);
        QFETCH(QString, caption);
        FakePlayerDevice device;
        PlayCursor cursor;
        Settings settings;
        PlaybackController c(device, cursor, settings);
        // The spy is attached after construction, so it counts only what setState below emits.
        QSignalSpy changed(&c, &PlaybackController::stateChanged);
        c.setState(state);
        QCOMPARE(c.playCaption(), caption);
        QCOMPARE(c.isStopped(), state == PlayState::Stopped);
        QCOMPARE(changed.size(), state == PlayState::Stopped ? 0 : 1);   // only changes are told
    }

    void optionsAreTheSettings()
    {
        FakePlayerDevice device;
        PlayCursor cursor;
        Settings settings;
        // The options live in Settings as ints, 0 or 1, and the setters write back 1 or 0 rather
        // than bools, as the checks below show.
        settings.random = 0;
        settings.playAll = 1;
        settings.loopPlaylist = 1;
        PlaybackController c(device, cursor, settings);
        QSignalSpy changed(&c, &PlaybackController::optionsChanged);
        QCOMPARE(c.options().playAll, true);
        c.setRandom(true);
        c.setPlayAll(false);
        c.setLoopPlaylist(false);
        c.setRandom(true);   // no change, no signal
        QCOMPARE(settings.random, 1);
        QCOMPARE(settings.playAll, 0);
        QCOMPARE(settings.loopPlaylist, 0);
        // Three signals: random goes 0 to 1, playAll goes 1 to 0, loopPlaylist goes 1 to 0; the
        // second setRandom(true) finds random already 1 and adds none.
        QCOMPARE(changed.size(), 3);
        // Repeat is checked through options() and the device's command log, not through Settings.
        c.setRepeat(true);
        QVERIFY(c.options().repeat);
        QCOMPARE(device.commands().last(), QStringLiteral("repeat on"));   // the device loops the song
    }

    // Opening returns before the device answers; the length comes later.
    void aSongOpensWithoutWaiting()
    {
        FakePlayerDevice device;
        device.setSong("/a.mp3", 3000);
        // With opens held, the fake device does not answer until answerOpen(), so the controller
        // can be inspected between the open command and its answer.
        device.setHoldOpens(true);
        PlayCursor cursor;
        Settings settings;
        PlaybackController c(device, cursor, settings);
        QSignalSpy opened(&c, &PlaybackController::songOpened);
        c.setState(PlayState::Playing);
        c.openSong("/a.mp3", true);
        // Because the state is already Playing, play is sent right after open, without waiting for
        // the answer; repeat off comes from the current repeat option.
        QCOMPARE(device.commands(), QStringList({"open /a.mp3", "repeat off", "play"}));
        QVERIFY(!c.songOpen());
        QCOMPARE(c.length(), 0);
        QCOMPARE(opened.size(), 0);
        device.answerOpen();
        QCOMPARE(opened.size(), 1);
        // The second argument of songOpened carries the length the fake device reports for the
        // song, here 3000 from setSong.
        QCOMPARE(opened.first().at(1).toInt(), 3000);
        QVERIFY(c.songOpen());
        QCOMPARE(c.length(), 3000);
        QCOMPARE(device.mode(), int(PlayerDevice::Playing));
    }

    // An answer for a song given up meanwhile is not taken for the new one.
    void aLateAnswerForAnotherSongIsIgnored()
    {
        FakePlayerDevice device;
        device.setSong("/a.mp3", 3000);
        PlayCursor cursor;
        Settings settings;
        PlaybackController c(device, cursor, settings);
        QSignalSpy opened(&c, &PlaybackController::songOpened);
        c.openSong("/a.mp3", false);
        // A stale answer naming another path, with a length of 99: the controller must match the
        // path against the song it asked for.
        emit device.opened("/old.mp3", 99);
        QCOMPARE(opened.size(), 0);
        // The real answer for /a.mp3 comes later through the event loop, hence the waiting
        // compare.
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened.first().at(0).toString(), QStringLiteral("/a.mp3"));
    }

    void aSongThatFailsToOpenIsTold()
    {
        // No song is set on the fake device, so opening /missing.mp3 is expected to fail.
        FakePlayerDevice device;
        PlayCursor cursor;
        Settings settings;
        PlaybackController c(device, cursor, settings);
        QSignalSpy opened(&c, &PlaybackController::songOpened);
        QSignalSpy failed(&c, &PlaybackController::songOpenFailed);
        c.openSong("/missing.mp3", true);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toString(), QStringLiteral("/missing.mp3"));
        // The failure's second argument is a message, which must not be empty.
        QVERIFY(!failed.first().at(1).toString().isEmpty());
        QCOMPARE(opened.size(), 0);
        QVERIFY(!c.songOpen());
    }

    // The end comes from the device, and only while a song plays.
    void theEndOfASongIsAnEvent_data()
    {
        QTest::addColumn<PlayState>("state");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("ends");
        QTest::newRow("playing") << PlayState::Playing << false << 1;
        QTest::newRow("stopped meanwhile") << PlayState::Stopped << false << 0;
        // With repeat on, the device loops the song itself, so the controller reports no end.
        QTest::newRow("on repeat") << PlayState::Playing << true << 0;
    }
    void theEndOfASongIsAnEvent()
    {
        QFETCH(PlayState, state);
        QFETCH(bool, repeat);
        QFETCH(int, ends);
        FakePlayerDevice device;
        device.setSong("/a.mp3", 3000);
        PlayCursor cursor;
        Settings settings;
        PlaybackController c(device, cursor, settings);
        QSignalSpy ended(&c, &PlaybackController::songEnded);
        QSignalSpy opened(&c, &PlaybackController::songOpened);
        c.setRepeat(repeat);
        c.setState(PlayState::Playing);
        c.openSong("/a.mp3", true);
        // The open's answer is awaited before the state changes, so the end arrives while a song
        // is open.
        QTRY_COMPARE(opened.size(), 1);
        c.setState(state);
        device.finishSong();
        QCOMPARE(ended.size(), ends);
        if (ends)
            QCOMPARE(ended.first().at(0).toString(), QStringLiteral("/a.mp3"));
    }

    void aCorrectedLengthIsPassedOn()
    {
        FakePlayerDevice device;
        device.setSong("/a.mp3", 60000);
        PlayCursor cursor;
        Settings settings;
        PlaybackController c(device, cursor, settings);
        QSignalSpy corrected(&c, &PlaybackController::lengthCorrected);
        // Before any open the correction is dropped: the spy stays at zero until the one after the
        // open.
        device.correctLength(2500);   // nothing open yet: nothing to correct
        c.openSong("/a.mp3", true);
        QTRY_VERIFY(c.songOpen());
        device.correctLength(2500);
        QCOMPARE(corrected.size(), 1);
        // The controller's length follows the correction, from 60000 down to 2500.
        QCOMPARE(c.length(), 2500);
        device.correctLength(2500);   // the same length again is no news
        QCOMPARE(corrected.size(), 1);
    }

    // Nothing could be played: the song counts as ended at the next tick.
    void anUnplayableSongEndsAtTheNextTick()
    {
        FakePlayerDevice device;
        PlayCursor cursor;
        Settings settings;
        PlaybackController c(device, cursor, settings);
        QSignalSpy ended(&c, &PlaybackController::songEnded);
        c.setState(PlayState::Playing);
        // Nothing is opened here; the end must not be emitted inside this call, only from a later
        // timer tick, which the next two checks tell apart.
        c.endSongAtNextTick();
        QCOMPARE(ended.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 5000);
    }

    // The position is told while playing, never while paused or stopped.
    void positionIsToldOnlyWhilePlaying()
    {
        FakePlayerDevice device;
        device.setSong("/a.mp3", 60000);
        PlayCursor cursor;
        Settings settings;
        PlaybackController c(device, cursor, settings);
        QSignalSpy position(&c, &PlaybackController::positionChanged);
        c.setState(PlayState::Playing);
        c.openSong("/a.mp3", true);
        // The position comes from the device and reaches the spy only on a controller tick, so the
        // check waits for it.
        device.setPosition(1234);
        QTRY_VERIFY_WITH_TIMEOUT(!position.isEmpty(), 5000);
        QCOMPARE(position.last().at(0).toInt(), 1234);
        c.setState(PlayState::Paused);
        position.clear();
        // 1200 ms is more than the one-second upper bound on the tick interval, so a tick that
        // told the position while paused would have shown up.
        QTest::qWait(1200);
        QCOMPARE(position.size(), 0);
    }

    // Those who show the position ask for it when what they show changes;
    // the earliest wish counts, within bounds; with no wish, every half second.
    void positionIsToldWhenAskedFor_data()
    {
        QTest::addColumn<QList<qint64>>("wishes");
        QTest::addColumn<int>("nextMs");
        // Rows trace the rule: no wish gives 500; {702, 250} gives the smaller, 250; {5000} is
        // capped at 1000; {0} is raised to 1; a negative wish is ignored, leaving 500.
        QTest::newRow("no wish") << QList<qint64>{} << 500;
        QTest::newRow("one wish") << QList<qint64>{702} << 702;
        QTest::newRow("the earliest of two") << QList<qint64>{702, 250} << 250;
        QTest::newRow("never later than a second") << QList<qint64>{5000} << 1000;
        QTest::newRow("never at once") << QList<qint64>{0} << 1;
        QTest::newRow("no wish is no wish") << QList<qint64>{-1} << 500;
    }
    void positionIsToldWhenAskedFor()
    {
        QFETCH(QList<qint64>, wishes);
        QFETCH(int, nextMs);
        FakePlayerDevice device;
        device.setSong("/a.mp3", 60000);
        PlayCursor cursor;
        Settings settings;
        PlaybackController c(device, cursor, settings);
        int told = 0;
        // Wishes are made again on every positionChanged, because only wishes made while the
        // position is being told count.
        connect(&c, &PlaybackController::positionChanged, this, [&] {
            ++told;
            for (qint64 ms : wishes)
                c.followPositionIn(ms);
        });
        // This wish comes before any tick and must be dropped; otherwise the "no wish" row would
        // see 3 instead of 500.
        c.followPositionIn(3);   // not while the position is told: no wish
        c.setState(PlayState::Playing);
        c.openSong("/a.mp3", true);
        QTRY_VERIFY_WITH_TIMEOUT(told > 0, 5000);
        // followsPosition() is true once a wish was taken, and positionTickMs() gives the interval
        // chosen for the next tick.
        QVERIFY(c.followsPosition());
        QCOMPARE(c.positionTickMs(), nextMs);
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(PlaybackControllerTest)
#include "tst_playbackcontroller.moc"
