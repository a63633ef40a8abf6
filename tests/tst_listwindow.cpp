// Search, sort and adding files through the real main window: drops of file
// URLs, the forwarded path, the search box and the sort button.
#include "app/ui/MainWindow.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/ShowInFolder.h"
#include "playlist/ui/AddFilesController.h"
#include "playlist/ui/ListToolsPart.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/SearchController.h"
#include "playlist/ui/SortController.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

namespace {
using TestSupport::shownRows;

// Sorts the rows so the comparison does not depend on the order in which the selection model
// reports them.
QList<int> selectedRows(MainWindow& dlg)
{
    QList<int> rows;
    for (const QModelIndex& i : dlg.control<QListView>(1001)->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The main window's status text sits in label 1010.
QString statusLine(MainWindow& dlg)
{
    return dlg.control<QLabel>(1010)->text();
}

// Sends a drag enter and a drop of file URLs straight to the window; if the enter is not accepted,
// QVERIFY fails the test and returns only from this helper.
void dropUrls(MainWindow& dlg, const QStringList& paths)
{
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime->setUrls(urls);
    // As a file manager's drag arrives: it enters the window, then drops.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &drop);
    // Neither event owns the mime data, so it is deleted after both are handled.
    delete mime;
}
} // namespace

class ListWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedPrompts> m_prompts;

    QString song(const QString& name)
    {
        return TestSupport::writeFile(m_dir.filePath(name), QByteArray());
    }
    std::unique_ptr<MainWindow> makeWindow() { return TestSupport::programWindow(); }
    // Types the keyword and clicks the find button 1020, as a user would.
    void search(MainWindow& dlg, const QString& keyword)
    {
        dlg.control<QLineEdit>(1019)->setText(keyword);
        dlg.control<QAbstractButton>(1020)->click();
    }

private slots:
    void init()
    {
        // Clears the stored settings before every test so none carries over, then gives each test
        // fresh prompts.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Harmonvale"), QStringLiteral("Melodeck")).clear();
        m_prompts = std::make_unique<ScriptedPrompts>();
    }
    void cleanup() { m_prompts.reset(); }

    // The text file among the three is skipped, and the songs keep their dropped order.
    void droppedUrlsLandInThePlaylist()
    {
        auto dlg = makeWindow();
        const QString a = song("drop/Abba - Waterloo.mp3");
        const QString b = song("drop/b.wav");
        const QString text = song("drop/notes.txt");
        dropUrls(*dlg, {a, text, b});
        QCOMPARE(shownRows(*dlg), (QStringList{a, b}));
        QVERIFY(dlg->playlist().model().isModified());
        // The same files in other letter case are already listed.
        dropUrls(*dlg, {a.toUpper()});
        QCOMPARE(shownRows(*dlg).size(), 2);
        // Even though nothing new is added, the FinishAdd timer is armed.
        QVERIFY(dlg->listTools().adder().timers().isArmed(ListToolsTimer::FinishAdd));
    }

    void droppedFolderWalksOnlyMatchingSubfolders()
    {
        auto dlg = makeWindow();
        const QString top = song("walk/1.mp3");
        song("walk/Ordinary/2.mp3");
        const QString live = song("walk/Live.mp3/3.mp3");
        // Walking the folder takes its own song and enters the subfolder named Live.mp3, but not
        // Ordinary.
        dropUrls(*dlg, {m_dir.filePath("walk")});
        QCOMPARE(shownRows(*dlg), (QStringList{top, live}));
    }

    void secondStartWithFolderThenFile()
    {
        auto dlg = makeWindow();
        const QString one = song("fwd/album/1.mp3");
        const QString two = song("fwd/album/2.mp3");
        const QString single = song("fwd/single.mp3");
        // onCopyData takes a forwarded path as a second start would pass it; a folder adds its
        // songs in order.
        dlg->onCopyData(m_dir.filePath("fwd/album"));
        QCOMPARE(shownRows(*dlg), (QStringList{one, two}));
        dlg->onCopyData(single);
        QCOMPARE(shownRows(*dlg), (QStringList{one, two, single}));
        // The forwarded single file is appended and selected at row 2.
        QCOMPARE(selectedRows(*dlg), QList<int>{2});
    }

    // A frame may come from anything that can connect: only full paths of
    // folders and songs are taken; a name with a line break is refused aloud.
    void forwardedPathsAreCheckedAgain()
    {
        auto dlg = makeWindow();
        const QString listed = song("checked/listed.mp3");
        dlg->onCopyData(listed);
        // An empty path, a bare file name, a bare folder name, a text file and a name with a line
        // break are all refused; only the line break is reported.
        for (const QString& path : {QString(), QStringLiteral("listed.mp3"), QStringLiteral("checked"),
                                    song("checked/notes.txt"), song("checked/two\nlines.mp3")})
            dlg->onCopyData(path);
        QCOMPARE(shownRows(*dlg), QStringList{listed});
        QCOMPARE(m_prompts->messages(),
                 QStringList{"1 file was skipped: its name holds a line break, which a playlist cannot keep."});
    }

    // Names a playlist cannot keep are left out of a dropped folder, and the
    // user learns how many.
    void droppedFolderSaysWhatItLeftOut()
    {
        auto dlg = makeWindow();
        const QString good = song("odd/good.mp3");
        song("odd/two\nlines.mp3");
        // The name is built from raw bytes and created with fopen, since it is not valid UTF-8 and
        // cannot be made through a QString path.
        const QByteArray raw = QFile::encodeName(m_dir.filePath("odd")) + "/caf\xe9.mp3";
        FILE* f = std::fopen(raw.constData(), "wb");
        QVERIFY(f);
        std::fclose(f);
        dropUrls(*dlg, {m_dir.filePath("odd")});
        // Both odd names are left out, each counted on its own line of a single message.
        QCOMPARE(shownRows(*dlg), QStringList{good});
        QCOMPARE(m_prompts->messages(),
                 QStringList{"1 file was skipped: its name holds a line break, which a playlist cannot keep.\n"
                             "1 file was skipped: its name is not valid UTF-8."});
    }

    void searchFindNextAndFilter()
    {
        auto dlg = makeWindow();
        const QString x = song("s/x.mp3");
        const QString h1 = song("s/Hit one.mp3");
        const QString h2 = song("s/hit two.mp3");
        const QString y = song("s/y.mp3");
        const QString h3 = song("s/HIT three.mp3");
        dropUrls(*dlg, {x, h1, h2, y, h3});
        QCOMPARE(shownRows(*dlg).size(), 5);

        // A one-letter keyword is refused and the box is emptied.
        search(*dlg, "h");
        QCOMPARE(statusLine(*dlg), QString("Enter at least two characters to search for"));
        QVERIFY(dlg->control<QLineEdit>(1019)->text().isEmpty());

        search(*dlg, "hit");
        // Matching ignores letter case: Hit, hit and HIT are all selected.
        QCOMPARE(selectedRows(*dlg), (QList<int>{1, 2, 4}));
        QCOMPARE(dlg->countLine(), QString("3 Songs found in search"));
        QList<int> order;
        for (int i = 0; i < 3; ++i) {
            dlg->control<QAbstractButton>(1020)->click();
            order << selectedRows(*dlg).value(0, -1);
        }
        QCOMPARE(order, (QList<int>{2, 4, 1}));   // the third hit does not follow the second

        // Ctrl+Enter plays the selected hit as a double click would.
        QSignalSpy played(dlg->control<QListView>(1001), &QAbstractItemView::doubleClicked);
        // playCurrentHit reports success and emits the list's doubleClicked signal once.
        QVERIFY(dlg->listTools().search().playCurrentHit());
        QCOMPARE(played.size(), 1);

        dlg->control<QCheckBox>(1059)->click();
        // With the filter on, "hit t" matches two songs, shown alphabetically with HIT three
        // before hit two, while the master keeps all five.
        search(*dlg, "hit t");
        QCOMPARE(shownRows(*dlg), (QStringList{h3, h2}));
        QCOMPARE(dlg->playlist().model().master().size(), 5);
        dlg->control<QCheckBox>(1059)->click();
        QCOMPARE(shownRows(*dlg).size(), 5);
    }

    void sortButtonTextsAndModifiedFlag()
    {
        auto dlg = makeWindow();
        const QString a = song("sort/a.mp3");
        const QString b = song("sort/B.mp3");
        // The modified flag is cleared after filling the list so that only the sort can set it.
        dlg->playlist().model().setMaster({b, a, b, b});
        dlg->playlist().model().setModified(false);
        QSignalSpy sorted(&dlg->listTools().sort(), &SortController::sorted);
        dlg->control<QAbstractButton>(1181)->click();
        QVERIFY(sorted.wait(10000));
        // Sorting ignores letter case, so a.mp3 comes before B.mp3, and the two extra copies of
        // B.mp3 are removed.
        QCOMPARE(shownRows(*dlg), (QStringList{a, b}));
        QCOMPARE(statusLine(*dlg), QString("Sorting Complete! : Duplicates were removed from list"));
        QVERIFY(dlg->playlist().model().isModified());

        dlg->playlist().model().setModified(false);
        dlg->control<QAbstractButton>(1181)->click();
        QVERIFY(sorted.wait(10000));
        // A second sort with nothing to remove reports plain completion and leaves the list
        // unmodified.
        QCOMPARE(statusLine(*dlg), QString("Sorting Complete!"));
        QVERIFY(!dlg->playlist().model().isModified());
    }

    void openItemFolderFromTheMenuCommand()
    {
        // No session bus: the caret row's folder opens.
        QTemporaryDir runtime;
        // Unsetting the bus address and pointing the runtime folder at an empty temporary one
        // leaves no session bus to find.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QList<QUrl> opened;
        // Records each URL instead of opening it; the opener is reset to an empty function at the
        // end.
        ShowInFolder::setFolderOpener([&](const QUrl& u) { opened << u; return true; });
        auto dlg = makeWindow();
        const QString a = song("open/Album/a.mp3");
        dropUrls(*dlg, {a});
        // The current index, not the selection, marks the caret row the command acts on.
        dlg->control<QListView>(1001)->setCurrentIndex(dlg->control<QListView>(1001)->model()->index(0, 0));
        // onCommand returns true for this command id, and the URL opened is the song's folder.
        QVERIFY(dlg->playlist().onCommand(32784));
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(m_dir.filePath("open/Album"))});
        ShowInFolder::setFolderOpener({});
    }

    void addFilesButton()
    {
        auto dlg = makeWindow();
        const QString listed = song("add/listed.mp3");
        dropUrls(*dlg, {listed});
        // LISTED.mp3 is never written; it matches the listed song by name in other case, so only
        // three files are added: 1 + 3 = 4.
        m_prompts->files.enqueue({song("add/a.mp3"), m_dir.filePath("add/LISTED.mp3"), song("add/b.mp3"),
                                  song("add/c.mp3")});
        dlg->control<QAbstractButton>(1036)->click();
        QCOMPARE(shownRows(*dlg).size(), 4);
        QCOMPARE(m_prompts->messages().value(0),
                 QString("Some files were already included in the playlist\nOnly the files that were not included "
                         "were added"));
    }
};

MELODECK_TEST_MAIN(ListWindowTest)
#include "tst_listwindow.moc"
