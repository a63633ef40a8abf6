/*
 * Drives the playlist editor through the program's main window, using scripted prompts and
 * simulated clicks and keys, and checks how it opens, scans, closes, keeps its placement and lays
 * out its controls. Most cases build a fresh program window, open the editor with openEditor and
 * then act on controls looked up by dialog id. Some cases call the pure helpers of EditorLayout,
 * EditorList and EditorMenus directly with rows from a data table. Timers are never waited on: a
 * case reads a timer's period and then fires the timer with runTimer, so each step happens in a
 * fixed order. The cleanup slot removes the stored configuration after every case, so placement
 * written by one case never reaches the next.
 */
#include "app/ui/EditorWiring.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WindowTimers.h"
#include "editor/core/EditorLayout.h"
#include "editor/core/EditorList.h"
#include "editor/core/EditorMenus.h"
#include "editor/core/EditorState.h"
#include "editor/ui/EditorWindow.h"
#include "platform/ui/ScriptedPrompts.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "settings/core/Settings.h"
#include "settings/core/WindowPlacement.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include "editor/ui/ScanPanel.h"
#include <QTemporaryDir>
#include <QListView>
#include <QSignalSpy>
#include <QWindow>

// Registers these types with Qt's meta-type system, so they can serve as QTest data columns, be
// read back with QFETCH and be taken out of QSignalSpy arguments with value<>().
Q_DECLARE_METATYPE(EditorMenus::ListMenuState)
Q_DECLARE_METATYPE(Prompts::Answer)

using TestSupport::userClick;
using TestSupport::userKey;

using TestSupport::openEditor;

namespace {

// Builds n fixed song paths with the index zero-padded to two digits. For example, songs(3) gives
// /music/song 00.mp3, /music/song 01.mp3 and /music/song 02.mp3. Calls with the same n always give
// the same list, so a case can compare against a fresh call.
QStringList songs(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("/music/song %1.mp3").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

} // namespace

// QtTest runs each private slot as a case and calls cleanup after each one. A slot ending in _data
// supplies rows for the slot of the same name without that suffix.
class EditorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Each case starts from the stored defaults.
        QFile::remove(TestSupport::homeDir() + QStringLiteral("/.config/Harmonvale/Melodeck.conf"));
    }

    // The first press makes the editor, a window of its own; later presses
    // show the same one again with what it held.
    void openedOnceAndShownAgain()
    {
        // Declared before the window, so under C++ reverse destruction order the window goes first
        // while the scripted prompts still exist.
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        // Before the first open, the window's editor part holds no editor.
        QVERIFY(!dlg->editor().editor());
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QVERIFY(editor->state().isShown());
        // A null parent and a null transient parent show that the editor is a top-level window of
        // its own, not a child or dialog tied to the main window.
        QCOMPARE(editor->parentWidget(), nullptr);
        QCOMPARE(editor->windowHandle()->transientParent(), nullptr);
        QCOMPARE(editor->windowTitle(), QStringLiteral("Melodeck - Playlist Editor"));
        // Opening the editor leaves the main window's EditorToFront timer with a 200 ms period.
        QCOMPARE(dlg->windowTimers().period(MainWindowTimer::EditorToFront), 200);
        // Not the main window's message any more.
        QVERIFY(!dlg->control<QLabel>(1010)->text().contains(QStringLiteral("not yet available")));

        // Three rows are added so the reopen below can tell the kept list from a new, empty one.
        editor->list().append(songs(3));
        // Control 2 is the Close button. It only hides the window and clears the shown state,
        // because the same pointer comes back below.
        userClick(editor->control<QAbstractButton>(2));
        QVERIFY(editor->isHidden());
        QVERIFY(!editor->state().isShown());

        // The second open returns the same pointer, so the editor was kept rather than rebuilt.
        QCOMPARE(openEditor(*dlg), editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->list().paths(), songs(3));
        // The view is checked as well as the list data, so a model that lost its rows while hidden
        // would fail here.
        QCOMPARE(editor->listView()->model()->rowCount(), 3);
    }

    // The scan panel lives in the real window: a custom scan picked in the
    // chooser fills the editor's list, and a second scan adds only new files.
    void scanFillsTheEditorList()
    {
        ScriptedPrompts prompts;
        prompts.answers.enqueue(Prompts::Answer::No);   // the default-folder offer
        // A temporary tree with two audio files at different depths and in different letter case,
        // plus a text file that the expected result leaves out.
        QTemporaryDir music;
        TestSupport::writeFile(music.path() + "/a.mp3", {});
        TestSupport::writeFile(music.path() + "/Disc 1/b.WAV", {});
        TestSupport::writeFile(music.path() + "/notes.txt", {});
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        QVERIFY(editor->scanPanel());
        QSignalSpy finished(editor->scanPanel(), &ScanPanel::scanFinished);
        // The chooser's answer is queued before the click, so the prompt raised by the scan button
        // returns this folder.
        prompts.files.enqueue({music.path()});
        userClick(editor->control<QAbstractButton>(1041));
        // The scan may already have finished inside the click. Only when the spy has not yet seen
        // the signal does the case wait, for up to 30 seconds.
        QVERIFY(finished.count() == 1 || finished.wait(30000));
        QStringList found = editor->list().paths();
        // Sorted because the scan order follows the file system. With the default case-sensitive
        // sort, 'D' comes before 'a', so the Disc 1 file is listed first.
        found.sort();
        QCOMPARE(found, (QStringList{music.path() + "/Disc 1/b.WAV", music.path() + "/a.mp3"}));
        QCOMPARE(editor->listView()->model()->rowCount(), 2);
        // After a scan the change state is Scanned, the status line reports the count and the scan
        // button is enabled again.
        QCOMPARE(editor->state().change(), EditorState::Change::Scanned);
        QVERIFY(editor->control<QLabel>(1042)->text().contains(QStringLiteral("2 Files Found")));
        QVERIFY(editor->control<QAbstractButton>(1041)->isEnabled());
    }

    // While the main window loads a playlist nothing opens.
    void busyMainWindowOpensNothing()
    {
        auto dlg = TestSupport::programWindow();
        // The result of markBusy is kept in busy for the whole case rather than dropped at once,
        // so the Loading mark is in place when the click below happens.
        auto busy = dlg->playlist().model().markBusy(PlaylistModel::Work::Loading);
        // Clicking main-window control 1040 while the playlist is loading creates no editor and
        // puts the busy text on label 1010.
        userClick(dlg->control<QAbstractButton>(1040));
        QVERIFY(!dlg->editor().editor());
        QCOMPARE(dlg->control<QLabel>(1010)->text(), QStringLiteral("Busy Please Wait"));
    }

    // The main window runs modally as the program runs it; the editor
    // still takes the mouse and the keys.
    void editorTakesInputBesideTheModalMainWindow()
    {
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        editor->list().append(songs(5));
        // QTRY_COMPARE polls because window activation reaches the window system asynchronously.
        // The clicks and keys that follow go to the focused window.
        editor->activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), editor->windowHandle());

        QListView* list = editor->listView();
        // Clicks the centre of row 2's visual rectangle on the viewport, which is the widget that
        // receives the list's mouse events.
        const QRect row2 = list->visualRect(list->model()->index(2, 0));
        userClick(list->viewport(), Qt::LeftButton, row2.center());
        QCOMPARE(editor->state().currentSong(), songs(5).at(2));
        // Focus is set on the list so that Key_Down reaches it, moving the current song from index
        // 2 to index 3.
        list->setFocus();
        userKey(Qt::Key_Down);
        QCOMPARE(editor->state().currentSong(), songs(5).at(3));
        // Escape does not close the editor.
        userKey(Qt::Key_Escape);
        QVERIFY(editor->isVisible());

        // A button of the editor answers a click.
        QSignalSpy commands(editor, &EditorWindow::commandRequested);
        // Button 1266 emits commandRequested once, carrying SortPlaylist as its first argument.
        userClick(editor->control<QAbstractButton>(1266));
        QCOMPARE(commands.count(), 1);
        QCOMPARE(commands.at(0).at(0).value<EditorWindow::Command>(), EditorWindow::Command::SortPlaylist);
    }

    // "ListEditorSize" and "Window2WP" bring the editor back where it was
    // left, and only for a window of the same template size.
    void sizeAndPlacementKeptAcrossARestart_data()
    {
        // One row keeps the stored client sum as written. The other overwrites it before the
        // restart, so the stored placement belongs to a different template.
        QTest::addColumn<bool>("sameTemplate");
        QTest::newRow("stored size matches") << true;
        QTest::newRow("stored size differs") << false;
    }
    void sizeAndPlacementKeptAcrossARestart()
    {
        QFETCH(bool, sameTemplate);
        ScriptedPrompts prompts;
        QRect left;
        QSize templateSize;
        // clientSum is the template's width plus height, saved under ListEditorSize to identify
        // the template that the placement was saved for.
        int clientSum = 0;
        {
            // This first window lives only inside the block, so its destruction at the block's end
            // is part of what the case tests.
            auto dlg = TestSupport::programWindow();
            EditorWindow* editor = openEditor(*dlg);
            QVERIFY(editor);
            templateSize = editor->size();
            clientSum = editor->clientSum();
            QCOMPARE(clientSum, templateSize.width() + templateSize.height());
            // Moves the window by 17,11 and grows it by 120x80, so the stored rectangle differs
            // from the default in both position and size.
            editor->setGeometry(QRect(editor->geometry().topLeft() + QPoint(17, 11),
                                      templateSize + QSize(120, 80)));
            left = editor->geometry();
            // Close hides the editor, then onExit shuts the program window and destroys the editor
            // with it. This writes the settings read below.
            userClick(editor->control<QAbstractButton>(2));
            dlg->onExit();
            QVERIFY(!dlg->editor().editor());   // destroyed with the window
        }
        // The default of 0 applies only when the key is absent, so a missing write would fail
        // against the non-zero sum.
        QCOMPARE(SettingsStore::readInt(SettingsStore::kSettings, QStringLiteral("ListEditorSize"), 0), clientSum);
        const auto stored = WindowPlacement::read(WindowPlacement::kEditor);
        QVERIFY(stored);
        QCOMPARE(stored->normalRect(), left);
        // Storing clientSum + 1 makes the saved template look different, and then the editor must
        // ignore the saved rectangle.
        if (!sameTemplate)
            SettingsStore::writeInt(SettingsStore::kSettings, QStringLiteral("ListEditorSize"), clientSum + 1);

        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        // With a matching sum the editor returns to the left geometry. Otherwise it opens at the
        // template size.
        if (sameTemplate)
            QCOMPARE(editor->geometry(), left);
        else
            QCOMPARE(editor->size(), templateSize);
        // In both rows the window's settings hold the sum computed now. In the mismatch row this
        // replaces the clientSum + 1 that was written.
        QCOMPARE(dlg->settings().listEditorSize, clientSum);
    }

    // The close sequence with unsaved scan results and "Save Reminders" on.
    void closeAsksToSave_data()
    {
        // Each row gives the answer to the save question and the expected results: whether the
        // window is hidden, the int value of the change state, whether a save dialog followed, and
        // whether closing is still pending.
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("saveAsked");
        QTest::addColumn<bool>("closingPending");
        // Cancel expects 3, the value of Scanned set before the click, so the change is kept. No
        // and Yes both expect 0. Yes leaves the window shown with closingPending set while the
        // save goes on.
        QTest::newRow("cancel keeps it open") << Prompts::Answer::Cancel << false << 3 << false << false;
        QTest::newRow("no closes it") << Prompts::Answer::No << true << 0 << false << false;
        QTest::newRow("yes saves first") << Prompts::Answer::Yes << false << 0 << true << true;
    }
    void closeAsksToSave()
    {
        QFETCH(Prompts::Answer, answer);
        QFETCH(bool, hidden);
        QFETCH(int, change);
        QFETCH(bool, saveAsked);
        QFETCH(bool, closingPending);
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        // Reminders are turned on so that the unsaved change raises the question on close.
        dlg->settings().saveReminders = 1;
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        editor->list().append(songs(4));
        // Marks the list as changed by a scan, so the close has something to ask about.
        editor->state().setChange(EditorState::Change::Scanned);
        QSignalSpy commands(editor, &EditorWindow::commandRequested);
        // Only one answer is queued, and it goes to the first question, the YesNoCancel one.
        prompts.answers.enqueue(answer);
        userClick(editor->control<QAbstractButton>(2));
        // Yes goes on to the save dialog, as the list has no file yet.
        QCOMPARE(prompts.asked.size(), saveAsked ? 2 : 1);
        if (saveAsked)
            QCOMPARE(prompts.asked.at(1).caption, QStringLiteral("Melodeck - Save Playlist"));
        QCOMPARE(prompts.asked.at(0).caption, QStringLiteral("Save Playlist?"));
        QCOMPARE(prompts.asked.at(0).text, QStringLiteral("Would you like to save the Playlist?"));
        QCOMPARE(prompts.asked.at(0).buttons, Prompts::Buttons::YesNoCancel);
        QCOMPARE(editor->isHidden(), hidden);
        QCOMPARE(int(editor->state().change()), change);
        QCOMPARE(editor->state().closingPending(), closingPending);
        // Looks through every emitted command for SavePlaylist, because other commands may be
        // emitted too. Only the Yes row should request a save.
        bool saveCommand = false;
        for (const auto& c : commands)
            saveCommand |= c.at(0).value<EditorWindow::Command>() == EditorWindow::Command::SavePlaylist;
        QCOMPARE(saveCommand, saveAsked);
        QCOMPARE(editor->list().rowCount(), 4);   // hidden or not, the list stays
    }

    // What the close leaves behind, and what refuses it.
    void closeWindsDown()
    {
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        editor->list().append(songs(2));
        // Refused while a scan runs: no question, still open.
        editor->state().setBusy(EditorState::Work::Scanning, true);
        editor->close();
        QVERIFY(editor->isVisible());
        editor->state().setBusy(EditorState::Work::Scanning, false);

        // Puts the rescan button and the info line into their scanning look, so the case can see
        // the close restore them.
        auto* rescan = editor->control<QAbstractButton>(1133);
        rescan->setText(QStringLiteral("Click to Cancel Scan"));
        editor->control<QLabel>(1096)->setText(QStringLiteral("Searching"));
        QSignalSpy closing(editor, &EditorWindow::closing);
        editor->close();   // the window's close box
        QVERIFY(editor->isHidden());
        QCOMPARE(closing.count(), 1);
        QCOMPARE(rescan->text(), QStringLiteral("Re-Scan Default Folders"));
        QVERIFY(editor->control<QLabel>(1096)->text().isEmpty());
        // After the close, control 1095 is disabled and control 1049 is shown. The HideListHint
        // timer, with a 5 s period, hides 1049 when it runs.
        QVERIFY(!editor->control(1095)->isEnabled());
        QVERIFY(!editor->control(1049)->isHidden());
        QCOMPARE(editor->timers().period(int(EditorTimer::HideListHint)), 5000);
        editor->runTimer(EditorTimer::HideListHint);
        QVERIFY(editor->control(1049)->isHidden());
        // The close writes the editor placement by itself, with no program exit.
        QVERIFY(WindowPlacement::read(WindowPlacement::kEditor));
        QVERIFY(prompts.asked.isEmpty());   // unchanged: nothing to ask
    }

    // The player's exit closes a shown editor; it waits for a scan.
    void exitClosesTheEditor()
    {
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        // With a scan running, onExit keeps the main window visible and puts a wait message on its
        // status label instead of closing.
        editor->state().setBusy(EditorState::Work::Scanning, true);
        dlg->onExit();
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->control<QLabel>(1010)->text(),
                 QStringLiteral("Please wait for the scan to complete in the playlist editor"));
        editor->state().setBusy(EditorState::Work::Scanning, false);
        // QPointer turns null when the editor is deleted, which is how the case shows that the
        // second exit destroyed it.
        QPointer<EditorWindow> guard(editor);
        dlg->onExit();
        QVERIFY(!guard);
        QVERIFY(!dlg->isVisible());
        QVERIFY(WindowPlacement::read(WindowPlacement::kEditor));
    }

    void countText_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("text");
        // Only a count of 1 takes the singular "File". Zero and large counts, up to 32767, keep
        // the plural and all their digits.
        QTest::newRow("none") << 0 << QStringLiteral("0 Files in list");
        QTest::newRow("one") << 1 << QStringLiteral("1 File in list");
        QTest::newRow("two") << 2 << QStringLiteral("2 Files in list");
        QTest::newRow("full") << 32767 << QStringLiteral("32767 Files in list");
    }
    void countText()
    {
        QFETCH(int, rows);
        QFETCH(QString, text);
        QCOMPARE(EditorList::countText(rows), text);
    }

    void countTextOnTheStatusLine()
    {
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        editor->list().append(QStringLiteral("/music/one.mp3"));
        editor->showCountText();
        QCOMPARE(editor->control<QLabel>(1042)->text(), QStringLiteral("1 File in list"));
    }

    // Where controls go when the client area grows by 100 x 60.
    void layout_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QRect>("expected");
        const QSize d(100, 60);
        // Each expected rectangle is built from the template's own rectangle for that id, moved by
        // move and grown by grow. The rows therefore hold whatever the template coordinates are.
        auto table = [](int id) { return DialogTable::load(EditorWindow::kDialogId).find(id); };
        auto at = [&](int id, QPoint move, QSize grow) {
            const QRect r = table(id)->rect;
            return QRect(r.topLeft() + move, r.size() + grow);
        };
        // With a growth of 100x60, half the width is 50. Controls centred on a group move by 50,
        // right-anchored ones move by 100, bottom-anchored ones move down by 60, and the list both
        // stays in place and grows by the full 100x60.
        QTest::newRow("list 1047 grows") << 1047 << at(1047, QPoint(0, 0), d);
        QTest::newRow("info line 1096 widens") << 1096 << at(1096, QPoint(0, 0), {100, 0});
        QTest::newRow("search box 1101 follows the group's centre") << 1101 << at(1101, {50, 0}, QSize(0, 0));
        QTest::newRow("picture 1211 keeps to the right") << 1211 << at(1211, {100, 0}, QSize(0, 0));
        QTest::newRow("Close keeps to the corner") << 2 << at(2, {100, 60}, QSize(0, 0));
        QTest::newRow("scan button 1041 keeps to the bottom") << 1041 << at(1041, {0, 60}, QSize(0, 0));
        QTest::newRow("status line 1042 follows the progress bar") << 1042 << at(1042, {50, 60}, QSize(0, 0));
        QTest::newRow("progress bar 1055 centred right of the panel") << 1055 << at(1055, {50, 60}, QSize(0, 0));
    }
    void layout()
    {
        QFETCH(int, id);
        QFETCH(QRect, expected);
        const DialogControl* control = DialogTable::load(EditorWindow::kDialogId).find(id);
        QVERIFY(control);
        // EditorLayout::place is called directly with the template rectangle, its anchors and the
        // growth, with no window involved.
        QCOMPARE(EditorLayout::place(id, control->rect, control->anchors, QSize(100, 60)), expected);
    }

    void layoutOfTheWindow()
    {
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        QListView* list = editor->listView();
        const QSize before = list->size();
        // Resizing the window gives ApplyLayout a 50 ms period. Running it by hand applies the
        // layout, so the list grows by exactly the window's 90x70 growth.
        editor->resize(editor->size() + QSize(90, 70));
        QCOMPARE(editor->timers().period(int(EditorTimer::ApplyLayout)), 50);
        editor->runTimer(EditorTimer::ApplyLayout);
        QCOMPARE(list->size(), before + QSize(90, 70));
        // Never smaller than the template's width and its height less 225.
        QCOMPARE(editor->minimumSize(), EditorLayout::minimumSize(editor->templateClientSize()));
        QCOMPARE(editor->minimumSize(), editor->templateClientSize() - QSize(0, 225));
    }

    void caretRowStaysInView_data()
    {
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("visible");
        QTest::addColumn<int>("top");
        // For caret 100 with 20 visible rows: an offset of 5 keeps top at 100-5=95, and an offset
        // of 20 gives 80. An offset of 25 or none (-1) centres the caret, giving 100-20/2=90.
        // Caret 3 would centre to -7 and is held at 0. No caret (-1) gives -1.
        QTest::newRow("kept at its height") << 100 << 5 << 20 << 95;
        QTest::newRow("offset at the bottom edge") << 100 << 20 << 20 << 80;
        QTest::newRow("offset outside: middle") << 100 << 25 << 20 << 90;
        QTest::newRow("no offset: middle") << 100 << -1 << 20 << 90;
        QTest::newRow("near the start") << 3 << -1 << 20 << 0;
        QTest::newRow("no caret") << -1 << 0 << 20 << -1;
    }
    void caretRowStaysInView()
    {
        QFETCH(int, caret);
        QFETCH(int, offset);
        QFETCH(int, visible);
        QFETCH(int, top);
        QCOMPARE(EditorLayout::topRowForCaret(caret, offset, visible), top);
    }

    // Menu 195's greying: an item greyed by any rule stays greyed.
    void listMenuGreying_data()
    {
        using namespace EditorMenus;
        QTest::addColumn<EditorMenus::ListMenuState>("state");
        QTest::addColumn<QList<int>>("enabled");
        // noneSelected has five rows and default values in every other field. The rows below copy
        // it and change only a few fields each.
        ListMenuState noneSelected;
        noneSelected.rows = 5;
        QTest::newRow("rows, none selected") << noneSelected
                                             << QList<int>{Play, SavePlaylist, SortPlaylist, NewPlaylistClear, AddFiles};
        // A default state has no rows, so only AddFiles stays enabled.
        ListMenuState empty;
        QTest::newRow("empty list") << empty << QList<int>{AddFiles};
        ListMenuState several = noneSelected;
        several.selectedRows = 2;
        QTest::newRow("two selected")
            << several << QList<int>{Play, RemoveFromList, AddAlbumArt, SelectNone, AddFiles, SendToPlayerQueue,
                                     AddToPlaylist, SavePlaylist, SortPlaylist, NewPlaylistClear};
        ListMenuState playingCaret = noneSelected;
        playingCaret.selectedRows = 1;
        playingCaret.editorPlaying = true;
        playingCaret.caretIsPlayingRow = true;
        playingCaret.mainLoading = true;
        QTest::newRow("playing the caret row while the player loads")
            << playingCaret << QList<int>{Stop, FileInformation, SearchWikipedia, AddAlbumArt, ExtractAlbumArt,
                                          OpenItemFolder, RemoveFromList, SelectNone, AddToPlaylist, SavePlaylist,
                                          SortPlaylist, NewPlaylistClear};
        // Turning scanning on over the two-selected state greys every item.
        ListMenuState scanning = several;
        scanning.scanning = true;
        QTest::newRow("scanning") << scanning << QList<int>{};
    }
    void listMenuGreying()
    {
        QFETCH(EditorMenus::ListMenuState, state);
        QFETCH(QList<int>, enabled);
        // The enabled set is every listMenu item with a non-zero command that no rule greys. Items
        // with command 0 are skipped because they carry no command.
        const QSet<int> greyed = EditorMenus::greyedInListMenu(state);
        QList<int> shownEnabled;
        for (const EditorMenus::Item& item : EditorMenus::listMenu()) {
            if (item.command && !greyed.contains(item.command))
                shownEnabled << item.command;
        }
        // Both lists are sorted so that the comparison ignores menu order.
        std::sort(shownEnabled.begin(), shownEnabled.end());
        std::sort(enabled.begin(), enabled.end());
        QCOMPARE(shownEnabled, enabled);
    }

    // The window's own menu follows the list's selection.
    void listMenuOfTheWindow()
    {
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        editor->list().append(songs(3));
        QMenu* menu = editor->listMenu();
        // Actions are found by object name, which is the command number as text.
        auto enabled = [menu](int command) {
            return menu->findChild<QAction*>(QString::number(command))->isEnabled();
        };
        // With three rows and no selection, Play is enabled and Remove is not. Making row 1
        // current enables Remove, while Stop stays greyed.
        QVERIFY(!enabled(EditorMenus::RemoveFromList));
        QVERIFY(enabled(EditorMenus::Play));
        editor->listView()->setCurrentIndex(editor->listView()->model()->index(1, 0));
        menu = editor->listMenu();
        QVERIFY(enabled(EditorMenus::RemoveFromList));
        QVERIFY(!enabled(EditorMenus::Stop));
    }

    // Over Remove with one row selected the info line blinks the row's path:
    // empty, text, empty, text, then the text stays.
    void removeHoverBlinks()
    {
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        editor->list().append(songs(3));
        editor->listView()->setCurrentIndex(editor->listView()->model()->index(2, 0));
        // A now-playing text is set first, so the case can check that the info line returns to it
        // on Leave.
        editor->setNowPlayingText(QStringLiteral("Now Playing"));
        QWidget* remove = editor->control(1095);
        QEvent enter(QEvent::Enter);
        // An Enter event is sent straight to the Remove control, which gives the info line
        // animation a 250 ms period.
        QCoreApplication::sendEvent(remove, &enter);
        QCOMPARE(editor->timers().period(int(EditorTimer::InfoLineAnimation)), 250);
        auto* info = editor->control<QLabel>(1096);
        const QString text = QStringLiteral("Remove -> ") + songs(3).at(2) + QStringLiteral(" <- From List ?");
        const QStringList seen = {QString(), text, QString(), text};
        // Each of the four runs switches the line between empty and the prompt. The timer is armed
        // before every run and disarmed after the fourth.
        for (const QString& expected : seen) {
            QVERIFY(editor->isArmed(EditorTimer::InfoLineAnimation));
            editor->runTimer(EditorTimer::InfoLineAnimation);
            QCOMPARE(info->text(), expected);
        }
        QVERIFY(!editor->isArmed(EditorTimer::InfoLineAnimation));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(remove, &leave);
        // Leave restores the now-playing text.
        QCOMPARE(info->text(), QStringLiteral("Now Playing"));
    }

    // A click on the info line selects the current song again; with fewer
    // than two rows it does nothing.
    void infoLineClickJumpsToTheSong_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QList<int>>("selected");
        QTest::newRow("listed song") << 5 << QStringLiteral("/music/song 03.mp3") << QList<int>{3};
        // The upper-case path still selects row 4, so matching ignores letter case.
        QTest::newRow("other letter case") << 5 << QStringLiteral("/MUSIC/SONG 04.MP3") << QList<int>{4};
        QTest::newRow("not listed: nothing selected") << 5 << QStringLiteral("/elsewhere.mp3") << QList<int>{};
        QTest::newRow("one row: refused") << 1 << QStringLiteral("/music/song 00.mp3") << QList<int>{};
    }
    void infoLineClickJumpsToTheSong()
    {
        QFETCH(int, rows);
        QFETCH(QString, current);
        QFETCH(QList<int>, selected);
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        editor->list().append(songs(rows));
        QListView* list = editor->listView();
        // Row 0 is made current and the selection is cleared, so any selection seen afterwards
        // comes from the click.
        list->setCurrentIndex(list->model()->index(0, 0));
        list->selectionModel()->clearSelection();
        editor->state().setCurrentSong(current);
        // Clicking the info line selects the row whose path matches the current song, or nothing
        // when there is no match or only one row.
        userClick(editor->control(1096));
        QList<int> shown;
        for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
            shown << index.row();
        QCOMPARE(shown, selected);
    }

    // Timers whose work is not here yet are never armed by the window.
    void onlyBuiltTimersArm()
    {
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        editor->list().append(songs(3));
        // refreshEnabledState runs first, so any timer it arms would be caught by the loop. The
        // failure message names the timer by its number.
        editor->refreshEnabledState();
        for (EditorTimer t : {EditorTimer::PlaySelected, EditorTimer::PositionTick, EditorTimer::PreviousKey,
                              EditorTimer::NextKey, EditorTimer::NowPlayingText, EditorTimer::AlbumViewToFront,
                              EditorTimer::FlashOpenRecent, EditorTimer::ResetRecentBox, EditorTimer::ArtistSearch,
                              EditorTimer::SaveFinished, EditorTimer::TrayTip, EditorTimer::BackToPlayingSong,
                              EditorTimer::LevelMeter})
            QVERIFY2(!editor->isArmed(t), qPrintable(QString::number(int(t))));
        // The search box's hint: "Enter Keyword", then "Search..." a second later.
        auto* search = editor->control<QLineEdit>(1101);
        QCOMPARE(search->placeholderText(), QStringLiteral("Enter Keyword"));
        // A 1000 ms period. One run switches the placeholder text.
        QCOMPARE(editor->timers().period(int(EditorTimer::ClearSearchBox)), 1000);
        editor->runTimer(EditorTimer::ClearSearchBox);
        QCOMPARE(search->placeholderText(), QStringLiteral("Search..."));
    }
};

// The generated moc file is included after this line because the Q_OBJECT class is defined in this
// source file.
MELODECK_TEST_MAIN(EditorWindowTest)
#include "tst_editorwindow.moc"
