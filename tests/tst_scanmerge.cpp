#include "editor/core/ScanMerge.h"
#include "support/TestSupport.h"
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using Mode = ScanMerge::Mode;
Q_DECLARE_METATYPE(ScanMerge::Mode)

namespace {
// Every path exists unless its name holds "gone".
bool present(const QString& path)
{
    return !path.contains(QLatin1String("gone"));
}
} // namespace

class ScanMergeTest : public QObject {
    Q_OBJECT
private slots:
    void rules_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("add: new files in found order")
            << Mode::Add << QStringList{"/m/x.mp3"} << QStringList{"/m/b.mp3", "/m/a.mp3"}
            << QStringList{"/m/b.mp3", "/m/a.mp3"};
        QTest::newRow("add: listed in another letter case")
            << Mode::Add << QStringList{"/Music/Abba/SOS.mp3"} << QStringList{"/music/ABBA/sos.MP3", "/m/n.mp3"}
            << QStringList{"/m/n.mp3"};
        QTest::newRow("add: taken earlier by this scan, in another case")
            << Mode::Add << QStringList{} << QStringList{"/m/a.mp3", "/m/b.mp3", "/M/A.MP3"}
            << QStringList{"/m/a.mp3", "/m/b.mp3"};
        QTest::newRow("add: a vanished file")
            << Mode::Add << QStringList{} << QStringList{"/m/gone.mp3", "/m/a.mp3"} << QStringList{"/m/a.mp3"};
        QTest::newRow("add: empty entries")
            << Mode::Add << QStringList{} << QStringList{"", "/m/a.mp3", ""} << QStringList{"/m/a.mp3"};
        QTest::newRow("add: non-ASCII letters in any case")
            << Mode::Add << QStringList{"/m/Ärger/Σοφία.mp3"} << QStringList{"/m/äRGER/σοφία.mp3", "/m/Straße.mp3",
                                                                       "/m/STRASSE.mp3"}
            << QStringList{"/m/Straße.mp3", "/m/STRASSE.mp3"};
        QTest::newRow("replace: nested search paths give duplicates")
            << Mode::Replace << QStringList{"/m/old.mp3"}
            << QStringList{"/m/a.mp3", "/m/in/b.mp3", "/m/in/b.mp3", "/m/in/B.mp3", "/m/a.mp3"}
            << QStringList{"/m/a.mp3", "/m/in/b.mp3", "/m/in/B.mp3", "/m/a.mp3"};
        QTest::newRow("replace: a vanished file")
            << Mode::Replace << QStringList{} << QStringList{"/m/gone.mp3", "/m/a.mp3"} << QStringList{"/m/a.mp3"};
        // The entry compared is the one taken last, not the one before it.
        QTest::newRow("replace: equal to a skipped entry")
            << Mode::Replace << QStringList{} << QStringList{"/m/a.mp3", "/m/gone.mp3", "/m/gone.mp3", "/m/a.mp3"}
            << QStringList{"/m/a.mp3"};
    }
    void rules()
    {
        QFETCH(Mode, mode);
        QFETCH(QStringList, current);
        QFETCH(QStringList, found);
        QFETCH(QStringList, rows);
        const ScanMerge::Result r = ScanMerge::merge(found, current, mode, nullptr, {}, present);
        QCOMPARE(r.rows, rows);
        QCOMPARE(r.added, rows.size());
        QVERIFY(!r.cancelled);
    }

    // One progress step per 20 counted entries (entries passed over as
    // empty or equal to the last one taken are not counted), with the
    // number added so far.
    void progressEveryTwentyCounted()
    {
        QStringList found;
        for (int i = 0; i < 45; ++i) {
            found << QStringLiteral("/m/%1.mp3").arg(i);
            if (i % 5 == 0)
                found << QStringLiteral("/m/%1.mp3").arg(i) << QString();   // not counted
        }
        QStringList current;
        for (int i = 0; i < 10; ++i)
            current << QStringLiteral("/M/%1.MP3").arg(i);   // counted, not added
        QList<int> steps;
        const auto r = ScanMerge::merge(found, current, Mode::Add, nullptr, [&](int added) { steps << added; },
                                        present);
        // Counted: 12 of the first ten (two repeats follow rows not taken,
        // so they are counted too), then 35 taken.
        QCOMPARE(r.added, 35);
        QCOMPARE(steps, (QList<int>{8, 28}));
    }

    void neverPastTheListLimit()
    {
        QStringList current;
        for (int i = 0; i < ScanMerge::kListLimit - 3; ++i)
            current << QStringLiteral("/r/%1.mp3").arg(i);
        const QStringList found{"/m/a.mp3", "/R/0.MP3", "/m/b.mp3", "/m/c.mp3", "/m/d.mp3", "/m/e.mp3"};
        const auto add = ScanMerge::merge(found, current, Mode::Add, nullptr, {}, present);
        QCOMPARE(add.rows, (QStringList{"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"}));
        QCOMPARE(ScanMerge::merge(found, current + QStringList{"x", "y", "z"}, Mode::Add, nullptr, {}, present)
                     .rows.size(),
                 0);
        // Replace mode starts from an empty list.
        QCOMPARE(ScanMerge::merge(found, current, Mode::Replace, nullptr, {}, present).rows, found);
    }

    // Cancel is read before every entry; what was taken before it is said.
    void cancelInTheMiddle()
    {
        const QStringList found{"/m/a.mp3", "/m/b.mp3", "/m/c.mp3", "/m/d.mp3"};
        std::atomic_bool cancel = false;
        int asked = 0;
        const auto r = ScanMerge::merge(found, {}, Mode::Add, &cancel, {}, [&](const QString&) {
            if (++asked == 2)
                cancel = true;
            return true;
        });
        QVERIFY(r.cancelled);
        QCOMPARE(r.rows, (QStringList{"/m/a.mp3", "/m/b.mp3"}));
        QVERIFY(ScanMerge::merge(found, {}, Mode::Replace, &cancel, {}, present).rows.isEmpty());
    }

    // Without a test given, a path is there when its attributes can be read:
    // a folder named like a song is, a vanished file or a dangling link is not.
    void defaultExistenceTest()
    {
        QTemporaryDir dir;
        TestSupport::writeFile(dir.filePath("Live.MP3/x.txt"), {});
        TestSupport::writeFile(dir.filePath("Ünïcode.mp3"), {});
        QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath("dangling.mp3")));
        const QStringList found{dir.filePath("Live.MP3"), dir.filePath("vanished.mp3"), dir.filePath("dangling.mp3"),
                                dir.filePath("Ünïcode.mp3")};
        QCOMPARE(ScanMerge::merge(found, {}, Mode::Add, nullptr).rows,
                 (QStringList{dir.filePath("Live.MP3"), dir.filePath("Ünïcode.mp3")}));
    }
};

QTEST_GUILESS_MAIN(ScanMergeTest)
#include "tst_scanmerge.moc"
