/*
 * Qt Test cases that pin down how song files, folders, dropped URLs and forwarded paths are
 * accepted into a playlist: extension filtering, caseless duplicate detection, the dialog and list
 * limits, user-facing messages, the one-time M4a question, folder walking, counting of names a
 * playlist cannot keep, and opening an item's folder. Each test builds its own inputs, often empty
 * files in a QTemporaryDir, calls static helpers of AddFiles, AddBatch, FolderWalk, M4aQuestion,
 * CaselessTextSet and ShowInFolder, and checks the results with QCOMPARE. Data-driven tests pair a
 * slot ending in _data, which declares columns and rows, with the slot of the same name, which
 * fetches one row per run. An AddBatch carries state across offers: the shown rows, rows it has
 * already added, skip counters and whether it is full.
 */
#include "playlist/core/AddBatch.h"
#include "playlist/core/AddFiles.h"
#include "playlist/core/FolderWalk.h"
#include "playlist/core/M4aQuestion.h"
#include "platform/core/CaselessTextSet.h"
#include "platform/ui/ShowInFolder.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using View = AddBatch::View;
// Registering these types lets them be stored in QVariant, which QTest needs for any column type;
// Forward and ForwardInputs are columns in forwardedPath_data.
Q_DECLARE_METATYPE(View)
Q_DECLARE_METATYPE(AddFiles::Forward)
Q_DECLARE_METATYPE(AddFiles::ForwardInputs)

namespace {
// Empty files are enough: adding never reads them.
void touch(const QString& path)
{
    TestSupport::writeFile(path, QByteArray());
}

// Maps each absolute path to one relative to root, keeping order, so expected lists don't depend
// on where the temporary folder lives; for example root "/tmp/x" and "/tmp/x/Live.mp3/y.mp3" give
// "Live.mp3/y.mp3".
QStringList relative(const QString& root, const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths)
        out << QDir(root).relativeFilePath(p);
    return out;
}
} // namespace

class AddFilesTest : public QObject {
    Q_OBJECT
private slots:
    void acceptedFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("allowM4a");
        QTest::addColumn<bool>("accepted");
        // Only the last suffix counts and its case is ignored; m4a alone depends on the allowM4a
        // flag, so a.m4a flips between refused and accepted while the other four kinds are
        // accepted either way.
        QTest::newRow("mp3") << "/m/a.mp3" << false << true;
        QTest::newRow("upper case") << "/m/A.MP3" << false << true;
        QTest::newRow("mixed case wav") << "/m/a.WaV" << false << true;
        QTest::newRow("mp2") << "/m/a.mp2" << false << true;
        QTest::newRow("wma") << "/m/a.wma" << false << true;
        QTest::newRow("m4a off") << "/m/a.m4a" << false << false;
        QTest::newRow("m4a on") << "/m/a.M4A" << true << true;
        QTest::newRow("text") << "/m/a.txt" << true << false;
        // The extension must end the name: ".mp3" followed by ".txt" is refused even with an
        // allowed kind inside.
        QTest::newRow("mp3 inside the name") << "/m/a.mp3.txt" << false << false;
        QTest::newRow("no dot") << "/m/amp3" << false << false;
        // A bare "mp3" has no dot before the letters, so it is refused just like "amp3".
        QTest::newRow("too short") << "mp3" << false << false;
    }
    void acceptedFiles()
    {
        QFETCH(QString, path);
        QFETCH(bool, allowM4a);
        QFETCH(bool, accepted);
        // The check works on the path text alone; none of these paths exist.
        QCOMPARE(AddBatch::isAcceptedFile(path, allowM4a), accepted);
    }

    void duplicatesIgnoreLetterCase()
    {
        // The batch is seeded with the rows already shown; offers are compared against them and
        // against rows the batch itself added.
        AddBatch batch({"/Music/Abba/Waterloo.mp3"});
        // Every path component differs only in letter case from the seeded row, so the offer is a
        // Duplicate and nothing is added.
        QCOMPARE(batch.offerFile("/music/ABBA/waterloo.MP3", false), AddBatch::Offer::Duplicate);
        QCOMPARE(batch.offerFile("/Music/Abba/SOS.mp3", false), AddBatch::Offer::Added);
        // Rows added earlier in the same batch count as shown.
        QCOMPARE(batch.offerFile("/music/abba/sos.mp3", false), AddBatch::Offer::Duplicate);
        // added() keeps the accepted path exactly as offered, in its original case, and excludes
        // both duplicates.
        QCOMPARE(batch.added(), QStringList{"/Music/Abba/SOS.mp3"});
        // acceptedCount counts every offer that passed the extension check, duplicates included:
        // one duplicate, one added and one more duplicate make 3.
        QCOMPARE(batch.acceptedCount(), 3);
    }

    // "The same text in any letter case" is each character's simple case
    // folding, as QString::toCaseFolded gives it: no letter turns into two
    // (ß is not SS), no language's special rule (the Turkish dotted and
    // dotless i stay apart), no normalisation (é is not e + a combining acute).
    void duplicateRuleOnTrickyLetters_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("duplicate");
        // Wraps both names as "/m/<name>.mp3" so every row passes the extension check and differs
        // only in the name part.
        const auto row = [](const char* name, const QString& a, const QString& b, bool dup) {
            QTest::newRow(name) << "/m/" + a + ".mp3" << "/m/" + b + ".mp3" << dup;
        };
        // Simple folding maps ß to itself and each S to s, so "straße" and "STRASSE" stay apart;
        // capital sharp s folds to ß, so the next row matches.
        row("sharp s and SS", u"straße"_qs, u"STRASSE"_qs, false);
        row("sharp s and capital sharp s", u"straße"_qs, u"STRAẞE"_qs, true);
        row("dotted capital I and i", u"İstanbul"_qs, u"istanbul"_qs, false);
        row("dotless i and I", u"ılık"_qs, u"ILIK"_qs, false);
        row("I and i", u"Iris"_qs, u"iris"_qs, true);
        row("final sigma and capital sigma", u"ΟΔΥΣΣΕΥΣ"_qs, u"οδυσσευς"_qs, true);
        row("final and medial sigma", u"ς"_qs, u"σ"_qs, true);
        row("precomposed and combining acute", u"café"_qs, u"cafe\u0301"_qs, false);
        row("combining acute in other case", u"CAFE\u0301"_qs, u"cafe\u0301"_qs, true);
        row("Kelvin sign and k", u"\u212Aelvin"_qs, u"kelvin"_qs, true);
        row("Angstrom sign and a ring", u"\u212Bngström"_qs, u"ångström"_qs, true);
        row("title case digraph", u"ǅemal"_qs, u"ǆemal"_qs, true);
        row("ligature ff and FF", u"\uFB00"_qs, u"FF"_qs, false);
        row("Cyrillic yo", u"Ёлка"_qs, u"ёлка"_qs, true);
        // Deseret capitals and small letters lie above U+FFFF and are stored as surrogate pairs,
        // so the compare must fold whole code points rather than single UTF-16 units.
        row("Deseret, outside the basic plane", u"\U00010400"_qs, u"\U00010428"_qs, true);
        row("Deseret letter against a different one", u"\U00010400"_qs, u"\U00010429"_qs, false);
        // A high surrogate with nothing after it to pair with is kept as is, and the A and a that
        // follow must still fold to the same letter.
        row("lone surrogate before a letter", QString(QChar(0xD800)) + "A", QString(QChar(0xD800)) + "a", true);
        // The offered name becomes "/m/a.mp3 .mp3", so the blank keeps it apart from "/m/a.mp3".
        row("blank after the extension", u"a"_qs, u"a.mp3 "_qs, false);
    }
    void duplicateRuleOnTrickyLetters()
    {
        QFETCH(QString, shown);
        QFETCH(QString, offered);
        QFETCH(bool, duplicate);
        // Checks each expected value against QString::toCaseFolded itself first, so a wrong table
        // row fails here rather than being blamed on AddBatch.
        QCOMPARE(shown.toCaseFolded() == offered.toCaseFolded(), duplicate);   // the rule as it always was
        AddBatch batch({shown});
        QCOMPARE(batch.offerPath(offered) == AddBatch::Offer::Duplicate, duplicate);
        // Running the pair the other way round, with the first path added by the batch, checks
        // that the rule is symmetric and that rows added in the batch take part in the compare.
        AddBatch reversed({});
        QCOMPARE(reversed.offerPath(offered), AddBatch::Offer::Added);
        QCOMPARE(reversed.offerPath(shown) == AddBatch::Offer::Duplicate, duplicate);
    }

    // The folding compare and hash agree with QString::toCaseFolded for every
    // code point of the two planes that hold cased letters, against its
    // other cases and its neighbour.
    void duplicateRuleOnEveryCodePoint()
    {
        int mismatches = 0;
        // Covers U+0000 to U+1FFFF and stops after five mismatches so a broken fold cannot flood
        // the log; surrogate code units are skipped because they are not characters on their own.
        for (char32_t c = 0; c < 0x20000 && mismatches < 5; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            // Puts the code point between two ASCII letters so the compare and hash are exercised
            // in the middle of a string.
            const auto text = [](char32_t u) { return QStringLiteral("x") + QString::fromUcs4(&u, 1) + u"Y"_qs; };
            const QString s = text(c);
            const QString folded = s.toCaseFolded();
            // Candidates are the upper, lower, title and folded forms of c plus the next code
            // point, which usually has a different fold and so checks the unequal side.
            for (char32_t other : {QChar::toUpper(c), QChar::toLower(c), QChar::toTitleCase(c),
                                   QChar::toCaseFolded(c), char32_t(c + 1)}) {
                if (QChar::isSurrogate(other) || other > 0x10FFFF)
                    continue;
                const QString t = text(other);
                const bool same = folded == t.toCaseFolded();
                // equal must agree with toCaseFolded in both directions, and strings it calls
                // equal must hash alike, otherwise a hash set would miss a duplicate.
                if (CaselessTextSet::equal(s, t) != same
                    || (same && CaselessTextSet::hash(s) != CaselessTextSet::hash(t))) {
                    qWarning("U+%04X and U+%04X", unsigned(c), unsigned(other));
                    ++mismatches;
                }
            }
        }
        QCOMPARE(mismatches, 0);
    }

    void addFilesMessages_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("queueView");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("message");
        const QStringList rows{"/m/listed.mp3"};
        // "/m/LISTED.mp3" matches the shown row only by ignoring case, so three of the four are
        // new.
        const QStringList threeNewOneListed{"/m/a.mp3", "/m/LISTED.mp3", "/m/b.wav", "/m/c.wma"};
        QTest::newRow("three new, one listed") << rows << threeNewOneListed << false << 3
            << "Some files were already included in the playlist\nOnly the files that were not included were added";
        QTest::newRow("three new, one listed, queue") << rows << threeNewOneListed << true << 3
            << "Some files were already included in the Queue\nOnly the files that were not included were added";
        // When every accepted file is already shown, the message changes to the "Nothing was
        // added" wording; the list name switches between playlist and Queue with queueView.
        QTest::newRow("only listed") << rows << QStringList{"/m/listed.mp3"} << false << 0
            << "The files you selected are already included in the playlist.\n\nNothing was added........";
        QTest::newRow("only listed, queue") << rows << QStringList{"/m/Listed.MP3"} << true << 0
            << "The files you selected are already included in the Queue.\n\nNothing was added........";
        QTest::newRow("all new") << rows << QStringList{"/m/x.mp3", "/m/y.mp3"} << false << 2 << "";
        // No file passes the extension check, so there is nothing to report even though the second
        // name contains the shown file's name.
        QTest::newRow("nothing accepted") << rows << QStringList{"/m/x.txt", "/m/listed.mp3.txt"} << false << 0 << "";
    }
    void addFilesMessages()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, selected);
        QFETCH(bool, queueView);
        QFETCH(int, added);
        QFETCH(QString, message);
        const auto s = AddFiles::addSelection(rows, selected, false, queueView);
        QCOMPARE(s.added.size(), added);
        QCOMPARE(s.message, message);
    }

    // 5003 selected files are cut to the first 5000 in order, so the last one taken is number
    // 4999; this cut does not set limitStopped, which belongs to the list limit.
    void dialogTakesFiveThousand()
    {
        QStringList selected;
        for (int i = 0; i < 5003; ++i)
            selected << QString("/m/%1.mp3").arg(i);
        const auto s = AddFiles::addSelection({}, selected, false, false);
        QCOMPARE(s.added.size(), 5000);
        QCOMPARE(s.added.last(), QString("/m/4999.mp3"));
        QVERIFY(!s.limitStopped);
    }

    void listLimitStopsAdding()
    {
        QStringList rows;
        // The list starts two short of its limit, so only two of the four selected files fit.
        for (int i = 0; i < AddBatch::kListLimit - 2; ++i)
            rows << QString("/r/%1.mp3").arg(i);
        const auto s = AddFiles::addSelection(rows, {"/m/a.mp3", "/m/b.mp3", "/m/c.mp3", "/m/d.mp3"}, false, false);
        QCOMPARE(s.added, (QStringList{"/m/a.mp3", "/m/b.mp3"}));
        // Reaching the list limit sets limitStopped and leaves the message empty.
        QVERIFY(s.limitStopped);
        QVERIFY(s.message.isEmpty());
        rows << s.added;
        // With rows now at the limit, dropGate reports SizeLimit whatever its second flag is.
        QCOMPARE(AddFiles::dropGate({{"/m/e.mp3", false}}, false, int(rows.size())), AddFiles::DropGate::SizeLimit);
        QCOMPARE(AddFiles::dropGate({{"/m/e.mp3", false}}, true, int(rows.size())), AddFiles::DropGate::SizeLimit);
        // With only 10 rows, the same drop is Ignore when the second flag is true, so that flag
        // alone blocks a drop while room remains.
        QCOMPARE(AddFiles::dropGate({{"/m/e.mp3", false}}, true, 10), AddFiles::DropGate::Ignore);
        QCOMPARE(AddFiles::kSizeLimit, QString("Playlist size limit of 32,767 reached"));
    }

    void dialogTitleAndFilter()
    {
        // M4a appears in the title only when it is allowed, and the file filter leaves out *.m4a
        // otherwise.
        QCOMPARE(AddFiles::dialogTitle(true), QString("Add Mp3,Mp2,Wma,Wav,M4a, type files"));
        QCOMPARE(AddFiles::dialogTitle(false), QString("Add Mp3,Mp2,Wma,Wav, type files"));
        QVERIFY(AddFiles::dialogFilter(true).contains("*.m4a)"));
        QVERIFY(!AddFiles::dialogFilter(false).contains("m4a"));
    }

    void folderDropLimit_data()
    {
        QTest::addColumn<int>("folders");
        QTest::addColumn<bool>("refused");
        // 25 folders are the most a single drop may hold; 26 are refused.
        QTest::newRow("25 folders") << 25 << false;
        QTest::newRow("26 folders") << 26 << true;
    }
    void folderDropLimit()
    {
        QFETCH(int, folders);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        QStringList paths;
        for (int i = 0; i < folders; ++i) {
            // Folders are named folder00, folder01 and so on, each holding one song.
            const QString f = dir.filePath(QString("folder%1").arg(i, 2, 10, QLatin1Char('0')));
            touch(f + "/song.mp3");
            paths << f;
        }
        // This file is the song already inside folder00, so it is counted as a file and later
        // found to be a duplicate.
        paths << dir.filePath("folder00/song.mp3");   // a file besides the folders
        const auto items = AddFiles::classify(paths);
        // folderCount counts only the folder items, leaving out the extra file.
        QCOMPARE(AddFiles::folderCount(items), folders);
        const auto gate = AddFiles::dropGate(items, false, 0);
        QCOMPARE(gate == AddFiles::DropGate::TooManyFolders, refused);
        if (refused) {
            // The expected text names 26 because only the refused row reaches this branch.
            QCOMPARE(AddFiles::tooManyFoldersText(folders),
                     QString("You have dragged 26 Folders.\nPlease limit folder drops to 25 or less at a time.\n\n"
                             "This is to prevent instability when possessing\nlarge amounts of data in Melodeck."));
            return;
        }
        // No shown rows and default options: each folder adds its song, then the extra file is a
        // duplicate, giving exactly one added per folder.
        const auto d = AddFiles::drop(items, {}, {});
        QCOMPARE(d.added.size(), folders);   // the extra file is a duplicate of folder00's
        QVERIFY(d.acceptedFileDropped);
    }

    void replaceDropFiles_data()
    {
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<bool>("replaceOn");
        QTest::addColumn<bool>("replaces");
        // Replacing depends on the last dropped item: a song or a folder last replaces, a text
        // file last does not.
        QTest::newRow("text file last") << QStringList{"song.mp3", "notes.txt"} << true << false;
        QTest::newRow("song last") << QStringList{"notes.txt", "song.mp3"} << true << true;
        QTest::newRow("folder last") << QStringList{"notes.txt", "sub"} << true << true;
        // With the third argument false, an m4a dropped last does not cause a replace; with the
        // option off nothing replaces.
        QTest::newRow("m4a last, m4a off") << QStringList{"song.mp3", "tune.m4a"} << true << false;
        QTest::newRow("option off") << QStringList{"song.mp3"} << false << false;
    }
    void replaceDropFiles()
    {
        QFETCH(QStringList, dropped);
        QFETCH(bool, replaceOn);
        QFETCH(bool, replaces);
        QTemporaryDir dir;
        touch(dir.filePath("song.mp3"));
        touch(dir.filePath("notes.txt"));
        touch(dir.filePath("tune.m4a"));
        // Creating sub/x.mp3 makes "sub" a real folder, so classify treats it as one.
        touch(dir.filePath("sub/x.mp3"));
        QStringList paths;
        for (const QString& d : dropped)
            paths << dir.filePath(d);
        QCOMPARE(AddFiles::dropReplaces(AddFiles::classify(paths), replaceOn, false), replaces);
    }

    void m4aQuestionAskedOnce()
    {
        QTemporaryDir dir;
        touch(dir.filePath("tune.m4a"));
        touch(dir.filePath("other.m4a"));
        int asked = 0;
        // The callback counts how often the question is put and declines each time.
        M4aQuestion question([&] { ++asked; return false; });
        bool allow = false;
        AddFiles::FolderOptions opt;
        // The options point at the caller's allow flag and question, so an answer changes what
        // later drops accept.
        opt.allowM4a = &allow;
        opt.question = &question;
        const auto items = AddFiles::classify({dir.filePath("tune.m4a")});
        QVERIFY(AddFiles::drop(items, {}, opt).added.isEmpty());
        QVERIFY(AddFiles::drop(items, {}, opt).added.isEmpty());
        // A third drop, of a folder holding two m4a files, is not asked about either: one question
        // per M4aQuestion until it is reset.
        QVERIFY(AddFiles::drop(AddFiles::classify({dir.path()}), {}, opt).added.isEmpty());
        QCOMPARE(asked, 1);
        QVERIFY(!allow);
        // Timer 25 allows the question again.
        question.reset();
        question.setAsk([&] { ++asked; return true; });
        const auto d = AddFiles::drop(items, {}, opt);
        QCOMPARE(asked, 2);
        QVERIFY(allow);
        QCOMPARE(d.added, QStringList{dir.filePath("tune.m4a")});
        QCOMPARE(M4aQuestion::kText, QString("Files being added included M4a files.\n\nDo you want to turn on M4a "
                                             "file support in melodeck?\n\nIt is currently set to off."));
    }

    void m4aQuestionNotAskedWhenAllowed()
    {
        int asked = 0;
        M4aQuestion question([&] { ++asked; return false; });
        bool allow = true;
        // askFor returns false without asking when m4a is allowed or the path is not an m4a.
        QVERIFY(!question.askFor("/m/a.m4a", allow));
        allow = false;
        QVERIFY(!question.askFor("/m/a.mp3", allow));
        QCOMPARE(asked, 0);
        // The return value reports that the question was asked, not the answer, since the callback
        // declines here; the upper-case extension still counts as m4a.
        QVERIFY(question.askFor("/m/a.M4A", allow));
        // After one question, later m4a paths return false without calling the callback again.
        QVERIFY(!question.askFor("/m/b.m4a", allow));
        QCOMPARE(asked, 1);
    }

    void whereRowsGo_data()
    {
        QTest::addColumn<bool>("queueFlag");
        QTest::addColumn<bool>("filteredFlag");
        QTest::addColumn<int>("masterSize");
        QTest::addColumn<int>("queueSize");
        QTest::addColumn<bool>("modified");
        // master starts with 2 entries, queue with 1, two files are added.
        QTest::newRow("playlist view") << false << false << 4 << 1 << true;
        QTest::newRow("filtered view") << false << true << 2 << 1 << false;
        QTest::newRow("queue view") << true << false << 2 << 3 << false;
        QTest::newRow("filtered inside the queue view") << true << true << 2 << 1 << false;
    }
    void whereRowsGo()
    {
        QFETCH(bool, queueFlag);
        QFETCH(bool, filteredFlag);
        QFETCH(int, masterSize);
        QFETCH(int, queueSize);
        QFETCH(bool, modified);
        QTemporaryDir dir;
        touch(dir.filePath("new1.mp3"));
        touch(dir.filePath("new2.wav"));
        touch(dir.filePath("shown.mp3"));
        QStringList master{dir.filePath("shown.mp3"), "/m/other.mp3"};
        QStringList queue{dir.filePath("shown.mp3")};
        QStringList rows{dir.filePath("shown.mp3")};
        const View view = AddBatch::viewOf(queueFlag, filteredFlag);
        // "SHOWN.mp3" matches the shown row only by ignoring case, so two of the three dropped
        // files are added.
        const auto d = AddFiles::drop(
            AddFiles::classify({dir.filePath("new1.mp3"), dir.filePath("SHOWN.mp3"), dir.filePath("new2.wav")}),
            rows, {});
        QCOMPARE(d.added.size(), 2);
        QVERIFY(d.filesAdded);
        // The visible rows always grow to 3; apply returns true only in the row where master
        // grows.
        QCOMPARE(AddBatch::apply(view, d.added, {&rows, &master, &queue}), modified);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(master.size(), masterSize);
        QCOMPARE(queue.size(), queueSize);
    }

    void folderWalkOrderAndSubfolders()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        // The expected order shows the walk going kind by kind, mp3 then wma, wav and mp2, with
        // m4a last when allowed. Within a kind, names ending in that extension come in caseless
        // order, and a folder whose name matches is walked where it falls, so Live.mp3 is entered
        // during the mp3 pass and Deep.wav during its wav pass before x.wav. Ordinary and Deeper,
        // whose names match no kind, are never entered.
        for (const char* f : {"b.mp3", "A.MP3", "c.wav", "d.wma", "e.mp2", "f.m4a", "notes.txt",
                              "Ordinary/inside.mp3", "Live.mp3/x.wav", "Live.mp3/y.mp3", "Live.mp3/Deeper/z.mp3",
                              "Live.mp3/Deep.wav/w.mp3"})
            touch(root + "/" + f);
        bool allow = false;
        FolderWalk::Options opt;
        opt.allowM4a = &allow;
        QCOMPARE(relative(root, FolderWalk::walk(root, opt)),
                 (QStringList{"A.MP3", "b.mp3", "Live.mp3/y.mp3", "Live.mp3/Deep.wav/w.mp3", "Live.mp3/x.wav",
                              "d.wma", "c.wav", "e.mp2"}));
        allow = true;
        QCOMPARE(FolderWalk::walk(root, opt).last(), root + "/f.m4a");
        opt.recurse = false;
        // With recurse off, folders are not entered, so songs inside Live.mp3 are left out.
        QVERIFY(!FolderWalk::walk(root, opt).contains(root + "/Live.mp3/y.mp3"));
    }

    void folderWalkSurvivesLinkLoops()
    {
        QTemporaryDir dir;
        touch(dir.filePath("Loop.mp3/song.mp3"));
        // Back.mp3 is a link to its own parent folder, and its name matches the mp3 pattern; the
        // walk must list the single song once and still finish.
        QVERIFY(QFile::link(dir.filePath("Loop.mp3"), dir.filePath("Loop.mp3/Back.mp3")));
        bool allow = false;
        FolderWalk::Options opt;
        opt.allowM4a = &allow;
        QCOMPARE(relative(dir.path(), FolderWalk::walk(dir.path(), opt)), QStringList{"Loop.mp3/song.mp3"});
    }

    void addFolderSkipsListedAndStopsAtLimit()
    {
        QTemporaryDir dir;
        for (const char* f : {"a.mp3", "b.mp3", "c.mp3"})
            touch(dir.filePath(f));
        // B.MP3 plus the fillers leave room for exactly one more row: a.mp3 is added, b.mp3 is a
        // caseless duplicate, and c.mp3 finds the batch full.
        QStringList rows{dir.filePath("B.MP3")};
        for (int i = 0; i < AddBatch::kListLimit - 2; ++i)
            rows << QString("/r/%1").arg(i);
        AddBatch batch(rows);
        AddFiles::addFolder(dir.path(), batch, {});
        QCOMPARE(batch.added(), QStringList{dir.filePath("a.mp3")});
        QVERIFY(batch.isFull());
        AddBatch none({});
        // Given a file instead of a folder, addFolder adds nothing.
        AddFiles::addFolder(dir.filePath("a.mp3"), none, {});   // not a folder
        QVERIFY(none.added().isEmpty());
    }

    void urlsToPaths()
    {
        const QList<QUrl> urls{QUrl("file:///home/u/Music/a%20b.mp3"), QUrl("https://example.org/x.mp3"),
                               QUrl("file:///home/u/Music/Album/"), QUrl()};
        // Only file URLs are kept, percent-escapes are decoded and the trailing slash is dropped;
        // the https URL and the empty URL give nothing.
        QCOMPARE(AddFiles::pathsFromUrls(urls), (QStringList{"/home/u/Music/a b.mp3", "/home/u/Music/Album"}));
    }

    void forwardedPath_data()
    {
        QTest::addColumn<AddFiles::ForwardInputs>("in");
        QTest::addColumn<AddFiles::Forward>("action");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("rebuild");
        // Every row below starts from this base: an mp3 path and three rows, with the other inputs
        // at their defaults.
        AddFiles::ForwardInputs base;
        base.path = "/m/a.mp3";
        base.rowCount = 3;
        auto in = base;
        QTest::newRow("file") << in << AddFiles::Forward::File << "" << false;
        in.busy = true;
        QTest::newRow("busy") << in << AddFiles::Forward::Busy << "Busy Please Wait" << false;
        // A full list reports SizeLimit even while busy, so the size check comes before the busy
        // check.
        in.rowCount = AddBatch::kListLimit;
        QTest::newRow("busy and full") << in << AddFiles::Forward::SizeLimit << "Playlist size limit of 32,767 reached"
                                       << false;
        in.busy = false;
        QTest::newRow("full") << in << AddFiles::Forward::SizeLimit << "Playlist size limit of 32,767 reached" << false;
        in = base;
        in.path = "/m/a.M4A";
        // An m4a while m4a is off yields M4aOnly, so only the question is put and nothing is
        // added.
        QTest::newRow("m4a off: only the question") << in << AddFiles::Forward::M4aOnly << "" << false;
        in.allowM4a = true;
        QTest::newRow("m4a on") << in << AddFiles::Forward::File << "" << false;
        in = base;
        in.isFolder = true;
        in.filterChecked = true;
        // A folder dropped into a filtered list asks for a rebuild first, unless replace on drop
        // is on.
        QTest::newRow("folder into a filtered list") << in << AddFiles::Forward::Folder << "" << true;
        in.replaceOnDrop = true;
        QTest::newRow("folder, replace on") << in << AddFiles::Forward::Folder << "" << false;
        // Anything may connect and send a frame: only full paths of folders
        // and song files are taken, whatever the list's state.
        const struct {
            const char* tag;
            QString path;
            bool isFolder;
            AddFiles::Forward action;
        } checked[] = {
            {"empty", QString(), false, AddFiles::Forward::Ignore},
            {"relative file", "song.mp3", false, AddFiles::Forward::Ignore},
            {"relative folder", "Album", true, AddFiles::Forward::Ignore},
            {"relative m4a", "a.m4a", false, AddFiles::Forward::Ignore},
            {"resource path", ":/x.mp3", false, AddFiles::Forward::Ignore},
            {"text file", "/m/notes.txt", false, AddFiles::Forward::Ignore},
            {"no extension", "/etc/passwd", false, AddFiles::Forward::Ignore},
            {"line feed", "/m/a\nb.mp3", false, AddFiles::Forward::BadName},
            {"carriage return in a folder", "/m/Al\rbum", true, AddFiles::Forward::BadName},
            {"not UTF-8", "/nowhere/caf\uFFFD.mp3", false, AddFiles::Forward::BadName},
        };
        // Each of these rows is also busy, yet gets Ignore or BadName rather than Busy, so the
        // path checks come before the busy check.
        for (const auto& c : checked) {
            in = base;
            in.busy = true;
            in.path = c.path;
            in.isFolder = c.isFolder;
            QTest::newRow(c.tag) << in << c.action << "" << false;
        }
    }
    void forwardedPath()
    {
        QFETCH(AddFiles::ForwardInputs, in);
        QFETCH(AddFiles::Forward, action);
        QFETCH(QString, status);
        QFETCH(bool, rebuild);
        const auto d = AddFiles::forward(in);
        QCOMPARE(d.action, action);
        QCOMPARE(d.status, status);
        QCOMPARE(d.rebuildFirst, rebuild);
        // Skipped counts are set exactly when the path is refused as BadName.
        QCOMPARE(d.skipped.any(), action == AddFiles::Forward::BadName);
    }

    void namesAPlaylistCannotKeep_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("problem");
        using P = AddBatch::NameProblem;
        QTest::newRow("plain") << "/m/a.mp3" << int(P::None);
        QTest::newRow("line feed") << "/m/a\nb.mp3" << int(P::LineBreak);
        QTest::newRow("carriage return") << "/m/a\rb.mp3" << int(P::LineBreak);
        QTest::newRow("line break in a folder") << "/m/A\nB/c.mp3" << int(P::LineBreak);
        // This path does not exist and holds U+FFFD, taken as the trace of bytes that were not
        // UTF-8.
        QTest::newRow("not UTF-8") << "/nowhere/caf\uFFFD.mp3" << int(P::NotUtf8);
        // A real name may hold U+FFFD itself (valid UTF-8): the file is there.
        QTest::newRow("replacement character in a real name") << "real \uFFFD.mp3" << int(P::None);
    }

    void namesAPlaylistCannotKeep()
    {
        QFETCH(QString, path);
        QFETCH(int, problem);
        QTemporaryDir dir;
        // Relative paths are turned into real files in the temporary folder, so a name that really
        // holds U+FFFD exists and is accepted.
        if (!path.startsWith('/')) {
            path = dir.filePath(path);
            touch(path);
        }
        QCOMPARE(int(AddBatch::nameProblem(path)), problem);
        AddBatch batch({});
        // The same bad path is offered twice, once through each method, so its counter ends at 2.
        QCOMPARE(batch.offerFile(path, false) == AddBatch::Offer::BadName, problem != 0);
        QCOMPARE(batch.offerPath(path) == AddBatch::Offer::BadName, problem != 0);
        QCOMPARE(batch.skipped().lineBreaks, problem == int(AddBatch::NameProblem::LineBreak) ? 2 : 0);
        QCOMPARE(batch.skipped().notUtf8, problem == int(AddBatch::NameProblem::NotUtf8) ? 2 : 0);
        QCOMPARE(batch.added().isEmpty(), problem != 0);
    }

    void skippedNamesText_data()
    {
        QTest::addColumn<int>("lineBreaks");
        QTest::addColumn<int>("notUtf8");
        QTest::addColumn<QString>("text");
        // Nothing skipped gives no text; counts choose "file"/"files" and "its name"/"their
        // names", and with both kinds the line-break line comes first.
        QTest::newRow("none") << 0 << 0 << QString();
        QTest::newRow("one line break") << 1 << 0
                                        << "1 file was skipped: its name holds a line break, which a playlist cannot keep.";
        QTest::newRow("three not UTF-8") << 0 << 3 << "3 files were skipped: their names are not valid UTF-8.";
        QTest::newRow("both") << 2 << 1
                              << "2 files were skipped: their names hold a line break, which a playlist cannot keep.\n"
                                 "1 file was skipped: its name is not valid UTF-8.";
    }

    void skippedNamesText()
    {
        QFETCH(int, lineBreaks);
        QFETCH(int, notUtf8);
        QFETCH(QString, text);
        AddBatch::Skipped skipped;
        skipped.lineBreaks = lineBreaks;
        skipped.notUtf8 = notUtf8;
        QCOMPARE(AddFiles::skippedText(skipped), text);
    }

    // A folder holding a name with a line break and one that is not UTF-8
    // (as file systems allow): the other songs are added, the two counted.
    void folderAndDropCountNamesTheyLeaveOut()
    {
        QTemporaryDir dir;
        touch(dir.filePath("good.mp3"));
        touch(dir.filePath("two\nlines.mp3"));
        // Byte 0xE9 alone is not valid UTF-8; the file is created from raw bytes with fopen so the
        // name stays exactly as written.
        const QByteArray raw = QFile::encodeName(dir.path()) + "/caf\xe9.mp3";
        FILE* f = std::fopen(raw.constData(), "wb");
        QVERIFY(f);
        std::fclose(f);
        AddBatch batch({});
        // The folder walk adds good.mp3 and counts each bad name once, as neither can be stored.
        AddFiles::addFolder(dir.path(), batch, {});
        QCOMPARE(batch.added(), QStringList{dir.filePath("good.mp3")});
        QCOMPARE(batch.skipped().lineBreaks, 1);
        QCOMPARE(batch.skipped().notUtf8, 1);

        // Dropped one by one: the same, and a dropped text file with a line
        // break is counted too (it was named explicitly).
        touch(dir.filePath("read\nme.txt"));
        // QFile::decodeName turns the raw bytes into the QString a drop would carry for that file.
        const QStringList dropped{dir.filePath("two\nlines.mp3"), QFile::decodeName(raw), dir.filePath("good.mp3"),
                                  dir.filePath("read\nme.txt")};
        const AddFiles::Dropped d = AddFiles::drop(AddFiles::classify(dropped), {}, {});
        QCOMPARE(d.added, QStringList{dir.filePath("good.mp3")});
        // The text file's line break is counted because it was dropped by name, making two line
        // breaks with two\nlines.mp3.
        QCOMPARE(d.skipped.lineBreaks, 2);
        QCOMPARE(d.skipped.notUtf8, 1);
    }

    void openItemFolderWithoutFileManager()
    {
        // No session bus here: the folder itself is opened.
        QTemporaryDir runtime;
        // With no session bus address and an empty runtime folder, the folder opener below is the
        // one expected to be used.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QTemporaryDir dir;
        touch(dir.filePath("Album/song.mp3"));
        QList<QUrl> opened;
        // Records each URL it is asked to open and reports success, so nothing is really launched.
        ShowInFolder::setFolderOpener([&](const QUrl& u) { opened << u; return true; });
        // itemPath collapses the doubled separator, and ShowInFolder opens the song's containing
        // folder.
        QVERIFY(ShowInFolder::show(AddFiles::itemPath(dir.filePath("Album//song.mp3"))));
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(dir.filePath("Album"))});
        // A song in a missing folder fails, and the opener is not called again.
        QVERIFY(!ShowInFolder::show(dir.filePath("Gone/song.mp3")));
        QCOMPARE(opened.size(), 1);
        // Restores the default opener so it does not leak into later tests.
        ShowInFolder::setFolderOpener({});
    }

    void itemPathCollapsesDoubledSeparators()
    {
        // Runs of two or three separators collapse to one.
        QCOMPARE(AddFiles::itemPath("/home//u///Music/a.mp3"), QString("/home/u/Music/a.mp3"));
    }
};



MELODECK_TEST_MAIN(AddFilesTest)
#include "tst_addfiles.moc"
