/*
 * Drives the player's start-up end to end and checks the helpers it relies on. runProgram() builds
 * a PlayerApplication from given arguments, polls every 20 ms for the modal MainWindow to finish
 * starting, runs a test body on it and exits, returning run()'s exit code. A ScriptedPrompts
 * object, made fresh for each test, answers file choices and collects the messages shown to the
 * user. Settings are seeded and read back through one shared QSettings, so a test can prepare the
 * recent-file list and last playlist and inspect what the program left after exit. The other tests
 * are table-driven checks of StartupArgument's path, forwarding, classification, message,
 * command-line and system helpers and of RecentFileList's order, ten-entry cap, saving and
 * pruning.
 */
#include "app/ui/PlayerApplication.h"
#include "app/ui/MainWindow.h"
#include "settings/core/RecentFileList.h"
#include "app/core/StartupArgument.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/audio/EnginePlayerDevice.h"
#include "platform/audio/SoundDevice.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/ui/Transport.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/core/PlaylistFile.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "support/AudioFixtures.h"
#include "support/TestSupport.h"
#include "support/ProgramWindow.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QSettings>
#include <QTimer>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One function-static store is shared by every call; sync() on each call writes pending changes
// and reloads what the program stored through its own QSettings objects, so the values read are
// current.
QSettings& rawStore()
{
    static QSettings s(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("Harmonvale"), QStringLiteral("Melodeck"));
    s.sync();
    return s;
}

// Entries are numbered from 1; an absent key gives an empty string.
QString storedEntry(int index)
{
    return rawStore().value(QStringLiteral("Recent File List/File%1").arg(index)).toString();
}

// Writes a small readable file and returns its path; calling it again with the same name rewrites
// the same file, so tests use it both to create a file and to name it.
QString existing(const QString& name)
{
    return TestSupport::writeFile(TestSupport::homeDir() + QStringLiteral("/lists/") + name, "playlist");
}

// Only builds a path and creates nothing; the prefix keeps it apart from files that existing()
// makes with the same name.
QString missing(const QString& name)
{
    return TestSupport::homeDir() + QStringLiteral("/lists/missing-") + name;
}

// A file holding only a header line, terminated by CR LF, of the form that PlaylistFile writes.
QString playlistFile(const QString& name)
{
    return TestSupport::writeFile(TestSupport::homeDir() + QStringLiteral("/lists/") + name,
                                  "\xEF\xBB\xBF" + PlaylistFile::header().toUtf8() + "\r\n");
}

using TestSupport::shownRows;

// Starts the program as main() does (the single-instance decision, then the
// main window run modally) and, once the window has finished starting, runs
// `whileRunning` on it and presses Exit. Gives run()'s exit code, or -1 when
// the window never came up.
int runProgram(const QStringList& arguments, const std::function<void(MainWindow&)>& whileRunning)
{
    // The first element plays the part of the program name, as argv[0] does.
    PlayerApplication app(QStringList{QStringLiteral("melodeck")} + arguments);
    bool ran = false;
    QTimer poll;
    // The window runs modally inside app.run(), so the body can only reach it from a timer firing
    // in that modal event loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Other modal dialogs, such as prompts, fail the cast and are skipped until the main
        // window is the active one.
        auto* dlg = qobject_cast<MainWindow*>(QApplication::activeModalWidget());
        // The QTRY waits in whileRunning spin the event loop, so the flag and the stop must come
        // first, or a later tick could start the body a second time.
        if (ran || !dlg || !dlg->startupFinished())
            return;
        ran = true;
        poll.stop();
        whileRunning(*dlg);
        // Ending the modal run is what lets app.run() return.
        dlg->control<QAbstractButton>(2)->click();
    });
    poll.start(20);
    const int rc = app.run();
    // ran is still false if run() returned before the window finished starting.
    return ran ? rc : -1;
}

// Runs with this working folder, then goes back.
struct WorkingFolder {
    // Default member initialisers run before the constructor body, so the old folder is stored
    // before it is changed.
    QString previous = QDir::currentPath();
    explicit WorkingFolder(const QString& folder) { QDir::setCurrent(folder); }
    ~WorkingFolder() { QDir::setCurrent(previous); }
};

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // Kept so a test that unsets XDG_RUNTIME_DIR can set it back.
    QString m_runtime;

private slots:
    void initTestCase()
    {
        // The running copy's lock and socket go to a private folder of the test.
        m_runtime = TestSupport::homeDir() + QStringLiteral("/runtime");
        QDir().mkpath(m_runtime);
        // Owner-only access, so the program accepts the folder for its lock and socket.
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Set before any PlayerApplication is built, so every run in this test uses it.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime));
    }

    void init()
    {
        // Every test starts from an empty store.
        rawStore().clear();
        rawStore().sync();
        m_prompts = std::make_unique<ScriptedPrompts>();
    }
    void cleanup() { m_prompts.reset(); }

    void recentPlaylistsOfTheRunSurviveTheExit()
    {
        // Stored before: one readable entry and one whose file is gone.
        const QString older = playlistFile(QStringLiteral("older.txt"));
        rawStore().setValue(QStringLiteral("Recent File List/File1"), older);
        // The second entry points to a file that was never created.
        rawStore().setValue(QStringLiteral("Recent File List/File2"), missing(QStringLiteral("gone.txt")));
        // The start reopens the last playlist; the run opens another one.
        const QString last = playlistFile(QStringLiteral("last.txt"));
        const QString opened = playlistFile(QStringLiteral("opened.txt"));
        rawStore().setValue(QStringLiteral("Settings/Last Playlist"), last);
        rawStore().sync();

        // No argument, so the start reopens the last playlist from the settings.
        const int rc = runProgram({}, [&](MainWindow& dlg) {
            // The answer the file prompt gives when Open asks for a playlist.
            m_prompts->files.enqueue({opened});
            // The start's own load ends first: Open waits for no running load.
            QTRY_VERIFY(!dlg.playlist().model().isBusy(PlaylistModel::Work::Loading));
            // Control 1027 is the Open command named in the comment above.
            dlg.control<QAbstractButton>(1027)->click();
            QCOMPARE(dlg.playlist().commands().currentPath(), opened);
            // The opened playlist's load must finish before the body returns and Exit is pressed.
            QTRY_VERIFY(!dlg.playlist().model().isBusy(PlaylistModel::Work::Loading));
        });
        QCOMPARE(rc, 0);
        // Pruned at exit: the run's playlists in front, the missing one gone.
        QCOMPARE(storedEntry(1), opened);
        QCOMPARE(storedEntry(2), last);
        QCOMPARE(storedEntry(3), older);
        // Three entries only: the missing file was dropped and nothing moved up into its number.
        QVERIFY(!rawStore().contains(QStringLiteral("Recent File List/File4")));
    }

    // The first start takes its argument as a full path, adds it and plays:
    // a file, and a folder too (its first song).
    void startArgumentIsAddedAndPlayed_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("workingFolder");
        QTest::addColumn<QStringList>("rows");
        // Paths are built under the test home, so the rows' expected rows are full paths.
        const QString album = TestSupport::homeDir() + QStringLiteral("/start/Album");
        const QString one = album + QStringLiteral("/1 First.wav");
        const QString two = album + QStringLiteral("/2 Second.wav");
        // An empty working folder leaves the current one as it is.
        QTest::newRow("file") << one << QString() << QStringList{one};
        // Relative to the album folder, so it must resolve to the same full path as the first row.
        QTest::newRow("relative file") << QStringLiteral("./1 First.wav") << album << QStringList{one};
        QTest::newRow("folder") << album << QString() << QStringList{one, two};
        // Run from the album's parent folder, with a trailing slash that must not change the
        // result.
        QTest::newRow("relative folder") << QStringLiteral("Album/") << QFileInfo(album).path()
                                         << QStringList{one, two};
    }

    void startArgumentIsAddedAndPlayed()
    {
        QFETCH(QString, argument);
        QFETCH(QString, workingFolder);
        QFETCH(QStringList, rows);
        // Songs are made only when absent, so later rows reuse the files of earlier ones.
        for (const QString& song : rows)
            if (!QFile::exists(song) && QDir().mkpath(QFileInfo(song).path()))
                QVERIFY(AudioFixtures::makeSignal(song, "0.3*sin(2*PI*440*t)", "0.3*sin(2*PI*440*t)", 3));
        // Held for the whole program run and restored when the test ends, even on failure.
        WorkingFolder in(workingFolder.isEmpty() ? QDir::currentPath() : workingFolder);
        // Asked once before the run; machines without a sound device check only the play cursor.
        const bool device = SoundDevice::available();
        const int rc = runProgram({argument}, [&](MainWindow& dlg) {
            QCOMPARE(shownRows(dlg), rows);
            // Play ran: the first row is the song being started.
            QTRY_COMPARE_WITH_TIMEOUT(dlg.playCursor().currentSong(), rows.first(), 10000);
            // The device's mode is checked only when a sound device exists, with up to 20 s to
            // start.
            if (device)
                QTRY_COMPARE_WITH_TIMEOUT(dlg.playback().transport().device().mode(), int(PlayerDevice::Playing),
                                          20000);
        });
        QCOMPARE(rc, 0);
    }

    // With XDG_RUNTIME_DIR unset the running copy is found through a folder in
    // the temporary folder; one that another user could enter is refused, the
    // user is told, and the player runs on its own without touching it.
    void unsafeFolderForTheRunningCopyIsRefused()
    {
        const QString tmp = TestSupport::homeDir() + QStringLiteral("/tmp-open");
        QDir().mkpath(tmp);
        // The folder name carries the effective user id, and the test makes it before the program
        // runs.
        const QString open = tmp + QStringLiteral("/melodeck-") + QString::number(::geteuid());
        QDir().mkpath(open);
        // Set explicitly because mkpath's permissions are limited by the umask.
        QCOMPARE(::chmod(QFile::encodeName(open).constData(), 0777), 0);
        const QByteArray oldTmp = qgetenv("TMPDIR");
        // With no XDG_RUNTIME_DIR, the program has to use the folder under TMPDIR.
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(tmp));
        const int rc = runProgram({}, [&](MainWindow&) {
            // The body waits until exactly one message has been shown.
            QTRY_COMPARE_WITH_TIMEOUT(m_prompts->messages().size(), 1, 10000);
        });
        // Restored before any check, since a failing QCOMPARE returns from the test at once and
        // would leave the environment changed for later tests.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime));
        if (oldTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp);
        QCOMPARE(rc, 0);
        const QString text = m_prompts->messages().value(0);
        QVERIFY2(text.startsWith(QStringLiteral("Melodeck cannot use the folder \"") + open
                                 + QStringLiteral("\": other users can open it.")),
                 qPrintable(text));
        // The folder must still be empty: the program created no lock, socket or other entry in
        // it.
        QCOMPARE(QDir(open).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList());
    }

    // A name that is not valid UTF-8 reaches the program with replacement
    // characters; it is not added, and the user is told.
    void startArgumentThatIsNotUtf8IsReported()
    {
        const QByteArray folder = QFile::encodeName(TestSupport::homeDir() + QStringLiteral("/latin1"));
        QDir().mkpath(QFile::decodeName(folder));
        // The name holds a byte that is not valid UTF-8, so no QString can carry it.
        const QByteArray raw = folder + "/caf\xe9.mp3";
        TestSupport::writeFile(QFile::decodeName(folder + "/plain.mp3"), QByteArray());
        // Made through the C library with the raw byte name, since the name cannot be passed as a
        // QString.
        FILE* f = std::fopen(raw.constData(), "wb");
        QVERIFY(f);
        std::fclose(f);
        // How the command line reaches the program: decoded as UTF-8.
        const QString argument = QString::fromLocal8Bit(raw);
        // Makes sure decoding really failed, or the rest would not test a bad name at all.
        QVERIFY(argument.contains(QChar(QChar::ReplacementCharacter)));
        const int rc = runProgram({argument}, [&](MainWindow& dlg) {
            QCOMPARE(shownRows(dlg), QStringList());
        });
        QCOMPARE(rc, 0);
        // The message counts the skipped file and gives the reason.
        QCOMPARE(m_prompts->messages(), QStringList{QStringLiteral("1 file was skipped: its name is not valid UTF-8.")});
    }

    void absolutePaths_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("absolute");
        // Empty stays empty; it does not become the base folder.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("name") << QStringLiteral("song.mp3") << QStringLiteral("/home/u/Music/song.mp3");
        QTest::newRow("dot") << QStringLiteral("./song.mp3") << QStringLiteral("/home/u/Music/song.mp3");
        QTest::newRow("up") << QStringLiteral("../Other/a.wav") << QStringLiteral("/home/u/Other/a.wav");
        // The trailing slash is dropped from the result.
        QTest::newRow("folder with slash") << QStringLiteral("Album/") << QStringLiteral("/home/u/Music/Album");
        QTest::newRow("absolute stays") << QStringLiteral("/m/a.mp3") << QStringLiteral("/m/a.mp3");
        // Doubled slashes and ".." are cleaned out of an absolute path too.
        QTest::newRow("absolute cleaned") << QStringLiteral("/m//x/../a.mp3") << QStringLiteral("/m/a.mp3");
    }

    void absolutePaths()
    {
        QFETCH(QString, argument);
        QFETCH(QString, absolute);
        // The base folder is given outright and need not exist.
        QCOMPARE(StartupArgument::absolutePath(argument, QStringLiteral("/home/u/Music")), absolute);
    }

    void recentAddMovesToFrontAndKeepsTen()
    {
        RecentFileList list;
        // Twelve adds into a list that holds ten: the newest is at index 0, and 1.txt and 2.txt
        // fall off, so 3.txt is last.
        for (int i = 1; i <= 12; ++i)
            list.add(existing(QStringLiteral("%1.txt").arg(i)));
        QCOMPARE(list.paths().size(), 10);
        QCOMPARE(list.at(0), existing(QStringLiteral("12.txt")));
        QCOMPARE(list.at(9), existing(QStringLiteral("3.txt")));

        // Already listed: moved to the front, nothing dropped.
        list.add(existing(QStringLiteral("7.txt")));
        QCOMPARE(list.at(0), existing(QStringLiteral("7.txt")));
        QCOMPARE(list.at(1), existing(QStringLiteral("12.txt")));
        QCOMPARE(list.at(9), existing(QStringLiteral("3.txt")));
        QCOMPARE(list.paths().size(), 10);
        QCOMPARE(list.paths().count(existing(QStringLiteral("7.txt"))), 1);

        // An empty path changes nothing.
        list.add(QString());   // nothing to add
        QCOMPARE(list.at(0), existing(QStringLiteral("7.txt")));
    }

    void recentSaveAndLoadUseFileNames()
    {
        RecentFileList list;
        list.add(existing(QStringLiteral("a.txt")));
        list.add(existing(QStringLiteral("b.txt")));
        // Saved newest first, from File1 upwards, with no key past the last entry.
        list.save();
        QCOMPARE(storedEntry(1), existing(QStringLiteral("b.txt")));
        QCOMPARE(storedEntry(2), existing(QStringLiteral("a.txt")));
        QVERIFY(!rawStore().contains(QStringLiteral("Recent File List/File3")));

        RecentFileList again;
        again.load();
        // Loading gives back the same paths in the same order.
        QCOMPARE(again.paths(), list.paths());
    }

    void pruneDropsUnreadableEntriesInARow()
    {
        // File1 ok, File2 and File3 missing, File4 empty, File5 ok, File6 missing.
        rawStore().beginGroup(RecentFileList::kSection);
        rawStore().setValue(QStringLiteral("File1"), existing(QStringLiteral("one.txt")));
        rawStore().setValue(QStringLiteral("File2"), missing(QStringLiteral("two.txt")));
        rawStore().setValue(QStringLiteral("File3"), missing(QStringLiteral("three.txt")));
        rawStore().setValue(QStringLiteral("File5"), existing(QStringLiteral("five.txt")));
        rawStore().setValue(QStringLiteral("File6"), missing(QStringLiteral("six.txt")));
        // A folder exists but is dropped along with the missing files.
        rawStore().setValue(QStringLiteral("File7"), TestSupport::homeDir());   // a folder is no playlist
        rawStore().endGroup();
        rawStore().sync();

        RecentFileList list;
        list.load();
        // Pruning keeps the readable files in order and rewrites the store: File1 and File2 hold
        // them, and File3 to File10 must be gone.
        list.prune();
        QCOMPARE(list.paths(), (QStringList{existing(QStringLiteral("one.txt")), existing(QStringLiteral("five.txt"))}));
        QCOMPARE(storedEntry(1), existing(QStringLiteral("one.txt")));
        QCOMPARE(storedEntry(2), existing(QStringLiteral("five.txt")));
        for (int i = 3; i <= 10; ++i)
            QVERIFY2(!rawStore().contains(QStringLiteral("Recent File List/File%1").arg(i)), qPrintable(QString::number(i)));
    }

    void pruneKeepsAFullReadableList()
    {
        // Ten readable files, so the list is full and nothing may be removed.
        RecentFileList list;
        for (int i = 0; i < 10; ++i)
            list.add(existing(QStringLiteral("k%1.txt").arg(i)));
        const QStringList before = list.paths();
        list.prune();
        QCOMPARE(list.paths(), before);
    }
    // Rows expect these extensions forwarded in any letter case, even when the file is missing:
    // mp3, mp2, wma, wav and m4a. A folder is forwarded only when it exists; txt, doc and flac are
    // not forwarded.
    void forwardingDecision_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("forwarded");
        // Made here so the "folder" row names a folder that exists.
        const QString folder = TestSupport::homeDir() + QStringLiteral("/Music Folder");
        QDir().mkpath(folder);
        QTest::newRow("no argument") << QString() << false;
        QTest::newRow("mp3") << QStringLiteral("/music/Song.mp3") << true;
        QTest::newRow("MP2 upper") << QStringLiteral("/music/SONG.MP2") << true;
        QTest::newRow("wma") << QStringLiteral("/music/a.wma") << true;
        QTest::newRow("wav mixed") << QStringLiteral("/music/a.WaV") << true;
        QTest::newRow("m4a") << QStringLiteral("/music/a.m4a") << true;
        QTest::newRow("missing mp3") << QStringLiteral("/nowhere/b.mp3") << true;
        QTest::newRow("folder") << folder << true;
        QTest::newRow("missing folder") << QStringLiteral("/nowhere/folder") << false;
        QTest::newRow("playlist") << QStringLiteral("/music/list.txt") << false;
        QTest::newRow("doc") << QStringLiteral("/music/letter.doc") << false;
        QTest::newRow("flac") << QStringLiteral("/music/a.flac") << false;
        // A dot and extension with nothing before them still count; "mp3" without the dot does
        // not.
        QTest::newRow("tail only") << QStringLiteral(".mp3") << true;
        QTest::newRow("short") << QStringLiteral("mp3") << false;
        // The running player says why nothing was added.
        QTest::newRow("not UTF-8") << QStringLiteral("/nowhere/caf\uFFFD") << true;
    }

    void forwardingDecision()
    {
        QFETCH(QString, argument);
        QFETCH(bool, forwarded);
        QCOMPARE(StartupArgument::shouldForward(argument), forwarded);
    }

    void firstStartClassification_data()
    {
        using K = StartupArgument::Kind;
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("allowM4a");
        QTest::addColumn<bool>("asked");
        // The kind is stored as an int, since Kind has no registered metatype.
        QTest::addColumn<int>("kind");
        const QString folder = TestSupport::homeDir() + QStringLiteral("/Albums");
        QDir().mkpath(folder);
        const QString m4aFolder = TestSupport::homeDir() + QStringLiteral("/odd.m4a");
        QDir().mkpath(m4aFolder);
        QTest::newRow("empty") << QString() << false << false << int(K::Empty);
        QTest::newRow("folder") << folder << false << false << int(K::Folder);
        QTest::newRow("mp3") << QStringLiteral("/m/a.mp3") << false << false << int(K::SingleFile);
        QTest::newRow("wav") << QStringLiteral("/m/a.WAV") << false << false << int(K::SingleFile);
        // An m4a with support off is first asked about; once asked and still off, it is refused.
        QTest::newRow("m4a off") << QStringLiteral("/m/a.m4a") << false << false << int(K::AskM4a);
        QTest::newRow("m4a off, asked") << QStringLiteral("/m/a.m4a") << false << true << int(K::RefusedM4a);
        QTest::newRow("m4a switched on") << QStringLiteral("/m/a.m4a") << true << true << int(K::SingleFile);
        QTest::newRow("m4a on") << QStringLiteral("/m/a.M4A") << true << false << int(K::SingleFile);
        // An existing folder named like an m4a is still taken as a folder, even with m4a refused,
        // so the folder check wins over the extension.
        QTest::newRow("m4a-named folder, refused") << m4aFolder << false << true << int(K::Folder);
        QTest::newRow("doc") << QStringLiteral("/m/letter.doc") << true << false << int(K::Unsupported);
        QTest::newRow("playlist") << QStringLiteral("/m/list.txt") << false << false << int(K::Unsupported);
        // A path with no extension that does not exist is unsupported.
        QTest::newRow("missing folder") << QStringLiteral("/nowhere/x") << false << false << int(K::Unsupported);
        // A line break in the name, or a replacement character, makes it a bad name.
        QTest::newRow("line break") << QStringLiteral("/m/a\nb.mp3") << false << false << int(K::BadName);
        QTest::newRow("not UTF-8") << QStringLiteral("/nowhere/caf\uFFFD") << false << false << int(K::BadName);
    }

    void firstStartClassification()
    {
        QFETCH(QString, argument);
        QFETCH(bool, allowM4a);
        QFETCH(bool, asked);
        QFETCH(int, kind);
        QCOMPARE(int(StartupArgument::classify(argument, allowM4a, asked)), kind);
    }

    void unsupportedMessage_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("text");
        QTest::newRow("doc") << QStringLiteral("/home/u/letter.doc")
                             << QStringLiteral("Melodeck cannot play files with extension \".doc\"");
        QTest::newRow("as written") << QStringLiteral("/home/u/A.Tar.GZ")
                                    << QStringLiteral("Melodeck cannot play files with extension \".GZ\"");
        // A dot only in a folder name gives an empty extension.
        QTest::newRow("dot in folder only") << QStringLiteral("/home/u.v/readme")
                                            << QStringLiteral("Melodeck cannot play files with extension \"\"");
        // A backslash is also treated as a separator, so the dot in "a.b" is ignored.
        QTest::newRow("windows path") << QStringLiteral("C:\\a.b\\c.flac")
                                      << QStringLiteral("Melodeck cannot play files with extension \".flac\"");
    }

    void unsupportedMessage()
    {
        QFETCH(QString, argument);
        QFETCH(QString, text);
        QCOMPARE(StartupArgument::unsupportedText(argument), text);
        QCOMPARE(StartupArgument::unsupportedCaption(), QStringLiteral("Melodeck - Unsupported File Type"));
    }
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("splash");
        // A splash is allowed only when there are no arguments at all; "-Embedding" gives no
        // argument yet still turns it off.
        QTest::newRow("plain start") << QStringList{"melodeck"} << QString() << true;
        QTest::newRow("file") << QStringList{"melodeck", "/m/a.mp3"} << QStringLiteral("/m/a.mp3") << false;
        QTest::newRow("first of two") << QStringList{"melodeck", "/m/a.mp3", "/m/b.mp3"} << QStringLiteral("/m/a.mp3") << false;
        // Switches are skipped, and the first argument that is not a switch is taken; later ones
        // are ignored.
        QTest::newRow("switch skipped") << QStringList{"melodeck", "-x", "/music"} << QStringLiteral("/music") << false;
        QTest::newRow("embedding") << QStringList{"melodeck", "-Embedding"} << QString() << false;
        // After "--" a name starting with a dash is taken as it stands, and a lone "-" counts as a
        // name.
        QTest::newRow("after --") << QStringList{"melodeck", "--", "-odd name.mp3"} << QStringLiteral("-odd name.mp3") << false;
        QTest::newRow("lone dash is a name") << QStringList{"melodeck", "-"} << QStringLiteral("-") << false;
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, argument);
        QFETCH(bool, splash);
        const auto cl = StartupArgument::parseCommandLine(arguments);
        QCOMPARE(cl.argument, argument);
        QCOMPARE(cl.splashPermission(), splash);
    }

    void systemVersionCheck_data()
    {
        QTest::addColumn<bool>("windows");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("supported");
        // Rows expect Windows below 5.1 to be refused, 5.1 and later to be accepted, and any other
        // system to be accepted whatever the numbers.
        QTest::newRow("NT 4") << true << 4 << 0 << false;
        QTest::newRow("2000") << true << 5 << 0 << false;
        QTest::newRow("XP") << true << 5 << 1 << true;
        QTest::newRow("7") << true << 6 << 1 << true;
        QTest::newRow("Linux") << false << 0 << 0 << true;
    }

    void systemVersionCheck()
    {
        QFETCH(bool, windows);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(bool, supported);
        QCOMPARE(StartupArgument::isSupportedSystem(windows, major, minor), supported);
        // The system running the test must itself pass the check.
        QVERIFY(StartupArgument::isCurrentSystemSupported());
        QCOMPARE(StartupArgument::unsupportedOsText(), QStringLiteral("Melodeck is not supported for this version of windows"));
    }
};

MELODECK_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
