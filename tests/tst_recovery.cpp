// The master playlist's recovery copy: written while the list has unsaved
// changes, gone once it has none, and offered back by the next window when
// the last run left it behind.
#include "app/core/RecoveryCopy.h"
#include "app/ui/ListRecovery.h"
#include "app/ui/MainWindow.h"
#include "platform/ui/ScriptedPrompts.h"
#include "playlist/core/PlaylistFile.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/ui/PlaylistPart.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QFileInfo>
#include <QSignalSpy>

namespace {
// Upper bound for the QTRY waits below; they return as soon as their condition holds, so a large
// value costs nothing on success.
constexpr int kWaitMs = 20000;

// Builds count distinct paths of the form "stem i.mp3", e.g. songs(2) gives "/music/song 0.mp3"
// and "/music/song 1.mp3"; a count of 0 gives an empty list.
QStringList songs(int count, const QString& stem = QStringLiteral("/music/song"))
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("%1 %2.mp3").arg(stem).arg(i);
    return out;
}

// Reads the file back through the same reader the program uses and keeps only its entries, so
// tests compare rows rather than bytes.
QStringList readBack(const QString& path)
{
    return PlaylistFile::read(path, PlaylistFile::Options::forEditor(true)).entries;
}
} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Runs before each test function, so a copy left at the default path by an earlier test cannot
    // trigger the start-up offer.
    void init() { QFile::remove(RecoveryCopy::defaultPath()); }

    // Each step: the list's state, then what the copy on disk holds (empty: none).
    void followsTheList_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::newRow("changed list is kept") << "set3 modified | expect3";
        QTest::newRow("unchanged list is not") << "set3 | expect0";
        QTest::newRow("saved list goes") << "set3 modified | expect3 | saved | expect0";
        QTest::newRow("later changes follow") << "set3 modified | expect3 | add2 | expect5";
        QTest::newRow("emptied list goes") << "set3 modified | expect3 | clear | expect0";
        QTest::newRow("finish removes") << "set3 modified | expect3 | finish | add2 | expect0";
    }
    void followsTheList()
    {
        QFETCH(QString, steps);
        PlaylistModel model;
        const QString path = m_dir.filePath(QStringLiteral("copy/Recovered Playlist.txt"));
        QFile::remove(path);
        // The copy should exist only while the list is both modified and non-empty. A private
        // path, cleared just before, makes foundAtStart false.
        RecoveryCopy copy(model, [&model] { return model.isModified() && !model.master().isEmpty(); }, path);
        QVERIFY(!copy.foundAtStart());
        QSignalSpy settled(&copy, &RecoveryCopy::settled);
        // Steps are split on '|' and their parts on blanks, so "set3 modified" first sets three
        // songs and then marks the list modified.
        for (const QString& raw : steps.split('|')) {
            const QString step = raw.trimmed();
            for (const QString& part : step.split(' ')) {
                // The count follows the keyword: "set3" gives 3. Rows from "add" use another stem,
                // so they never equal the rows set earlier.
                if (part.startsWith("set")) model.setMaster(songs(part.mid(3).toInt()));
                else if (part == "modified") model.setModified(true);
                else if (part == "saved") model.setModified(false);
                else if (part.startsWith("add")) model.appendMaster(songs(part.mid(3).toInt(), "/more/song"));
                else if (part == "clear") model.clearMaster();
                else if (part == "finish") copy.finish();
                else if (part.startsWith("expect")) {
                    // "expect3" gives 3 and "expect0" gives 0; zero means no copy may exist.
                    const int count = part.mid(6).toInt();
                    if (count == 0) {
                        // Nothing more is written: wait out the delay and any step in flight.
                        QTest::qWait(RecoveryCopy::kDelayMs + 200);
                        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(path), kWaitMs);
                    } else {
                        // Waiting on the size alone could pass with the wrong rows, so the full
                        // contents are then compared with the model's master list in order.
                        QTRY_COMPARE_WITH_TIMEOUT(readBack(path).size(), count, kWaitMs);
                        QCOMPARE(readBack(path), model.master());
                    }
                } else QFAIL(qPrintable("unknown step " + part));
            }
        }
    }

    // The copy is a playlist file like any other, written whole (no half-written file is ever in its place).
    void copyIsAPlaylistFile()
    {
        PlaylistModel model;
        const QString path = m_dir.filePath(QStringLiteral("whole/Recovered Playlist.txt"));
        // The predicate is always true, so setting the master list is enough to make the copy be
        // written.
        RecoveryCopy copy(model, [] { return true; }, path);
        // 32,767 long rows make the write large; the byte-for-byte check fails if the file is read
        // while only part of it is in place.
        const QStringList rows = songs(32767, QStringLiteral("/a fairly long folder name/for every song/track"));
        model.setMaster(rows);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), kWaitMs);
        QCOMPARE(TestSupport::readAll(path), PlaylistFile::serialize(rows));
    }

    // A copy left behind is offered back: Yes brings the whole list back unsaved, No deletes it.
    void offeredBackAtStart_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void offeredBackAtStart()
    {
        QFETCH(bool, yes);
        const QStringList left = songs(250);
        const QString path = RecoveryCopy::defaultPath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Stands for a copy left by an earlier run: it is written at the default path before any
        // window exists.
        QVERIFY(PlaylistFile::write(path, left).ok());
        ScriptedPrompts prompts;
        // The answer is queued before the window is built because the question is asked while the
        // window starts.
        prompts.answers.enqueue(yes ? Prompts::Answer::Yes : Prompts::Answer::No);
        auto w = TestSupport::programWindow();
        QTRY_COMPARE_WITH_TIMEOUT(prompts.asked.size(), 1, kWaitMs);
        QCOMPARE(prompts.asked[0].caption, QStringLiteral("Melodeck"));
        QCOMPARE(prompts.asked[0].text, ListRecovery::questionText(250));
        QCOMPARE(prompts.asked[0].buttons, Prompts::Buttons::YesNo);
        PlaylistModel& model = w->playlist().model();
        if (yes) {
            QTRY_COMPARE_WITH_TIMEOUT(model.master(), left, kWaitMs);
            QVERIFY(model.isModified());
            // An empty current path means the restored list belongs to no file, so saving would
            // have to ask for one.
            QVERIFY(w->playlist().commands().currentPath().isEmpty());
            QVERIFY(QFileInfo::exists(path));   // still unsaved: its copy stays
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(path), kWaitMs);
            QVERIFY(model.master().isEmpty());
        }
        // A normal end takes the copy away.
        w.reset();
        QVERIFY(!QFileInfo::exists(path));
    }

    // A first window writes a copy and then ends normally; a second window must then ask nothing.
    void nothingOfferedAfterANormalEnd()
    {
        ScriptedPrompts prompts;
        {
            auto w = TestSupport::programWindow();
            w->playlist().model().setMaster(songs(3));
            w->playlist().model().setModified(true);
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(RecoveryCopy::defaultPath()), kWaitMs);
        }
        auto w = TestSupport::programWindow();
        // A fixed pause, since an absence cannot be awaited: it gives a wrongly made offer time to
        // show before the check.
        QTest::qWait(200);
        QVERIFY(prompts.asked.isEmpty());
    }
};

MELODECK_TEST_MAIN(RecoveryTest)
#include "tst_recovery.moc"
