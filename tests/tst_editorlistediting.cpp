/*
 * Tests list editing in the playlist editor at two levels: first the pure parts (EditorList's bulk
 * remove, EditorMoves' plans and refusals, EditorSearch's decisions), then the same features
 * driven through a program window with an editor opened on it. The window tests click controls
 * found by number, queue answers and chosen files on ScriptedPrompts before acting, and then read
 * its recorded messages and requests. Timers are fired with runTimer instead of waiting, and busy
 * states are set through guards or EditorState to check which actions are refused. cleanup removes
 * the settings file after each test so settings such as allowM4a start fresh.
 */
#include "app/ui/EditorWiring.h"
#include "app/ui/MainWindow.h"
#include "editor/core/EditorList.h"
#include "editor/core/EditorListModel.h"
#include "editor/core/EditorMoves.h"
#include "editor/core/EditorSearch.h"
#include "editor/core/EditorState.h"
#include "editor/ui/EditorListEditing.h"
#include "editor/ui/EditorWindow.h"
#include "platform/ui/ScriptedPrompts.h"
#include "playlist/core/M4aQuestion.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "settings/core/Settings.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

using TestSupport::userClick;
using Direction = EditorMoves::Direction;

// Registers both enums with Qt's meta-type system so they can be used as data columns and compared
// in tests.
Q_DECLARE_METATYPE(Direction)
Q_DECLARE_METATYPE(EditorSearch::Action)

using TestSupport::openEditor;

namespace {

// Builds n distinct paths, e.g. rows(3) gives /music/r0.mp3, /music/r1.mp3 and /music/r2.mp3; two
// calls with the same arguments give equal lists, which the tests use to build expected values.
QStringList rows(int n, const QString& stem = QStringLiteral("/music/r"))
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << stem + QString::number(i) + QStringLiteral(".mp3");
    return out;
}

// Replaces the selection with the given rows, then puts the caret on caret with NoUpdate so the
// selection is unchanged; the caret need not be one of the selected rows.
void select(EditorWindow& editor, const QList<int>& selected, int caret)
{
    QItemSelectionModel* model = editor.listView()->selectionModel();
    model->clearSelection();
    for (int row : selected)
        model->select(editor.model().index(row), QItemSelectionModel::Select);
    model->setCurrentIndex(editor.model().index(caret), QItemSelectionModel::NoUpdate);
}

// selectedIndexes gives no fixed order, so the rows are sorted before being compared.
QList<int> selectedRows(EditorWindow& editor)
{
    QList<int> out;
    for (const QModelIndex& index : editor.listView()->selectionModel()->selectedIndexes())
        out << index.row();
    std::sort(out.begin(), out.end());
    return out;
}

// Sends a drag-enter and then a drop at the window's centre straight to the window with sendEvent,
// each path as a local file URL, with no real drag taking place.
void dropOn(QWidget* window, const QStringList& paths)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    const QPoint at = window->rect().center();
    // QDragEnterEvent takes an integer point while QDropEvent takes a QPointF.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
}

} // namespace

class EditorListEditingTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function; the program writes settings to this file under the test home
    // directory, and removing it keeps one test's settings out of the next.
    void cleanup()
    {
        QFile::remove(TestSupport::homeDir() + QStringLiteral("/.config/Harmonvale/Melodeck.conf"));
    }

    // ---- The list's bulk remove ------------------------------------------------------------

    void removeManyKeepsTheOtherRows_data()
    {
        QTest::addColumn<QList<int>>("remove");
        QTest::addColumn<QList<int>>("kept");
        QTest::newRow("scattered, unsorted") << QList<int>{7, 1, 4} << QList<int>{0, 2, 3, 5, 6, 8, 9};
        // Repeated rows count once and rows outside 0 to 9 are ignored: only 2 and 3 go, so
        // removeMany returns 2 = 10 - 8.
        QTest::newRow("repeated and outside") << QList<int>{2, 2, -1, 10, 3} << QList<int>{0, 1, 4, 5, 6, 7, 8, 9};
        QTest::newRow("first and last") << QList<int>{0, 9} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << QList<int>{};
        // No valid row: nothing is removed and, below, no reset is sent.
        QTest::newRow("none valid") << QList<int>{12} << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    }
    void removeManyKeepsTheOtherRows()
    {
        QFETCH(QList<int>, remove);
        QFETCH(QList<int>, kept);
        EditorList list;
        // Equal texts in two rows: only the row asked for goes.
        QStringList start = rows(10);
        // Rows 2 and 3 hold equal text, so the checks show that removal goes by index and not by
        // path.
        start[3] = start[2];
        list.append(start);
        QSignalSpy resets(&list, &EditorList::reset);
        QSignalSpy removals(&list, &EditorList::rowsAboutToBeRemoved);
        QStringList expected;
        for (int k : kept)
            expected << start.at(k);
        // The return value is the number of distinct valid rows that went.
        QCOMPARE(list.removeMany(remove), 10 - int(kept.size()));
        QCOMPARE(list.paths(), expected);
        // One reset for the view (none when nothing went), never row by row.
        QCOMPARE(resets.count(), kept.size() == 10 ? 0 : 1);
        QCOMPARE(removals.count(), 0);
    }

    // ---- Move plans --------------------------------------------------------------------------

    void movePlans_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("order");        // the rows afterwards, by their first index
        QTest::addColumn<QList<int>>("selectedAfter");
        QTest::addColumn<bool>("moved");
        // Input order does not matter: {6, 4} moves row 4 above 3 and row 6 above 5, and the
        // selection follows to 3 and 5.
        QTest::newRow("up 4 and 6") << Direction::Up << QList<int>{6, 4} << "0 1 2 4 3 6 5 7" << QList<int>{3, 5} << true;
        // Adjacent selected rows move as a block: row 2 ends below them and the selection becomes
        // 2 and 3.
        QTest::newRow("up 3 and 4 together") << Direction::Up << QList<int>{3, 4} << "0 1 3 4 2 5 6 7"
                                             << QList<int>{2, 3} << true;
        // If any selected row is already at the top nothing moves at all, although row 5 alone
        // could, and the selection stays as it was.
        QTest::newRow("up with row 0") << Direction::Up << QList<int>{0, 5} << "0 1 2 3 4 5 6 7" << QList<int>{0, 5}
                                       << false;
        QTest::newRow("down 1 and 2 together") << Direction::Down << QList<int>{1, 2} << "0 3 1 2 4 5 6 7"
                                               << QList<int>{2, 3} << true;
        QTest::newRow("down 5") << Direction::Down << QList<int>{5} << "0 1 2 3 4 6 5 7" << QList<int>{6} << true;
        // Likewise, the last row in the selection refuses the whole move down.
        QTest::newRow("down with the last row") << Direction::Down << QList<int>{2, 7} << "0 1 2 3 4 5 6 7"
                                                << QList<int>{2, 7} << false;
    }
    void movePlans()
    {
        QFETCH(Direction, direction);
        QFETCH(QList<int>, selected);
        QFETCH(QString, order);
        QFETCH(QList<int>, selectedAfter);
        QFETCH(bool, moved);
        QStringList list = QStringLiteral("0 1 2 3 4 5 6 7").split(' ');
        // The swaps are applied in the order the plan lists them, since swaps that share a row
        // give a different list in another order.
        const EditorMoves::Plan plan = EditorMoves::plan(direction, selected, int(list.size()));
        for (const auto& swap : plan.swaps)
            list.swapItemsAt(swap.first, swap.second);
        QCOMPARE(list.join(' '), order);
        QCOMPARE(plan.selected, selectedAfter);
        QCOMPARE(plan.moved, moved);
    }

    void moveRefusals_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("refused");
        // Arguments are direction, selected count, row count 8, caret row and busy; selecting none
        // or all 8 rows is refused either way.
        QTest::newRow("nothing selected") << Direction::Up << 0 << 3 << false << true;
        QTest::newRow("every row selected") << Direction::Up << 8 << 3 << false << true;
        QTest::newRow("main window busy") << Direction::Up << 1 << 3 << true << true;
        // Only a move down is refused with the caret on the last row; up from there is allowed.
        QTest::newRow("down, caret on the last row") << Direction::Down << 2 << 7 << false << true;
        QTest::newRow("up, caret on the last row") << Direction::Up << 2 << 7 << false << false;
        QTest::newRow("down, caret above the last") << Direction::Down << 2 << 6 << false << false;
    }
    void moveRefusals()
    {
        QFETCH(Direction, direction);
        QFETCH(int, selected);
        QFETCH(int, caret);
        QFETCH(bool, busy);
        QFETCH(bool, refused);
        QCOMPARE(EditorMoves::refused(direction, selected, 8, caret, busy), refused);
    }

    void topRowAfterMove_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("expected");
        // With several rows selected the top row moves one row in the move's direction, unless the
        // caret is on row 0.
        QTest::newRow("several rows up: one row along") << Direction::Up << 10 << 15 << 2 << 9;
        QTest::newRow("several rows down: one row along") << Direction::Down << 10 << 15 << 2 << 11;
        QTest::newRow("several rows, caret 0: stays") << Direction::Down << 0 << 0 << 2 << 0;
        // With one row selected and the caret on the top row, moving up scrolls back 20 rows, from
        // 30 to 10.
        QTest::newRow("up from the top row: a page back") << Direction::Up << 30 << 30 << 1 << 10;
        QTest::newRow("up inside the page: stays") << Direction::Up << 30 << 35 << 1 << 30;
        // Moving down with the caret 20 or more rows below the top puts the caret's row on top;
        // nearer, the top stays.
        QTest::newRow("down a page below the top: caret on top") << Direction::Down << 10 << 40 << 1 << 40;
        QTest::newRow("down inside the page: stays") << Direction::Down << 10 << 15 << 1 << 10;
    }
    void topRowAfterMove()
    {
        QFETCH(Direction, direction);
        QFETCH(int, top);
        QFETCH(int, caret);
        QFETCH(int, selected);
        QFETCH(int, expected);
        QCOMPARE(EditorMoves::topRowAfter(direction, top, caret, selected, 20, 100), expected);
    }

    // ---- Search decisions ------------------------------------------------------------------

    void searchSteps()
    {
        // Every other row is named with the Other_ stem so that only rows 3 and 7 can match.
        QStringList list = rows(10, QStringLiteral("/music/Other_"));
        list[3] = QStringLiteral("/music/Blue Moon.mp3");
        list[7] = QStringLiteral("/music/blue-moon live.mp3");
        EditorSearch search;
        // A one-letter keyword is too short, and a list with no rows is reported before any
        // search.
        QCOMPARE(search.decide(QStringLiteral("b"), 10), EditorSearch::Action::TooShort);
        QCOMPARE(search.decide(QStringLiteral("blue moon"), 0), EditorSearch::Action::EmptyList);
        QCOMPARE(search.decide(QStringLiteral("blue moon"), 10), EditorSearch::Action::NewSearch);
        // " " and "-" both stand for one character of any kind.
        QCOMPARE(search.search(list, QStringLiteral(" blue moon ")).size(), 2);
        QCOMPARE(search.keyword(), QStringLiteral("blue moon"));
        QCOMPARE(search.decide(QStringLiteral("blue moon"), 10), EditorSearch::Action::FindNext);
        // After a search the next hit is row 7, so the first hit, row 3, counts as already shown;
        // the walk wraps back to 3 and then on to 7.
        QCOMPARE(search.next().row, 7);
        QCOMPARE(search.next().row, 3);
        QCOMPARE(search.next().row, 7);
        // Another row count means a new search.
        QCOMPARE(search.decide(QStringLiteral("blue moon"), 11), EditorSearch::Action::NewSearch);
        search.forget();
        // After forget, the keyword and count that gave FindNext before now give a new search.
        QCOMPARE(search.decide(QStringLiteral("blue moon"), 10), EditorSearch::Action::NewSearch);
        // Hits next to each other: find-next starts at the first again.
        list[4] = QStringLiteral("/music/Blue moon 2.mp3");
        search.search(list, QStringLiteral("blue moon"));
        // Hits 3 and 4 are adjacent, so the position resets to 0 and the next step returns row 3
        // again instead of 4.
        QCOMPARE(search.position(), 0);
        QCOMPARE(search.next().row, 3);
        // A single hit: further presses only focus the box.
        search.search(list, QStringLiteral("live"));
        // With only one hit there is nothing to walk, so a repeated press only focuses the box;
        // while a search runs, presses are ignored.
        QCOMPARE(search.decide(QStringLiteral("live"), 10), EditorSearch::Action::FocusBox);
        search.setRunning(true);
        QCOMPARE(search.decide(QStringLiteral("live"), 10), EditorSearch::Action::Ignore);
    }

    // ---- Through the window ------------------------------------------------------------------

    // Remove with the button asks for several rows; the key and the menu do not.
    void removeAsksOnlyFromTheButton_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("removed");
        // Only the button asks before removing several rows; No leaves the list and its unchanged
        // state as they were.
        QTest::newRow("button, No") << "button" << Prompts::Answer::No << true << false;
        QTest::newRow("button, Yes") << "button" << Prompts::Answer::Yes << true << true;
        // The queued No is never used here, because the key and the menu remove without asking.
        QTest::newRow("Ctrl+Delete") << "key" << Prompts::Answer::No << false << true;
        QTest::newRow("menu 32782") << "menu" << Prompts::Answer::No << false << true;
    }
    void removeAsksOnlyFromTheButton()
    {
        QFETCH(QString, source);
        QFETCH(Prompts::Answer, answer);
        QFETCH(bool, asked);
        QFETCH(bool, removed);
        ScriptedPrompts prompts;
        prompts.answers.enqueue(answer);
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        editor->list().append(rows(6));
        // Rows 1, 3 and 4 are selected with the caret on 4, leaving rows 0, 2 and 5 after a
        // removal.
        select(*editor, {1, 3, 4}, 4);
        QVERIFY(editor->control(1095)->isEnabled());
        if (source == "button") {
            userClick(editor->control<QAbstractButton>(1095));
        } else if (source == "key") {
            editor->activateWindow();
            // Waits until the editor's window has focus, otherwise the key click might not reach
            // the list.
            QTRY_COMPARE(QGuiApplication::focusWindow(), editor->windowHandle());
            editor->listView()->setFocus();
            QTest::keyClick(editor->windowHandle(), Qt::Key_Delete, Qt::ControlModifier);
        } else {
            QMenu* menu = editor->listMenu();
            // The menu's actions are found by their object names.
            menu->findChild<QAction*>(QStringLiteral("32782"))->trigger();
        }
        // The question names the number of selected rows, three here.
        QCOMPARE(prompts.messages().contains(QStringLiteral("Remove 3 items from this list!")), asked);
        const QStringList all = rows(6);
        const QStringList left{all[0], all[2], all[5]};
        QCOMPARE(editor->list().paths(), removed ? left : all);
        QCOMPARE(editor->state().change(),
                 removed ? EditorState::Change::Edited : EditorState::Change::Unchanged);
        if (removed) {
            QCOMPARE(editor->control<QLabel>(1042)->text(), QStringLiteral("3 Files in list"));
            // After a removal the selection is cleared and neither the editor nor the player's
            // model is left marked busy.
            QVERIFY(selectedRows(*editor).isEmpty());
            QVERIFY(!editor->state().isBusy(EditorState::Work::Removing));
            QVERIFY(!dlg->playlist().model().anyBusy());
        }
    }

    // One row goes at once; the count follows 200 ms later. Removing every
    // row empties the list and greys "Save Playlist".
    void removeOneRowThenAll()
    {
        ScriptedPrompts prompts;
        // This Yes is for the second click, which removes two rows; the single-row removal first
        // does not ask.
        prompts.answers.enqueue(Prompts::Answer::Yes);
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        EditorListEditing* editing = dlg->editor().listEditing();
        QVERIFY(editing);
        editor->list().append(rows(3));
        editor->state().setScannedSinceSave(true);
        select(*editor, {1}, 1);
        userClick(editor->control<QAbstractButton>(1095));
        QVERIFY(prompts.asked.isEmpty());
        QCOMPARE(editor->list().paths(), (QStringList{rows(3)[0], rows(3)[2]}));
        // Removing a row clears the scanned-since-save flag set above.
        QVERIFY(!editor->state().scannedSinceSave());
        // The count label is updated by a 200 ms timer; runTimer fires it at once.
        QCOMPARE(editing->timers().period(EditorListEditingTimer::CountText), 200);
        editing->runTimer(EditorListEditingTimer::CountText);
        QCOMPARE(editor->control<QLabel>(1042)->text(), QStringLiteral("2 Files in list"));

        select(*editor, {0, 1}, 1);
        // Control 1046 is turned on by hand so that the test can see emptying the list turn it off
        // again.
        editor->control(1046)->setEnabled(true);
        userClick(editor->control<QAbstractButton>(1095));
        QVERIFY(editor->list().isEmpty());
        QCOMPARE(editor->listView()->model()->rowCount(), 0);
        QVERIFY(!editor->control(1046)->isEnabled());
        QVERIFY(!editor->control(1095)->isEnabled());
        QCOMPARE(editor->control<QLabel>(1042)->text(), QStringLiteral("0 Files in list"));
    }

    // A remove waits while the editor saves or the player's save worker runs.
    void removeRefusedWhileSaving()
    {
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        editor->list().append(rows(4));
        select(*editor, {2}, 2);
        {
            // The model stays marked as saving while the guard returned by markBusy is in scope,
            // so this remove is ignored.
            auto saving = dlg->playlist().model().markBusy(PlaylistModel::Work::Saving);
            dlg->editor().listEditing()->removeSelected();
            QCOMPARE(editor->list().rowCount(), 4);
        }
        editor->state().setBusy(EditorState::Work::Saving, true);
        dlg->editor().listEditing()->removeSelected();
        QCOMPARE(editor->list().rowCount(), 4);
        editor->state().setBusy(EditorState::Work::Saving, false);
        // Only once both saves are over does the same call remove the selected row.
        dlg->editor().listEditing()->removeSelected();
        QCOMPARE(editor->list().rowCount(), 3);
    }

    // "Up" and "Dn" move the selected rows and their selection; a move that
    // cannot happen still marks the list as edited.
    void moveButtons()
    {
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        const QStringList start = rows(8);
        editor->list().append(start);
        select(*editor, {4, 6}, 6);
        // Rows 4 and 6 move up to 3 and 5, as in the "up 4 and 6" plan.
        userClick(editor->control<QAbstractButton>(1264));
        QStringList expected = start;
        expected.swapItemsAt(3, 4);
        expected.swapItemsAt(5, 6);
        QCOMPARE(editor->list().paths(), expected);
        QCOMPARE(selectedRows(*editor), (QList<int>{3, 5}));
        QCOMPARE(editor->state().change(), EditorState::Change::Edited);
        // The view's model shows the moved path, so the view was refreshed and not only the list.
        QCOMPARE(editor->listView()->model()->data(editor->model().index(3)).toString(), start[4]);

        editor->state().setChange(EditorState::Change::Unchanged);
        select(*editor, {0, 2}, 2);
        // Row 0 is selected, so nothing moves, yet the state is still marked as edited.
        userClick(editor->control<QAbstractButton>(1264));
        QCOMPARE(editor->list().paths(), expected);
        QCOMPARE(editor->state().change(), EditorState::Change::Edited);

        // Down with the caret on the last row: refused, even though row 2 could move.
        editor->state().setChange(EditorState::Change::Unchanged);
        select(*editor, {2, 7}, 7);
        // The caret on row 7 refuses the move down, and the state stays unchanged, unlike the
        // refused move up above.
        userClick(editor->control<QAbstractButton>(1265));
        QCOMPARE(editor->list().paths(), expected);
        QCOMPARE(editor->state().change(), EditorState::Change::Unchanged);

        select(*editor, {2}, 2);
        userClick(editor->control<QAbstractButton>(1265));
        expected.swapItemsAt(2, 3);
        QCOMPARE(editor->list().paths(), expected);
        QCOMPARE(selectedRows(*editor), QList<int>{3});

        QMenu* menu = editor->listMenu();
        // This menu action clears the selection.
        menu->findChild<QAction*>(QStringLiteral("32892"))->trigger();
        QVERIFY(selectedRows(*editor).isEmpty());
    }

    // Search: the first press finds both rows, the next ones walk them.
    void searchThroughTheWindow()
    {
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        EditorListEditing* editing = dlg->editor().listEditing();
        QStringList list = rows(10);
        list[3] = QStringLiteral("/music/Blue Moon.mp3");
        list[7] = QStringLiteral("/music/Blue_Moon (live).mp3");
        editor->list().append(list);
        // The search box, its button and the label for the hit count.
        auto* box = editor->control<QLineEdit>(1101);
        auto* search = editor->control<QAbstractButton>(1102);
        auto* found = editor->control<QLabel>(1131);

        // A one-letter keyword is too short: nothing is selected and no count is shown.
        box->setText(QStringLiteral("b"));
        userClick(search);
        QVERIFY(selectedRows(*editor).isEmpty());
        QVERIFY(found->text().isEmpty());

        box->setText(QStringLiteral("blue moon"));
        userClick(search);
        QCOMPARE(found->text(), QStringLiteral("2 Items Found!"));
        // The hit count label is cleared by a 10 s timer, fired by hand below.
        QCOMPARE(editing->timers().period(EditorListEditingTimer::HitCount), 10000);
        // The first press selects every hit and puts the caret and the current song on the first
        // hit, row 3.
        QCOMPARE(selectedRows(*editor), (QList<int>{3, 7}));
        QCOMPARE(editor->listView()->currentIndex().row(), 3);
        QCOMPARE(editor->state().currentSong(), list[3]);
        // Later presses select one hit at a time: 7, then back to 3.
        userClick(search);
        QCOMPARE(selectedRows(*editor), QList<int>{7});
        QCOMPARE(editor->state().currentSong(), list[7]);
        userClick(search);
        QCOMPARE(selectedRows(*editor), QList<int>{3});
        editing->runTimer(EditorListEditingTimer::HitCount);
        QVERIFY(found->text().isEmpty());

        // Nothing found: the box is emptied and says so for two seconds.
        box->setText(QStringLiteral("zebra"));
        // With no match the box is emptied and its placeholder says so until the 2 s timer
        // restores it.
        userClick(search);
        QVERIFY(box->text().isEmpty());
        QCOMPARE(box->placeholderText(), QStringLiteral("No Match Found"));
        QCOMPARE(editor->timers().period(int(EditorTimer::ClearSearchBox)), 2000);
        editor->runTimer(EditorTimer::ClearSearchBox);
        QCOMPARE(box->placeholderText(), QStringLiteral("Search..."));
    }

    // Drops: accepted kinds only, no row twice in any letter case, the M4A
    // question once per drop, at most 25 folders.
    void drops()
    {
        ScriptedPrompts prompts;
        QTemporaryDir music;
        const QString root = music.path();
        // The .txt file is never accepted; the .m4a files only if M4A is allowed; six.mp2 is
        // listed already.
        for (const char* name : {"a/one.mp3", "a/two.WMA", "a/notes.txt", "a/three.m4a", "b/four.wav", "b/five.m4a",
                                 "six.mp2"})
            TestSupport::writeFile(root + "/" + name, {});
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        EditorListEditing* editing = dlg->editor().listEditing();
        QSignalSpy finished(editing, &EditorListEditing::dropFinished);
        // With M4A not allowed, a drop holding M4A files asks the M4A question.
        dlg->settings().allowM4a = 0;
        // The existing row differs from the dropped six.mp2 only in letter case, so the dropped
        // file is skipped.
        editor->list().append(QStringList{(root + "/SIX.MP2")});   // already listed, other case

        prompts.answers.enqueue(Prompts::Answer::No);
        dropOn(editor, {root + "/a", root + "/six.mp2", root + "/b"});
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.last().at(0).toInt(), 3);
        // Two M4A files are found, but the question is asked once for the whole drop.
        QCOMPARE(prompts.messages().count(M4aQuestion::kText), 1);
        // The No keeps both M4A files out; new rows follow the existing one in the order of the
        // dropped folders.
        QCOMPARE(editor->list().paths(),
                 (QStringList{root + "/SIX.MP2", root + "/a/one.mp3", root + "/a/two.WMA", root + "/b/four.wav"}));
        QCOMPARE(editor->state().change(), EditorState::Change::Edited);
        QCOMPARE(editor->control<QLabel>(1042)->text(), QStringLiteral("4 Files in list"));
        QVERIFY(selectedRows(*editor).contains(0));
        QVERIFY(editor->control(1046)->isEnabled());

        // The question again at the next drop; Yes turns M4A on and takes both.
        prompts.answers.enqueue(Prompts::Answer::Yes);
        dropOn(editor, {root + "/a", root + "/b"});
        QVERIFY(finished.wait(10000));
        QCOMPARE(prompts.messages().count(M4aQuestion::kText), 2);
        // Yes stores the setting and checks the 1090 box; only the two M4A files are new, so the
        // list grows from 4 to 6.
        QCOMPARE(dlg->settings().allowM4a, 1);
        QVERIFY(editor->control<QAbstractButton>(1090)->isChecked());
        QCOMPARE(editor->list().rowCount(), 6);
        QVERIFY(editor->list().paths().contains(root + "/a/three.m4a"));
        QVERIFY(editor->list().paths().contains(root + "/b/five.m4a"));

        // 26 folders: the message, nothing added; 25 are taken.
        QStringList folders;
        for (int i = 0; i < 26; ++i) {
            folders << root + QStringLiteral("/many/f%1").arg(i);
            TestSupport::writeFile(folders.last() + "/song.mp3", {});
        }
        // addPaths is called directly, without a drop; 26 folders give the message and add
        // nothing.
        editing->addPaths(folders);
        QVERIFY(prompts.messages().last().startsWith(QStringLiteral("You have dragged 26 Folders.\n")));
        QCOMPARE(editor->list().rowCount(), 6);
        // Dropping the last folder leaves 25, which are all taken: 6 + 25 = 31 rows.
        folders.removeLast();
        editing->addPaths(folders);
        QVERIFY(finished.wait(10000));
        QCOMPARE(editor->list().rowCount(), 31);
    }

    // A busy player or a full list ignores drops.
    void dropsIgnoredWhenBusyOrFull()
    {
        ScriptedPrompts prompts;
        QTemporaryDir music;
        const QString song = TestSupport::writeFile(music.path() + "/x.mp3", {});
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        EditorListEditing* editing = dlg->editor().listEditing();
        {
            // While the player's model is marked as loading, paths are not added.
            auto busy = dlg->playlist().model().markBusy(PlaylistModel::Work::Loading);
            editing->addPaths({song});
            QVERIFY(editor->list().isEmpty());
        }
        editor->state().setBusy(EditorState::Work::Sorting, true);
        editing->addPaths({song});
        QVERIFY(editor->list().isEmpty());
        editor->state().setBusy(EditorState::Work::Sorting, false);
        // One row below the limit: the first file fills the list and the next path is ignored.
        editor->list().append(rows(EditorList::Limit - 1));
        editing->addPaths({song});
        QCOMPARE(editor->list().rowCount(), EditorList::Limit);
        editing->addPaths({music.path() + "/y.mp3"});
        QCOMPARE(editor->list().rowCount(), EditorList::Limit);
    }

    // Add Files: what was added, and the messages about files already listed.
    void addFiles_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("status");
        // Paths compare without regard to case, so /M/B.MP3 counts as the listed /m/b.mp3 and
        // nothing is added.
        QTest::newRow("only listed files") << QStringList{"/m/a.mp3", "/M/B.MP3"} << 2
                                           << EditorListEditing::kNothingAdded << QString();
        // a.mp3 is listed and d.txt not accepted, so only c.wav is added, with the "some added"
        // message; the status text ends in a space.
        QTest::newRow("some new") << QStringList{"/m/a.mp3", "/m/c.wav", "/m/d.txt"} << 3
                                  << EditorListEditing::kSomeAdded << QStringLiteral("3 Files in list ");
        QTest::newRow("all new") << QStringList{"/m/c.wav", "/m/e.wma"} << 4 << QString()
                                 << QStringLiteral("4 Files in list ");
        // When no chosen file is accepted, there is no message, no status and no change.
        QTest::newRow("none accepted") << QStringList{"/m/d.txt"} << 2 << QString() << QString();
    }
    void addFiles()
    {
        QFETCH(QStringList, chosen);
        QFETCH(int, rowsAfter);
        QFETCH(QString, message);
        QFETCH(QString, status);
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        editor->list().append(QStringList{"/m/a.mp3", "/m/b.mp3"});
        // The label is cleared so that the status check shows whether adding set it.
        editor->control<QLabel>(1042)->clear();
        // The queued files answer the open dialog that the Add Files button 1305 shows.
        prompts.files.enqueue(chosen);
        userClick(editor->control<QAbstractButton>(1305));
        QCOMPARE(prompts.asked.first().kind, QStringLiteral("open"));
        QCOMPARE(editor->list().rowCount(), rowsAfter);
        QCOMPARE(prompts.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(editor->control<QLabel>(1042)->text(), status);
        QCOMPARE(editor->state().change(),
                 rowsAfter > 2 ? EditorState::Change::Edited : EditorState::Change::Unchanged);
        // After adding, no prompt is marked open and the player's model is not left busy.
        QVERIFY(!editor->state().promptOpen());
        QVERIFY(!dlg->playlist().model().anyBusy());
    }

    void addFilesOnAFullList()
    {
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = openEditor(*dlg);
        QVERIFY(editor);
        editor->list().append(rows(EditorList::Limit));
        userClick(editor->control<QAbstractButton>(1305));
        // On a full list the limit message is the only prompt; no open dialog is shown.
        QCOMPARE(prompts.messages(), QStringList{QStringLiteral("Playlist size limit of 32,767 reached")});
        QVERIFY(prompts.asked.size() == 1);
    }
};

MELODECK_TEST_MAIN(EditorListEditingTest)
#include "tst_editorlistediting.moc"
