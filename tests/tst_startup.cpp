#include "app/RecentFileList.h"
#include "app/StartupArgument.h"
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
    void forwardingDecision_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("forwarded");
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
        QTest::newRow("tail only") << QStringLiteral(".mp3") << true;
        QTest::newRow("short") << QStringLiteral("mp3") << false;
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
        QTest::addColumn<int>("kind");
        const QString folder = TestSupport::homeDir() + QStringLiteral("/Albums");
        QDir().mkpath(folder);
        const QString m4aFolder = TestSupport::homeDir() + QStringLiteral("/odd.m4a");
        QDir().mkpath(m4aFolder);
        QTest::newRow("empty") << QString() << false << false << int(K::Empty);
        QTest::newRow("folder") << folder << false << false << int(K::Folder);
        QTest::newRow("mp3") << QStringLiteral("/m/a.mp3") << false << false << int(K::SingleFile);
        QTest::newRow("wav") << QStringLiteral("/m/a.WAV") << false << false << int(K::SingleFile);
        QTest::newRow("m4a off") << QStringLiteral("/m/a.m4a") << false << false << int(K::AskM4a);
        QTest::newRow("m4a off, asked") << QStringLiteral("/m/a.m4a") << false << true << int(K::RefusedM4a);
        QTest::newRow("m4a switched on") << QStringLiteral("/m/a.m4a") << true << true << int(K::SingleFile);
        QTest::newRow("m4a on") << QStringLiteral("/m/a.M4A") << true << false << int(K::SingleFile);
        QTest::newRow("m4a-named folder, refused") << m4aFolder << false << true << int(K::Folder);
        QTest::newRow("doc") << QStringLiteral("/m/letter.doc") << true << false << int(K::Unsupported);
        QTest::newRow("playlist") << QStringLiteral("/m/list.txt") << false << false << int(K::Unsupported);
        QTest::newRow("missing folder") << QStringLiteral("/nowhere/x") << false << false << int(K::Unsupported);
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
        QTest::newRow("dot in folder only") << QStringLiteral("/home/u.v/readme")
                                            << QStringLiteral("Melodeck cannot play files with extension \"\"");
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
        QTest::newRow("plain start") << QStringList{"melodeck"} << QString() << true;
        QTest::newRow("file") << QStringList{"melodeck", "/m/a.mp3"} << QStringLiteral("/m/a.mp3") << false;
        QTest::newRow("first of two") << QStringList{"melodeck", "/m/a.mp3", "/m/b.mp3"} << QStringLiteral("/m/a.mp3") << false;
        QTest::newRow("switch skipped") << QStringList{"melodeck", "-x", "/music"} << QStringLiteral("/music") << false;
        QTest::newRow("embedding") << QStringList{"melodeck", "-Embedding"} << QString() << false;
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
        QVERIFY(StartupArgument::isCurrentSystemSupported());
        QCOMPARE(StartupArgument::unsupportedOsText(), QStringLiteral("Melodeck is not supported for this version of windows"));
    }
};

MELODECK_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
