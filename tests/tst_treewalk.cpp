/*
 * Tests TreeWalk::walk on real temporary folders. Each entry reaches a callback as an Entry
 * carrying its kind, its depth, its raw name and a path that may fail to decode, and the walk
 * stops once the callback returns false or the cancel flag is set. walkAll records every entry,
 * with its path relative to the root. The slots check the order (contents before their folder, the
 * root last, subtrees unbroken), links and FIFOs, early ends, extension matching and names that
 * are not UTF-8.
 */
#include "platform/core/TreeWalk.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct Seen {
    // An undecodable path is recorded as "<bad>", and the root's own path becomes "." through
    // relativeFilePath.
    QString path;   // relative to the root, "." for the root
    TreeWalk::Kind kind;
    int depth;
};

// Returning false from the callback ends the walk once stopAfter entries are recorded; the default
// of -1 never stops it.
QList<Seen> walkAll(const QString& root, const std::atomic_bool* cancel = nullptr, int stopAfter = -1)
{
    QList<Seen> seen;
    TreeWalk::walk(
        root,
        [&](const TreeWalk::Entry& e) {
            QString path;
            if (!e.decodePath(path))
                path = QStringLiteral("<bad>");
            seen.append({QDir(root).relativeFilePath(path), e.kind, e.depth});
            return stopAfter < 0 || seen.size() < stopAfter;
        },
        cancel);
    return seen;
}

// Returns -1 when the path was never seen.
int indexOf(const QList<Seen>& seen, const QString& path)
{
    for (int i = 0; i < seen.size(); ++i) {
        if (seen.at(i).path == path)
            return i;
    }
    return -1;
}
} // namespace

class TreeWalkTest : public QObject {
    Q_OBJECT
private slots:
    // Contents come before their folder, a folder's whole subtree is walked
    // where it is met, and the root is last.
    void contentsBeforeTheirFolder()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        TestSupport::writeFile(root + "/a.mp3", {});
        TestSupport::writeFile(root + "/Live.mp3/inner.wav", {});
        TestSupport::writeFile(root + "/sub/deeper/x.wma", {});
        TestSupport::writeFile(root + "/sub/y.txt", {});
        const QList<Seen> seen = walkAll(root);
        // The 8 entries are the root, a.mp3, Live.mp3, inner.wav, sub, deeper, x.wma and y.txt.
        QCOMPARE(seen.size(), 8);
        QCOMPARE(seen.last().path, QStringLiteral("."));
        QCOMPARE(seen.last().kind, TreeWalk::Kind::Directory);
        QCOMPARE(seen.last().depth, 0);
        // Live.mp3 is a folder despite its name, and its one file comes directly before it.
        QVERIFY(indexOf(seen, "Live.mp3/inner.wav") == indexOf(seen, "Live.mp3") - 1);
        QVERIFY(indexOf(seen, "sub/deeper/x.wma") < indexOf(seen, "sub/deeper"));
        QVERIFY(indexOf(seen, "sub/deeper") < indexOf(seen, "sub"));
        // Depth counts from the root at 0: sub is 1, deeper is 2 and x.wma is 3.
        QCOMPARE(seen.at(indexOf(seen, "sub/deeper/x.wma")).depth, 3);
        QCOMPARE(seen.at(indexOf(seen, "a.mp3")).kind, TreeWalk::Kind::File);
        // A subtree is not interleaved with its siblings.
        const int sub = indexOf(seen, "sub");
        // The sub subtree holds three entries (deeper, x.wma and y.txt), and they must be exactly
        // the three entries seen just before sub.
        QCOMPARE(seen.mid(sub - 3, 3).size(), 3);
        for (int i = sub - 3; i < sub; ++i)
            QVERIFY(seen.at(i).path.startsWith("sub/"));
    }

    // A link back up the tree is met but not entered again; a FIFO is never
    // opened (it would block) and is neither a file nor a folder.
    void loopsAndSpecialFiles()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        TestSupport::writeFile(root + "/music/song.mp3", {});
        QVERIFY(QFile::link(root, root + "/music/back.mp3"));
        QVERIFY(::mkfifo(QFile::encodeName(root + "/x.mp3").constData(), 0600) == 0);
        QVERIFY(QFile::link(root + "/gone", root + "/dangling.mp3"));
        const QList<Seen> seen = walkAll(root);
        // The 6 entries are the root, music, song.mp3, back.mp3, x.mp3 and dangling.mp3; a link
        // whose target is gone is reported as Other.
        QCOMPARE(seen.size(), 6);
        QCOMPARE(seen.at(indexOf(seen, "x.mp3")).kind, TreeWalk::Kind::Other);
        QCOMPARE(seen.at(indexOf(seen, "dangling.mp3")).kind, TreeWalk::Kind::Other);
        QCOMPARE(seen.at(indexOf(seen, "music/back.mp3")).kind, TreeWalk::Kind::Directory);
        QCOMPARE(indexOf(seen, "music/back.mp3/music/song.mp3"), -1);
    }

    void endsEarly()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 10; ++i)
            TestSupport::writeFile(dir.path() + QStringLiteral("/d%1/f.mp3").arg(i), {});
        // With 10 folders there are 21 entries, so getting exactly 3 shows that a false from the
        // callback stops the walk at once.
        QCOMPARE(walkAll(dir.path(), nullptr, 3).size(), 3);
        std::atomic_bool cancel = true;
        QVERIFY(walkAll(dir.path(), &cancel).isEmpty());
        // A flag already set gives no callbacks, and walk returns false.
        QVERIFY(!TreeWalk::walk(dir.path(), [](const TreeWalk::Entry&) { return true; }, &cancel));
    }

    void extensionsAndNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("mp3");
        // The match ignores case but needs the dot and an exact end, so a trailing blank, a
        // different extension or a bare "mp3" all fail.
        QTest::newRow("lower") << "a.mp3" << true;
        QTest::newRow("upper") << "A.MP3" << true;
        QTest::newRow("mixed") << "a.Mp3" << true;
        QTest::newRow("blank after") << "a.mp3 " << false;
        QTest::newRow("other") << "a.mp2" << false;
        QTest::newRow("bare") << "mp3" << false;
    }
    void extensionsAndNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, mp3);
        QTemporaryDir dir;
        TestSupport::writeFile(dir.path() + "/" + name, {});
        bool found = false;
        QByteArray seenName;
        TreeWalk::walk(dir.path(), [&](const TreeWalk::Entry& e) {
            // The single file is the only entry at depth 1; the root, at depth 0, leaves found
            // alone.
            if (e.depth == 1) {
                found = e.endsWithExtension(QLatin1StringView(".mp3"));
                seenName = e.name().toByteArray();
            }
            return true;
        });
        QCOMPARE(seenName, name.toUtf8());
        QCOMPARE(found, mp3);
    }

    void namesNotUtf8AreSeenButNotDecoded()
    {
        QTemporaryDir dir;
        // A lone 0xE9 byte followed by '.' is not valid UTF-8, so decodePath fails for this name.
        const QByteArray bad = QFile::encodeName(dir.path()) + "/caf\xe9.mp3";
        const int fd = ::open(bad.constData(), O_CREAT | O_WRONLY, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);
        const QList<Seen> seen = walkAll(dir.path());
        QCOMPARE(seen.size(), 2);
        ::unlink(bad.constData());   // QDir cannot name it to remove it
        // The file comes first because the root is always reported last.
        QCOMPARE(seen.first().path, QStringLiteral("<bad>"));
    }
};

QTEST_GUILESS_MAIN(TreeWalkTest)
#include "tst_treewalk.moc"
