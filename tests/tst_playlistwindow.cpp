// The playlist through the real main window: open, save, new, add-to, the
// recent box, the queue and the views, answered by scripted prompts.
#include "app/ui/MainWindow.h"
#include "settings/core/RecentFileList.h"
#include "platform/ui/ScriptedPrompts.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/core/PlaylistFile.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "playlist/ui/RecentPlaylistsBox.h"
#include "settings/core/Settings.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {
using Answer = Prompts::Answer;

// Builds a playlist file in memory: a fixed three-byte prefix, then the header line, then each
// path in UTF-8, with every line ending in CRLF; playlistBytes({}) gives the header-only file that
// New writes, and a different header argument makes a file the program must refuse.
QByteArray playlistBytes(const QStringList& lines, const QString& header = PlaylistFile::header())
{
    QByteArray out("\xEF\xBB\xBF");
    out += header.toUtf8() + "\r\n";
    for (const QString& l : lines)
        out += l.toUtf8() + "\r\n";
    return out;
}

// songs(2) gives "/music/song0.mp3" and "/music/song1.mp3"; entries used as rows are never opened,
// so they need not exist.
QStringList songs(int count, const QString& prefix = QStringLiteral("/music/song"))
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << prefix + QString::number(i) + QStringLiteral(".mp3");
    return out;
}

using TestSupport::readAll;

using TestSupport::shownRows;

QString statusLine(MainWindow& dlg)
{
    // The status line is the text of the label with control id 1010.
    return dlg.control<QLabel>(1010)->text();
}

// Clicks the button with this control id; if it is missing or disabled the test is failed with the
// id as the message and the helper returns without clicking.
void click(MainWindow& dlg, int id)
{
    auto* b = dlg.control<QAbstractButton>(id);
    QVERIFY2(b, qPrintable(QString::number(id)));
    QVERIFY2(b->isEnabled(), qPrintable(QString::number(id)));
    b->click();
}
}

class PlaylistWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Made fresh in init and dropped in cleanup; its answers and files queues are taken in order
    // by the prompts the window shows, and asked records each prompt.
    std::unique_ptr<ScriptedPrompts> m_prompts;

    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Writes the bytes under the temporary folder; its result is used as that file's path.
    QString write(const QString& name, const QByteArray& bytes) { return TestSupport::writeFile(path(name), bytes); }

    std::unique_ptr<MainWindow> makeWindow() { return TestSupport::programWindow(); }

    // Opens a playlist through button 1027 and its dialog; the file is read
    // on a worker, the list comes when the window gets back to its loop.
    void openThroughDialogLater(MainWindow& dlg, const QString& file)
    {
        // With no playlist known and no current path, Open first asks whether to create a playlist
        // file; that No is queued before the file name because the prompts consume answers in the
        // order they are shown.
        if (!dlg.playlist().commands().playlistKnown() && dlg.playlist().commands().currentPath().isEmpty())
            m_prompts->answers.enqueue(Answer::No);   // "Create a Playlist File": not now
        m_prompts->files.enqueue({file});
        click(dlg, 1027);
    }

    void openThroughDialog(MainWindow& dlg, const QString& file)
    {
        // Starts the load and then polls, processing events, until the Loading work is released,
        // which happens only once the worker's list has been applied.
        openThroughDialogLater(dlg, file);
        // The file is read on a worker; the user waits until the list is there.
        QTRY_VERIFY(!dlg.playlist().model().isBusy(PlaylistModel::Work::Loading));
    }

private slots:
    void init()
    {
        // Clears the stored user settings before each test, so no last playlist or recent list
        // leaks in from an earlier test.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Harmonvale"), QStringLiteral("Melodeck")).clear();
        m_prompts = std::make_unique<ScriptedPrompts>();
    }
    void cleanup() { m_prompts.reset(); }

    void wrongCaseHeaderLeavesAnEmptyPlaylist()
    {
        auto dlg = makeWindow();
        const QString good = write(QStringLiteral("good.txt"), playlistBytes(songs(3)));
        openThroughDialog(*dlg, good);
        QCOMPARE(shownRows(*dlg), songs(3));
        // A good load records the file as the last playlist.
        QCOMPARE(dlg->settings().lastPlaylist, good);

        // Only the header's case differs, and that is enough for the file to be refused.
        const QString bad = write(QStringLiteral("bad.txt"), playlistBytes(songs(2), PlaylistFile::header().toUpper()));
        openThroughDialog(*dlg, bad);
        QCOMPARE(m_prompts->messages().last(), QStringLiteral("This does not seem to be a Melodeck playlist file."));
        QCOMPARE(m_prompts->asked.last().caption, QStringLiteral("Melodeck"));
        // A refused file leaves an empty list rather than the previous one, clears the last
        // playlist, and disables control 1031, the button the save tests click.
        QVERIFY(shownRows(*dlg).isEmpty());
        QVERIFY(dlg->playlist().model().master().isEmpty());
        QVERIFY(dlg->settings().lastPlaylist.isEmpty());
        QCOMPARE(dlg->countLine(), QStringLiteral("0 Songs in playlist"));
        QVERIFY(!dlg->control(1031)->isEnabled());
    }

    void repeatsAndTheLimit()
    {
        auto dlg = makeWindow();
        const QString a = QStringLiteral("/m/a.mp3"), b = QStringLiteral("/m/b.mp3");
        openThroughDialog(*dlg, write(QStringLiteral("repeats.txt"), playlistBytes({a, a, b, a, QStringLiteral("/m/x.flac")})));
        // From a, a, b, a and a .flac line the list keeps a, b, a: the second of the two adjacent
        // a lines and the .flac entry are left out.
        QCOMPARE(shownRows(*dlg), (QStringList{a, b, a}));
        QCOMPARE(dlg->countLine(), QStringLiteral("3 Songs in playlist"));
        QCOMPARE(statusLine(*dlg), QStringLiteral("Playlist Loaded"));
        // After a load the first row becomes the list's current row.
        QCOMPARE(dlg->control<QListView>(1001)->currentIndex().row(), 0);

        const QStringList many = songs(40000);
        openThroughDialog(*dlg, write(QStringLiteral("many.txt"), playlistBytes(many)));
        QCOMPARE(dlg->control<QListView>(1001)->model()->rowCount(), 32767);
        // A 40000-line file is cut to its first 32767 entries.
        QCOMPARE(dlg->playlist().model().master(), many.mid(0, 32767));
        QCOMPARE(dlg->countLine(), QStringLiteral("32767 Songs in playlist"));
        // The progress bar hides a second after the load.
        QVERIFY(dlg->playlist().commands().fileIo().timers().isArmed(PlaylistTimer::HideProgress));
    }

    void loadReadsWhileTheWindowKeepsRunning()
    {
        auto dlg = makeWindow();
        const QStringList rows = songs(20000);
        const QString file = write(QStringLiteral("long.txt"), playlistBytes(rows));
        // Queued by hand instead of through openThroughDialog, so the click below can be bracketed
        // by the flags.
        m_prompts->answers.enqueue(Answer::No);   // "Create a Playlist File": not now
        m_prompts->files.enqueue({file});
        // A message posted before Open is delivered by the main loop, not
        // from inside the command.
        bool insideOpen = false, deliveredInside = false, delivered = false;
        // Posted before the click; if Open ran a nested event loop, the lambda would run while
        // insideOpen is still true.
        QTimer::singleShot(0, dlg.get(), [&] {
            delivered = true;
            deliveredInside = insideOpen;
        });
        insideOpen = true;
        click(*dlg, 1027);
        insideOpen = false;
        QVERIFY(!deliveredInside);
        // Until the list is applied the load holds the list: another Open is refused as before.
        QVERIFY(dlg->playlist().model().isBusy(PlaylistModel::Work::Loading));
        // A second Open during the load asks nothing and only shows the busy status.
        click(*dlg, 1027);
        QCOMPARE(statusLine(*dlg), QStringLiteral("Busy Please Wait"));
        QTRY_VERIFY(!dlg->playlist().model().isBusy(PlaylistModel::Work::Loading));
        // The posted message was delivered later, by the main loop that QTRY_VERIFY spins.
        QVERIFY(delivered);
        QCOMPARE(shownRows(*dlg), rows);
        QCOMPARE(statusLine(*dlg), QStringLiteral("Playlist Loaded"));
        QCOMPARE(dlg->countLine(), QStringLiteral("20000 Songs in playlist"));
        QVERIFY(dlg->playlist().commands().fileIo().timers().isArmed(PlaylistTimer::HideProgress));
    }

    void closingDuringALoadEndsIt()
    {
        auto dlg = makeWindow();
        // The largest file the entry limit allows, so the worker is still reading when the window
        // closes.
        const QString file = write(QStringLiteral("full.txt"), playlistBytes(songs(PlaylistFile::EntryLimit)));
        openThroughDialogLater(*dlg, file);
        QVERIFY(dlg->playlist().model().isBusy(PlaylistModel::Work::Loading));
        // Closing and destroying the window while Loading is held must stop the worker.
        dlg->close();
        dlg.reset();
        // What the stopped worker posted goes with the window.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    void missingFilesAreDroppedWhenAsked()
    {
        auto dlg = makeWindow();
        // A real file, while gone.mp3 is only named in the playlist and never written.
        const QString there = write(QStringLiteral("there.mp3"), "x");
        const QString file = write(QStringLiteral("check.txt"), playlistBytes({there, path(QStringLiteral("gone.mp3"))}));
        // Checking control 1192 turns on the missing-file check, stored as 1 in the settings.
        dlg->control<QAbstractButton>(1192)->setChecked(true);
        QCOMPARE(dlg->settings().checkMissingFiles, 1);
        openThroughDialog(*dlg, file);
        QCOMPARE(shownRows(*dlg), QStringList{there});
    }

    void savedPlaylistByteForByte()
    {
        auto dlg = makeWindow();
        // A non-ASCII name and an upper-case extension check that paths are written back byte for
        // byte in UTF-8.
        const QStringList rows{QStringLiteral("/m/one.mp3"), QStringLiteral("/m/twö.wav"), QStringLiteral("/m/three.WMA")};
        const QString file = write(QStringLiteral("exact.txt"), playlistBytes(rows));
        openThroughDialog(*dlg, file);
        PlaylistView& view = dlg->playlist().view();
        view.selectOnly(0);
        // The click moves row 0 down one place, so the order is 1, 0, 2 and the model becomes
        // modified.
        click(*dlg, 1263);   // move down
        QCOMPARE(shownRows(*dlg), (QStringList{rows[1], rows[0], rows[2]}));
        QVERIFY(dlg->playlist().model().isModified());

        // Save Reminders off: the dialog every time.
        dlg->control<QAbstractButton>(1297)->setChecked(false);
        // Given without an extension, so the saved file is this path plus ".txt".
        const QString target = path(QStringLiteral("exact-saved"));
        m_prompts->files.enqueue({target});
        click(*dlg, 1031);
        QCOMPARE(m_prompts->asked.last().kind, QStringLiteral("save"));
        QCOMPARE(m_prompts->asked.last().caption, QStringLiteral("Melodeck - Save Playlist"));
        // The file is written in the background; the check below must wait for it to finish.
        dlg->playlist().commands().waitForSave();
        // The header is spelled out here rather than taken from PlaylistFile::header(), so a
        // change to the written header fails this test.
        const QByteArray expected = QByteArray("\xEF\xBB\xBF")
            + "''____ Melodeck Player PLAYLIST FILE ____'' This line is Required!,Do Not Remove ''\r\n"
            + rows[1].toUtf8() + "\r\n" + rows[0].toUtf8() + "\r\n" + rows[2].toUtf8() + "\r\n";
        QCOMPARE(readAll(target + QStringLiteral(".txt")), expected);
        // A successful save clears the modified flag and keeps the save button enabled.
        QVERIFY(!dlg->playlist().model().isModified());
        QCOMPARE(dlg->countLine(), QStringLiteral("3 Songs in playlist"));
        QVERIFY(dlg->control(1031)->isEnabled());
    }

    void failedSaveKeepsTheListAndItsChanges()
    {
        auto dlg = makeWindow();
        openThroughDialog(*dlg, write(QStringLiteral("keep.txt"), playlistBytes(songs(4))));
        dlg->playlist().view().selectOnly(3);
        // Row 3 moves up one place, so the list differs from the file on disk.
        click(*dlg, 1262);
        const QStringList changed = shownRows(*dlg);
        dlg->control<QAbstractButton>(1297)->setChecked(false);
        // The folders do not exist, so the write fails.
        const QString nowhere = path(QStringLiteral("no/such/folder/list.txt"));
        m_prompts->files.enqueue({nowhere});
        click(*dlg, 1031);
        dlg->playlist().commands().waitForSave();
        // The message starts with a fixed text and the target path in native separators.
        QVERIFY(m_prompts->messages().last().startsWith(QStringLiteral("Cannot save the playlist\n\n") + QDir::toNativeSeparators(nowhere)));
        QVERIFY(dlg->playlist().model().isModified());
        QCOMPARE(shownRows(*dlg), changed);
        // After the failure the list keeps its changes and the source file is left as it was.
        QCOMPARE(readAll(path(QStringLiteral("keep.txt"))), playlistBytes(songs(4)));
    }

    void queueViewSaveWritesTheQueue()
    {
        auto dlg = makeWindow();
        const QString file = write(QStringLiteral("queue-src.txt"), playlistBytes(songs(5)));
        openThroughDialog(*dlg, file);
        PlaylistView& view = dlg->playlist().view();
        // Rows 3 and 1 with the caret on 1; they are queued in row order, 1 then 3.
        view.selectRows({3, 1}, 1);
        QVERIFY(dlg->playlist().onCommand(PlaylistPart::EnqueueSelections));
        QCOMPARE(dlg->playlist().model().queue(), (QStringList{songs(5)[1], songs(5)[3]}));
        QCOMPARE(dlg->countLine(), QStringLiteral("2 Songs in inactive queue"));
        // Control 1174 switches to the queue view and its label changes to offer the way back.
        click(*dlg, 1174);
        QCOMPARE(dlg->control<QAbstractButton>(1174)->text(), QStringLiteral("View Playlist"));
        QCOMPARE(shownRows(*dlg), dlg->playlist().model().queue());

        // Yes to the save question writes the queue into the loaded file itself; the question
        // names that file without its extension.
        m_prompts->answers.enqueue(Answer::Yes);
        click(*dlg, 1031);
        QCOMPARE(m_prompts->asked.last().caption, QStringLiteral("Save Playlist Options"));
        QCOMPARE(m_prompts->asked.last().text,
                 QStringLiteral("Would you like to Save the Enqueued Playlist as \" queue-src \"\n\nPlease note you are saving "
                                "only the Enqueued Playlist.\n\nSelect Cancel and switch to the main playlist to save the "
                                "full playlist\n\nSelect No to save as another playlist name."));
        dlg->playlist().commands().waitForSave();
        QCOMPARE(readAll(file), playlistBytes({songs(5)[1], songs(5)[3]}));
        // In the queue view the count line shows the queue.
        QCOMPARE(dlg->countLine(), QStringLiteral(" 2 Songs in queue "));
    }

    void filteredSaveWritesTheRowsShown()
    {
        auto dlg = makeWindow();
        const QString file = write(QStringLiteral("filter-src.txt"), playlistBytes(songs(5)));
        openThroughDialog(*dlg, file);
        // With control 1059 checked the save question warns that the search filter is on.
        dlg->control<QAbstractButton>(1059)->setChecked(true);
        // The filtered rows come out in master order, so the saved file holds song 2 before song
        // 4.
        dlg->playlist().model().showFiltered({songs(5)[4], songs(5)[2]});
        m_prompts->answers.enqueue(Answer::Yes);
        click(*dlg, 1031);
        QVERIFY(m_prompts->asked.last().text.contains(QStringLiteral("Please note that the search filter is on!")));
        dlg->playlist().commands().waitForSave();
        QCOMPARE(readAll(file), playlistBytes({songs(5)[2], songs(5)[4]}));
    }

    void newOnAnExistingFile()
    {
        auto dlg = makeWindow();
        const QString existing = write(QStringLiteral("existing.txt"), playlistBytes(songs(3)));
        openThroughDialog(*dlg, existing);
        // No asks for a file again; Yes leaves only the header.
        m_prompts->files.enqueue({existing});
        m_prompts->answers.enqueue(Answer::No);
        m_prompts->files.enqueue({existing});
        m_prompts->answers.enqueue(Answer::Yes);
        const int before = int(m_prompts->asked.size());
        click(*dlg, 1079);
        const QList<ScriptedPrompts::Asked> asked = m_prompts->asked.mid(before);
        QCOMPARE(asked.size(), 4);
        QCOMPARE(asked[0].caption, QStringLiteral("Melodeck - Create New Playlist"));
        QCOMPARE(asked[1].caption, QStringLiteral("Melodeck - Overwrite Warning"));
        QCOMPARE(asked[1].text, QStringLiteral("Overwrite \" existing.txt \" ?\nSelect No to save as another filename.\nOr "
                                               "select Yes to Overwrite this playlist."));
        QCOMPARE(asked[2].caption, QStringLiteral("Melodeck - Create New Playlist"));
        // Overwriting leaves only the header line, empties the list and shows the drag-and-drop
        // hint.
        QCOMPARE(readAll(existing), playlistBytes({}));
        QVERIFY(shownRows(*dlg).isEmpty());
        QCOMPARE(statusLine(*dlg), QStringLiteral("Drag and drop files over player to add music!"));

        // A name without extension gets ".txt".
        m_prompts->files.enqueue({path(QStringLiteral("fresh"))});
        click(*dlg, 1079);
        QCOMPARE(readAll(path(QStringLiteral("fresh.txt"))), playlistBytes({}));
        // The new file becomes the last playlist and the first recent entry.
        QCOMPARE(dlg->settings().lastPlaylist, path(QStringLiteral("fresh.txt")));
        QCOMPARE(dlg->playlist().commands().recent().paths().first(), path(QStringLiteral("fresh.txt")));
    }

    void recentListKeepsOneCopyAndDropsDeletedFiles()
    {
        auto dlg = makeWindow();
        const QString a = write(QStringLiteral("alpha.txt"), playlistBytes(songs(2)));
        const QString b = write(QStringLiteral("beta.txt"), playlistBytes(songs(3)));
        openThroughDialog(*dlg, a);
        QCOMPARE(dlg->playlist().commands().recent().paths(), QStringList{a});
        openThroughDialog(*dlg, b);
        // Reopening alpha moves it back to the front without a second copy.
        openThroughDialog(*dlg, a);
        PlaylistCommands& commands = dlg->playlist().commands();
        QCOMPARE(commands.recent().paths(), (QStringList{a, b}));
        RecentFileList stored;
        // A separate list loaded from the stored settings matches, so the order is also saved.
        stored.load();
        QCOMPARE(stored.paths(), (QStringList{a, b}));

        auto* box = dlg->control<QComboBox>(1208);
        // Until dropped down the box shows only a placeholder, and control 1209 stays disabled.
        QCOMPARE(box->itemText(0), QStringLiteral("Recent playlists"));
        QVERIFY(!dlg->control(1209)->isEnabled());
        // Dropping down fills the box with the file names without extension, most recent first.
        commands.recentBox().dropDown();
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(0), QStringLiteral("alpha"));
        QCOMPARE(box->itemText(1), QStringLiteral("beta"));

        // The picked entry was deleted meanwhile.
        QFile::remove(b);
        box->setCurrentIndex(1);
        commands.recentBox().selectionChanged(1);
        QVERIFY(dlg->control(1209)->isEnabled());
        click(*dlg, 1209);
        QCOMPARE(m_prompts->messages().last(),
                 QStringLiteral("Playlist not found.\n\nSelect New from the Playlist menu\nto create this playlist file if desired."));
        // The missing file is reported and taken out of the recent list; the box falls back to its
        // placeholder.
        QCOMPARE(commands.recent().paths(), QStringList{a});
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->itemText(0), QStringLiteral("Recent playlists"));

        // Picking an existing entry opens it without a dialog.
        commands.recentBox().dropDown();
        box->setCurrentIndex(0);
        commands.recentBox().selectionChanged(0);
        const int dialogs = int(m_prompts->asked.size());
        click(*dlg, 1209);
        QCOMPARE(m_prompts->asked.size(), dialogs);
        QCOMPARE(shownRows(*dlg), songs(2));
    }

    void addToPlaylist()
    {
        auto dlg = makeWindow();
        const QString loaded = write(QStringLiteral("loaded.txt"), playlistBytes(songs(3)));
        openThroughDialog(*dlg, loaded);
        // Rows 0 and 2 are selected with the caret on row 2.
        dlg->playlist().view().selectRows({0, 2}, 2);
        // A new file named without extension.
        m_prompts->files.enqueue({path(QStringLiteral("picked"))});
        QVERIFY(dlg->playlist().onCommand(PlaylistPart::AddToPlaylist));
        QCOMPARE(m_prompts->asked.last().caption, QStringLiteral("Melodeck - Add To Playlist"));
        QCOMPARE(readAll(path(QStringLiteral("picked.txt"))), playlistBytes({songs(3)[0], songs(3)[2]}));
        // The loaded playlist grows in the file and in the list.
        dlg->playlist().view().selectRows({1}, 1);
        // Adding into the loaded playlist appends to the file and also grows the master list to 4.
        m_prompts->files.enqueue({loaded});
        dlg->playlist().onCommand(PlaylistPart::AddToPlaylist);
        QCOMPARE(readAll(loaded), playlistBytes(songs(3) << songs(3)[1]));
        QCOMPARE(dlg->playlist().model().master().size(), 4);
        // Another file's first line: nothing written.
        const QString other = write(QStringLiteral("notes.txt"), "my notes\r\n");
        m_prompts->files.enqueue({other});
        dlg->playlist().onCommand(PlaylistPart::AddToPlaylist);
        QCOMPARE(m_prompts->messages().last(), QStringLiteral("This does not seem to be a Melodeck playlist file."));
        QCOMPARE(readAll(other), QByteArray("my notes\r\n"));
    }

    // Rows in the list but no playlist loaded: the chosen file gets the
    // rows and becomes the playlist Save writes to; the list stays as it is.
    void addToPlaylistWithoutALoadedPlaylist()
    {
        auto dlg = makeWindow();
        const QStringList rows = songs(3, QStringLiteral("/loose/song"));
        // Rows set straight into the model, so no playlist file is loaded.
        dlg->playlist().model().setMaster(rows);
        QVERIFY(dlg->settings().lastPlaylist.isEmpty());
        const QString fresh = path(QStringLiteral("fresh.txt"));
        // Each step gives the rows to select and the whole file expected afterwards; the file
        // accumulates across steps.
        const struct {
            QList<int> selected;
            QStringList inFile;
        } steps[] = {
            {{0, 2}, {rows[0], rows[2]}},
            // The same file again: it is still not the list's file.
            {{1}, {rows[0], rows[2], rows[1]}},
        };
        for (const auto& step : steps) {
            // The caret is put on the last selected row.
            dlg->playlist().view().selectRows(step.selected, step.selected.last());
            m_prompts->files.enqueue({fresh});
            QVERIFY(dlg->playlist().onCommand(PlaylistPart::AddToPlaylist));
            QCOMPARE(readAll(fresh), playlistBytes(step.inFile));
            // Unlike adding into a loaded playlist, the list keeps its three rows; only the file
            // grows.
            QCOMPARE(dlg->playlist().model().master(), rows);
            QCOMPARE(shownRows(*dlg), rows);
            QCOMPARE(dlg->settings().lastPlaylist, fresh);
            // The chosen file becomes the last playlist and the path Save writes to.
            QCOMPARE(dlg->playlist().commands().currentPath(), fresh);
            QVERIFY(dlg->playlist().commands().playlistKnown());
        }
    }

    void busyAndOpenPromptRefuse()
    {
        auto dlg = makeWindow();
        // Holding a List token makes the model busy, so Open must refuse before asking anything.
        std::optional<PlaylistModel::BusyToken> busy = dlg->playlist().model().markBusy(PlaylistModel::Work::List);
        const int asked = int(m_prompts->asked.size());
        click(*dlg, 1027);
        QCOMPARE(statusLine(*dlg), QStringLiteral("Busy Please Wait"));
        QCOMPARE(m_prompts->asked.size(), asked);
        // Released before the next part so busy work no longer blocks Open.
        busy.reset();

        // A save question is showing: Open brings it forward and beeps.
        dlg->playlist().commands().setPromptOpen(true);
        m_prompts->openTitles << QStringLiteral("Save Playlist Options");
        click(*dlg, 1027);
        QCOMPARE(m_prompts->asked.size(), asked);
        QVERIFY(m_prompts->forwardTitles.contains(QStringLiteral("Save Playlist Options")));
        QCOMPARE(m_prompts->beeps, 1);
        // When none is found the flag is cleared and Open runs again.
        m_prompts->openTitles.clear();
        click(*dlg, 1027);
        QVERIFY(!dlg->playlist().commands().promptOpen());
    }

    void queueButtonAndViews()
    {
        auto dlg = makeWindow();
        openThroughDialog(*dlg, write(QStringLiteral("q.txt"), playlistBytes(songs(4))));
        auto* queueButton = dlg->control<QAbstractButton>(1271);
        // The queueIcon property reads 0 while the queue is empty; enabling the queue then keeps
        // it Empty and the view button 1174 stays disabled.
        QCOMPARE(queueButton->property("queueIcon").toInt(), 0);
        click(*dlg, 1271);   // empty queue: stays Empty
        QCOMPARE(dlg->playlist().model().queueState(), PlaylistModel::QueueState::Empty);
        QVERIFY(!dlg->control(1174)->isEnabled());

        dlg->playlist().view().selectRows({2}, 2);
        dlg->playlist().onCommand(PlaylistPart::EnqueueSelections);
        // Queuing arms the flash timer; four ticks end the flashing and leave the icon at 1, a
        // filled queue not yet active.
        QVERIFY(dlg->playlist().view().timers().isArmed(PlaylistTimer::FlashQueueButton));
        for (int i = 0; i < 4; ++i)
            dlg->playlist().view().onTimer(PlaylistTimer::FlashQueueButton);
        QVERIFY(!dlg->playlist().view().timers().isArmed(PlaylistTimer::FlashQueueButton));
        QCOMPARE(queueButton->property("queueIcon").toInt(), 1);
        // Enabling the queue sets the icon to 2 and the state to Active; the count line follows on
        // the RefreshCounts tick.
        click(*dlg, 1271);
        QCOMPARE(queueButton->property("queueIcon").toInt(), 2);
        QCOMPARE(dlg->playlist().model().queueState(), PlaylistModel::QueueState::Active);
        dlg->playlist().view().onTimer(PlaylistTimer::RefreshCounts);
        QCOMPARE(dlg->countLine(), QStringLiteral("1 Songs In Active Queue >>"));

        // Clearing the queue in the queue view goes back to the playlist and greys the button.
        click(*dlg, 1174);
        QCOMPARE(shownRows(*dlg), QStringList{songs(4)[2]});
        dlg->playlist().onCommand(PlaylistPart::ClearQueue);
        QCOMPARE(shownRows(*dlg), songs(4));
        QCOMPARE(queueButton->property("queueIcon").toInt(), 0);
        QCOMPARE(dlg->control<QAbstractButton>(1174)->text(), QStringLiteral("View Queue"));
        QVERIFY(!dlg->control(1174)->isEnabled());
    }

    void leavingTheQueueReturnsToTheRememberedPlaylistRow()
    {
        auto dlg = makeWindow();
        openThroughDialog(*dlg, write(QStringLiteral("back.txt"), playlistBytes(songs(5))));
        PlaylistModel& m = dlg->playlist().model();
        dlg->playlist().view().selectRows({4}, 4);
        dlg->playlist().onCommand(PlaylistPart::EnqueueSelections);
        click(*dlg, 1271);
        QCOMPARE(m.queueState(), PlaylistModel::QueueState::Active);

        // Stopped after a queued song; the list had left off at row 1.
        dlg->playCursor().setLastSongFromQueue(true);
        dlg->playCursor().setLastPlaylistRow(1);
        dlg->playCursor().setCurrentSong(songs(5)[4]);
        // Turning the queue off selects row 1 and makes its song current again.
        click(*dlg, 1271);
        QCOMPARE(m.queueState(), PlaylistModel::QueueState::Inactive);
        QCOMPARE(dlg->playlist().view().selectedRows(), QList<int>{1});
        QCOMPARE(dlg->playCursor().currentSong(), songs(5)[1]);

        // A song from the list played last: the selection stays where it is.
        click(*dlg, 1271);
        dlg->playCursor().setLastSongFromQueue(false);
        dlg->playlist().view().selectRows({3}, 3);
        click(*dlg, 1271);
        QCOMPARE(dlg->playlist().view().selectedRows(), QList<int>{3});
    }

    void removeInTheFilteredView()
    {
        auto dlg = makeWindow();
        openThroughDialog(*dlg, write(QStringLiteral("f.txt"), playlistBytes(songs(4))));
        dlg->control<QAbstractButton>(1059)->setChecked(true);
        dlg->playlist().model().showFiltered({songs(4)[1]});
        dlg->playlist().view().selectOnly(0);
        // Removing the only filtered row keeps the master list, unchecks the filter option and
        // shows the full list again.
        dlg->playlist().onCommand(PlaylistPart::RemoveFromList);
        QCOMPARE(dlg->playlist().model().master(), songs(4));
        QVERIFY(!dlg->control<QAbstractButton>(1059)->isChecked());
        QCOMPARE(shownRows(*dlg), songs(4));
        // Removing every row of the playlist view empties the master playlist.
        dlg->playlist().view().selectRows({0, 1, 2, 3}, 0);
        dlg->playlist().onCommand(PlaylistPart::RemoveFromList);
        QVERIFY(dlg->playlist().model().master().isEmpty());
        QCOMPARE(dlg->countLine(), QStringLiteral("0 Songs in playlist"));
    }

    void selectedRowKeepsItsScreenRow()
    {
        auto dlg = makeWindow();
        openThroughDialog(*dlg, write(QStringLiteral("scroll.txt"), playlistBytes(songs(200))));
        PlaylistView& view = dlg->playlist().view();
        QListView* list = view.list();
        // The list uses uniform row sizes and extended selection.
        QVERIFY(list->uniformItemSizes());
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        const int visible = view.visibleRowCount();
        QVERIFY(visible >= 3);
        // Row 40 at the top and a click on row 42 make the remembered offset 2.
        view.setTopRow(40);
        QCOMPARE(view.topRow(), 40);
        // The user clicks the row two below the top: that offset is remembered.
        const QRect rect = list->visualRect(list->model()->index(42, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QCOMPARE(view.selectedRows(), QList<int>{42});
        QCOMPARE(view.caretRow(), 42);
        QCOMPARE(dlg->countLine(), QStringLiteral("200 Songs in playlist"));
        // The current song far below comes up on the same screen row.
        dlg->playCursor().setCurrentSong(songs(200)[150]);
        // Song 150 is selected and scrolled to the same offset: top row 150 - 2 = 148.
        view.showCurrentSong();
        QCOMPARE(view.selectedRows(), QList<int>{150});
        QCOMPARE(view.topRow(), 148);
        QVERIFY(view.timers().isArmed(PlaylistTimer::FollowPlayingRow));
        // Two rows selected: the count line says so; moving them up keeps them together.
        view.selectRows({150, 151}, 151);
        view.refreshCounts();
        QCOMPARE(dlg->countLine(), QStringLiteral("2 Songs Selected"));
        // Control 1262 moves the block up: it becomes 149 and 150 with the caret on 150, and old
        // row 150 now sits at index 149.
        click(*dlg, 1262);
        QCOMPARE(view.selectedRows(), (QList<int>{149, 150}));
        QCOMPARE(view.caretRow(), 150);
        QCOMPARE(dlg->playlist().model().master().at(149), songs(200)[150]);
        QVERIFY(view.timers().isArmed(PlaylistTimer::RememberSelection));
        // The timer tick stores the current selection as the remembered rows.
        view.onTimer(PlaylistTimer::RememberSelection);
        QCOMPARE(view.rememberedRows(), (QList<int>{149, 150}));
        // Playback moves the selection to its song; timer 27 brings the rows back.
        dlg->playCursor().setCurrentSong(songs(200)[10]);
        // Playback moves the selection to song 10; the PageToPlayingRow tick puts back the
        // remembered 149 and 150.
        view.showCurrentSong();
        QCOMPARE(view.selectedRows(), QList<int>{10});
        view.onTimer(PlaylistTimer::PageToPlayingRow);
        QCOMPARE(view.selectedRows(), (QList<int>{149, 150}));
        // The widest row decides the horizontal extent.
        QVERIFY(list->model()->index(0, 0).data(Qt::SizeHintRole).toSize().width()
                > list->fontMetrics().horizontalAdvance(songs(200)[199]));
    }

    void lastPlaylistReopensAtStart()
    {
        const QString file = write(QStringLiteral("last.txt"), playlistBytes(songs(6)));
        // Written before the window exists, so it starts with this playlist and song 4 as the last
        // one played.
        SettingsStore::writeString(SettingsStore::kSettings, QStringLiteral("Last Playlist"), file);
        SettingsStore::writeInt(SettingsStore::kSettings, QStringLiteral("Last Song Played"), 4);
        auto dlg = makeWindow();
        // Read on a worker: the rows come once the window is back in its loop.
        QTRY_VERIFY(!dlg->playlist().model().isBusy(PlaylistModel::Work::Loading));
        QCOMPARE(shownRows(*dlg), songs(6));
        // Row 4 becomes current and its song the current song, the label shows the name without
        // extension, and no prompt is asked.
        QCOMPARE(dlg->control<QListView>(1001)->currentIndex().row(), 4);
        QCOMPARE(dlg->playCursor().currentSong(), songs(6)[4]);
        QCOMPARE(dlg->control<QLabel>(1061)->text(), QStringLiteral("last"));
        QVERIFY(m_prompts->asked.isEmpty());
    }
};

// The macro provides main for this test class; the moc include is needed for the Q_OBJECT class
// declared here.
MELODECK_TEST_MAIN(PlaylistWindowTest)
#include "tst_playlistwindow.moc"
