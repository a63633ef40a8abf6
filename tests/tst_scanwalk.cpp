#include "editor/core/ScanWalk.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
struct Run {
    QStringList found;
    QStringList wantedEvents;
    int searching = 0;
    int cancelled = 0;
    bool finished = false;
};

ScanWalk::Events eventsInto(Run& run)
{
    ScanWalk::Events events;
    events.wanted = [&run](const QString& path) { run.wantedEvents.append(path); };
    events.searching = [&run] { ++run.searching; };
    events.cancelled = [&run] { ++run.cancelled; };
    return events;
}

Run scan(const QString& root, const MediaKinds& kinds = {}, int listRows = 0)
{
    Run run;
    ScanWalk walk(kinds, nullptr, eventsInto(run));
    run.finished = walk.walk(root, run.found, listRows);
    return run;
}

QStringList relative(const QString& root, const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths)
        out << QDir(root).relativeFilePath(p);
    return out;
}

// The scanner's order, worked out with Qt's own listing (which keeps the
// file system's order): each entry's subtree where it is met, then the entry.
void listingOrder(const QString& folder, QStringList& out)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isDir() && !it.fileInfo().isSymLink())
            listingOrder(path, out);
        out << path;
    }
}

void touch(const QString& path)
{
    TestSupport::writeFile(path, {});
}
} // namespace

class ScanWalkTest : public QObject {
    Q_OBJECT
private slots:
    // Files in the order the folder lists them; a subfolder searched
    // completely where it is met; a folder named like a song taken as one,
    // after its contents; the scanned folder itself tested last.
    void orderOfAMixedTree()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath("Music.mp3");
        for (const char* f : {"b.mp3", "A.MP3", "notes.txt", "Album/one.wav", "Album/Disc 2/two.wma",
                              "Album/cover.jpg", "Live.MP3/three.mp2", "z.mp3", "Empty.wav/.keep"})
            touch(root + "/" + f);
        QStringList all;
        listingOrder(root, all);
        all << root;
        const MediaKinds kinds;
        QStringList expected;
        for (const QString& p : all) {
            if (kinds.wants(p))
                expected << p;
        }
        const Run run = scan(root, kinds);
        QVERIFY(run.finished);
        QCOMPARE(run.found, expected);
        QCOMPARE(run.wantedEvents, expected);
        QCOMPARE(run.found.size(), 9);   // six files, two folders named like songs, the root
        QCOMPARE(run.found.last(), root);
        QVERIFY(run.found.indexOf(root + "/Live.MP3/three.mp2") == run.found.indexOf(root + "/Live.MP3") - 1);
        QCOMPARE(run.cancelled, 0);
    }

    void wantedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("m4a");
        QTest::addColumn<bool>("wav");
        QTest::addColumn<bool>("wanted");
        QTest::newRow("lower") << "a.mp3" << false << true << true;
        QTest::newRow("upper") << "A.MP3" << false << true << true;
        QTest::newRow("mixed") << "a.wMa" << false << true << true;
        QTest::newRow("blank after the extension") << "a.mp3 " << false << true << false;
        QTest::newRow("m4a while off") << "a.m4a" << false << true << false;
        QTest::newRow("m4a while on") << "a.M4A" << true << true << true;
        QTest::newRow("wav switched off") << "a.wav" << false << false << false;
        QTest::newRow("no dot") << "amp3" << false << true << false;
        QTest::newRow("only the extension") << ".mp3" << false << true << true;
        QTest::newRow("non-ASCII before it") << "Café.mp2" << false << true << true;
    }
    void wantedNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, m4a);
        QFETCH(bool, wav);
        QFETCH(bool, wanted);
        QTemporaryDir dir;
        touch(dir.filePath(name));
        MediaKinds kinds;
        kinds.m4a = m4a;
        kinds.wav = wav;
        QCOMPARE(scan(dir.path(), kinds).found, wanted ? QStringList{dir.filePath(name)} : QStringList{});
    }

    // Only files and folders can be wanted: a FIFO or socket named like a
    // song is neither opened nor taken, a link is taken for what it points
    // to, and a link back up the tree is not walked again.
    void specialEntriesAndLoops()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        touch(root + "/music/song.mp3");
        QVERIFY(::mkfifo(QFile::encodeName(root + "/x.mp3").constData(), 0600) == 0);
        const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray sockPath = QFile::encodeName(root + "/s.wav");
        qstrncpy(addr.sun_path, sockPath.constData(), sizeof addr.sun_path);
        QVERIFY(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
        ::close(sock);
        QVERIFY(QFile::link(root + "/music/song.mp3", root + "/alias.mp3"));
        QVERIFY(QFile::link(root + "/gone", root + "/dangling.mp3"));
        QVERIFY(QFile::link(root, root + "/music/loop"));
        QVERIFY(QFile::link(root + "/music", root + "/music/inner"));
        Run run = scan(root);
        QVERIFY(run.finished);
        run.found.sort();
        QCOMPARE(relative(root, run.found), (QStringList{"alias.mp3", "music/song.mp3"}));
    }

    // A folder whose listing fails is skipped and counted; what is beside it
    // is still found. The listing is refused by permissions, so when the
    // test runs as root the walk runs in a child that gave up root.
    void unreadableFolderIsSkippedAndCounted()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        touch(root + "/a.mp3");
        touch(root + "/locked/inner.mp3");
        touch(root + "/z.mp3");
        QVERIFY(::chmod(QFile::encodeName(root).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(root + "/locked").constData(), 0) == 0);
        int fds[2];
        QVERIFY(::pipe(fds) == 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(fds[0]);
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(2);
            QStringList found;
            ScanWalk walk({}, nullptr, {});
            const bool finished = walk.walk(root, found, 0);
            found.sort();
            const QByteArray line = QByteArray::number(walk.unreadableFolders()) + ' '
                                    + QByteArray::number(finished) + ' '
                                    + relative(root, found).join(QLatin1Char(',')).toUtf8();
            const bool written = ::write(fds[1], line.constData(), size_t(line.size())) == line.size();
            ::_exit(written ? 0 : 3);
        }
        ::close(fds[1]);
        QByteArray line;
        char buf[256];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
            line.append(buf, n);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::chmod(QFile::encodeName(root + "/locked").constData(), 0700);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(line, QByteArray("1 1 a.mp3,z.mp3"));
    }

    // The found list never grows past 32,767, over several search paths;
    // a full editor list stops the walk before it starts.
    void stopsAtTheLimit()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 10; ++i)
            touch(dir.filePath(QStringLiteral("d%1/f.mp3").arg(i)));
        Run run;
        ScanWalk walk({}, nullptr, eventsInto(run));
        for (int i = 0; i < ScanWalk::kFoundLimit - 4; ++i)
            run.found << QStringLiteral("/earlier/%1.mp3").arg(i);
        QVERIFY(walk.walk(dir.path(), run.found, 0));
        QVERIFY(walk.limitReached());
        QCOMPARE(run.found.size(), ScanWalk::kFoundLimit);
        QCOMPARE(run.wantedEvents.size(), 4);
        QVERIFY(walk.walk(dir.path(), run.found, 0));   // the next search path takes nothing
        QCOMPARE(run.found.size(), ScanWalk::kFoundLimit);

        Run full = scan(dir.path(), {}, ScanWalk::kFoundLimit);
        QVERIFY(full.finished);
        QVERIFY(full.found.isEmpty());
        ScanWalk roomy({}, nullptr, {});
        QStringList found;
        roomy.walk(dir.path(), found, ScanWalk::kFoundLimit - 1);
        QVERIFY(!roomy.limitReached());
        QCOMPARE(found.size(), 10);
    }

    // Once per 5,000 unwanted paths, counted across the search paths of one
    // scan and afresh for the next scan.
    void searchingNoticeCountsAcrossPaths()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 2600; ++i)
            touch(dir.filePath(QStringLiteral("%1.txt").arg(i)));
        Run run;
        ScanWalk walk({}, nullptr, eventsInto(run));
        walk.walk(dir.path(), run.found, 0);   // 2,601 paths with the folder itself
        QCOMPARE(run.searching, 0);
        walk.walk(dir.path(), run.found, 0);
        QCOMPARE(run.searching, 1);
        QCOMPARE(scan(dir.path()).searching, 0);
    }

    // Cancel is read before every entry: nothing more is taken after it,
    // and the walk says so once.
    void cancelInTheMiddle()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 20; ++i)
            touch(dir.filePath(QStringLiteral("d%1/f%1.mp3").arg(i)));
        std::atomic_bool cancel = false;
        Run run;
        ScanWalk::Events events = eventsInto(run);
        events.wanted = [&](const QString&) {
            if (run.found.size() == 2)   // the third one is being taken
                cancel = true;
        };
        ScanWalk walk({}, &cancel, events);
        QVERIFY(!walk.walk(dir.path(), run.found, 0));
        QCOMPARE(run.found.size(), 3);
        QCOMPARE(run.cancelled, 1);

        Run early;
        ScanWalk before({}, &cancel, eventsInto(early));
        QVERIFY(!before.walk(dir.path(), early.found, 0));
        QVERIFY(early.found.isEmpty());
        QCOMPARE(early.cancelled, 1);
    }

    // A wanted name that is not valid UTF-8 has no path the list can hold:
    // it is counted, not taken; an unwanted one is not counted.
    void namesNotUtf8AreCounted()
    {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        for (const QByteArray& name : {QByteArray("/caf\xe9.mp3"), QByteArray("/caf\xe9.txt")}) {
            const int fd = ::open((folder + name).constData(), O_CREAT | O_WRONLY, 0600);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        touch(dir.filePath("good.mp3"));
        QStringList found;
        ScanWalk walk({}, nullptr, {});
        walk.walk(dir.path(), found, 0);
        ::unlink((folder + "/caf\xe9.mp3").constData());   // QDir cannot name them to remove them
        ::unlink((folder + "/caf\xe9.txt").constData());
        QCOMPARE(found, QStringList{dir.filePath("good.mp3")});
        QCOMPARE(walk.notUtf8(), 1);
    }
};

QTEST_GUILESS_MAIN(ScanWalkTest)
#include "tst_scanwalk.moc"
