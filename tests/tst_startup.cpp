#include "app/RecentFileList.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

QSettings& rawStore()
{
    static QSettings s(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("Harmonvale"), QStringLiteral("Melodeck"));
    s.sync();
    return s;
}

QString storedEntry(int index)
{
    return rawStore().value(QStringLiteral("Recent File List/File%1").arg(index)).toString();
}

QString existing(const QString& name)
{
    return TestSupport::writeFile(TestSupport::homeDir() + QStringLiteral("/lists/") + name, "playlist");
}

QString missing(const QString& name)
{
    return TestSupport::homeDir() + QStringLiteral("/lists/missing-") + name;
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        rawStore().clear();
        rawStore().sync();
    }

    void recentAddMovesToFrontAndKeepsTen()
    {
        RecentFileList list;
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

        list.add(QString());   // nothing to add
        QCOMPARE(list.at(0), existing(QStringLiteral("7.txt")));
    }

    void recentSaveAndLoadUseFileNames()
    {
        RecentFileList list;
        list.add(existing(QStringLiteral("a.txt")));
        list.add(existing(QStringLiteral("b.txt")));
        list.save();
        QCOMPARE(storedEntry(1), existing(QStringLiteral("b.txt")));
        QCOMPARE(storedEntry(2), existing(QStringLiteral("a.txt")));
        QVERIFY(!rawStore().contains(QStringLiteral("Recent File List/File3")));

        RecentFileList again;
        again.load();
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
        rawStore().setValue(QStringLiteral("File7"), TestSupport::homeDir());   // a folder is no playlist
        rawStore().endGroup();
        rawStore().sync();

        RecentFileList list;
        list.load();
        list.prune();
        QCOMPARE(list.paths(), (QStringList{existing(QStringLiteral("one.txt")), existing(QStringLiteral("five.txt"))}));
        QCOMPARE(storedEntry(1), existing(QStringLiteral("one.txt")));
        QCOMPARE(storedEntry(2), existing(QStringLiteral("five.txt")));
        for (int i = 3; i <= 10; ++i)
            QVERIFY2(!rawStore().contains(QStringLiteral("Recent File List/File%1").arg(i)), qPrintable(QString::number(i)));
    }

    void pruneKeepsAFullReadableList()
    {
        RecentFileList list;
        for (int i = 0; i < 10; ++i)
            list.add(existing(QStringLiteral("k%1.txt").arg(i)));
        const QStringList before = list.paths();
        list.prune();
        QCOMPARE(list.paths(), before);
    }
};

MELODECK_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
