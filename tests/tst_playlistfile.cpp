/*
 * Tests the playlist reader and writer against exact bytes. Each data row goes through both the
 * in-memory parse and a read from disk, and the two must agree on status and kept entries. Other
 * slots cover missing-file filtering, the entry limit with its progress callbacks, cancellation,
 * open and write failures, exact saved bytes, whole files under SIGKILL, appending and header
 * probing. The helpers build inputs from the UTF-8 mark, the header text and lines, so expected
 * bytes are derived rather than spelled out. All files go into the one temporary directory held by
 * the test object; fork, kill and waitpid tie the file to POSIX.
 */
#include "playlist/core/PlaylistFile.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// UTF-8 byte order mark: playlist() puts it before the header, and savedBytesAreExact expects
// these same three bytes at the start of every written file.
const QByteArray Bom("\xEF\xBB\xBF");

QByteArray headerBytes()
{
    // Taken from the code under test, so the rows follow its header text; only savedBytesAreExact
    // writes that text out literally.
    return PlaylistFile::header().toUtf8();
}

// A playlist in memory: the mark, the header and the given lines, CR LF.
QByteArray playlist(const QStringList& lines, const QByteArray& eol = "\r\n")
{
    // The eol also ends the header, so the "LF only" row has no CR anywhere. Every line, the last
    // included, gets an eol; rows needing an unended last line append bytes after this result.
    QByteArray out = Bom + headerBytes() + eol;
    for (const QString& l : lines)
        out += l.toUtf8() + eol;
    return out;
}

// Lines differ only in a zero-padded six-digit number, e.g. numbered(2) gives ".../000000 - A Song
// With A Fairly Long Title.mp3" and ".../000001 - ...". No two neighbours are equal, so dropping
// immediate repeats never shortens them and results can be compared with lines.mid(0, n).
QStringList numbered(int count, const QString& ext = QStringLiteral(".mp3"))
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("/music/Some Artist/Some Album Name/%1 - A Song With A Fairly Long Title%2")
                   .arg(i, 6, 10, QLatin1Char('0'))
                   .arg(ext);
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // An unopenable file yields an empty array, which compares like an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

// The QTemporaryDir lives as long as the test object, so every slot writes into one directory;
// names differ per slot, and only rules.txt is rewritten, once per row.
class PlaylistFileTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Only joins the name to the directory; it creates nothing.
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    // Columns: raw file bytes, the first argument to forPlayer (whether .m4a is accepted), the
    // expected status as an int, and the expected entries.
    void readRules_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("allowM4a");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("entries");
        const int ok = int(PlaylistFile::Status::Ok);
        const int wrong = int(PlaylistFile::Status::WrongHeader);
        const QString a = QStringLiteral("C:\\Music\\a.mp3");
        const QString b = QStringLiteral("C:\\Music\\b.mp3");

        // The header match is case-sensitive: the lowercased header gives WrongHeader and no
        // entries, even though a valid path follows it.
        QTest::newRow("header with other letter case")
            << (Bom + headerBytes().toLower() + "\r\n" + a.toUtf8() + "\r\n") << false << wrong << QStringList();
        QTest::newRow("empty file") << QByteArray() << false << wrong << QStringList();
        QTest::newRow("mark only") << Bom << false << wrong << QStringList();
        // The explicit length 16 keeps the embedded zero bytes; without it the array would end at
        // the first zero.
        QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe\x80\n\x00\x00zz.mp3\n", 16) << false << wrong
                                << QStringList();
        // Ok with an empty list is distinct from WrongHeader: a file that is only the header is a
        // valid, empty playlist.
        QTest::newRow("header only") << playlist({}) << false << ok << QStringList();
        QTest::newRow("header without line end") << (Bom + headerBytes()) << false << ok << QStringList();
        // The mark is optional; the header alone identifies the file.
        QTest::newRow("header then a path, no mark")
            << (headerBytes() + "\r\n" + a.toUtf8() + "\r\n") << false << ok << QStringList{a};
        QTest::newRow("immediate repeat dropped") << playlist({a, a}) << false << ok << QStringList{a};
        QTest::newRow("later repeat kept") << playlist({a, b, a}) << false << ok << QStringList{a, b, a};
        // The repeat test compares with the previous line read, not the last kept entry: the
        // skipped x.txt sits between the two a lines, so the second a is kept.
        QTest::newRow("repeat behind a skipped line is kept")
            << playlist({a, QStringLiteral("x.txt"), a}) << false << ok << QStringList{a, a};
        // Kept are mp3, wav, wma and mp2 in any letter case; dropped are flac, a path without
        // extension, the empty line, a bare "mp3" with no dot, and m4a while allowM4a is false.
        QTest::newRow("extensions")
            << playlist({QStringLiteral("C:\\x\\Mixed.Mp3"), QStringLiteral("C:\\x\\y.flac"), QStringLiteral("C:\\x\\noext"),
                         QString(), QStringLiteral("mp3"), QStringLiteral("d.WAV"), QStringLiteral("e.wma"),
                         QStringLiteral("f.mP2"), QStringLiteral("g.m4a")})
            << false << ok
            << QStringList{QStringLiteral("C:\\x\\Mixed.Mp3"), QStringLiteral("d.WAV"), QStringLiteral("e.wma"),
                           QStringLiteral("f.mP2")};
        // With allowM4a true the upper-case .M4A is kept too.
        QTest::newRow("m4a while allowed") << playlist({QStringLiteral("g.M4A"), a}) << true << ok
                                           << QStringList{QStringLiteral("g.M4A"), a};
        QTest::newRow("LF only") << playlist({a, b}, "\n") << false << ok << QStringList{a, b};
        QTest::newRow("last line without line end")
            << (playlist({a}) + b.toUtf8()) << false << ok << QStringList{a, b};
        // Lines are not trimmed: the leading space stays in the path, and the trailing space makes
        // the ending ".mp3 ", so that line is skipped.
        QTest::newRow("spaces are part of the path")
            << playlist({QStringLiteral(" /m/a.mp3"), QStringLiteral("/m/a.mp3 ")}) << false << ok
            << QStringList{QStringLiteral(" /m/a.mp3")};
        const QString unicode = QStringLiteral("/música/日本語/Ünïcödé.mp3");
        QTest::newRow("UTF-8 names") << playlist({unicode}) << false << ok << QStringList{unicode};
        {
            QStringEncoder enc(QStringEncoder::Utf16LE);
            // UTF-16 LE text after its FF FE mark decodes like UTF-8; the last line ends with LF
            // alone while the others use CR LF.
            const QByteArray utf16 = QByteArray("\xFF\xFE")
                + QByteArray(enc(PlaylistFile::header() + QStringLiteral("\r\n") + unicode + QStringLiteral("\r\n") + a
                                 + QStringLiteral("\n")));
            QTest::newRow("UTF-16 LE after its mark") << utf16 << false << ok << QStringList{unicode, a};
            // A lone surrogate cannot be saved back: the line is not text.
            const QByteArray lone = QByteArray("\xFF\xFE")
                + QByteArray(enc(PlaylistFile::header() + QStringLiteral("\r\n/m/"))) + QByteArray("\x00\xD8", 2)
                + QByteArray(enc(QStringLiteral(".mp3\r\n") + a + QStringLiteral("\r\n")));
            // Only the line holding the lone surrogate is lost; the following line still loads.
            QTest::newRow("UTF-16 lone surrogate") << lone << false << ok << QStringList{a};
        }
        {
            // An 8-bit code page: the non-ASCII line is not valid text and is
            // skipped; plain lines still load.
            QByteArray latin1 = headerBytes() + "\r\n/music/Caf\xe9.mp3\r\n" + a.toUtf8() + "\r\n";
            // The lone 0xE9 byte is not valid UTF-8, and there is no mark either; the header still
            // matches.
            QTest::newRow("8-bit code page") << latin1 << false << ok << QStringList{a};
        }
        // The length 11 keeps the zero byte inside the middle line; that line is dropped, while b
        // after it, with no line end, still loads.
        QTest::newRow("line with a zero byte") << (playlist({a}) + QByteArray("/m/\0x.mp3\r\n", 11) + b.toUtf8())
                                               << false << ok << QStringList{a, b};
    }

    // Passing false as the second forPlayer argument turns off the missing-file check, so these
    // paths load although none exists on disk.
    void readRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, allowM4a);
        QFETCH(int, status);
        QFETCH(QStringList, entries);
        const auto options = PlaylistFile::Options::forPlayer(allowM4a, false);
        const PlaylistFile::Result fromMemory = PlaylistFile::parse(bytes, options);
        QCOMPARE(int(fromMemory.status), status);
        QCOMPARE(fromMemory.entries, entries);
        // The same bytes written to disk must give the same result through read().
        const QString file = TestSupport::writeFile(path(QStringLiteral("rules.txt")), bytes);
        const PlaylistFile::Result fromFile = PlaylistFile::read(file, options);
        QCOMPARE(int(fromFile.status), status);
        QCOMPARE(fromFile.entries, entries);
        // Only the file read is checked for caption and message, and only for WrongHeader rows.
        if (status == int(PlaylistFile::Status::WrongHeader)) {
            QCOMPARE(fromFile.caption, QStringLiteral("Melodeck"));
            QCOMPARE(fromFile.message, QStringLiteral("This does not seem to be a Melodeck playlist file."));
        }
    }

    void checkMissingFilesOnlyForThePlayer()
    {
        // writeFile creates the music folder, so there exists on disk while gone never does.
        const QString there = TestSupport::writeFile(path(QStringLiteral("music/there.mp3")), "x");
        const QString gone = path(QStringLiteral("music/gone.mp3"));
        const QByteArray bytes = playlist({there, gone});
        // With the second forPlayer argument true, entries whose files are absent are dropped;
        // with false, both are kept.
        QCOMPARE(PlaylistFile::parse(bytes, PlaylistFile::Options::forPlayer(false, true)).entries, QStringList{there});
        QCOMPARE(PlaylistFile::parse(bytes, PlaylistFile::Options::forPlayer(false, false)).entries,
                 (QStringList{there, gone}));
        // The editor never tests files while reading.
        auto editor = PlaylistFile::Options::forEditor(false);
        // The editor options also turn off emptying the list on a wrong header and growing a
        // loaded playlist.
        QVERIFY(!editor.checkMissingFiles);
        QVERIFY(!editor.emptyListOnWrongHeader);
        QVERIFY(!editor.growLoadedPlaylist);
        QCOMPARE(PlaylistFile::parse(bytes, editor).entries, (QStringList{there, gone}));
    }

    void stopsAtTheLimitAndReportsProgress()
    {
        // 40000 lines go past the 32767-entry limit, so the read must stop early.
        const QStringList lines = numbered(40000);
        const QString file = TestSupport::writeFile(path(QStringLiteral("big.txt")), playlist(lines));
        auto options = PlaylistFile::Options::forPlayer(false, false);
        int counted = -1, steps = 0, lastStep = 0, refreshes = 0;
        options.counted = [&](int n) { counted = n; };
        // Steps must come exactly every 20 lines read, starting at 20, since lastStep starts at 0.
        options.step = [&](int linesRead) {
            ++steps;
            QCOMPARE(linesRead, lastStep + 20);
            lastStep = linesRead;
        };
        qsizetype lastSize = 0;
        // Each refresh must carry a longer list than the one before.
        options.refresh = [&](const QStringList& sofar) {
            ++refreshes;
            QVERIFY(sofar.size() > lastSize);
            lastSize = sofar.size();
        };
        const PlaylistFile::Result r = PlaylistFile::read(file, options);
        QVERIFY(r.ok());
        QCOMPARE(r.entries.size(), 32767);
        QCOMPARE(r.entries, lines.mid(0, 32767));
        QCOMPARE(counted, 32767);
        // The header counts as a line read: 32767 entries plus the header make 32768 lines, and
        // 32768 / 20 gives 1638 steps.
        QCOMPARE(steps, (32767 + 1) / 20);
        // At least one refresh per 200 entries, i.e. at least 163 calls.
        QVERIFY(refreshes >= 32767 / 200);
    }

    void aCancelledReadStopsAtItsNextStep()
    {
        const QStringList lines = numbered(100);
        const QString file = TestSupport::writeFile(path(QStringLiteral("cancel.txt")), playlist(lines));
        // The check comes every 20 lines (the header is line 1): cancelled at
        // the k-th check, the read has taken the lines before line 20 * k.
        const struct {
            int cancelAtCheck;   // 0: never
            int entries;
        } cases[] = {{0, 100}, {1, 18}, {3, 58}};
        for (const auto& c : cases) {
            auto options = PlaylistFile::Options::forPlayer(false, false);
            int checks = 0;
            // checks is 1 at the first call, so a cancelAtCheck of 0 never matches and all 100
            // load.
            options.cancelled = [&] { return ++checks == c.cancelAtCheck; };
            const PlaylistFile::Result r = PlaylistFile::read(file, options);
            QCOMPARE(r.entries.size(), c.entries);
            QCOMPARE(r.entries, lines.mid(0, c.entries));
        }
    }

    // Three ways the open can fail: no such path, a directory, and a file without read permission.
    void cannotOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("nothing-here.txt");
        QTest::newRow("directory") << QStringLiteral("adir");
        QTest::newRow("unreadable") << QStringLiteral("locked.txt");
    }

    void cannotOpen()
    {
        QFETCH(QString, name);
        const QString p = path(name);
        if (name == QLatin1String("adir"))
            QDir().mkpath(p);
        if (name == QLatin1String("locked.txt")) {
            // A root process ignores permission bits, so the file would open and the row could not
            // fail.
            if (::geteuid() == 0)
                QSKIP("root reads every file");
            TestSupport::writeFile(p, playlist({QStringLiteral("a.mp3")}));
            // Empty permissions clear every read, write and execute bit.
            QFile::setPermissions(p, QFile::Permissions());
        }
        const PlaylistFile::Result r = PlaylistFile::read(p, PlaylistFile::Options::forPlayer(false, false));
        QCOMPARE(r.status, PlaylistFile::Status::CannotOpen);
        QCOMPARE(r.caption, QStringLiteral("Melodeck - Playlist Not Found"));
        // The path in the message uses native separators, framed by the fixed text and blank
        // lines.
        QCOMPARE(r.message, QStringLiteral("Cannot open the playlist\n\n") + QDir::toNativeSeparators(p)
                                + QStringLiteral("\n\n Playlist Not Found"));
        QVERIFY(r.entries.isEmpty());
    }

    void hugeInputsLoadWhatIsValid()
    {
        // A 1 MB line is skipped; the lines around it load.
        const QString a = QStringLiteral("/m/a.mp3"), b = QStringLiteral("/m/b.mp3");
        // The long line ends in .mp3 yet is skipped; a and b around it load.
        QByteArray bytes = playlist({a}) + QByteArray(1024 * 1024, 'x') + ".mp3\r\n" + b.toUtf8() + "\r\n";
        QCOMPARE(PlaylistFile::parse(bytes, PlaylistFile::Options::forPlayer(false, false)).entries, (QStringList{a, b}));

        // 100 MB of lines that are not songs, then one song: read through to the end.
        const QString big = path(QStringLiteral("hundred.txt"));
        {
            QFile f(big);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(playlist({}));
            QByteArray block;
            for (int i = 0; i < 1024; ++i)
                block += "/some/folder/that/holds/nothing/of/interest/but/text/files/readme-" + QByteArray::number(i) + ".txt\r\n";
            // Each block is 1024 lines; blocks are written until the file reaches 100 MB, then the
            // single song goes last.
            while (f.size() < 100 * 1024 * 1024)
                f.write(block);
            f.write(a.toUtf8() + "\r\n");
        }
        auto options = PlaylistFile::Options::forPlayer(false, false);
        int counted = 0;
        options.counted = [&](int n) { counted = n; };
        const PlaylistFile::Result r = PlaylistFile::read(big, options);
        QVERIFY(r.ok());
        QCOMPARE(r.entries, QStringList{a});
        // counted reports 32767 although only one entry is kept, so it is not the entry count; the
        // read still goes on to the song at the end.
        QCOMPARE(counted, 32767);
        // Removed at once so the 100 MB file does not stay until the directory goes.
        QFile::remove(big);
    }

    void savedBytesAreExact()
    {
        const QStringList entries{QStringLiteral("C:\\Music\\One.mp3"), QStringLiteral("/música/dos.WAV"),
                                  QStringLiteral("C:\\Music\\One.mp3")};
        const QString file = path(QStringLiteral("saved.txt"));
        QVERIFY(PlaylistFile::write(file, entries).ok());
        // Expected bytes: the mark, the literal header, then each entry as UTF-8 with CR LF; the
        // repeated One.mp3 is written as given.
        const QByteArray expected = QByteArray("\xEF\xBB\xBF")
            + "''____ Melodeck Player PLAYLIST FILE ____'' This line is Required!,Do Not Remove ''\r\n"
            + "C:\\Music\\One.mp3\r\n" + QStringLiteral("/música/dos.WAV").toUtf8() + "\r\n"
            + "C:\\Music\\One.mp3\r\n";
        QCOMPARE(readAll(file), expected);
        // serialize must produce exactly the bytes write puts on disk.
        QCOMPARE(PlaylistFile::serialize(entries), expected);
        // The saved list reads back as it was, later repeats included.
        QCOMPARE(PlaylistFile::read(file, PlaylistFile::Options::forPlayer(false, false)).entries, entries);
        // No temporary file is left beside it.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("saved.txt*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("saved.txt")});
    }

    void writeStepsPerEntries()
    {
        QList<int> steps;
        // Steps every 10 entries over 45 give 10, 20, 30 and 40; the last five entries bring no
        // call.
        QVERIFY(PlaylistFile::write(path(QStringLiteral("steps.txt")), numbered(45), [&](int n) { steps << n; }, 10).ok());
        QCOMPARE(steps, (QList<int>{10, 20, 30, 40}));
    }

    void failedWriteKeepsTheOldFile()
    {
        // The target is a folder: nothing may be replaced or removed.
        const QString folder = path(QStringLiteral("taken.txt"));
        // A file placed inside proves the folder and its contents survive the failed write.
        QDir().mkpath(folder);
        TestSupport::writeFile(folder + QStringLiteral("/inside.mp3"), "x");
        PlaylistFile::Result r = PlaylistFile::write(folder, {QStringLiteral("a.mp3")});
        QCOMPARE(r.status, PlaylistFile::Status::CannotWrite);
        // The message begins with the fixed text, a blank line and the native path.
        QVERIFY(r.message.startsWith(QStringLiteral("Cannot save the playlist\n\n") + QDir::toNativeSeparators(folder)));
        QVERIFY(QFileInfo(folder + QStringLiteral("/inside.mp3")).exists());

        // A folder that does not exist.
        const QString nowhere = path(QStringLiteral("no/such/folder/list.txt"));
        // Missing parent folders are not created; the write fails with the path in its message.
        r = PlaylistFile::write(nowhere, {QStringLiteral("a.mp3")});
        QCOMPARE(r.status, PlaylistFile::Status::CannotWrite);
        QVERIFY(r.message.contains(QDir::toNativeSeparators(nowhere)));

    }

    void killedWhileSavingLeavesAWholeFile()
    {
        const QString file = path(QStringLiteral("killed.txt"));
        // Both lists are 32767 long lines of equal length, differing only in extension, so a mix
        // of them would have the right size.
        const QStringList oldList = numbered(32767);
        const QStringList newList = numbered(32767, QStringLiteral(".wav"));
        const QByteArray oldBytes = PlaylistFile::serialize(oldList);
        const QByteArray newBytes = PlaylistFile::serialize(newList);
        for (int round = 0; round < 6; ++round) {
            // Each round begins from the old list fully saved.
            QVERIFY(PlaylistFile::write(file, oldList).ok());
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                // The child writes the new list forever; it leaves only when killed.
                for (;;)
                    PlaylistFile::write(file, newList);
            }
            // Let the child get well into its writes, at a different moment each round.
            ::usleep(20000 + round * 37000);
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            const QByteArray now = readAll(file);
            // Any partial or mixed file fails, and the message gives the round and the size found.
            QVERIFY2(now == oldBytes || now == newBytes, qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
        }
    }

    void appendRules()
    {
        const QString a = QStringLiteral("/m/a.mp3"), b = QStringLiteral("/m/b.mp3");
        // A new file gets the header first.
        const QString fresh = path(QStringLiteral("append-new.txt"));
        QVERIFY(PlaylistFile::append(fresh, {a, b}).ok());
        // The new file gets exactly the bytes playlist() builds: mark, header, then the entries
        // with CR LF.
        QCOMPARE(readAll(fresh), playlist({a, b}));

        // A second append adds at the end.
        QVERIFY(PlaylistFile::append(fresh, {a}).ok());
        // Appending does not drop the a that repeats an earlier entry.
        QCOMPARE(readAll(fresh), playlist({a, b, a}));

        // A file with another first line is left alone.
        const QString other = TestSupport::writeFile(path(QStringLiteral("other.txt")), "shopping list\r\nmilk\r\n");
        const PlaylistFile::Result refused = PlaylistFile::append(other, {a});
        // Refused with WrongHeader and its message, and the file keeps its bytes.
        QCOMPARE(refused.status, PlaylistFile::Status::WrongHeader);
        QCOMPARE(refused.message, QStringLiteral("This does not seem to be a Melodeck playlist file."));
        QCOMPARE(readAll(other), QByteArray("shopping list\r\nmilk\r\n"));

        // A last line without its line end does not swallow the new entry.
        const QString unended = TestSupport::writeFile(path(QStringLiteral("unended.txt")), playlist({a}) + b.toUtf8());
        // A line end is added before the new entry, so b and a stay separate lines.
        QVERIFY(PlaylistFile::append(unended, {a}).ok());
        QCOMPARE(PlaylistFile::read(unended, PlaylistFile::Options::forPlayer(false, false)).entries, (QStringList{a, b, a}));

        // A UTF-16 playlist stays UTF-16.
        QStringEncoder enc(QStringEncoder::Utf16LE);
        const QString wide = TestSupport::writeFile(
            path(QStringLiteral("wide.txt")),
            QByteArray("\xFF\xFE") + QByteArray(enc(PlaylistFile::header() + QStringLiteral("\r\n") + a + QStringLiteral("\r\n"))));
        QVERIFY(PlaylistFile::append(wide, {QStringLiteral("/m/ü.mp3")}).ok());
        // The new entry is written in UTF-16 LE with CR LF, matching the file's encoding.
        QVERIFY(readAll(wide).endsWith(QByteArray(enc(QStringLiteral("/m/ü.mp3\r\n")))));
        QCOMPARE(PlaylistFile::read(wide, PlaylistFile::Options::forPlayer(false, false)).entries,
                 (QStringList{a, QStringLiteral("/m/ü.mp3")}));
    }

    void headerCheck()
    {
        using H = PlaylistFile::HeaderCheck;
        // Four outcomes: no file gives Missing, a playlist gives Matches, another first line gives
        // Differs, and a directory gives Unreadable.
        QCOMPARE(PlaylistFile::checkHeader(path(QStringLiteral("absent.txt"))), H::Missing);
        QCOMPARE(PlaylistFile::checkHeader(TestSupport::writeFile(path(QStringLiteral("h1.txt")), playlist({}))), H::Matches);
        QCOMPARE(PlaylistFile::checkHeader(TestSupport::writeFile(path(QStringLiteral("h2.txt")), "hello\n")), H::Differs);
        QDir().mkpath(path(QStringLiteral("hdir")));
        QCOMPARE(PlaylistFile::checkHeader(path(QStringLiteral("hdir"))), H::Unreadable);
    }
};

MELODECK_TEST_MAIN(PlaylistFileTest)
#include "tst_playlistfile.moc"
