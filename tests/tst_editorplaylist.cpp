// The playlist editor's playlist commands in the real program window: open,
// save, "Clear", sort, the recent box, "Add to a playlist", the queue, the
// reload offered to the player, a save killed half-way and a full list
// handed to a player that plays.
#include "app/ui/EditorWiring.h"
#include "app/ui/MainWindow.h"
#include "editor/core/EditorList.h"
#include "editor/core/EditorState.h"
#include "editor/ui/EditorPlaylistCommands.h"
#include "editor/ui/EditorWindow.h"
#include "platform/audio/SoundDevice.h"
#include "platform/ui/ScriptedPrompts.h"
#include "playback/core/PlayState.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/ui/Transport.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/PlaylistFile.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/core/RecentPlaylists.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/ui/PlaylistFileIo.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "settings/core/Settings.h"
#include "support/AudioFixtures.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

using TestSupport::userClick;

using TestSupport::openEditor;

namespace {
constexpr int kWaitMs = 30000;

EditorPlaylistCommands& commands(MainWindow& dlg)
{
    return *dlg.editor().playlistCommands();
}

QString writePlaylist(const QString& path, const QStringList& entries)
{
    return TestSupport::writeFile(path, PlaylistFile::serialize(entries));
}

QStringList songs(const QString& folder, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("%1/song %2.mp3").arg(folder).arg(i, 5, 10, QLatin1Char('0'));
    return out;
}

QString label(EditorWindow* editor, int id)
{
    auto* l = editor->control<QLabel>(id);
    return l ? l->text() : QString();
}

QStringList captions(const ScriptedPrompts& prompts)
{
    QStringList out;
    for (const auto& a : prompts.asked)
        out << a.caption;
    return out;
}

// A command of the list's context menu, greyed as it would open now.
void runMenu(EditorWindow* editor, const QString& text)
{
    for (QAction* a : editor->listMenu()->actions()) {
        if (a->text() == text) {
            QVERIFY2(a->isEnabled(), qPrintable(text));
            a->trigger();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no menu item ") + text));
}

void selectRows(EditorWindow* editor, const QList<int>& rows)
{
    QItemSelectionModel* selection = editor->listView()->selectionModel();
    selection->clearSelection();
    for (int row : rows)
        selection->select(editor->listView()->model()->index(row, 0), QItemSelectionModel::Select);
}

// Opens a playlist file in the editor through button 1050.
bool openInEditor(MainWindow& dlg, EditorWindow* editor, ScriptedPrompts& prompts, const QString& path)
{
    QSignalSpy done(&commands(dlg), &EditorPlaylistCommands::openFinished);
    prompts.files.enqueue({path});
    userClick(editor->control<QAbstractButton>(1050));
    return done.count() == 1 || done.wait(kWaitMs);
}

// Save (1046) and wait for the write to end.
bool saveInEditor(MainWindow& dlg, EditorWindow* editor)
{
    QSignalSpy done(&commands(dlg), &EditorPlaylistCommands::saveFinished);
    userClick(editor->control<QAbstractButton>(1046));
    return done.count() == 1 || done.wait(kWaitMs);
}

void clearSettings()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Harmonvale"), QStringLiteral("Melodeck"))
        .clear();
}
} // namespace

class EditorPlaylistTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        // The folders the save dialogs are answered in.
        for (const char* folder : {"saved", "addto", "hand", "reload"})
            QVERIFY(QDir().mkpath(path(QString::fromLatin1(folder))));
    }
    void init() { clearSettings(); }

    // Opening a file: a playlist replaces the list (missing songs kept, a
    // line equal to the one before it once); anything else leaves the list.
    void openReadsThePlaylist_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("message");
        const QByteArray good = PlaylistFile::serialize({"/gone/a.mp3", "/gone/a.mp3", "/gone/b.WAV", "/gone/c.ogg"});
        QTest::newRow("playlist") << good << QStringList{"/gone/a.mp3", "/gone/b.WAV"} << QString();
        QTest::newRow("not a playlist") << QByteArray("Some list\r\n/gone/a.mp3\r\n") << QStringList{"/old/x.mp3"}
                                        << QStringLiteral("This does not seem to be a Melodeck playlist file.");
    }
    void openReadsThePlaylist()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        editor->list().append(QStringLiteral("/old/x.mp3"));
        const QString file = TestSupport::writeFile(path("open/Road Trip.txt"), bytes);
        QVERIFY(openInEditor(*dlg, editor, prompts, file));
        QCOMPARE(prompts.asked.first().caption, QStringLiteral("Melodeck - Open Playlist"));
        QCOMPARE(editor->list().paths(), rows);
        QCOMPARE(prompts.messages().value(0), message);
        const bool opened = message.isEmpty();
        QCOMPARE(commands(*dlg).playlistPath(), opened ? file : QString());
        QCOMPARE(label(editor, 1283), opened ? QStringLiteral("Current Playlist\n\" Road Trip \"") : QString());
        QCOMPARE(dlg->playlist().commands().recent().paths().contains(file), opened);
        // Nothing plays: an opened list's first row is chosen.
        if (opened)
            QCOMPARE(editor->state().currentSong(), rows.first());
        QVERIFY(dlg->playlist().model().master().isEmpty());
    }

    // Scan results are saved under a name the user types (".txt" added),
    // "Clear" then empties the list without a question, and the file opens
    // again to the same rows.
    void saveClearAndReopen()
    {
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        const QStringList rows = songs("/music", 45);
        editor->list().append(rows);
        editor->state().setChange(EditorState::Change::Scanned);
        editor->state().setScannedSinceSave(true);
        prompts.files.enqueue({path("saved/Mix")});
        QVERIFY(saveInEditor(*dlg, editor));
        const QString file = path("saved/Mix.txt");
        QCOMPARE(captions(prompts), QStringList{"Melodeck - Save Playlist"});
        QCOMPARE(TestSupport::readAll(file), PlaylistFile::serialize(rows));
        QCOMPARE(label(editor, 1042), QStringLiteral("Playlist \" Mix.txt \" saved and contains 45 files"));
        QCOMPARE(editor->state().change(), EditorState::Change::Unchanged);
        QVERIFY(!editor->state().scannedSinceSave());
        QCOMPARE(commands(*dlg).playlistPath(), file);
        // The save gives back its locked controls, but Re-Scan only with a default folder.
        QVERIFY(editor->control<QAbstractButton>(1046)->isEnabled());
        QVERIFY(!editor->control<QAbstractButton>(1133)->isEnabled());
        // The player had no playlist: it takes the file as the one its commands work on.
        QCOMPARE(dlg->playlist().commands().currentPath(), file);

        runMenu(editor, QStringLiteral("New Playlist \"Clear\""));
        QCOMPARE(prompts.asked.size(), 1);
        QVERIFY(editor->list().isEmpty());
        QCOMPARE(label(editor, 1042), QStringLiteral("0 files in list"));
        QCOMPARE(label(editor, 1283), QString());
        QCOMPARE(commands(*dlg).playlistPath(), QString());

        QVERIFY(openInEditor(*dlg, editor, prompts, file));
        QCOMPARE(editor->list().paths(), rows);
    }

    // Save with "Save Reminders": on, a list from a file is offered to be
    // saved over it; off, the save dialog always shows.
    void saveRemindersDecideTheQuestion_data()
    {
        QTest::addColumn<int>("reminders");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("on") << 1 << QStringList{"Save Playlist Options"};
        QTest::newRow("off") << 0 << QStringList{"Melodeck - Save Playlist"};
    }
    void saveRemindersDecideTheQuestion()
    {
        QFETCH(int, reminders);
        QFETCH(QStringList, asked);
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        const QString file = writePlaylist(path("rem/Kept.txt"), songs("/m", 3));
        QVERIFY(openInEditor(*dlg, editor, prompts, file));
        prompts.asked.clear();
        dlg->settings().saveReminders = reminders;
        editor->list().moveRow(0, 2);
        prompts.answers.enqueue(Prompts::Answer::Yes);
        prompts.files.enqueue({file});
        QVERIFY(saveInEditor(*dlg, editor));
        QCOMPARE(captions(prompts), asked);
        if (reminders)
            QCOMPARE(prompts.asked.first().text,
                     QStringLiteral("Would you like to Save the playlist as \" Kept \"\n\nSelect No to save as another "
                                    "playlist name\nor Cancel to return."));
        QCOMPARE(TestSupport::readAll(file), PlaylistFile::serialize(editor->list().paths()));
    }

    // Saving over the player's playlist offers a reload when the list was
    // edited (a removed row, rows only moved) or its count differs; saving
    // another file asks nothing. Yes hands the list to the player.
    void reloadOfferedAfterSavingThePlayersPlaylist_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("otherFile");
        QTest::addColumn<bool>("offered");
        QTest::newRow("row removed") << "remove" << false << true;
        QTest::newRow("rows moved") << "move" << false << true;
        QTest::newRow("another file") << "remove" << true << false;
        QTest::newRow("nothing edited") << "none" << false << false;
    }
    void reloadOfferedAfterSavingThePlayersPlaylist()
    {
        QFETCH(QString, edit);
        QFETCH(bool, otherFile);
        QFETCH(bool, offered);
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        dlg->settings().saveReminders = 1;
        const QStringList rows = songs("/p", 4);
        const QString file = writePlaylist(path("reload/Player.txt"), rows);
        dlg->playlist().commands().fileIo().setLastPlaylist(file);
        dlg->playlist().model().setMaster(rows);
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        QVERIFY(openInEditor(*dlg, editor, prompts, file));
        if (edit == QLatin1String("remove"))
            editor->list().removeRows({1});
        else if (edit == QLatin1String("move"))
            editor->list().moveRow(0, 3);
        if (edit != QLatin1String("none"))
            editor->state().setChange(EditorState::Change::Edited);
        const QStringList edited = editor->list().paths();
        prompts.asked.clear();
        prompts.answers.enqueue(otherFile ? Prompts::Answer::No : Prompts::Answer::Yes);
        if (otherFile)
            prompts.files.enqueue({path("reload/Other.txt")});
        QVERIFY(saveInEditor(*dlg, editor));
        QCOMPARE(commands(*dlg).timers().isArmed(EditorPlaylistTimer::SaveFinished), offered);
        if (!offered)
            return;
        QCOMPARE(commands(*dlg).timers().period(EditorPlaylistTimer::SaveFinished), 100);
        prompts.answers.enqueue(Prompts::Answer::Yes);
        commands(*dlg).runTimer(EditorPlaylistTimer::SaveFinished);
        QCOMPARE(prompts.asked.last().caption, QStringLiteral("Reload the playlist?"));
        QCOMPARE(prompts.asked.last().buttons, Prompts::Buttons::YesNo);
        QTRY_COMPARE_WITH_TIMEOUT(dlg->playlist().model().master(), edited, kWaitMs);
    }

    // Sort removes exact repeats, says so and marks the list edited; a
    // sort without repeats leaves the change state as it was.
    void sortRemovesRepeats_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("sorted");
        QTest::addColumn<QString>("info");
        QTest::addColumn<int>("change");
        QTest::newRow("repeat") << QStringList{"/b.mp3", "/A.mp3", "/b.mp3", "/c.mp3"}
                                << QStringList{"/A.mp3", "/b.mp3", "/c.mp3"} << "Removing Duplicates" << 1;
        QTest::newRow("no repeat") << QStringList{"/c.mp3", "/a.mp3", "/B.mp3"}
                                   << QStringList{"/a.mp3", "/B.mp3", "/c.mp3"} << "Sorting Complete!" << 3;
    }
    void sortRemovesRepeats()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, sorted);
        QFETCH(QString, info);
        QFETCH(int, change);
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        editor->list().append(rows);
        editor->state().setChange(EditorState::Change::Scanned);
        QSignalSpy done(&commands(*dlg), &EditorPlaylistCommands::sortFinished);
        userClick(editor->control<QAbstractButton>(1266));
        QVERIFY(done.count() == 1 || done.wait(kWaitMs));
        QCOMPARE(editor->list().paths(), sorted);
        QCOMPARE(label(editor, 1096), info);
        QCOMPARE(int(editor->state().change()), change);
        QVERIFY(!editor->state().isBusy(EditorState::Work::Sorting));
    }

    // A recent entry whose file was deleted: "Playlist not found", and the
    // entry leaves the recent playlists; an existing one opens.
    void openRecentSelection_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("deleted") << false;
        QTest::newRow("there") << true;
    }
    void openRecentSelection()
    {
        QFETCH(bool, exists);
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        const QString file = path(QStringLiteral("recent/Gone %1.txt").arg(exists));
        if (exists)
            writePlaylist(file, songs("/r", 2));
        dlg->playlist().commands().recent().add(file);
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        auto* box = editor->control<QComboBox>(1281);
        QCOMPARE(box->currentText(), QStringLiteral("Recent playlists"));
        QVERIFY(!editor->control<QAbstractButton>(1282)->isEnabled());
        userClick(box);   // drops down with the names
        QTRY_VERIFY(box->view()->isVisible());
        QCOMPARE(box->itemText(0), RecentPlaylists::displayName(file));
        box->hidePopup();
        box->setCurrentIndex(0);
        emit box->activated(0);
        QVERIFY(editor->control<QAbstractButton>(1282)->isEnabled());
        QVERIFY(commands(*dlg).timers().isArmed(EditorPlaylistTimer::FlashOpenRecent));
        QCOMPARE(commands(*dlg).timers().period(EditorPlaylistTimer::ResetRecentBox), 10000);
        QSignalSpy done(&commands(*dlg), &EditorPlaylistCommands::openFinished);
        userClick(editor->control<QAbstractButton>(1282));
        if (exists) {
            QVERIFY(done.count() == 1 || done.wait(kWaitMs));
            QCOMPARE(editor->list().paths(), songs("/r", 2));
            QCOMPARE(commands(*dlg).saveTarget(), file);
            QVERIFY(prompts.messages().isEmpty());
        } else {
            QCOMPARE(prompts.messages(), QStringList{"Playlist not found"});
            QVERIFY(!dlg->playlist().commands().recent().paths().contains(file));
        }
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->currentText(), QStringLiteral("Recent playlists"));
        QVERIFY(!editor->control<QAbstractButton>(1282)->isEnabled());
    }

    // "Add to a playlist": a typed name without extension gets ".txt"; the
    // selected rows follow the header, and the editor's list is left alone.
    void addToPlaylistAppendsTxt()
    {
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        const QStringList rows = songs("/add", 4);
        editor->list().append(rows);
        selectRows(editor, {3, 1});
        prompts.files.enqueue({path("addto/mine")});
        runMenu(editor, QStringLiteral("Add to a playlist"));
        QCOMPARE(captions(prompts), QStringList{"Melodeck - Add To Playlist"});
        QCOMPARE(TestSupport::readAll(path("addto/mine.txt")), PlaylistFile::serialize({rows.at(1), rows.at(3)}));
        QCOMPARE(editor->list().paths(), rows);
        QVERIFY(dlg->playlist().commands().playlistKnown());
    }

    // "Send to Player Queue": the selected rows whose files exist join the
    // player's queue, in row order.
    void sendToPlayerQueue()
    {
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        const QString a = TestSupport::writeFile(path("queue/a.mp3"), "x");
        const QString b = TestSupport::writeFile(path("queue/b.mp3"), "x");
        editor->list().append(QStringList{b, path("queue/missing.mp3"), a});
        selectRows(editor, {2, 1, 0});
        runMenu(editor, QStringLiteral("Send to Player Queue"));
        QCOMPARE(dlg->playlist().model().queue(), (QStringList{b, a}));
    }

    // Closing the editor after a save, with a player that has no playlist
    // and no song: it is offered the editor's file and reads it.
    void closingHandsTheFileToAnIdlePlayer()
    {
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        const QStringList rows = songs("/hand", 3);
        editor->list().append(rows);
        prompts.files.enqueue({path("hand/Over.txt")});
        QVERIFY(saveInEditor(*dlg, editor));
        prompts.answers.enqueue(Prompts::Answer::Yes);
        userClick(editor->control<QAbstractButton>(2));
        QVERIFY(editor->isHidden());
        QCOMPARE(prompts.asked.last().text, QStringLiteral("Would you like to load this playlist into the player"));
        QCOMPARE(dlg->playlist().commands().lastPlaylist(), path("hand/Over.txt"));
        QTRY_COMPARE_WITH_TIMEOUT(dlg->playlist().model().master(), rows, kWaitMs);
    }

    // A save killed at any moment leaves the file whole: the old list or
    // the new one, never a part. A child program saves two lists in turn
    // over one file until it is killed.
    void killedSaveLeavesAWholeFile()
    {
        const QString file = path("kill/Big.txt");
        const QStringList first = songs(QStringLiteral("/first/a rather long folder name for a bigger file"), 32767);
        const QStringList second = songs(QStringLiteral("/second"), 32767);
        writePlaylist(file, first);
        const QByteArray firstBytes = PlaylistFile::serialize(first);
        const QByteArray secondBytes = PlaylistFile::serialize(second);
        for (int round = 0; round < 3; ++round) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("MELODECK_SAVE_LOOP_FILE"), file);
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("saveLoopChild")});
            QVERIFY(child.waitForStarted());
            // Killed while its saves run, a little later each round.
            QByteArray out;
            while (!out.contains("saving " + QByteArray::number(round + 2)) && child.state() == QProcess::Running) {
                child.waitForReadyRead(kWaitMs);
                out += child.readAllStandardOutput();
            }
            QVERIFY2(out.contains("saving"), out.constData());
            QTest::qWait(10 * round);
            child.kill();
            child.waitForFinished();
            const QByteArray now = TestSupport::readAll(file);
            QVERIFY2(now == firstBytes || now == secondBytes, qPrintable(QStringLiteral("%1 bytes").arg(now.size())));
        }
    }

    // The child of the case above (skipped when run on its own).
    void saveLoopChild()
    {
        const QString file = qEnvironmentVariable("MELODECK_SAVE_LOOP_FILE");
        if (file.isEmpty())
            QSKIP("runs as the child of killedSaveLeavesAWholeFile");
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        dlg->settings().saveReminders = 1;
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        QVERIFY(openInEditor(*dlg, editor, prompts, file));
        const QStringList lists[] = {songs(QStringLiteral("/second"), 32767), editor->list().paths()};
        for (int i = 0;; ++i) {
            editor->list().replaceAll(lists[i % 2]);
            prompts.answers.enqueue(Prompts::Answer::Yes);
            QSignalSpy done(&commands(*dlg), &EditorPlaylistCommands::saveFinished);
            userClick(editor->control<QAbstractButton>(1046));
            printf("saving %d\n", i);
            fflush(stdout);
            QVERIFY(done.count() == 1 || done.wait(kWaitMs));
        }
    }

    // The editor hands a full list to a player in the middle of a song:
    // the song plays on, its row is found in the new list, and the end of
    // the song moves to the row after it by Play All.
    void fullListHandedToAPlayingPlayer()
    {
        MELODECK_NEED_SOUND();
        ScriptedPrompts prompts;
        const QString playing = path("hand/playing.wav");
        const QString after = path("hand/after.wav");
        QVERIFY(AudioFixtures::makeFrames(playing, 44100 * 3));
        QVERIFY(AudioFixtures::makeFrames(after, 44100 / 2));
        const QString file = writePlaylist(path("hand/Player.txt"), {playing, after});
        auto dlg = TestSupport::programWindow();
        dlg->settings().saveReminders = 1;
        for (int id : {1017, 1028, 1076}) {   // Random, Repeat, Loop Playlist off
            if (auto* b = dlg->control<QAbstractButton>(id); b && b->isChecked())
                b->click();
        }
        if (auto* playAll = dlg->control<QAbstractButton>(1025); playAll && !playAll->isChecked())
            playAll->click();
        prompts.answers.enqueue(Prompts::Answer::No);   // "Create a Playlist File": not now
        prompts.files.enqueue({file});
        dlg->control<QAbstractButton>(1027)->click();
        QTRY_COMPARE_WITH_TIMEOUT(dlg->playlist().model().master().size(), 2, kWaitMs);
        dlg->playlist().view().selectOnly(0);
        Transport& transport = dlg->playback().transport();
        dlg->control<QAbstractButton>(1016)->click();
        QTRY_COMPARE_WITH_TIMEOUT(transport.device().mode(), int(PlayerDevice::Playing), kWaitMs);

        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        QVERIFY(openInEditor(*dlg, editor, prompts, file));
        // The playing song near the end of a full list, the next song after it.
        QStringList full = songs(path("hand/missing"), EditorList::Limit - 2);
        full << playing << after;
        editor->list().replaceAll(full);
        editor->state().setChange(EditorState::Change::Edited);
        prompts.answers.enqueue(Prompts::Answer::Yes);   // "Save Playlist Options"
        QVERIFY(saveInEditor(*dlg, editor));
        QVERIFY(commands(*dlg).timers().isArmed(EditorPlaylistTimer::SaveFinished));
        prompts.answers.enqueue(Prompts::Answer::Yes);   // "Reload the playlist?"
        commands(*dlg).runTimer(EditorPlaylistTimer::SaveFinished);
        QTRY_COMPARE_WITH_TIMEOUT(dlg->playlist().model().master().size(), EditorList::Limit, kWaitMs);
        QCOMPARE(transport.state(), PlayState::Playing);
        QCOMPARE(dlg->playCursor().currentSong(), playing);

        // Follow the songs to the end of the list.
        QStringList played{QFileInfo(playing).fileName()};
        QElapsedTimer guard;
        guard.start();
        while (guard.elapsed() < 60000) {
            const QString now = dlg->playCursor().currentSong();
            if (transport.device().mode() == PlayerDevice::Playing && now != playing && !played.contains(QFileInfo(now).fileName()))
                played << QFileInfo(now).fileName();
            if (transport.state() == PlayState::Stopped && !transport.openInProgress() && !transport.songStartPending())
                break;
            QTest::qWait(20);
        }
        QCOMPARE(played, (QStringList{"playing.wav", "after.wav"}));

        QCOMPARE(dlg->control<QLabel>(1007)->text(), QStringLiteral("End Of Playlist"));
    }
};

MELODECK_TEST_MAIN(EditorPlaylistTest)
#include "tst_editorplaylist.moc"
