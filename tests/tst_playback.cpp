// The main window's playback end to end: songs chosen from the real list,
// started on the real device through the test sound server.
#include "app/ui/MainWindow.h"
#include "app/ui/HoverIcons.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/core/OutputGain.h"
#include "platform/audio/SoundDevice.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/core/PlaybackController.h"
#include "playback/core/PlayState.h"
#include "playback/ui/Transport.h"
#include "playback/ui/VolumeControls.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "settings/core/Settings.h"
#include "playlist/core/PlaylistFile.h"
#include "support/AudioFixtures.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QSlider>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

using namespace AudioFixtures;

namespace {
// The upper bound in milliseconds for each QTRY wait on the device, the prompts or the playlist; a
// wait returns as soon as its condition holds.
constexpr int kWaitMs = 20000;

// Clears the program's stored user settings in the native store, so each test starts from defaults
// rather than from options saved by the test before it.
void clearSettings()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Harmonvale"), QStringLiteral("Melodeck"))
        .clear();
}

QString labelText(MainWindow& w, int id)
{
    // A missing label gives an empty string, so a wrong id fails the comparison instead of
    // crashing.
    auto* l = w.control<QLabel>(id);
    return l ? l->text() : QString();
}

void setOption(MainWindow& w, int id, bool on)
{
    // Clicks only when the checked state differs, so the option reaches the wanted state through
    // its own click handling and an option already set gets no click; a missing button is ignored.
    if (auto* b = w.control<QAbstractButton>(id); b && b->isChecked() != on)
        b->click();
}
}

// The fixture files live in m_dir, are created once in initTestCase and are shared by every test.
class PlaybackTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    std::unique_ptr<MainWindow> window(const QStringList& rows, int caret = 0)
    {
        // Four options are fixed to known states first, so each test changes only the ones it is
        // about.
        auto w = TestSupport::programWindow();
        setOption(*w, 1017, false);
        setOption(*w, 1025, true);
        setOption(*w, 1028, false);
        setOption(*w, 1076, false);
        // setMaster replaces the playlist rows; the caret row is selected only when the list is
        // not empty.
        w->playlist().model().setMaster(rows);
        if (!rows.isEmpty())
            w->playlist().view().selectOnly(caret);
        return w;
    }
    static Transport& transport(MainWindow& w) { return w.playback().transport(); }
    // The found control is dereferenced directly, so the id must name a button in the window.
    static void press(MainWindow& w, int id) { w.control<QAbstractButton>(id)->click(); }

    // Follows the songs the window starts until the Play button reads "Play".
    QStringList songsUntilStopped(MainWindow& w, int atMost = 20)
    {
        // Keeps the last path seen playing, so an entry is recorded only when the device reports
        // Playing for a different song; the same path twice in a row counts once.
        QStringList played;
        QString last;
        QElapsedTimer guard;
        guard.start();
        // The 60 s guard bounds the walk if the window never stops; atMost ends it earlier for
        // modes that loop.
        while (guard.elapsed() < 60000) {
            Transport& t = transport(w);
            if (t.device().mode() == PlayerDevice::Playing && w.playCursor().currentSong() != last) {
                last = w.playCursor().currentSong();
                played << QFileInfo(last).fileName();
                if (played.size() >= atMost)
                    break;
            }
            // Stopped alone is not the end: between songs the transport may be stopped while the
            // next open or song start is still pending, so both must be clear.
            if (t.state() == PlayState::Stopped && !t.openInProgress() && !t.songStartPending())
                break;
            QTest::qWait(20);
        }
        return played;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Three 0.7 s tones serve quick runs through a list; the 6 s and 2.6 s ones leave time to
        // pause, seek or watch the read-out.
        for (const char* name : {"a.wav", "b.wav", "c.wav"})
            QVERIFY(makeSignal(path(name), "0.4*sin(2*PI*440*t)", "0.2*sin(2*PI*550*t)", 0.7));
        QVERIFY(makeSignal(path("long.wav"), "0.4*sin(2*PI*440*t)", "0.2*sin(2*PI*550*t)", 6));
        QVERIFY(makeSignal(path("mid.wav"), "0.4*sin(2*PI*440*t)", "0.2*sin(2*PI*550*t)", 2.6));
        QByteArray junk;
        // 30000 bytes computed from the index, the same on every run, written under audio file
        // names so that opening them fails.
        for (int i = 0; i < 30000; ++i)
            junk.append(char((i * 2654435761u) >> 24));
        for (const char* name : {"bad1.mp3", "bad.m4a", "bad1.wav", "bad2.wav", "bad3.wav"})
            TestSupport::writeFile(path(name), junk);
        // A zero-length file gives another failed open.
        TestSupport::writeFile(path("empty.mp3"), {});
    }

    void init()
    {
        // OutputGain's mute is queried and set through static calls, so without this reset a mute
        // left behind by volumeBalanceAndMute would carry into the next test.
        clearSettings();
        OutputGain::setSessionMuted(false);
    }

    void noSoundServerShowsNoPlaybackDevice()
    {
        // In the child run, marked by the environment variable, the test checks the prompt itself;
        // the parent only launches that child and reads its output.
        if (qEnvironmentVariableIsSet("MELODECK_CHILD_NO_SERVER")) {
            ScriptedPrompts prompts;
            auto w = window({path("a.wav")});
            press(*w, 1016);
            QTRY_VERIFY_WITH_TIMEOUT(!prompts.asked.isEmpty(), kWaitMs);
            QCOMPARE(prompts.asked.first().caption, QStringLiteral("Melodeck"));
            QCOMPARE(prompts.asked.first().text,
                     QStringLiteral("No Playback Device\nNo playback device detected. Please check that your sound "
                                    "device is not disabled"));
            QCOMPARE(transport(*w).state(), PlayState::Stopped);
            return;
        }
        int exitCode = 0;
        // Reruns this one test through TestSupport without the sound server, in m_dir, with a 120
        // s limit.
        const QByteArray out = TestSupport::runWithoutSoundServer(
            QStringLiteral("noSoundServerShowsNoPlaybackDevice"), m_dir.path(), 120000, &exitCode);
        QVERIFY(exitCode != -1);
        // The parent requires an exit code other than -1 and the child's QtTest PASS line; when
        // the line is missing, the child's output is printed.
        QVERIFY2(out.contains("PASS   : PlaybackTest::noSoundServerShowsNoPlaybackDevice()"), out.constData());
    }

    void missingRowsAreRemovedAndTheFourthPlays()
    {
        MELODECK_NEED_SOUND();
        // Three missing paths come before long.wav: the play press removes them from the list and
        // starts the fourth row.
        auto w = window({path("gone1.mp3"), path("gone2.wav"), path("gone3.mp3"), path("long.wav")});
        press(*w, 1016);
        QTRY_COMPARE_WITH_TIMEOUT(transport(*w).device().mode(), int(PlayerDevice::Playing), kWaitMs);
        QCOMPARE(labelText(*w, 1030), QStringLiteral("Invalid paths were removed from playlist"));
        QCOMPARE(w->playlist().model().master(), QStringList{path("long.wav")});
        QCOMPARE(w->playCursor().currentSong(), path("long.wav"));
        // Removing rows marks the playlist as modified.
        QVERIFY(w->playlist().model().isModified());
        QCOMPARE(transport(*w).state(), PlayState::Playing);
        // The device may report playing before its answer with the length arrives.
        QTRY_COMPARE_WITH_TIMEOUT(transport(*w).songLength(), 6000, kWaitMs);
        QVERIFY(transport(*w).controller().followsPosition());
        QVERIFY(w->playlist().view().timers().isArmed(PlaylistTimer::RefreshCounts));   // the counts come back after a while
        press(*w, 1008);
        QCOMPARE(transport(*w).state(), PlayState::Stopped);
        // After the stop the device winds down to NotReady and the read-out returns to 00:00.
        QTRY_COMPARE_WITH_TIMEOUT(transport(*w).device().mode(), int(PlayerDevice::NotReady), kWaitMs);
        QCOMPARE(labelText(*w, 1104), QStringLiteral("00:00"));
    }

    void twentyMissingInARowStopWithAMessage()
    {
        MELODECK_NEED_SOUND();
        ScriptedPrompts prompts;
        QStringList rows;
        // 22 missing paths followed by one real song.
        for (int i = 0; i < 22; ++i)
            rows << path(QString("gone%1.mp3").arg(i));
        rows << path("a.wav");
        auto w = window(rows);
        press(*w, 1016);
        // The stop comes with a prompt, and the remaining rows and the missing-file count are
        // checked once it has been asked.
        QTRY_VERIFY_WITH_TIMEOUT(!prompts.asked.isEmpty(), kWaitMs);
        QVERIFY(prompts.asked.first().text.startsWith("Songs in the playlist could not be found."));
        QCOMPARE(w->playlist().model().rowCount(), 3);   // twenty gone; the twenty-first not tried
        QCOMPARE(transport(*w).state(), PlayState::Stopped);
        QCOMPARE(transport(*w).missingFiles(), 1);
    }

    void playAllToTheEndOfThePlaylist()
    {
        MELODECK_NEED_SOUND();
        auto w = window({path("a.wav"), path("b.wav"), path("c.wav")});
        press(*w, 1016);
        // songsUntilStopped returns the songs in the order they played, so this comparison checks
        // the order as well.
        const QStringList played = songsUntilStopped(*w);
        QCOMPARE(played, (QStringList{"a.wav", "b.wav", "c.wav"}));
        QCOMPARE(labelText(*w, 1007), QStringLiteral("End Of Playlist"));
        QCOMPARE(labelText(*w, 1023), QStringLiteral("Playlist End"));
        QCOMPARE(transport(*w).state(), PlayState::Stopped);
    }

    // The read-out shows every second as it is reached, never ahead of the
    // song, and goes back to the start when the song has ended.
    void readoutShowsEachSecondInTurn()
    {
        MELODECK_NEED_SOUND();
        auto w = window({path("mid.wav")});
        setOption(*w, 1025, false);
        Transport& t = transport(*w);
        press(*w, 1016);
        QTRY_COMPARE_WITH_TIMEOUT(t.device().mode(), int(PlayerDevice::Playing), kWaitMs);
        // The first entry is the read-out before any playing time has been sampled; each later
        // change of text is appended.
        QStringList shown{labelText(*w, 1104)};
        QString ahead;
        QElapsedTimer guard;
        guard.start();
        while (guard.elapsed() < kWaitMs) {
            // Samples every 5 ms, much finer than the one-second steps being checked.
            QTest::qWait(5);
            const qint32 position = t.device().position();
            const QString text = labelText(*w, 1104);
            if (text != shown.last()) {
                shown << text;
                // right(2) takes the seconds of the mm:ss text, which is enough for a 2.6 s song.
                const int second = text.right(2).toInt();
                // The read-out is ahead when it names a second the device has not reached, e.g.
                // 00:02 at 1990 ms; positions at or past the song length are excluded, because the
                // end of the song resets the read-out.
                if (t.state() == PlayState::Playing && position < second * 1000 && position < t.songLength())
                    ahead = QStringLiteral("%1 at %2 ms").arg(text).arg(position);
            }
            if (t.state() == PlayState::Stopped)
                break;
        }
        QVERIFY2(ahead.isEmpty(), qPrintable(ahead));
        // 2.6 s gives 00:00, 00:01 and 00:02, then the return to 00:00 when the song ends.
        QCOMPARE(shown, (QStringList{"00:00", "00:01", "00:02", "00:00"}));
    }

    void playAllRunsThroughRealEncoderOutput()
    {
        MELODECK_NEED_SOUND();
        // What encoders make: lengths no whole number of milliseconds or
        // microseconds matches, encoder delays and padding.
        struct Song { const char* name; qint64 frames; QStringList encode; };
        // Frame counts are at 44100 Hz: 66150 frames is exactly 1.5 s, while 55001 is about 1.247
        // s.
        const QList<Song> songs = {
            {"one.mp3", 66150, {"-c:a", "libmp3lame", "-b:a", "128k"}},
            {"two.wav", 55001, {}},
            {"three.m4a", 61111, {"-c:a", "aac", "-b:a", "128k"}},
            {"four.wma", 57777, {"-c:a", "wmav2", "-b:a", "128k"}},
            {"five.mp2", 52345, {"-c:a", "mp2", "-b:a", "192k"}},
            {"six.mp3", 60001, {"-c:a", "libmp3lame", "-q:a", "6"}},
        };
        QStringList rows, names;
        for (const Song& song : songs) {
            QVERIFY2(makeFrames(path(song.name), song.frames, 44100, song.encode), song.name);
            rows << path(song.name);
            names << song.name;
        }
        // The list here is in no playlist file: the close offers to save it, and is told No.
        ScriptedPrompts prompts;
        prompts.answers.enqueue(Prompts::Answer::No);
        // As the program runs its window: modal, through exec().
        auto w = std::make_unique<MainWindow>(QString(), false);
        QStringList played;
        QString endText, centreText;
        PlayState state = PlayState::Playing;
        // The zero-delay timer runs the body inside exec()'s modal loop; the results go into
        // locals captured by reference, all of which outlive exec(), and are checked after it
        // returns.
        QTimer::singleShot(0, w.get(), [&] {
            setOption(*w, 1017, false);
            setOption(*w, 1025, true);
            setOption(*w, 1028, false);
            setOption(*w, 1076, false);
            // M4A is allowed because three.m4a is in the list.
            w->settings().allowM4a = 1;
            w->playlist().model().setMaster(rows);
            w->playlist().view().selectOnly(0);
            press(*w, 1016);
            played = songsUntilStopped(*w);
            endText = labelText(*w, 1007);
            centreText = labelText(*w, 1023);
            state = transport(*w).state();
            // The close meets the save prompt, which gets the No queued above.
            w->close();   // the window's own close route
        });
        w->exec();
        QCOMPARE(played, names);
        QCOMPARE(endText, QStringLiteral("End Of Playlist"));
        QCOMPARE(centreText, QStringLiteral("Playlist End"));
        QCOMPARE(state, PlayState::Stopped);
    }

    void truncatedSongMovesOnAndShowsItsRealLength()
    {
        MELODECK_NEED_SOUND();
        // A minute announced by the Xing header, about 2.5 s in the file.
        const QString tone = QStringLiteral("0.4*sin(2*PI*440*t)");
        // 60 s at 128 kbit/s; keeping 40000 bytes leaves 40000*8/128000 = 2.5 s of audio while the
        // header still announces a minute.
        QVERIFY(makeSignal(path("minute.mp3"), tone, tone, 60, {"-c:a", "libmp3lame", "-b:a", "128k"}));
        TestSupport::writeFile(path("cut.mp3"), TestSupport::readAll(path("minute.mp3")).left(40000));
        auto w = window({path("cut.mp3"), path("a.wav")});
        Transport& t = transport(*w);
        auto* slider = w->control<QSlider>(1065);
        press(*w, 1016);
        QTRY_COMPARE_WITH_TIMEOUT(t.device().mode(), int(PlayerDevice::Playing), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(t.songLength() > 50000, kWaitMs);   // the open's answer carries the length
        // At the end of the data the slider and read-out take the real length, and the next row plays.
        qint32 lengthAtEnd = 0, sliderAtEnd = 0;
        QString playingThen;
        // Connected only after the announced length has arrived, so the signal caught is the
        // correction at the end of the data; it records the length, the slider range and the song
        // playing at that moment.
        const auto watch = connect(&t.controller(), &PlaybackController::lengthCorrected, w.get(), [&](qint32 length) {
            lengthAtEnd = length;
            sliderAtEnd = slider->maximum();
            playingThen = w->playCursor().currentSong();
        });
        QTRY_COMPARE_WITH_TIMEOUT(w->playCursor().currentSong(), path("a.wav"), kWaitMs);
        // Disconnected before the next song runs, so later corrections cannot overwrite the
        // captured values.
        disconnect(watch);
        QCOMPARE(playingThen, path("cut.mp3"));
        // The corrected length must lie near the 2.5 s actually in the file.
        QVERIFY2(lengthAtEnd > 1500 && lengthAtEnd < 3500, qPrintable(QString::number(lengthAtEnd)));
        QCOMPARE(sliderAtEnd, lengthAtEnd);
        QCOMPARE(songsUntilStopped(*w), QStringList{"a.wav"});
        QCOMPARE(labelText(*w, 1007), QStringLiteral("End Of Playlist"));
    }

    void withoutPlayAllEverySongStops()
    {
        MELODECK_NEED_SOUND();
        auto w = window({path("a.wav"), path("b.wav"), path("c.wav")});
        // Only these two options differ from the window() defaults, and with them play stops after
        // one song.
        setOption(*w, 1025, false);
        setOption(*w, 1017, true);
        press(*w, 1016);
        QCOMPARE(songsUntilStopped(*w), QStringList{"a.wav"});
    }

    void loopPlaylistWrapsToTheFirstSong()
    {
        MELODECK_NEED_SOUND();
        // The caret is on row 1, so play starts at b.wav and wraps after c.wav.
        auto w = window({path("a.wav"), path("b.wav"), path("c.wav")}, 1);
        setOption(*w, 1076, true);
        press(*w, 1016);
        // Four songs are enough to see the wrap; the looping list does not stop on its own, so
        // 1008 stops it, as it does in missingRowsAreRemovedAndTheFourthPlays.
        QCOMPARE(songsUntilStopped(*w, 4), (QStringList{"b.wav", "c.wav", "a.wav", "b.wav"}));
        press(*w, 1008);
    }

    // Open (button 1027, its dialog answered) while a song plays: the song
    // keeps its read-out and ends by the play-mode rules, now on the new list.
    void openingAPlaylistWhileASongPlays_data()
    {
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("playAll");
        QTest::addColumn<QStringList>("played");
        QTest::addColumn<QList<int>>("selectedAfter");
        QTest::newRow("Play All") << false << true << QStringList{"mid.wav", "c.wav"} << QList<int>{1};
        QTest::newRow("Repeat: no loop over a new list") << true << true << QStringList{"mid.wav"}
                                                         << QList<int>{1};
        QTest::newRow("neither") << false << false << QStringList{"mid.wav"} << QList<int>{};
    }
    void openingAPlaylistWhileASongPlays()
    {
        QFETCH(bool, repeat);
        QFETCH(bool, playAll);
        QFETCH(QStringList, played);
        QFETCH(QList<int>, selectedAfter);
        MELODECK_NEED_SOUND();
        ScriptedPrompts prompts;
        // A playlist file as PlaylistFile reads it: a UTF-8 byte order mark, the header, then one
        // path per CRLF-ended line.
        const QString list = TestSupport::writeFile(
            path("next.txt"), PlaylistFile::header().toUtf8().prepend("\xEF\xBB\xBF") + "\r\n"
                                  + path("b.wav").toUtf8() + "\r\n" + path("c.wav").toUtf8() + "\r\n");
        auto w = window({path("mid.wav"), path("a.wav")});
        setOption(*w, 1028, repeat);
        setOption(*w, 1025, playAll);
        press(*w, 1016);
        QTRY_COMPARE_WITH_TIMEOUT(transport(*w).device().mode(), int(PlayerDevice::Playing), kWaitMs);

        prompts.answers.enqueue(Prompts::Answer::No);   // "Create a Playlist File": not now
        // The file dialog is answered with the path of the list just written.
        prompts.files.enqueue({list});
        press(*w, 1027);
        QCOMPARE(prompts.asked.last().caption, QStringLiteral("Melodeck - Open Playlist"));
        // The file is read on a worker; the list comes back while the song plays on.
        QTRY_COMPARE_WITH_TIMEOUT(w->playlist().model().master(), (QStringList{path("b.wav"), path("c.wav")}), kWaitMs);
        QCOMPARE(transport(*w).state(), PlayState::Playing);
        const QString shown = labelText(*w, 1104);
        // The read-out must still advance after the new list arrives, showing that the song kept
        // playing.
        QTRY_VERIFY_WITH_TIMEOUT(labelText(*w, 1104) != shown, kWaitMs);
        // The rows set the expected songs for each mode: with Play All, c.wav follows; with Repeat
        // also on, or with neither option, only mid.wav plays.
        QCOMPARE(songsUntilStopped(*w), played);
        QCOMPARE(transport(*w).state(), PlayState::Stopped);
        // Afterwards row 1 is selected in both Play All cases, and nothing is selected with
        // neither option.
        QCOMPARE(w->playlist().view().selectedRows(), selectedAfter);
    }

    void randomNeverRepeatsWithTwoSongs()
    {
        MELODECK_NEED_SOUND();
        auto w = window({path("a.wav"), path("b.wav")});
        setOption(*w, 1017, true);
        press(*w, 1016);
        // The expected run alternates a.wav and b.wav, never the same song twice in a row.
        QCOMPARE(songsUntilStopped(*w, 4), (QStringList{"a.wav", "b.wav", "a.wav", "b.wav"}));
        press(*w, 1008);
    }

    void pauseResumeAndNextWhilePaused()
    {
        MELODECK_NEED_SOUND();
        auto w = window({path("long.wav"), path("a.wav")});
        Transport& t = transport(*w);
        press(*w, 1016);
        QTRY_COMPARE_WITH_TIMEOUT(t.device().mode(), int(PlayerDevice::Playing), kWaitMs);
        // Waits for more than 600 ms of play, so the pause lands mid-song.
        QTRY_VERIFY_WITH_TIMEOUT(t.device().position() > 600, kWaitMs);
        press(*w, 1016);
        QCOMPARE(t.state(), PlayState::Paused);
        QTRY_COMPARE_WITH_TIMEOUT(t.device().mode(), int(PlayerDevice::Paused), kWaitMs);   // commands do not wait
        const qint32 at = t.device().position();
        // 600 ms spent paused must leave the position unchanged.
        QTest::qWait(600);
        QCOMPARE(t.device().position(), at);
        press(*w, 1016);
        QCOMPARE(t.state(), PlayState::Playing);
        QTRY_COMPARE_WITH_TIMEOUT(t.device().mode(), int(PlayerDevice::Playing), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(t.device().position() > at, kWaitMs);
        press(*w, 1016);   // paused again, then Next: stopped on the next row
        press(*w, 1012);
        QCOMPARE(t.state(), PlayState::Stopped);
        QCOMPARE(w->playlist().view().selectedRows(), QList<int>{1});
        QCOMPARE(w->playCursor().currentSong(), path("a.wav"));
        // Half a second more confirms that the stop after Next does not start the next row.
        QTest::qWait(500);
        QVERIFY(t.device().mode() != PlayerDevice::Playing);
    }

    void previousFromTheFirstRowAndNextFromTheLast()
    {
        // No sound check here, since these steps only move the selection while stopped.
        auto w = window({path("a.wav"), path("b.wav"), path("c.wav")}, 0);
        press(*w, 1013);   // stopped: selects, does not play
        QCOMPARE(w->playlist().view().selectedRows(), QList<int>{2});
        QCOMPARE(transport(*w).state(), PlayState::Stopped);
        // From the last row the press wraps to row 0 and puts the play cursor there without
        // playing.
        press(*w, 1012);   // from the last row to the first
        QCOMPARE(w->playlist().view().selectedRows(), QList<int>{0});
        QCOMPARE(w->playCursor().currentSong(), path("a.wav"));
        QCOMPARE(transport(*w).state(), PlayState::Stopped);
    }

    void loadingWithoutPlaying()
    {
        MELODECK_NEED_SOUND();
        auto w = window({path("long.wav")});
        Transport& t = transport(*w);
        // Loads the selected row without playing it: the state stays Stopped while the song title
        // refresh timer is armed.
        t.startSelectedSong();
        QCOMPARE(t.state(), PlayState::Stopped);
        QVERIFY(t.timerArmed(PlaybackTimer::SongTitleRefresh));
        QTRY_COMPARE_WITH_TIMEOUT(t.songLength(), 6000, kWaitMs);   // the device answers the open later
        QCOMPARE(t.device().mode(), int(PlayerDevice::Stopped));
        QCOMPARE(t.device().position(), 0);
        // The position is not followed while stopped, but the slider still takes the 6000 ms
        // length with 1000 ms page steps.
        QVERIFY(!t.controller().followsPosition());
        QCOMPARE(w->control<QSlider>(1065)->maximum(), 6000);
        QCOMPARE(w->control<QSlider>(1065)->pageStep(), 1000);
    }

    void doubleClickPlaysTheRow()
    {
        MELODECK_NEED_SOUND();
        auto w = window({path("a.wav"), path("long.wav")});
        QListView* list = w->playlist().view().list();
        w->playlist().view().selectOnly(1);
        // The signal is emitted directly, as the view's own double click would emit it, on row 1.
        emit list->doubleClicked(list->model()->index(1, 0));
        QTRY_COMPARE_WITH_TIMEOUT(transport(*w).device().mode(), int(PlayerDevice::Playing), kWaitMs);
        QCOMPARE(w->playCursor().currentSong(), path("long.wav"));
        press(*w, 1008);
    }

    void seekBySlider()
    {
        MELODECK_NEED_SOUND();
        auto w = window({path("long.wav")});
        Transport& t = transport(*w);
        press(*w, 1016);
        QTRY_COMPARE_WITH_TIMEOUT(t.device().mode(), int(PlayerDevice::Playing), kWaitMs);
        auto* slider = w->control<QSlider>(1065);
        // The device may report playing before its answer with the length has
        // reached the window: the slider takes a position once it has its range.
        QTRY_COMPARE_WITH_TIMEOUT(slider->maximum(), 6000, kWaitMs);
        // Moves the slider to 4000 ms into the 6000 ms song.
        slider->setSliderPosition(4000);
        t.sliderMoved(4000);
        QVERIFY(t.sliderWasMoved());
        t.seekToSlider();
        // seekToSlider consumes the pending move.
        QVERIFY(!t.sliderWasMoved());
        QTRY_VERIFY_WITH_TIMEOUT(t.device().position() >= 4000, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(t.device().mode(), int(PlayerDevice::Playing), kWaitMs);
        // A move of less than half a second is no seek.
        const qint32 pos = t.currentPosition();
        // 300 ms from the current position is under the half-second threshold, so no move is
        // pending.
        t.sliderMoved(pos + 300);
        QVERIFY(!t.sliderWasMoved());
        // The read-out counts down when flipped: 6 s song, about 4 s in.
        t.flipCounterDirection();
        t.showTime(t.device().position());
        // 6000 minus about 4000 ms leaves about 2 s; either second is accepted, since the position
        // keeps advancing while the check runs.
        QVERIFY(labelText(*w, 1104) == "00:02" || labelText(*w, 1104) == "00:01");
        press(*w, 1008);
        // Stopping resets the read-out to 00:00, even while it counts down.
        QCOMPARE(labelText(*w, 1104), QStringLiteral("00:00"));
    }

    void openFailures()
    {
        MELODECK_NEED_SOUND();
        // One prompts object serves all three blocks, and asked is cleared after the second so the
        // third sees only its own prompt.
        ScriptedPrompts prompts;
        {
            // A damaged MP3 is passed over without a word; the next song plays.
            auto w = window({path("bad1.mp3"), path("empty.mp3"), path("a.wav")});
            press(*w, 1016);
            QTRY_COMPARE_WITH_TIMEOUT(w->playCursor().currentSong(), path("a.wav"), kWaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(transport(*w).device().mode(), int(PlayerDevice::Playing), kWaitMs);
            // No prompt of any kind was shown for these failures.
            QVERIFY(prompts.asked.isEmpty());
            press(*w, 1008);
        }
        {
            // Three failures in a row: the device's own words under "Melodeck "Error"".
            auto w = window({path("bad1.wav"), path("bad2.wav"), path("bad3.wav"), path("a.wav")});
            press(*w, 1016);
            QTRY_VERIFY_WITH_TIMEOUT(!prompts.asked.isEmpty(), kWaitMs);
            QCOMPARE(prompts.asked.first().caption, QStringLiteral("Melodeck \"Error\""));
            QVERIFY(!prompts.asked.first().text.isEmpty());
            QCOMPARE(transport(*w).state(), PlayState::Stopped);
            prompts.asked.clear();
        }
        {
            // An M4A that cannot be played, twice: M4A support goes off with its message.
            auto w = window({path("bad.m4a"), path("bad.m4a"), path("a.wav")});
            // Option 1078 is switched on and M4A allowed first, so the test can see both turned
            // off after the second failure.
            setOption(*w, 1078, true);
            w->settings().allowM4a = 1;
            press(*w, 1016);
            QTRY_VERIFY_WITH_TIMEOUT(!prompts.asked.isEmpty(), kWaitMs);
            QCOMPARE(prompts.asked.first().caption, QStringLiteral("Melodeck"));
            QVERIFY(prompts.asked.first().text.startsWith("Error - This may be a sound device error."));
            QCOMPARE(w->settings().allowM4a, 0);
            QVERIFY(!w->control<QAbstractButton>(1078)->isChecked());
            QCOMPARE(transport(*w).state(), PlayState::Stopped);
        }
    }

    void volumeBalanceAndMute()
    {
        auto w = window({path("a.wav")});
        VolumeControls& v = w->playback().volume();
        auto* volume = w->control<QSlider>(1092);
        auto* balance = w->control<QSlider>(1269);
        // Volume 500 of 1000 gives 65535*500/1000 = 32767 in both 16-bit halves of the waveOut
        // word.
        volume->setValue(500);
        QCOMPARE(OutputGain::waveOutVolume(), 32767u | 32767u << 16);
        QCOMPARE(labelText(*w, 1030), QStringLiteral("Volume 50%"));
        // Balance 0 is fully left: left keeps the volume's 32767 and right drops to 0.
        balance->setValue(0);
        QCOMPARE(OutputGain::left(), quint16(32767));
        QCOMPARE(OutputGain::right(), quint16(0));
        QCOMPARE(labelText(*w, 1030), QStringLiteral("Balance Left   100%"));
        // 750 is halfway from the centre 500 to the right end 1000, so it shows as 50%.
        balance->setValue(750);
        QCOMPARE(labelText(*w, 1030), QStringLiteral("Balance Right   50%"));
        press(*w, 1110);
        QCOMPARE(balance->value(), 500);
        QCOMPARE(labelText(*w, 1010), QStringLiteral("Balance Centered"));
        press(*w, 1109);
        QVERIFY(v.muted());
        QVERIFY(OutputGain::sessionMuted());
        QCOMPARE(OutputGain::waveOutVolume(), 0u);
        QCOMPARE(labelText(*w, 1010), QStringLiteral("Volume Muted"));
        // While muted the waveOut word stays 0, even with the slider at full.
        volume->setValue(1000);   // muted: nothing audible changes
        QCOMPARE(OutputGain::waveOutVolume(), 0u);
        emit volume->sliderReleased();
        QCOMPARE(labelText(*w, 1010), QStringLiteral("\" Mute Is On \""));
        w->showTransientMessage(QString());
        // Hovering the mute button keeps the mute text and shrinks its icon from 17 to 12 px;
        // leaving restores the size.
        w->hoverIcons()->enter(1109);
        QCOMPARE(labelText(*w, 1010), QStringLiteral("\" Mute Is On \""));
        QCOMPARE(w->control<QAbstractButton>(1109)->iconSize(), QSize(12, 12));
        w->hoverIcons()->leave(1109);
        QCOMPARE(w->control<QAbstractButton>(1109)->iconSize(), QSize(17, 17));
        press(*w, 1109);
        QVERIFY(!v.muted());
        QCOMPARE(labelText(*w, 1010), QStringLiteral("Mute Off"));
        // Unmuting restores the word from the slider, now at 1000: 0xFFFF in both halves.
        QCOMPARE(OutputGain::waveOutVolume(), 0xFFFFFFFFu);
        w->hoverIcons()->enter(1109);
        // Hovering the mute button again now reports the volume, at 100%.
        QCOMPARE(labelText(*w, 1030), QStringLiteral("Volume 100%"));
    }
};

// The moc include is needed because this .cpp file declares a class with Q_OBJECT.
MELODECK_TEST_MAIN(PlaybackTest)
#include "tst_playback.moc"
