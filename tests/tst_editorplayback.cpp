// The playlist editor's small player: its rules, and the real editor window
// playing through the test sound server beside the player.
#include "app/ui/EditorWiring.h"
#include "app/ui/MainWindow.h"
#include "editor/core/EditorList.h"
#include "editor/core/EditorListModel.h"
#include "editor/core/EditorPlayRules.h"
#include "editor/core/EditorState.h"
#include "editor/ui/EditorPlayback.h"
#include "editor/ui/EditorWindow.h"
#include "editor/ui/ScanPanel.h"
#include "platform/core/OutputGain.h"
#include "platform/ui/ScriptedPrompts.h"
#include "playback/core/PlaybackController.h"
#include "playback/core/PlayState.h"
#include "playback/ui/PlaybackPart.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "settings/core/Settings.h"
#include "support/AudioFixtures.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QListView>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>

using namespace AudioFixtures;
using TestSupport::userClick;

using TestSupport::openEditor;

namespace {

// Upper bound, in milliseconds, for every QTRY and qWaitFor wait here; waits end as soon as their
// condition holds, so this only limits how long a failing test hangs.
constexpr int kWaitMs = 20000;
constexpr int kLoud = 1000;    // a tone at the player's volume is far above this
constexpr int kSilent = 60;    // what is left of nothing

// Each test starts from default settings, so values such as counterAscending2 being 1 in
// clockDirection come from the defaults and not from an earlier test's clicks.
void clearSettings()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Harmonvale"), QStringLiteral("Melodeck"))
        .clear();
}

void setBox(QAbstractButton* box, bool on)
{
    // Uses click() rather than setChecked() so the toggled handlers run as for a user; a null box
    // is ignored, and a box already in the wanted state is left alone so it is not flipped back.
    if (box && box->isChecked() != on)
        box->click();
}

void selectRow(EditorWindow& editor, int row)
{
    // ClearAndSelect leaves the given row as the only selected one and also makes it the current
    // index, which the editor's next and previous steps start from.
    editor.listView()->selectionModel()->setCurrentIndex(editor.model().index(row),
                                                         QItemSelectionModel::ClearAndSelect);
}

// The editor opened with these rows, the row `caret` selected alone.
EditorWindow* editorWith(MainWindow& w, const QStringList& rows, int caret = 0)
{
    // openEditor returns null when the editor cannot be opened; callers QVERIFY the result instead
    // of crashing on it.
    EditorWindow* editor = openEditor(w);
    if (!editor)
        return nullptr;
    // append alone does not bring the buttons' enabled state in line with the new rows;
    // refreshEnabledState does that.
    editor->list().append(rows);
    // As the parts that fill the list do.
    editor->refreshEnabledState();
    // An out-of-range caret, such as the -1 used by pictureFollowsTheSong, leaves no row selected.
    if (caret >= 0 && caret < rows.size())
        selectRow(*editor, caret);
    return editor;
}

QString caption(EditorWindow& editor)
{
    // The text of the button pressed to start, pause and resume; the tests read its caption
    // ("Play", "Pause", "Resume") to learn which state the editor shows.
    return editor.control<QAbstractButton>(1093)->text();
}

// Levels of the recording between two marks.
Levels between(const QByteArray& data, qint64 fromFrame, qint64 toFrame)
{
    // Marks count frames and each frame takes 4 bytes of the recording, so marks 1000 and 1500
    // measure 2000 bytes starting at byte 4000.
    return measure(data.mid(fromFrame * 4, (toFrame - fromFrame) * 4));
}

} // namespace

// Each test builds its own main window and editor; the WAV files made once in initTestCase live in
// m_dir until the whole run ends.
class EditorPlaybackTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The player's songs sound on the left only, the editor's on the right only.
    std::unique_ptr<MainWindow> window(const QStringList& playerRows)
    {
        // Random and Loop Playlist are switched off so the player cannot pick or repeat songs by
        // itself while a test listens to it.
        auto w = TestSupport::programWindow();
        setBox(w->control<QAbstractButton>(1017), false);   // Random
        setBox(w->control<QAbstractButton>(1076), false);   // Loop Playlist
        // With no rows the player has nothing to play, which is how most editor tests keep the
        // player quiet.
        w->playlist().model().setMaster(playerRows);
        if (!playerRows.isEmpty())
            w->playlist().view().selectOnly(0);
        return w;
    }

    // Dereferences the editor part's player without a check, so it must only be called once the
    // main window has created that player.
    static EditorPlayback& playback(MainWindow& w) { return *w.editor().editorPlayback(); }

    // The editor playing its long song, started by its Play button; null when it never plays.
    EditorWindow* playingEditor(MainWindow& w)
    {
        EditorWindow* editor = editorWith(w, {path("editor.wav")}, 0);
        if (!editor)
            return nullptr;
        // Returns as soon as the device reports Playing, not when sound has reached the sink;
        // callers that measure sound wait further.
        userClick(editor->control<QAbstractButton>(1093));
        const bool playing = QTest::qWaitFor(
            [&w] { return playback(w).device().mode() == PlayerDevice::Playing; }, kWaitMs);
        return playing ? editor : nullptr;
    }

    // The rows the editor starts, in turn, until its player stops.
    QStringList editorSongsUntilStopped(MainWindow& w, int atMost)
    {
        // Polls every 20 ms for at most 60 seconds and records a file name each time the editor's
        // playing path changes while a song is loaded and playing.
        EditorPlayback& p = playback(w);
        QStringList played;
        QString last;
        QElapsedTimer guard;
        guard.start();
        while (guard.elapsed() < 60000) {
            if (p.songLoaded() && p.device().mode() == PlayerDevice::Playing) {
                const QString now = w.editor().editor()->state().playingPath();
                // The same path seen on later polls is not counted again; only a change of path
                // adds an entry.
                if (now != last) {
                    last = now;
                    played << QFileInfo(now).fileName();
                    // Stops as soon as the expected count is reached, so a looping list cannot run
                    // on until the time limit.
                    if (played.size() >= atMost)
                        break;
                }
            }
            // A stopped transport alone is not the end: while the PlaySelected timer is armed the
            // next row is about to start, so the loop keeps waiting for it.
            if (p.transport() == EditorPlayback::Transport::Stopped && !p.isArmed(EditorPlaybackTimer::PlaySelected))
                break;
            QTest::qWait(20);
        }
        return played;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Per the class comment, player.wav sounds only on the left and editor.wav only on the
        // right, so the recorder can tell which of the two is heard.
        QVERIFY(makeSignal(path("player.wav"), "0.4*sin(2*PI*440*t)", "0", 30));
        QVERIFY(makeSignal(path("editor.wav"), "0", "0.4*sin(2*PI*660*t)", 30));
        // The three e-files are the rows that endOfSong and the other list tests walk through.
        for (const char* name : {"e0.wav", "e1.wav", "e2.wav"})
            QVERIFY(makeSignal(path(name), "0", "0.3*sin(2*PI*550*t)", 0.6));
    }

    void init()
    {
        clearSettings();
        // A session mute left on by an earlier test would make the recordings silent and the level
        // checks fail.
        OutputGain::setSessionMuted(false);
    }

    // ---- The rules ----------------------------------------------------------------------

    void nextAndPreviousRows_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("loop");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        // From row 1 of 3 the next row is 2 and the previous is 0; at either end the step stays
        // put or stops (-1) unless loop wraps it, so from the last row with loop next is 0, and
        // from row 0 with loop previous is 2.
        QTest::newRow("middle") << 1 << 3 << false << 2 << 0;
        QTest::newRow("last row, no loop") << 2 << 3 << false << 2 << 1;
        QTest::newRow("last row, loop") << 2 << 3 << true << 0 << 1;
        QTest::newRow("first row, no loop") << 0 << 3 << false << 1 << -1;
        QTest::newRow("first row, loop") << 0 << 3 << true << 1 << 2;
        // No caret (-1) starts at row 0 going forward and gives -1 going back; an empty list gives
        // -1 both ways, even with loop.
        QTest::newRow("no caret") << -1 << 3 << false << 0 << -1;
        QTest::newRow("empty") << 0 << 0 << true << -1 << -1;
    }
    void nextAndPreviousRows()
    {
        QFETCH(int, from);
        QFETCH(int, rows);
        QFETCH(bool, loop);
        QFETCH(int, next);
        QFETCH(int, previous);
        QCOMPARE(EditorPlayRules::nextRow(from, rows, loop), next);
        QCOMPARE(EditorPlayRules::previousRow(from, rows, loop), previous);
    }

    void rowAfterEnd_data()
    {
        QTest::addColumn<int>("playing");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("random");
        QTest::addColumn<bool>("loop");
        QTest::addColumn<int>("expected");
        // Without Random the row after playing row 0 is 1; after the last row it is -1 unless Loop
        // Playlist wraps it to 0.
        QTest::newRow("next row") << 0 << 3 << false << false << 1;
        QTest::newRow("last row stops") << 2 << 3 << false << false << -1;
        QTest::newRow("last row loops") << 2 << 3 << false << true << 0;
        // With three rows the draws 1 and 4 both land on the playing row 1 and are taken again,
        // and 5 lands on row 2, which is the expected answer.
        QTest::newRow("random skips the playing row") << 1 << 3 << true << false << 2;
        QTest::newRow("empty list stops") << 0 << 0 << false << true << -1;
    }
    void rowAfterEnd()
    {
        QFETCH(int, playing);
        QFETCH(int, rows);
        QFETCH(bool, random);
        QFETCH(bool, loop);
        QFETCH(int, expected);
        // The draws name the playing row first.
        QList<int> draws{1, 4, 5};
        // takeFirst on an empty list is undefined, so the rule must not draw more than three times
        // for these rows.
        auto draw = [&draws] { return draws.takeFirst(); };
        QCOMPARE(EditorPlayRules::rowAfterEnd(playing, rows, random, loop, draw), expected);
    }

    void clockText_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("text");
        // 185000 ms is 185 s, shown as 03:05 when counting up.
        QTest::newRow("3:05 elapsed") << qint64(185000) << qint64(300000) << true << "03:05";
        QTest::newRow("12:05 elapsed") << qint64(725000) << qint64(900000) << true << "12:05";
        // Counting down shows length minus position: 240000 - 60000 = 180000 ms, so 03:00.
        QTest::newRow("1:00 of 4:00, remaining") << qint64(60000) << qint64(240000) << false << "03:00";
        QTest::newRow("start") << qint64(0) << qint64(240000) << true << "00:00";
        // A position past the end counts down to 00:00 and never shows a negative time.
        QTest::newRow("past the end, remaining") << qint64(241000) << qint64(240000) << false << "00:00";
        // 6005000 ms is 100 minutes 5 seconds; the text stays five characters wide, so the minutes
        // read 00.
        QTest::newRow("over 99 minutes keeps five characters") << qint64(6005000) << qint64(7000000) << true
                                                               << "00:05";
    }
    void clockText()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, length);
        QFETCH(bool, ascending);
        QFETCH(QString, text);
        QCOMPARE(EditorPlayRules::clockText(position, length, ascending), text);
    }

    void seekSlack_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("seek");
        // A gap of 499 ms between slider and position either way counts as drift, not a seek, so
        // the slider's own updates do not restart playback; a gap of 500 ms or more is taken as
        // the user seeking.
        QTest::newRow("499 ahead") << 1499 << 1000 << false;
        QTest::newRow("499 behind") << 501 << 1000 << false;
        QTest::newRow("500 ahead") << 1500 << 1000 << true;
        QTest::newRow("far behind") << 0 << 9000 << true;
    }
    void seekSlack()
    {
        QFETCH(int, slider);
        QFETCH(int, position);
        QFETCH(bool, seek);
        QCOMPARE(EditorPlayRules::isSeek(slider, position), seek);
    }

    // ---- Through the real windows ------------------------------------------------------------

    // The editor starting a song silences the player, and the player
    // starting one silences the editor: what reaches the sink says which.
    void editorAndPlayerNeverSoundTogether()
    {
        // Skips the test when no sound output can be used, as the level checks need a real sink.
        MELODECK_NEED_SOUND();
        ScriptedPrompts prompts;
        auto w = window({path("player.wav")});
        EditorWindow* editor = editorWith(*w, {path("editor.wav")}, 0);
        QVERIFY(editor);
        Recorder rec;
        QVERIFY(rec.start());

        // Clicking this main-window control sets the player's device Playing, as the next wait
        // shows.
        w->control<QAbstractButton>(1016)->click();
        PlaybackController& player = w->playback().controller();
        QTRY_COMPARE_WITH_TIMEOUT(player.device().mode(), int(PlayerDevice::Playing), kWaitMs);
        // The first 700 ms after the start are skipped, so the measured 700 ms stretch holds
        // steady sound and not the start of the song.
        QTest::qWait(700);
        const qint64 playerFrom = rec.mark();
        QTest::qWait(700);
        const qint64 playerTo = rec.mark();

        userClick(editor->control<QAbstractButton>(1093));
        QTRY_COMPARE_WITH_TIMEOUT(playback(*w).device().mode(), int(PlayerDevice::Playing), kWaitMs);
        // The editor starting its song has already stopped the player by the time the editor's
        // device reports Playing.
        QCOMPARE(player.state(), PlayState::Stopped);
        QCOMPARE(caption(*editor), QStringLiteral("Pause"));
        QVERIFY(editor->state().isPlaying());
        QTest::qWait(700);
        const qint64 editorFrom = rec.mark();
        QTest::qWait(700);
        const qint64 editorTo = rec.mark();

        w->control<QAbstractButton>(1016)->click();
        QTRY_COMPARE_WITH_TIMEOUT(player.device().mode(), int(PlayerDevice::Playing), kWaitMs);
        QCOMPARE(playback(*w).transport(), EditorPlayback::Transport::Stopped);
        QCOMPARE(caption(*editor), QStringLiteral("Play"));
        QVERIFY(!editor->state().isPlaying());
        // Stopping the editor also resets its clock read-out to 00:00.
        QCOMPARE(editor->control<QLabel>(1212)->text(), QStringLiteral("00:00"));
        QTest::qWait(700);
        const qint64 againFrom = rec.mark();
        QTest::qWait(700);
        const qint64 againTo = rec.mark();
        const QByteArray heard = rec.stop();

        const Levels playerAlone = between(heard, playerFrom, playerTo);
        // The player's tone must be loud on the left and near silent on the right; the message
        // prints both levels when this fails.
        QVERIFY2(playerAlone.left > kLoud && playerAlone.right < kSilent,
                 qPrintable(QStringLiteral("player: %1 / %2").arg(playerAlone.left).arg(playerAlone.right)));
        const Levels editorAlone = between(heard, editorFrom, editorTo);
        QVERIFY2(editorAlone.right > kLoud && editorAlone.left < kSilent,
                 qPrintable(QStringLiteral("editor: %1 / %2").arg(editorAlone.left).arg(editorAlone.right)));
        const Levels playerAgain = between(heard, againFrom, againTo);
        QVERIFY2(playerAgain.left > kLoud && playerAgain.right < kSilent,
                 qPrintable(QStringLiteral("player again: %1 / %2").arg(playerAgain.left).arg(playerAgain.right)));
    }

    // Pause holds the song silent and Resume goes on; Stop forgets it.
    void pauseResumeAndStop()
    {
        MELODECK_NEED_SOUND();
        ScriptedPrompts prompts;
        // No player rows, so only the editor can make sound here.
        auto w = window({});
        EditorWindow* editor = playingEditor(*w);
        QVERIFY(editor);
        QTRY_VERIFY_WITH_TIMEOUT(editor->nowPlayingText().startsWith(QStringLiteral("Playing : editor")), kWaitMs);
        // The info label shows the same now-playing text the editor reports.
        QCOMPARE(editor->control<QLabel>(1096)->text(), editor->nowPlayingText());
        // A second click on the same button pauses: its caption changes to Resume at once, while
        // the device reaches Paused only later, hence the QTRY.
        userClick(editor->control<QAbstractButton>(1093));
        QCOMPARE(caption(*editor), QStringLiteral("Resume"));
        QTRY_COMPARE_WITH_TIMEOUT(playback(*w).device().mode(), int(PlayerDevice::Paused), kWaitMs);
        userClick(editor->control<QAbstractButton>(1093));
        QCOMPARE(caption(*editor), QStringLiteral("Pause"));
        QTRY_COMPARE_WITH_TIMEOUT(playback(*w).device().mode(), int(PlayerDevice::Playing), kWaitMs);
        // Stop unloads the song and clears the now-playing text and label, and the position tick
        // timer is no longer armed, so the clock stops updating.
        userClick(editor->control<QAbstractButton>(1094));
        QCOMPARE(caption(*editor), QStringLiteral("Play"));
        QVERIFY(!playback(*w).songLoaded());
        QVERIFY(editor->nowPlayingText().isEmpty());
        QVERIFY(editor->control<QLabel>(1096)->text().isEmpty());
        QVERIFY(!playback(*w).isArmed(EditorPlaybackTimer::PositionTick));
    }

    // Closing the editor ends its song; the player stays as it was.
    void closingTheEditorStopsItsSong()
    {
        MELODECK_NEED_SOUND();
        ScriptedPrompts prompts;
        auto w = window({});
        EditorWindow* editor = playingEditor(*w);
        QVERIFY(editor);
        EditorPlayback& p = playback(*w);
        // Clicking this control hides the editor, and by then the editor's transport is already
        // Stopped; the device may take a while to leave Playing, hence the QTRY on it.
        userClick(editor->control<QAbstractButton>(2));
        QVERIFY(editor->isHidden());
        QCOMPARE(p.transport(), EditorPlayback::Transport::Stopped);
        QVERIFY(!editor->state().isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(p.device().mode() != PlayerDevice::Playing, kWaitMs);
        // The player was never started in this test, so it must still be Stopped.
        QCOMPARE(w->playback().controller().state(), PlayState::Stopped);
    }

    // The end of a song by "Play All" and "Loop Playlist".
    void endOfSong_data()
    {
        QTest::addColumn<bool>("playAll");
        QTest::addColumn<bool>("loop");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<QStringList>("played");
        // Loop Playlist is on here, yet with Play All off only e0 plays: the loop is not used when
        // Play All is off.
        QTest::newRow("Play All off: the song ends, nothing follows") << false << true << 0 << QStringList{"e0.wav"};
        QTest::newRow("Play All: on to the last row, then stop")
            << true << false << 1 << QStringList{"e1.wav", "e2.wav"};
        QTest::newRow("Play All with Loop: row 0 after the last")
            << true << true << 2 << QStringList{"e2.wav", "e0.wav"};
    }
    void endOfSong()
    {
        MELODECK_NEED_SOUND();
        QFETCH(bool, playAll);
        QFETCH(bool, loop);
        QFETCH(int, startRow);
        QFETCH(QStringList, played);
        ScriptedPrompts prompts;
        auto w = window({});
        // Loop is set on the main window's Loop Playlist control; the editor's end-of-song step
        // follows it.
        setBox(w->control<QAbstractButton>(1076), loop);
        EditorWindow* editor = editorWith(*w, {path("e0.wav"), path("e1.wav"), path("e2.wav")}, startRow);
        QVERIFY(editor);
        setBox(editor->control<QAbstractButton>(1111), playAll);
        // Play All is written to the settings as 1 or 0 at once.
        QCOMPARE(w->settings().listEditorPlayAll, playAll ? 1 : 0);
        userClick(editor->control<QAbstractButton>(1093));
        // Asks for exactly as many songs as expected, so an extra song after the expected ones
        // would not be seen; a missing or different song is.
        QCOMPARE(editorSongsUntilStopped(*w, int(played.size())), played);
        // Stops the editor so no song outlives the test.
        userClick(editor->control<QAbstractButton>(1094));
    }

    // ">>" with "Random" never picks the row that plays; "<<" ignores "Random".
    void randomNextAvoidsThePlayingRow()
    {
        ScriptedPrompts prompts;
        auto w = window({});
        EditorWindow* editor = editorWith(*w, {path("e0.wav"), path("e1.wav"), path("e2.wav")}, 0);
        QVERIFY(editor);
        // ">>" with Random off steps from row 0 to row 1 and also makes row 1 the playing row.
        userClick(editor->control<QAbstractButton>(1098));   // Random off: row 1
        QCOMPARE(editor->listView()->currentIndex().row(), 1);
        QCOMPARE(playback(*w).playingIndex(), 1);

        setBox(editor->control<QAbstractButton>(1254), true);
        QCOMPARE(w->settings().editorRandom, 1);
        // Any draws beyond the list fall back to 1.
        QList<int> draws{1, 4, 7, 5};   // rows 1, 1, 1, then 2
        playback(*w).setRandomSource([&draws] { return draws.isEmpty() ? 1 : draws.takeFirst(); });
        userClick(editor->control<QAbstractButton>(1098));
        QCOMPARE(editor->listView()->currentIndex().row(), 2);
        // All four draws were used: three were taken again for landing on playing row 1, the last
        // chose row 2.
        QVERIFY(draws.isEmpty());

        // A source that always gives 0 would pick row 0 if "<<" drew at all; landing on row 1, one
        // before row 2, shows it does not.
        playback(*w).setRandomSource([] { return 0; });
        userClick(editor->control<QAbstractButton>(1097));
        QCOMPARE(editor->listView()->currentIndex().row(), 1);
        QCOMPARE(editor->state().currentSong(), path("e1.wav"));
    }

    // Releasing the position slider at the very end moves on with "Play All"
    // and stops without it.
    void releaseAtTheEnd_data()
    {
        QTest::addColumn<bool>("playAll");
        QTest::newRow("Play All") << true;
        QTest::newRow("no Play All") << false;
    }
    void releaseAtTheEnd()
    {
        MELODECK_NEED_SOUND();
        QFETCH(bool, playAll);
        ScriptedPrompts prompts;
        auto w = window({});
        EditorWindow* editor = editorWith(*w, {path("editor.wav"), path("e1.wav")}, 0);
        QVERIFY(editor);
        setBox(editor->control<QAbstractButton>(1111), playAll);
        userClick(editor->control<QAbstractButton>(1093));
        EditorPlayback& p = playback(*w);
        // The slider's maximum is set from the song length, so the comparison below is only
        // meaningful once the length is known.
        QTRY_VERIFY_WITH_TIMEOUT(p.songLength() > 0 && p.device().mode() == PlayerDevice::Playing, kWaitMs);
        auto* slider = editor->control<QSlider>(1092);
        QCOMPARE(slider->maximum(), p.songLength());
        // Holding the slider down while moving it and then letting go makes the editor treat the
        // move as a user drag ending at the maximum, that is, at the end of the song.
        slider->setSliderDown(true);
        slider->setSliderPosition(slider->maximum());
        slider->setSliderDown(false);
        if (playAll) {
            QTRY_COMPARE_WITH_TIMEOUT(editor->state().playingPath(), path("e1.wav"), kWaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(p.device().mode(), int(PlayerDevice::Playing), kWaitMs);
        } else {
            // Without Play All the release leaves the transport stopped with no next row armed.
            QCOMPARE(p.transport(), EditorPlayback::Transport::Stopped);
            QVERIFY(!p.isArmed(EditorPlaybackTimer::PlaySelected));
        }
        userClick(editor->control<QAbstractButton>(1094));
    }

    // A scan takes "<<" and ">>" away while it walks and gives them back at its end.
    void previousAndNextBackAfterAScan()
    {
        ScriptedPrompts prompts;
        // The first prompt, the default-folder offer, is answered No, so the scan takes the folder
        // queued next.
        prompts.answers.enqueue(Prompts::Answer::No);   // the default-folder offer
        auto w = window({});
        EditorWindow* editor = openEditor(*w);
        QVERIFY(editor);
        QSignalSpy finished(editor->scanPanel(), &ScanPanel::scanFinished);
        // The scan walks m_dir, which holds the five WAVs made in initTestCase, hence five rows.
        prompts.files.enqueue({m_dir.path()});
        userClick(editor->control<QAbstractButton>(1041));
        // The scan may already have finished before wait() is called; count() == 1 covers that
        // case, because wait() only catches a later signal.
        QVERIFY(finished.count() == 1 || finished.wait(30000));
        QCOMPARE(editor->list().rowCount(), 5);
        // The start button and both stepping buttons must be enabled again once the scan has
        // ended.
        for (int id : {1093, 1097, 1098})
            QVERIFY2(editor->control(id)->isEnabled(), qPrintable(QString::number(id)));
        selectRow(*editor, 0);
        userClick(editor->control<QAbstractButton>(1098));
        QCOMPARE(editor->listView()->currentIndex().row(), 1);
    }

    // The small picture follows the current song.
    void pictureFollowsTheSong()
    {
        ScriptedPrompts prompts;
        QTemporaryDir folders;
        const struct {
            const char* folder;
            QColor colour;
        } albums[] = {{"red", Qt::red}, {"blue", Qt::blue}};
        QStringList rows;
        for (const auto& album : albums) {
            QDir(folders.path()).mkpath(album.folder);
            QImage cover(8, 8, QImage::Format_RGB32);
            cover.fill(album.colour);
            QVERIFY(cover.save(folders.filePath(QStringLiteral("%1/Folder.png").arg(album.folder))));
            rows << TestSupport::writeFile(folders.filePath(QStringLiteral("%1/song.mp3").arg(album.folder)), {});
        }
        auto w = window({});
        EditorWindow* editor = editorWith(*w, rows, -1);
        QVERIFY(editor);
        auto* picture = editor->control<QLabel>(1211);
        auto colour = [picture] {
            // A null pixmap gives an invalid QColor, which never equals a real colour, so the
            // waits keep trying until a picture is set; pixel (2, 2) lies inside the solid fill.
            return picture->pixmap().isNull() ? QColor() : QColor(picture->pixmap().toImage().pixel(2, 2));
        };
        // The editor opened with no row selected; row 1 is selected first so that row 0 is reached
        // by a change of current row.
        selectRow(*editor, 1);
        selectRow(*editor, 0);
        QTRY_COMPARE_WITH_TIMEOUT(colour(), QColor(Qt::red), kWaitMs);
        selectRow(*editor, 1);
        QTRY_COMPARE_WITH_TIMEOUT(colour(), QColor(Qt::blue), kWaitMs);
        // The editor's player reports the song whose picture it shows as the second row.
        QCOMPARE(playback(*w).pictureSong(), rows[1]);
    }

    // A missing file stops and says so on the info line.
    void missingFile()
    {
        ScriptedPrompts prompts;
        auto w = window({});
        // gone.mp3 is never created, so starting it must fail.
        EditorWindow* editor = editorWith(*w, {path("gone.mp3")}, 0);
        QVERIFY(editor);
        userClick(editor->control<QAbstractButton>(1093));
        // The failure shows on the info label at once, with no wait, and the caption goes back to
        // Play.
        QCOMPARE(editor->control<QLabel>(1096)->text(), QStringLiteral("***** File Not Found *****"));
        QCOMPARE(caption(*editor), QStringLiteral("Play"));
        QVERIFY(!editor->state().isPlaying());
    }

    // One volume for both: the editor's slider moves the player's and back.
    void volumeIsShared()
    {
        ScriptedPrompts prompts;
        auto w = window({});
        EditorWindow* editor = openEditor(*w);
        QVERIFY(editor);
        auto* mine = editor->control<QSlider>(1106);
        auto* players = w->control<QSlider>(1092);
        // The editor's slider and the main window's slider stay equal in both directions.
        mine->setValue(400);
        QCOMPARE(players->value(), 400);
        // One value drives both channels' gain; 700 gives more gain than 400.
        QCOMPARE(OutputGain::left(), OutputGain::right());
        const quint16 at400 = OutputGain::left();
        players->setValue(700);
        QCOMPARE(mine->value(), 700);
        QVERIFY(OutputGain::left() > at400);
    }

    // Double clicks on the read-out and the clock menu turn its direction.
    void clockDirection()
    {
        ScriptedPrompts prompts;
        auto w = window({});
        EditorWindow* editor = openEditor(*w);
        QVERIFY(editor);
        // Ascending is the default after clearSettings.
        QCOMPARE(w->settings().counterAscending2, 1);
        // A double click on the clock read-out turns the direction to descending, and the
        // direction command from the menu turns it back; each change is written to the settings at
        // once.
        TestSupport::userDoubleClick(editor->control(1212));
        QCOMPARE(w->settings().counterAscending2, 0);
        emit editor->commandRequested(EditorWindow::Command::ClockDirection);
        QCOMPARE(w->settings().counterAscending2, 1);
    }
};

MELODECK_TEST_MAIN(EditorPlaybackTest)
#include "tst_editorplayback.moc"
