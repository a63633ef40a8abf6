#include "editor/core/MediaKinds.h"
#include "editor/core/ScanTexts.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/ScanPanelStandIn.h"
#include "support/TestSupport.h"
#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using TestSupport::ScanPanelStandIn;

namespace {
void touch(const QString& path)
{
    TestSupport::writeFile(path, {});
}

// Many empty files, fast: the limit tests need more than 32,767.
void touchMany(const QString& folder, int count, const char* pattern)
{
    QDir().mkpath(folder);
    const QByteArray base = QFile::encodeName(folder);
    for (int i = 0; i < count; ++i) {
        const QByteArray path = base + '/' + QString::asprintf(pattern, i).toLatin1();
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
}

// What a scan of `folder` should find, worked out independently: every
// folder's entries in the order the file system lists them, a subfolder's
// contents where it is met, each path after its contents.
void expectedFound(const QString& folder, const MediaKinds& kinds, QStringList& out)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isDir() && !it.fileInfo().isSymLink())
            expectedFound(path, kinds, out);
        else if (kinds.wants(path) && (it.fileInfo().isFile() || it.fileInfo().isDir()))
            out << path;
    }
    if (kinds.wants(folder))
        out << folder;
}

// Texts in `shown` appear in this order (others may come between them).
bool inOrder(const QStringList& shown, const QStringList& wanted)
{
    qsizetype at = 0;
    for (const QString& w : wanted) {
        at = shown.indexOf(w, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

// A custom scan as a user starts it: 1041, then `folder` picked in the
// chooser. True when the scan ended.
bool scanPicked(ScanPanelStandIn& s, ScriptedPrompts& prompts, const QString& folder)
{
    prompts.files.enqueue({folder});
    QSignalSpy finished(s.panel.get(), &ScanPanel::scanFinished);
    s.c.scan->click();
    return finished.wait(30000);
}

// A small mixed tree: files and folders met in listing order, a folder named
// like a song, kinds in other letter case, a name with a blank after its
// extension and a FIFO named like a song.
QString makeMixedTree(const QString& root)
{
    touch(root + "/a.mp3");
    touch(root + "/b.WMA");
    touch(root + "/c.mp3 ");
    touch(root + "/notes.txt");
    touch(root + "/sub/x.Mp2");
    touch(root + "/sub/deeper/z.wav");
    touch(root + "/sub/deeper/z.m4a");
    touch(root + "/Live.MP3/inner.wav");
    ::mkfifo(QFile::encodeName(root + "/pipe.mp3").constData(), 0644);
    return root;
}
} // namespace

class ScanPanelTest : public QObject {
    Q_OBJECT
private slots:
    // A custom scan of a generated tree with "Clear list before scan" on or
    // off: the rows in the walk's order, the texts a user reads in the order
    // they come, the change state and the flags the save commands test.
    void customScan_data()
    {
        QTest::addColumn<bool>("clearList");
        QTest::addColumn<QStringList>("listedBefore");   // relative to the tree; "-" prefix: not a file
        QTest::addColumn<int>("keptRows");               // rows of the list before the scan that stay
        QTest::newRow("replace") << true << QStringList{"-/elsewhere/old.mp3"} << 0;
        QTest::newRow("add") << false << QStringList{"-/elsewhere/old.mp3"} << 1;
        // Already listed in other letter case: not added again.
        QTest::newRow("add, listed in other case") << false << QStringList{"A.MP3"} << 1;
    }
    void customScan()
    {
        QFETCH(bool, clearList);
        QFETCH(QStringList, listedBefore);
        QFETCH(int, keptRows);
        QTemporaryDir dir;
        const QString root = makeMixedTree(dir.path());
        Settings start;
        start.searchFolder = root;   // no default-folder offer here
        ScanPanelStandIn s(start);
        QStringList before;
        for (const QString& b : listedBefore)
            before << (b.startsWith('-') ? b.mid(1) : root + '/' + b);
        s.list.append(before);
        if (!clearList)
            s.c.clearList->click();
        ScriptedPrompts prompts;
        QVERIFY(scanPicked(s, prompts, root));

        QStringList found;
        const MediaKinds kinds;
        expectedFound(root, kinds, found);
        QStringList expectedRows = before.mid(0, keptRows);
        for (const QString& f : found)
            if (expectedRows.indexOf(f) < 0
                && std::none_of(expectedRows.cbegin(), expectedRows.cend(),
                                [&f](const QString& r) { return r.compare(f, Qt::CaseInsensitive) == 0; }))
                expectedRows << f;
        QCOMPARE(s.list.paths(), expectedRows);
        QVERIFY(s.list.paths().contains(root + "/Live.MP3"));
        QVERIFY(!s.list.paths().contains(root + "/pipe.mp3"));
        QVERIFY(!s.list.paths().contains(root + "/c.mp3 "));

        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.asked.first().kind, QStringLiteral("folder"));
        QCOMPARE(prompts.asked.first().caption, QStringLiteral("Select folder to scan for music"));
        QCOMPARE(prompts.asked.first().text,
                 QStringLiteral("Browse to your Media folder. All subdirectories (subfolders)\n"
                                "will be searched for \" mp3, mp2, wma, wav \" files"));
        QCOMPARE(prompts.asked.first().folder, root);

        const int added = int(s.list.rowCount()) - keptRows;
        const QString complete = clearList ? ScanTexts::completeReplaced(s.list.rowCount())
                                           : ScanTexts::completeAdded(added, s.list.rowCount());
        QVERIFY2(inOrder(s.statuses, {" This may take a while please wait", found.last(), complete}),
                 qPrintable(s.statuses.join(" | ")));
        QCOMPARE(s.statuses.last(), complete);
        QCOMPARE(s.infos,
                 (QStringList{"Searching " + root + " including subfolders for mp3, mp2, wma, wav  files....",
                              " Processing Playlist......  Please Wait", QString()}));
        QCOMPARE(s.state.change(), EditorState::Change::Scanned);
        QVERIFY(s.state.scannedSinceSave());
        QVERIFY(!s.state.isBusy());
        QCOMPARE(s.c.rescan->text(), QStringLiteral("Re-Scan Default Folders"));
        QVERIFY(s.c.scan->isEnabled());
        QVERIFY(!s.c.progress->isVisible());
        QCOMPARE(s.c.searchFrame->title(), QStringLiteral("Search"));
        QCOMPARE(s.host.playbackStops, clearList ? 1 : 0);
        QCOMPARE(s.host.scanSetEnabled, (QList<bool>{false, true}));
        QVERIFY(s.panel->timers().isArmed(ScanPanelTimer::ListHint));
    }

    // The last found file already listed (add mode): the status line says no
    // new files until the merge reports.
    void addModeWithNothingNew()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        touch(root + "/only.mp3");
        touch(root + "/sub/two.mp3");
        Settings start;
        start.searchFolder = root;
        ScanPanelStandIn s(start);
        QStringList found;
        expectedFound(root, MediaKinds(), found);
        s.list.append(found);
        s.c.clearList->click();
        ScriptedPrompts prompts;
        QVERIFY(scanPicked(s, prompts, root));
        QVERIFY2(inOrder(s.statuses, {"O New files so far. Searching, Please Wait.", ScanTexts::completeAdded(0, 2)}),
                 qPrintable(s.statuses.join(" | ")));
        QCOMPARE(s.list.rowCount(), 2);
        QCOMPARE(s.state.change(), EditorState::Change::Unchanged);
    }

    // Cancel while the walk runs: "Scan Canceled", 1.5 s later the count of
    // the list; nothing found is added, the change state is 0.
    void cancelDuringTheWalk_data()
    {
        QTest::addColumn<bool>("clearList");
        QTest::newRow("add") << false;
        QTest::newRow("replace") << true;
    }
    void cancelDuringTheWalk()
    {
        QFETCH(bool, clearList);
        QTemporaryDir dir;
        const QString root = dir.path();
        touchMany(root + "/many", 3000, "song%05d.mp3");
        Settings start;
        start.searchFolder = root;
        ScanPanelStandIn s(start);
        s.list.append(QStringList{"/elsewhere/kept.mp3"});
        s.state.setChange(EditorState::Change::Edited);
        s.settings.saveReminders = 0;
        if (!clearList)
            s.c.clearList->click();
        ScriptedPrompts prompts;
        prompts.files.enqueue({root});
        // The user cancels as soon as the first found path shows.
        QObject::connect(s.panel.get(), &ScanPanel::statusShown, s.panel.get(), [&](const QString& text) {
            if (text.startsWith(root) && s.c.rescan->text() == ScanTexts::cancelCaption())
                s.c.rescan->click();
        });
        QSignalSpy finished(s.panel.get(), &ScanPanel::scanFinished);
        s.c.scan->click();
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(s.statuses.last(), QStringLiteral("Scan Canceled"));
        QCOMPARE(s.list.paths(), clearList ? QStringList() : QStringList{"/elsewhere/kept.mp3"});
        QCOMPARE(s.state.change(), EditorState::Change::Unchanged);
        QVERIFY(!s.infos.contains(" Processing Playlist......  Please Wait"));
        QCOMPARE(s.panel->timers().period(ScanPanelTimer::CountText), 1500);
        QCOMPARE(s.host.countTexts, 0);
        QTRY_COMPARE_WITH_TIMEOUT(s.host.countTexts, 1, 10000);
        QCOMPARE(s.c.statusLine->text(), clearList ? QStringLiteral("0 Files in list") : QStringLiteral("1 File in list"));
        QCOMPARE(s.c.rescan->text(), QStringLiteral("Re-Scan Default Folders"));
    }

    // The editor closes during a scan: the scan is cancelled and the hidden
    // window makes no default-folder offer; the next opening may.
    void closingDuringTheWalk()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        touchMany(root + "/many", 3000, "song%05d.mp3");
        ScanPanelStandIn s;
        s.settings.saveReminders = 0;
        s.list.append(QStringList{"/elsewhere/kept.mp3"});
        s.c.clearList->click();
        QObject::connect(s.panel.get(), &ScanPanel::statusShown, s.panel.get(), [&](const QString& text) {
            if (text.startsWith(root) && s.panel->isScanning())
                s.panel->windowClosing();
        });
        ScriptedPrompts prompts;
        QVERIFY(scanPicked(s, prompts, root));
        QCOMPARE(s.list.paths(), QStringList{"/elsewhere/kept.mp3"});
        QVERIFY(prompts.messages().isEmpty());
        s.panel->resetForOpen();
        prompts.answers.enqueue(Prompts::Answer::No);
        QObject::disconnect(s.panel.get(), &ScanPanel::statusShown, s.panel.get(), nullptr);
        QVERIFY(scanPicked(s, prompts, root));
        QCOMPARE(prompts.messages(), QStringList{ScanTexts::defaultFolderOffer()});
    }

    // The editor window goes while the worker walks: nothing is merged and
    // the walk ends.
    void windowDestroyedDuringTheWalk()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        touchMany(root + "/many", 3000, "song%05d.mp3");
        Settings start;
        start.searchFolder = root;
        auto s = std::make_unique<ScanPanelStandIn>(start);
        ScriptedPrompts prompts;
        prompts.files.enqueue({root});
        bool destroyed = false;
        EditorList* list = &s->list;
        int rowsAtEnd = -1;
        QObject::connect(s->panel.get(), &ScanPanel::statusShown, [&](const QString& text) {
            if (!destroyed && text.startsWith(root)) {
                destroyed = true;
                rowsAtEnd = list->rowCount();
                // Deleted later, the way a window goes at exit.
                QMetaObject::invokeMethod(qApp, [&s] { s->panel.reset(); s->window.reset(); }, Qt::QueuedConnection);
            }
        });
        s->c.scan->click();
        QVERIFY(QTest::qWaitFor([&] { return !s->panel; }, 30000));
        QCOMPARE(rowsAtEnd, 0);
        QCOMPARE(s->list.rowCount(), 0);
        QVERIFY(!s->state.isBusy());
        QTest::qWait(50);
        QCOMPARE(s->list.rowCount(), 0);
    }

    // The list box limit: a full list with "Clear list before scan" off walks
    // nothing; a re-scan whose first search path fills the list skips the
    // others with the message that counts them; one search path never says so.
    void limits_data()
    {
        QTest::addColumn<bool>("rescan");
        QTest::addColumn<int>("furtherPaths");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("full list, custom scan") << false << 0 << QStringList{ScanTexts::listFullMessage()};
        QTest::newRow("re-scan, one path") << true << 0 << QStringList();
        QTest::newRow("re-scan, two paths") << true << 1 << QStringList{ScanTexts::pathsNotScannedMessage(1)};
        QTest::newRow("re-scan, three paths") << true << 2 << QStringList{ScanTexts::pathsNotScannedMessage(2)};
    }
    void limits()
    {
        QFETCH(bool, rescan);
        QFETCH(int, furtherPaths);
        QFETCH(QStringList, messages);
        static QTemporaryDir dir;   // made once: 32,768 files
        const QString big = dir.path() + "/big";
        if (!QFileInfo::exists(big)) {
            touchMany(big, EditorList::Limit + 1, "s%05d.mp3");
            for (int i = 0; i < 2; ++i)
                touch(dir.path() + QStringLiteral("/more%1/m.mp3").arg(i));
        }
        Settings start;
        start.searchFolder = big;
        start.searchPaths = {big};
        for (int i = 0; i < furtherPaths; ++i)
            start.searchPaths << dir.path() + QStringLiteral("/more%1").arg(i);
        ScanPanelStandIn s(start);
        ScriptedPrompts prompts;
        QSignalSpy finished(s.panel.get(), &ScanPanel::scanFinished);
        if (rescan) {
            s.c.rescan->click();
        } else {
            QStringList full;
            for (int i = 0; i < EditorList::Limit; ++i)
                full << QStringLiteral("/nowhere/%1.mp3").arg(i);
            s.list.append(full);
            s.settings.saveReminders = 0;
            s.c.clearList->click();
            prompts.files.enqueue({dir.path() + "/more0"});
            s.c.scan->click();
        }
        QVERIFY(finished.wait(60000));
        QCOMPARE(prompts.messages(), messages);
        QCOMPARE(s.list.rowCount(), EditorList::Limit);
        if (!messages.isEmpty())
            QVERIFY(s.infos.contains("Maximum playlist items Reached"));
        if (!rescan)
            QVERIFY(!s.list.paths().contains(dir.path() + "/more0/m.mp3"));
    }

    // A re-scan walks the default folder, then the further search paths in
    // their order, into an emptied list; nested search paths give the inner
    // files twice (no whole-list duplicate test when replacing).
    void rescanWalksSearchPathsInOrder_data()
    {
        QTest::addColumn<QStringList>("paths");      // relative; the first is the default folder
        QTest::newRow("two paths") << QStringList{"b", "a"};
        QTest::newRow("nested") << QStringList{"a", "a/in"};
    }
    void rescanWalksSearchPathsInOrder()
    {
        QFETCH(QStringList, paths);
        QTemporaryDir dir;
        const QString root = dir.path();
        touch(root + "/a/in/3.mp3");
        touch(root + "/a/in/4.mp3");
        touch(root + "/a/1.mp3");
        touch(root + "/b/2.mp3");
        Settings start;
        for (const QString& p : paths)
            start.searchPaths << root + '/' + p;
        start.searchFolder = start.searchPaths.first();
        ScanPanelStandIn s(start);
        s.list.append(QStringList{"/elsewhere/old.mp3"});
        s.c.clearList->click();   // a re-scan replaces whatever the option says
        ScriptedPrompts prompts;
        QSignalSpy finished(s.panel.get(), &ScanPanel::scanFinished);
        s.c.rescan->click();
        QVERIFY(finished.wait(30000));
        // Each path's files in the file system's order, one path after the other.
        QStringList expected;
        for (const QString& p : start.searchPaths)
            expectedFound(p, MediaKinds(), expected);
        QCOMPARE(expected.size(), paths.first() == "a" ? 5 : 4);
        QCOMPARE(s.list.paths(), expected);
        QVERIFY(prompts.asked.isEmpty());
        QStringList searching;
        for (const QString& p : start.searchPaths)
            searching << "Searching " + p + " including subfolders for mp3, mp2, wma, wav  files....";
        QVERIFY2(inOrder(s.infos, searching), qPrintable(s.infos.join(" | ")));
        QCOMPARE(s.statuses.last(), ScanTexts::completeReplaced(int(expected.size())));
        QCOMPARE(s.host.titleClears, 1);
    }

    // A re-scan needs a default folder that can be entered.
    void rescanWithoutReachableDefaultDoesNothing()
    {
        Settings start;
        start.searchFolder = QStringLiteral("/no/such/folder");
        ScanPanelStandIn s(start);
        s.list.append(QStringList{"/x/kept.mp3"});
        ScriptedPrompts prompts;
        s.panel->rescanOrCancel();
        QCOMPARE(s.list.paths(), QStringList{"/x/kept.mp3"});
        QVERIFY(s.statuses.isEmpty());
        QVERIFY(!s.panel->isScanning());
    }

    // The save question before a scan, by answer.
    void saveQuestionBeforeScan_data()
    {
        QTest::addColumn<QString>("playlistPath");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("scanned");
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("changeAfter");
        QTest::newRow("no file, cancel") << QString() << int(Prompts::Answer::Cancel) << false << 0 << 1;
        QTest::newRow("no file, yes") << QString() << int(Prompts::Answer::Yes) << false << 1 << 1;
        QTest::newRow("file, no") << QStringLiteral("/p/list.txt") << int(Prompts::Answer::No) << true << 0 << 3;
    }
    void saveQuestionBeforeScan()
    {
        QFETCH(QString, playlistPath);
        QFETCH(int, answer);
        QFETCH(bool, scanned);
        QFETCH(int, saves);
        QFETCH(int, changeAfter);
        QTemporaryDir dir;
        touch(dir.path() + "/new.mp3");
        Settings start;
        start.searchFolder = dir.path();
        ScanPanelStandIn s(start);
        s.c.clearList->click();
        s.list.append(QStringList{"/x/edited.mp3"});
        s.state.setChange(EditorState::Change::Edited);
        s.host.playlistPath = playlistPath;
        ScriptedPrompts prompts;
        prompts.answers.enqueue(Prompts::Answer(answer));
        prompts.files.enqueue({dir.path()});
        QSignalSpy finished(s.panel.get(), &ScanPanel::scanFinished);
        s.c.scan->click();
        if (scanned)
            QVERIFY(finished.wait(30000));
        QCOMPARE(prompts.asked.first().caption,
                 playlistPath.isEmpty() ? QStringLiteral("Save Playlist?") : QStringLiteral("Save Changes To Playlist?"));
        QCOMPARE(prompts.asked.first().text, ScanTexts::saveQuestion(!playlistPath.isEmpty()));
        QCOMPARE(prompts.asked.first().buttons, Prompts::Buttons::YesNoCancel);
        QCOMPARE(prompts.asked.size(), scanned ? 2 : 1);   // then the folder chooser
        QCOMPARE(s.host.saves, saves);
        QCOMPARE(int(s.state.change()), changeAfter);
        QCOMPARE(s.list.rowCount(), scanned ? 2 : 1);
        QVERIFY(!s.state.promptOpen());
    }

    // The refusal rule: busy work, a showing prompt, an open checklist.
    void refusals_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("asksChooser");
        QTest::addColumn<int>("checklistShown");
        QTest::newRow("editor sorts") << "sorting" << false << 0;
        QTest::newRow("main window loads") << "loading" << false << 0;
        QTest::newRow("prompt found") << "prompt" << false << 0;
        QTest::newRow("prompt gone") << "prompt gone" << true << 0;
        QTest::newRow("checklist open") << "checklist" << false << 1;
    }
    void refusals()
    {
        QFETCH(QString, situation);
        QFETCH(bool, asksChooser);
        QFETCH(int, checklistShown);
        Settings start;
        start.searchFolder = QDir::tempPath();
        ScanPanelStandIn s(start);
        if (situation == "sorting")
            s.state.setBusy(EditorState::Work::Sorting, true);
        if (situation == "loading")
            s.host.loading = true;
        if (situation.startsWith("prompt")) {
            s.state.setPromptOpen(true);
            s.host.promptFound = situation == "prompt";
        }
        if (situation == "checklist")
            s.state.setChecklistOpen(true);
        ScriptedPrompts prompts;   // the chooser is cancelled when asked
        s.panel->scan();
        QCOMPARE(!prompts.asked.isEmpty(), asksChooser);
        QCOMPARE(s.host.checklistShown, checklistShown);
        QCOMPARE(s.host.promptsForward, situation.startsWith("prompt") ? 1 : 0);
        s.panel->chooseDefaultFolder();
        QCOMPARE(s.host.checklistShown, checklistShown * 2);
    }

    // The default-folder offer: made after a scan that left rows while no
    // default folder is set, once per opening of the editor; Yes makes the
    // scanned folder the default and the first search path.
    void defaultFolderOffer()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        touch(root + "/one.mp3");
        ScanPanelStandIn s;
        ScriptedPrompts prompts;
        const auto scanOnce = [&](std::optional<Prompts::Answer> offerAnswer) {
            if (offerAnswer)
                prompts.answers.enqueue(*offerAnswer);
            QVERIFY(scanPicked(s, prompts, root));
        };
        s.settings.saveReminders = 0;
        scanOnce(Prompts::Answer::No);
        QCOMPARE(prompts.messages(), QStringList{ScanTexts::defaultFolderOffer()});
        QCOMPARE(prompts.asked.last().buttons, Prompts::Buttons::YesNo);
        scanOnce(std::nullopt);
        QCOMPARE(prompts.messages().size(), 1);   // not again while the editor stays open
        QVERIFY(!s.c.rescan->isEnabled());

        s.panel->resetForOpen();
        scanOnce(Prompts::Answer::Yes);
        QCOMPARE(prompts.messages().size(), 2);
        QCOMPARE(s.settings.searchFolder, root);
        QCOMPARE(s.settings.searchPaths, QStringList{root});
        QCOMPARE(SettingsStore::readString(SettingsStore::kSettings, "Search Folder"), root);
        QCOMPARE(s.c.defaultFolder->text(), root);
        QCOMPARE(s.c.savedNote->text(), QStringLiteral("Changes Saved"));
        QCOMPARE(s.panel->timers().period(ScanPanelTimer::SavedNote), 5000);
        QVERIFY(s.c.rescan->isEnabled());
        QVERIFY(s.c.morePaths->isEnabled());
    }

    // The Default Folder command: its chooser, and the new folder saved at
    // the front of the search paths.
    void defaultFolderCommand_data()
    {
        QTest::addColumn<bool>("m4a");
        QTest::addColumn<QStringList>("pathsBefore");   // names under the temporary folder
        QTest::addColumn<QStringList>("pathsAfter");
        QTest::newRow("listed moves to the front") << false << QStringList{"x", "y", "d"} << QStringList{"d", "x", "y"};
        QTest::newRow("unlisted takes the first place") << true << QStringList{"x", "y"} << QStringList{"d", "y"};
    }
    void defaultFolderCommand()
    {
        QFETCH(bool, m4a);
        QFETCH(QStringList, pathsBefore);
        QFETCH(QStringList, pathsAfter);
        QTemporaryDir dir;
        for (const QString& name : {"x", "y", "d"})
            QDir().mkpath(dir.path() + '/' + name);
        Settings start;
        start.allowM4a = m4a;
        start.searchFolder = dir.path() + "/x";
        for (const QString& p : pathsBefore)
            start.searchPaths << dir.path() + '/' + p;
        ScanPanelStandIn s(start);
        ScriptedPrompts prompts;
        prompts.files.enqueue({dir.path() + "/d"});
        s.c.defaultFolderButton->click();
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.asked.first().caption, QStringLiteral("Select your Default Media Folder"));
        QCOMPARE(prompts.asked.first().text, ScanTexts::defaultChooserPrompt(m4a));
        QCOMPARE(prompts.asked.first().folder, dir.path() + "/x");
        QStringList expected;
        for (const QString& p : pathsAfter)
            expected << dir.path() + '/' + p;
        QCOMPARE(s.settings.searchPaths, expected);
        QCOMPARE(s.settings.searchFolder, dir.path() + "/d");
        QCOMPARE(s.c.defaultFolderCaption->text(), QStringLiteral("Your default music folder to scan"));
        QCOMPARE(s.c.savedNote->text(), QStringLiteral("Changes Saved"));
    }

    // The hover hints: the search paths over 1133, the media types over 1041,
    // cleared 800 ms after leaving.
    void hoverHints()
    {
        Settings start;
        start.searchFolder = "/m/a";
        start.searchPaths = {"/m/a", "/m/b"};
        start.incWma = 0;
        start.allowM4a = 1;
        ScanPanelStandIn s(start);
        QEvent enter(QEvent::Enter), leave(QEvent::Leave);
        QApplication::sendEvent(s.c.rescan, &enter);
        QCOMPARE(s.c.hintLine->text(), QStringLiteral("Multiple Directories Selected \" /m/a  ,  /m/b \""));
        QApplication::sendEvent(s.c.rescan, &leave);
        QCOMPARE(s.panel->timers().period(ScanPanelTimer::HintLine), 800);
        QApplication::sendEvent(s.c.scan, &enter);
        QCOMPARE(s.c.hintLine->text(), QStringLiteral("Scan for \" mp3, mp2, m4a, wav \" media files.\nTo change click Media Types."));
        QVERIFY(!s.panel->timers().isArmed(ScanPanelTimer::HintLine));
        QApplication::sendEvent(s.c.scan, &leave);
        QTRY_COMPARE_WITH_TIMEOUT(s.c.hintLine->text(), QString(), 5000);
    }

    // The texts that depend on a number or a list, as a table.
    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one path left") << ScanTexts::pathsNotScannedMessage(1)
            << "Playlist size limit of 32,767 Reached \n1 path will not be scanned or added.\n\n"
               "You could save this playlist then scan and save\nthe remaining 1 default search path to another playlist.";
        QTest::newRow("three paths left") << ScanTexts::pathsNotScannedMessage(3)
            << "Playlist size limit of 32,767 Reached \n3 paths will not be scanned or added.\n\n"
               "You could save this playlist then scan and save\nthe remaining 3 default search paths to another playlist.";
        QTest::newRow("one search path") << ScanTexts::searchPathsHint({"/m"})
            << "1 Directory Selected \" /m \"\nSelect The Add More Default Folders Button Above To Add Additional Default Search Paths.";
        QTest::newRow("no search path") << ScanTexts::searchPathsHint({})
            << "1 Directory Selected \"  \"\nSelect The Add More Default Folders Button Above To Add Additional Default Search Paths.";
        QTest::newRow("added") << ScanTexts::completeAdded(3, 10) << " Search Complete    3 Files Added     10 Total Files";
        QTest::newRow("replaced") << ScanTexts::completeReplaced(7) << " Search Complete    7 Files Found ";
        QTest::newRow("found so far") << ScanTexts::filesFound(40) << "40 Files Found ";
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // "Allow M4a Files" stores the switch at once and tells the window; while
    // a playlist is being opened both boxes snap back.
    void optionBoxes()
    {
        ScanPanelStandIn s;
        s.c.allowM4a->click();
        QCOMPARE(s.settings.allowM4a, 1);
        QCOMPARE(s.host.m4aChanges, 1);
        s.state.setBusy(EditorState::Work::Opening, true);
        s.c.allowM4a->click();
        s.c.clearList->click();
        QCOMPARE(s.settings.allowM4a, 1);
        QVERIFY(s.c.allowM4a->isChecked());
        QVERIFY(s.c.clearList->isChecked());
        QCOMPARE(s.host.m4aChanges, 1);
    }
};

MELODECK_TEST_MAIN(ScanPanelTest)
#include "tst_scanpanel.moc"
