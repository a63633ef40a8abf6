/*
 * Tests the search, sort and add-files controllers through a small host that builds bare widgets
 * under the numeric object names the controllers look up, records status texts, stops and play
 * requests, and reports playback as stopped. A Fixture wires one model, play cursor and view to
 * the three controllers, attaches each, and links both searchInvalidated signals to clearing the
 * search, so every test starts from its own window. Tests call the controllers directly and fire
 * their timers by calling onTimer instead of waiting. Dialog choices and answers come from
 * ScriptedPrompts queues.
 */
#include "platform/ui/ScriptedPrompts.h"
#include "playlist/ui/AddFilesController.h"
#include "playlist/ui/PlaylistHost.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistView.h"
#include "playlist/ui/SearchController.h"
#include "playlist/ui/SortController.h"
#include "settings/core/Settings.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// The controls the list commands use, numbered as in the main window.
class Host : public PlaylistHost {
public:
    // Builds the window with a 500 by 300 list named 1001 and the search box, buttons, check boxes
    // and label that the controllers fetch through control().
    Host()
    {
        window.resize(600, 400);
        auto* list = new QListView(&window);
        list->setObjectName("1001");
        list->setGeometry(0, 0, 500, 300);
        add<QLineEdit>(1019);
        add<QPushButton>(1020);
        add<QCheckBox>(1059);
        add<QLabel>(1030);
        add<QPushButton>(1174);
        add<QPushButton>(1271);
        add<QPushButton>(1036);
        add<QPushButton>(1181);
        add<QCheckBox>(1029);
        add<QCheckBox>(1078);
    }
    // Creates a child of the window named by its decimal id, so control() can find it; the window
    // owns and deletes it.
    template <class W> W* add(int id)
    {
        auto* w = new W(&window);
        w->setObjectName(QString::number(id));
        return w;
    }
    QWidget* hostWindow() override { return &window; }
    // Looks the control up by object name among all descendants of the window; an id never added
    // gives nullptr.
    QWidget* control(int id) const override { return window.findChild<QWidget*>(QString::number(id)); }
    Settings& settings() override { return s; }
    // Keeps every status text in order, so tests read the newest with statuses.last() and can
    // count whether a step added one.
    void showStatus(const QString& text, int) override { statuses << text; }
    void hideStatusLater(int) override {}
    void hideFocusCuesOnce(int) override {}
    // Playback always reads as stopped and not paused, and random play as off.
    bool isStopped() const override { return true; }
    bool isPaused() const override { return false; }
    bool randomOn() const override { return false; }
    void stopPlayback() override { ++stops; }
    // Only records the delay; the initial -1 shows that play was never requested.
    void playPressedLater(int ms) override { playPressedAfter = ms; }
    void refreshSongTitleLater(int) override {}
    bool editorBusy() const override { return false; }
    bool editorOpen() const override { return false; }
    void openEditor() override {}
    void bringEditorForward() override {}
    void showDefaultPicture() override {}
    void showSelectionPicture() override {}
    void showFileInformation() override {}
    void toggleAlbumView() override {}
    void addAlbumArt() override {}
    void extractAlbumArt() override {}
    void clearSearch() override
    {
        // search stays null until Fixture sets it, so a call before that does nothing.
        if (search)
            search->clearSearch();
    }
    bool searchHits() const override { return search && search->hasHits(); }
    // Reports startedWithFile, which the forwarded-path test sets to true.
    bool startedWithArgument() const override { return startedWithFile; }
    bool optionsPanelShown() const override { return false; }
    void closeOptionsPanel() override {}
    void addRecentFile(const QString&) override {}

    QWidget window;
    Settings s;
    int playPressedAfter = -1;
    QStringList statuses;
    SearchController* search = nullptr;
    bool startedWithFile = false;
    int stops = 0;
};

// Members are built in declaration order, so host, model and cursor exist before the view and
// controllers that take references to them, and they are destroyed in reverse.
struct Fixture {
    Host host;
    PlaylistModel model;
    PlayCursor cursor;
    PlaylistView view{host, model, cursor};
    SearchController search{host, model, view};
    SortController sort{host, model, view};
    AddFilesController adder{host, model, view, cursor};
    Fixture()
    {
        // Set before the attach calls so the host's clearSearch and searchHits reach this
        // controller from the start.
        host.search = &search;
        view.attach();
        search.attach();
        sort.attach();
        adder.attach();
        // Both controllers' searchInvalidated signals clear the current search through these two
        // connections.
        QObject::connect(&adder, &AddFilesController::searchInvalidated, &search, &SearchController::clearSearch);
        QObject::connect(&sort, &SortController::searchInvalidated, &search, &SearchController::clearSearch);
        host.window.show();
    }
    QLineEdit* box() { return host.window.findChild<QLineEdit*>("1019"); }
    // Sets the text and runs the search directly, without the Enter key or the find button.
    void searchFor(const QString& keyword)
    {
        box()->setText(keyword);
        search.search();
    }
    // Listens for sorted before starting the sort, waits up to ten seconds, and returns the Result
    // carried as the signal's first argument; a timeout yields a default-constructed Result.
    PlaylistSort::Result sortNow()
    {
        QSignalSpy spy(&sort, &SortController::sorted);
        sort.sortPlaylist();
        if (!spy.wait(10000))
            return {};
        return spy.at(0).at(0).value<PlaylistSort::Result>();
    }
};

void touch(const QString& path)
{
    // Writes an empty file; the tests need only the path to exist, not any content.
    TestSupport::writeFile(path, QByteArray());
}
} // namespace

class ListCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // A one-character keyword is refused with a status, the box is emptied, and the box-clearing
    // timer is set to 1000 ms.
    void oneLetterKeywordIsRefused()
    {
        Fixture f;
        f.model.setMaster({"/m/a.mp3", "/m/b.mp3"});
        f.searchFor("a");
        QCOMPARE(f.host.statuses.last(), QString("Enter at least two characters to search for"));
        QVERIFY(f.box()->text().isEmpty());
        QCOMPARE(f.search.timers().period(ListToolsTimer::ClearSearchBox), 1000);
    }

    void placeholderTexts()
    {
        Fixture f;
        f.model.setMaster({"/m/a.mp3", "/m/b.mp3"});
        // A fresh list shows "Enter Keyword" with the clearing timer at 3000 ms; firing that timer
        // by hand switches the placeholder to "Search...".
        QCOMPARE(f.box()->placeholderText(), QString("Enter Keyword"));
        QCOMPARE(f.search.timers().period(ListToolsTimer::ClearSearchBox), 3000);
        f.search.onTimer(ListToolsTimer::ClearSearchBox);
        QCOMPARE(f.box()->placeholderText(), QString("Search..."));
        // Hits are forgotten when rows go.
        f.searchFor("a.mp3");
        QVERIFY(f.search.hasHits());
        // Removing row 1, the only hit, leaves no hits.
        f.model.removeRows({1});
        QVERIFY(!f.search.hasHits());
        // An emptied list leaves the box without a placeholder.
        f.box()->clear();
        f.model.clearMaster();
        QVERIFY(f.box()->placeholderText().isEmpty());
    }

    // shown lists the first selected row after each of three further searches with the same
    // keyword: with hits at rows 1, 2 and 4 the steps go 2, 4, 1, while with hits at 0, 2 and 3
    // they go 0, 2, 3.
    void findNextFollowsTheHitLayout_data()
    {
        QTest::addColumn<QStringList>("master");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("third apart") << QStringList{"/m/x", "/m/hit 1", "/m/hit 2", "/m/y", "/m/hit 3"}
                                     << QList<int>{2, 4, 1};
        QTest::newRow("third follows") << QStringList{"/m/hit 1", "/m/x", "/m/hit 2", "/m/hit 3"}
                                       << QList<int>{0, 2, 3};
    }
    void findNextFollowsTheHitLayout()
    {
        QFETCH(QStringList, master);
        QFETCH(QList<int>, shown);
        Fixture f;
        f.model.setMaster(master);
        f.searchFor("hit");
        QCOMPARE(f.view.selectedRows().size(), 3);   // a new find selects every hit
        QList<int> seen;
        for (int i = 0; i < 3; ++i) {
            f.search.search();
            // value(0, -1) records -1 when a step leaves nothing selected, so the comparison fails
            // cleanly instead of indexing an empty list.
            seen << f.view.selectedRows().value(0, -1);
        }
        QCOMPARE(seen, shown);
    }

    void enterInTheBoxSearches()
    {
        Fixture f;
        f.model.setMaster({"/m/hit one", "/m/x", "/m/hit two"});
        QTest::keyClicks(f.box(), "h");
        QTest::keyClick(f.box(), Qt::Key_Return);
        QVERIFY(f.view.selectedRows().isEmpty());   // one letter: Enter does nothing
        // After more letters, Enter runs a full find that selects both matching rows, 0 and 2.
        QTest::keyClicks(f.box(), "it");
        QTest::keyClick(f.box(), Qt::Key_Return);
        QCOMPARE(f.view.selectedRows(), (QList<int>{0, 2}));
        // F3 in the box steps to a single hit, row 0.
        QTest::keyClick(f.box(), Qt::Key_F3);
        QCOMPARE(f.view.selectedRows(), QList<int>{0});
    }

    void noMatchShowsPlaceholder()
    {
        Fixture f;
        f.model.setMaster({"/m/a.mp3", "/m/b.mp3"});
        f.searchFor("queen");
        // No match is shown in the placeholder rather than as a status, and the selection stays
        // empty.
        QCOMPARE(f.box()->placeholderText(), QString("No Match Found"));
        QVERIFY(f.view.selectedRows().isEmpty());
    }

    void filteredViewIsAlphabetical()
    {
        Fixture f;
        f.model.setMaster({"/m/Zed song.mp3", "/m/other.mp3", "/m/abc song.mp3", "/m/Beta song.mp3"});
        // Check box 1059 switches searches to the filtered view.
        f.host.window.findChild<QCheckBox*>("1059")->setChecked(true);
        f.searchFor("song");
        QVERIFY(f.model.filteredShown());
        // Filtered rows come in alphabetical order regardless of letter case, abc, Beta, Zed,
        // while the master list keeps all four songs.
        QCOMPARE(f.model.rows(), (QStringList{"/m/abc song.mp3", "/m/Beta song.mp3", "/m/Zed song.mp3"}));
        QCOMPARE(f.model.master().size(), 4);
        QCOMPARE(f.host.window.findChild<QLabel*>("1030")->text(), QString("3 Songs in filtered list"));
        // The same keyword again only says so.
        f.search.search();
        QCOMPARE(f.host.statuses.last(), QString("Filter Selected - Change keyword to search more"));
        // A filtered search without a match leaves the list and says nothing.
        const int statuses = int(f.host.statuses.size());
        f.searchFor("queen");
        QCOMPARE(f.model.rows().size(), 3);
        QCOMPARE(f.host.statuses.size(), statuses);
        // Unchecking brings the playlist back.
        f.host.window.findChild<QCheckBox*>("1059")->click();
        QVERIFY(!f.model.filteredShown());
        QCOMPARE(f.model.rowCount(), 4);
    }

    void searchInQueueViewFiltersThePlaylist()
    {
        Fixture f;
        f.model.setMaster({"/m/b song", "/m/a song", "/m/c"});
        f.model.appendToQueue({"/m/c"});
        f.model.showQueue();
        f.searchFor("song");
        // A search made while the queue is shown checks the filter box itself and filters the
        // playlist, leaving the queue as it was.
        QVERIFY(f.host.window.findChild<QCheckBox*>("1059")->isChecked());
        QVERIFY(f.model.filteredShown());
        QCOMPARE(f.model.rows(), (QStringList{"/m/a song", "/m/b song"}));
        QCOMPARE(f.model.queue(), QStringList{"/m/c"});
    }

    void sortTextsAndModifiedFlag()
    {
        Fixture f;
        // Three copies of /m/b collapse into one, and removing duplicates marks the list modified.
        f.model.setMaster({"/m/b", "/m/a", "/m/b", "/m/b"});
        auto r = f.sortNow();
        QCOMPARE(f.model.master(), (QStringList{"/m/a", "/m/b"}));
        QCOMPARE(f.host.statuses.last(), QString("Sorting Complete! : Duplicates were removed from list"));
        QVERIFY(f.model.isModified());
        // Both busy flags are released once the sort has finished.
        QVERIFY(!f.model.isBusy(PlaylistModel::Work::List) && !f.model.isBusy(PlaylistModel::Work::Sorting));
        f.model.setModified(false);
        // A sort that only reorders, here putting /m/A before /m/a, reports plain completion and
        // leaves the modified flag off.
        f.model.setMaster({"/m/b", "/m/A", "/m/a"});
        r = f.sortNow();
        QCOMPARE(f.model.master(), (QStringList{"/m/A", "/m/a", "/m/b"}));
        QCOMPARE(f.host.statuses.last(), QString("Sorting Complete!"));
        QVERIFY(!f.model.isModified());
    }

    void sortInQueueAndFilteredViews()
    {
        Fixture f;
        f.model.setMaster({"/m/z song", "/m/b", "/m/a song", "/m/z song"});
        f.model.appendToQueue({"/q/2", "/q/1", "/q/2"});
        f.model.showQueue();
        // In the queue view only the queue is sorted and deduplicated; the master list, duplicates
        // included, and its modified flag stay untouched.
        f.sortNow();
        QCOMPARE(f.model.queue(), (QStringList{"/q/1", "/q/2"}));
        QCOMPARE(f.host.statuses.last(), QString("Enqueued List Sorted : Duplicates were removed"));
        QCOMPARE(f.model.master(), (QStringList{"/m/z song", "/m/b", "/m/a song", "/m/z song"}));
        QVERIFY(!f.model.isModified());

        f.model.showFiltered({"/m/z song", "/m/a song", "/m/z song"});
        f.model.replaceFiltered({"/m/z song", "/m/a song", "/m/z song"});
        f.sortNow();
        // The filtered view is sorted but keeps both /m/z song rows, and the master still holds 4.
        QCOMPARE(f.model.rows(), (QStringList{"/m/a song", "/m/z song", "/m/z song"}));
        QCOMPARE(f.host.statuses.last(), QString("Sorting Complete!"));
        QCOMPARE(f.model.master().size(), 4);
    }

    void oneRowIsNotSorted()
    {
        Fixture f;
        f.model.setMaster({"/m/a"});
        // With one row the sort never starts and no status is shown.
        f.sort.sortPlaylist();
        QVERIFY(!f.sort.isRunning());
        QVERIFY(f.host.statuses.isEmpty());
    }

    void addFilesThreeNewOneListed()
    {
        ScriptedPrompts prompts;
        Fixture f;
        f.model.setMaster({"/m/Listed.mp3"});
        // Of four chosen files, /m/listed.MP3 matches the listed /m/Listed.mp3 despite the case
        // difference, so three are added: 1 + 3 = 4.
        prompts.files.enqueue({"/m/a.mp3", "/m/listed.MP3", "/m/b.mp3", "/m/c.wav"});
        prompts.answers.enqueue(Prompts::Answer::Ok);
        f.adder.addFiles();
        QCOMPARE(f.model.master().size(), 4);
        QVERIFY(f.model.isModified());
        QCOMPARE(prompts.messages().value(0),
                 QString("Some files were already included in the playlist\nOnly the files that were not included "
                         "were added"));
        // The prompts record the file dialog's caption, which names the accepted types.
        QCOMPARE(prompts.asked.value(0).caption, QString("Add Mp3,Mp2,Wma,Wav, type files"));
        // The add leaves its FinishAdd timer set to 900 ms.
        QCOMPARE(f.adder.timers().period(ListToolsTimer::FinishAdd), 900);
    }

    void dropsInFilteredAndQueueViews()
    {
        QTemporaryDir dir;
        touch(dir.filePath("new.mp3"));
        Fixture f;
        f.model.setMaster({"/m/a song"});
        f.model.showFiltered({"/m/a song"});
        // In the filtered view a drop adds to the shown rows only: 2 shown, 1 in the master.
        f.adder.dropPaths({dir.filePath("new.mp3")});
        QCOMPARE(f.model.rows().size(), 2);
        QCOMPARE(f.model.master().size(), 1);

        Fixture g;
        g.model.setMaster({"/m/a"});
        g.model.appendToQueue({"/m/a"});
        g.model.showQueue();
        // In the queue view the dropped file is appended to the queue after /m/a, and the master
        // keeps its one song.
        g.adder.dropPaths({dir.filePath("new.mp3")});
        QCOMPARE(g.model.queue(), (QStringList{"/m/a", dir.filePath("new.mp3")}));
        QCOMPARE(g.model.master().size(), 1);
    }

    void folderDropLimitAndReplace()
    {
        ScriptedPrompts prompts;
        QTemporaryDir dir;
        QStringList folders;
        // 26 folders, each holding one song, plus a text file beside them.
        for (int i = 0; i < 26; ++i) {
            touch(dir.filePath(QString("f%1/s.mp3").arg(i)));
            folders << dir.filePath(QString("f%1").arg(i));
        }
        touch(dir.filePath("notes.txt"));
        Fixture f;
        f.model.setMaster({"/m/old.mp3"});
        // 26 folders are refused with a message and nothing is added; 25 are accepted, giving 1 +
        // 25 = 26 songs.
        f.adder.dropPaths(folders);
        QVERIFY(prompts.messages().value(0).startsWith("You have dragged 26 Folders."));
        QCOMPARE(f.model.master().size(), 1);
        folders.removeLast();
        f.adder.dropPaths(folders);
        QCOMPARE(f.model.master().size(), 26);

        // "Replace Drop Files" with a text file last keeps the list.
        f.host.settings().replaceOnDrop = 1;
        f.adder.dropPaths({dir.filePath("f0/s.mp3"), dir.filePath("notes.txt")});
        QCOMPARE(f.model.master().size(), 26);
        QCOMPARE(f.host.stops, 0);
        // With the song last instead, the list is replaced by that one song and playback is
        // stopped once.
        f.adder.dropPaths({dir.filePath("notes.txt"), dir.filePath("f0/s.mp3")});
        QCOMPARE(f.model.master(), QStringList{dir.filePath("f0/s.mp3")});
        QCOMPARE(f.host.stops, 1);
        QVERIFY(f.model.isModified());   // the new list is not the saved one
    }

    void m4aQuestionOncePerRun()
    {
        ScriptedPrompts prompts;
        QTemporaryDir dir;
        touch(dir.filePath("a.m4a"));
        Fixture f;
        // Answering No to the M4a question leaves the file out, and the second drop of the same
        // file asks nothing more.
        prompts.answers.enqueue(Prompts::Answer::No);
        f.adder.dropPaths({dir.filePath("a.m4a")});
        f.adder.dropPaths({dir.filePath("a.m4a")});
        QCOMPARE(prompts.asked.size(), 1);
        QVERIFY(prompts.asked.first().text.startsWith("Files being added included M4a files."));
        QCOMPARE(f.model.rowCount(), 0);
    }

    void forwardedFolderThenFile()
    {
        QTemporaryDir dir;
        touch(dir.filePath("album/1.mp3"));
        touch(dir.filePath("album/2.mp3"));
        touch(dir.filePath("single.wav"));
        Fixture f;
        f.host.startedWithFile = true;
        // A forwarded folder adds its two songs and sets ForwardedFolderDone to 1000 ms.
        f.adder.receiveForwarded(dir.filePath("album"));
        QCOMPARE(f.model.master().size(), 2);
        QCOMPARE(f.adder.timers().period(ListToolsTimer::ForwardedFolderDone), 1000);
        f.adder.receiveForwarded(dir.filePath("single.wav"));
        QCOMPARE(f.model.master().size(), 3);
        QCOMPARE(f.adder.timers().period(ListToolsTimer::ForwardedFilesPlay), 1000);
        // Firing ForwardedFilesPlay by hand puts the cursor on the first added song and asks for
        // play after 10 ms.
        f.adder.onTimer(ListToolsTimer::ForwardedFilesPlay);
        QCOMPARE(f.cursor.currentSong(), dir.filePath("album/1.mp3"));
        QCOMPARE(f.host.playPressedAfter, 10);
        // Busy: nothing is added.
        const PlaylistModel::BusyToken sorting = f.model.markBusy(PlaylistModel::Work::Sorting);
        f.adder.receiveForwarded(dir.filePath("album"));
        QCOMPARE(f.host.statuses.last(), QString("Busy Please Wait"));
    }
};

MELODECK_TEST_MAIN(ListCommandsTest)
#include "tst_listcommands.moc"
