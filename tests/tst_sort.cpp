/*
 * Checks the playlist ordering rule and duplicate removal from outside, through table-driven rows.
 * compare() is tested pair by pair in both directions. run() is tested for its list, removed
 * count, status text, modified flag and wait text in each view. SortWorker is tested for running
 * one sort at a time and handing its Result back on the test's own thread. The random test ties
 * run() and compare() together: each neighbouring pair of the output must compare strictly less,
 * which proves order and no copies at once.
 */
#include "playlist/core/PlaylistSort.h"
#include "playlist/core/SortWorker.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QThread>

using View = PlaylistSort::View;
// Needed so QTest::addColumn<View> and QFETCH can keep the enum in the test data table.
Q_DECLARE_METATYPE(View)

class SortTest : public QObject {
    Q_OBJECT
private slots:
    void order_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");   // sign of compare(a, b)
        QTest::newRow("ascii letters folded") << "/m/apple.mp3" << "/m/Banana.mp3" << -1;
        // The shorter text is a prefix of the longer one, so it ranks first.
        QTest::newRow("prefix first") << "/m/song.mp3" << "/m/song.mp3.wav" << -1;
        // Folded, "/m/song" is a prefix of "/m/song two", so -1 even though the first text is
        // upper case.
        QTest::newRow("prefix first, folded") << "/M/SONG" << "/m/song two" << -1;
        // '_' (0x5F) lies between 'Z' and 'a': folding to lower case puts it
        // before every letter, also before upper-case ones.
        QTest::newRow("underscore before letters") << "/m/_" << "/m/B" << -1;
        // Compared by code unit: 'z' is 0x7A and the other letter is 0xE4, so 'z' comes first,
        // whatever a locale's collation would say.
        QTest::newRow("code units, not locale") << QString::fromUtf8("/m/z") << QString::fromUtf8("/m/\u00e4") << -1;
        // Neither character is folded, so the raw units decide: 0xC4 is below 0xE4, giving -1.
        QTest::newRow("non-ascii not folded") << QString::fromUtf8("/m/\u00c4") << QString::fromUtf8("/m/\u00e4") << -1;
        // Folded, the two texts are equal, so the exact units break the tie: 'A' (0x41) is below
        // 'a' (0x61).
        QTest::newRow("case only: exact order decides") << "/m/ABC" << "/m/abc" << -1;
        QTest::newRow("equal") << "/m/x" << "/m/x" << 0;
        // Raw units would put 'B' (0x42) before 'a' (0x61); folding 'B' to 'b' reverses that, and
        // the 200 equal units make sure the comparison reads past a long common start.
        QTest::newRow("long common folder") << QString(200, u'p') + "a" << QString(200, u'p') + "B" << -1;
    }
    // Checking both argument orders proves compare() is antisymmetric; for the equal row, -0 is 0,
    // so both calls must give 0.
    void order()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        QCOMPARE(PlaylistSort::compare(a, b), sign);
        QCOMPARE(PlaylistSort::compare(b, a), -sign);
    }

    void sortAndRemove_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("sorted");
        QTest::addColumn<int>("removed");
        // One of the three "/m/b.mp3" copies is kept, so 2 are removed.
        QTest::newRow("three copies") << QStringList{"/m/b.mp3", "/m/a.mp3", "/m/b.mp3", "/m/c.mp3", "/m/b.mp3"}
                                      << QStringList{"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"} << 2;
        // These texts fold equal but differ exactly, so neither counts as a copy; the exact
        // tie-break puts 'S' before 's'.
        QTest::newRow("case-only differences both stay")
            << QStringList{"/m/Song.mp3", "/m/a.mp3", "/m/song.mp3"}
            << QStringList{"/m/a.mp3", "/m/Song.mp3", "/m/song.mp3"} << 0;
        // Copies in one letter case among others in another: every copy must
        // still be found, whatever order the sort leaves equal-folded texts in.
        QTest::newRow("interleaved case copies")
            << QStringList{"/m/X.mp3", "/m/x.mp3", "/m/X.mp3", "/m/x.mp3", "/m/X.mp3"}
            << QStringList{"/m/X.mp3", "/m/x.mp3"} << 3;
        // Distinct texts: nothing is removed, and the prefix goes first.
        QTest::newRow("prefix") << QStringList{"/m/ab.mp3.wav", "/m/ab.mp3"}
                                << QStringList{"/m/ab.mp3", "/m/ab.mp3.wav"} << 0;
    }
    void sortAndRemove()
    {
        QFETCH(QStringList, list);
        QFETCH(QStringList, sorted);
        QFETCH(int, removed);
        const auto r = PlaylistSort::run(View::Playlist, list);
        QVERIFY(r.ran);
        QCOMPARE(r.list, sorted);
        QCOMPARE(r.removed, removed);
        // Only the Playlist view is used here, and it is expected to report a change exactly when
        // copies went away.
        QCOMPARE(r.modified, removed > 0);
        QCOMPARE(r.status, removed ? QString("Sorting Complete! : Duplicates were removed from list")
                                   : QString("Sorting Complete!"));
    }

    void views_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("sorted");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("modified");
        const QStringList dup{"/m/b", "/m/a", "/m/b"};
        // The queue view drops copies too, yet it is expected to report modified as false and to
        // use its own status text.
        QTest::newRow("queue with copies") << View::Queue << dup << QStringList{"/m/a", "/m/b"}
                                           << "Enqueued List Sorted : Duplicates were removed" << false;
        QTest::newRow("queue without") << View::Queue << QStringList{"/m/b", "/m/a"} << QStringList{"/m/a", "/m/b"}
                                       << "Enqueued List Sorted" << false;
        // The filtered view sorts but keeps every copy, so its status never mentions duplicates.
        QTest::newRow("filtered keeps copies") << View::Filtered << dup << QStringList{"/m/a", "/m/b", "/m/b"}
                                               << "Sorting Complete!" << false;
        QTest::newRow("playlist") << View::Playlist << dup << QStringList{"/m/a", "/m/b"}
                                  << "Sorting Complete! : Duplicates were removed from list" << true;
        // With a single row run() is expected not to run: the list stays as it was and the status
        // is empty.
        QTest::newRow("one row: nothing") << View::Playlist << QStringList{"/m/z"} << QStringList{"/m/z"} << ""
                                          << false;
    }
    void views()
    {
        QFETCH(View, view);
        QFETCH(QStringList, list);
        QFETCH(QStringList, sorted);
        QFETCH(QString, status);
        QFETCH(bool, modified);
        const auto r = PlaylistSort::run(view, list);
        // Expected to run exactly when there are two rows or more.
        QCOMPARE(r.ran, list.size() >= 2);
        QCOMPARE(r.list, sorted);
        QCOMPARE(r.status, status);
        QCOMPARE(r.modified, modified);
        // These lists are far below the size that asks for a wait text.
        QVERIFY(r.waitText.isEmpty());
    }

    void waitTextsFromTwoThousand()
    {
        QStringList big;
        // Numbers run downwards so the sort has real work to do.
        for (int i = 0; i < 2000; ++i)
            big << QString("/m/%1.mp3").arg(1999 - i);
        QCOMPARE(PlaylistSort::run(View::Playlist, big).waitText, QString("Sorting Playlist - Please Wait"));
        QCOMPARE(PlaylistSort::run(View::Queue, big).waitText, QString("Sorting Enqueued List - Please Wait"));
        // 1999 rows: one below the threshold, so no wait text; together with 2000 this fixes the
        // limit exactly.
        big.removeLast();
        QVERIFY(PlaylistSort::run(View::Playlist, big).waitText.isEmpty());
    }

    void randomListsAreOrderedAndFree()
    {
        // Fixed seed, so each run of the test sees the same list.
        QRandomGenerator rng(11);
        const QString chars = QStringLiteral("aAbB_/.");
        QStringList list;
        for (int i = 0; i < 3000; ++i) {
            QString s;
            // bounded(5) gives 0 to 4, so each text is 1 to 5 characters from a 7-character
            // alphabet: there are many exact copies and many pairs that differ only in case.
            for (int n = 1 + int(rng.bounded(5)); n > 0; --n)
                s += chars.at(rng.bounded(chars.size()));
            list << s;
        }
        const auto r = PlaylistSort::run(View::Playlist, list);
        // Counts exact texts only, which matches run() removing only exact copies.
        QSet<QString> unique(list.begin(), list.end());
        QCOMPARE(r.list.size(), unique.size());
        QCOMPARE(r.removed, list.size() - unique.size());
        for (qsizetype i = 1; i < r.list.size(); ++i)
            QVERIFY2(PlaylistSort::compare(r.list.at(i - 1), r.list.at(i)) < 0, qPrintable(r.list.at(i)));
    }

    void workerHandsResultToOwnerThread()
    {
        SortWorker worker;
        QSignalSpy spy(&worker, &SortWorker::finished);
        QThread* seenOn = nullptr;
        // The lambda's context is this test object, so it runs on the test's thread; recording the
        // thread shows where finished was delivered.
        connect(&worker, &SortWorker::finished, this, [&] { seenOn = QThread::currentThread(); });
        const QStringList queue{"/q/c", "/q/a", "/q/c"};
        QVERIFY(worker.start(View::Queue, queue));
        QVERIFY(worker.isRunning());
        QVERIFY(!worker.start(View::Queue, queue));   // one sort at a time
        // Spins the event loop for up to 10 s, which lets a finished signal queued from another
        // thread be delivered.
        QVERIFY(spy.wait(10000));
        QCOMPARE(seenOn, QThread::currentThread());
        QVERIFY(!worker.isRunning());
        const auto r = spy.at(0).at(0).value<PlaylistSort::Result>();
        QCOMPARE(r.list, (QStringList{"/q/a", "/q/c"}));
        QCOMPARE(r.status, QString("Enqueued List Sorted : Duplicates were removed"));
        QCOMPARE(queue.size(), 3);   // the caller's list is a copy
        // Once finished, the worker takes a new sort; the test waits for it as well before the
        // worker goes out of scope.
        QVERIFY(worker.start(View::Playlist, queue));
        QVERIFY(spy.wait(10000));
    }
};

MELODECK_TEST_MAIN(SortTest)
#include "tst_sort.moc"
