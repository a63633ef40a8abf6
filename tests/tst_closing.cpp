// Closing the player: the exit command's refusals while work runs or a
// prompt is open, its save questions answered Yes, No and Cancel through
// the real window, and the rules behind them.
#include "app/core/ExitRules.h"
#include "app/ui/MainWindow.h"
#include "platform/ui/ScriptedPrompts.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/ui/PlaylistPart.h"
#include "settings/core/Settings.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QWindow>

namespace {
// Each text is compared whole with what the prompts recorded.
const QString kUnsavedText = QStringLiteral("Would you like to save to a playlist?");
const QString kChangedText = QStringLiteral("Save changes that were made to the current playlist?");
// The repair question's two lines are joined by one newline, and the text is compared exactly as
// written, spelling included.
const QString kRepairText = QStringLiteral("Some invalid file path's were encountered in the current playlist\n"
                                           "Do you want to save and update the list with these fixes?");
} // namespace

// Registers Prompts::Answer with the meta-type system so it can be a data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(Prompts::Answer)

class ClosingTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // A fresh window per test with two rows whose files, in the temporary folder, are never
    // created; an empty argument starts it with no file.
    std::unique_ptr<MainWindow> window(const QString& argument = QString())
    {
        auto w = TestSupport::programWindow(argument);
        w->playlist().model().setMaster({m_dir.filePath("a.mp3"), m_dir.filePath("b.mp3")});
        return w;
    }
    // The text of control 1010, where exit refusals appear.
    static QString statusLine(MainWindow& w) { return w.control<QLabel>(1010)->text(); }

private slots:
    // Each row sets the playlist facts ExitRules weighs and the question, if any, it must give.
    void saveQuestion_data()
    {
        QTest::addColumn<bool>("argument");
        QTest::addColumn<bool>("reminders");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("hasPath");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("repaired");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        const QString changes = "Save changes to playlist?";
        // A list with rows but no playlist file is asked about even though nothing is marked
        // modified.
        QTest::newRow("unsaved list") << false << true << 3 << false << false << false << changes << kUnsavedText;
        QTest::newRow("changed playlist") << false << true << 3 << true << true << false << changes << kChangedText;
        // Changed wins over repaired: the question stays the plain changes one.
        QTest::newRow("changed and repaired") << false << true << 3 << true << true << true << changes << kChangedText;
        // Repaired alone gets its own caption and text.
        QTest::newRow("repaired only") << false << true << 3 << true << false << true << "Melodeck" << kRepairText;
        QTest::newRow("saved, unchanged") << false << true << 3 << true << false << false << "" << "";
        // With reminders off nothing is asked, however changed or repaired.
        QTest::newRow("reminders off") << false << false << 3 << false << true << true << "" << "";
        // A session started with a file argument is not asked about, even when modified.
        QTest::newRow("started with a file") << true << true << 3 << false << true << false << "" << "";
        // An empty list is not asked about even when modified.
        QTest::newRow("empty list") << false << true << 0 << false << true << false << "" << "";
    }
    void saveQuestion()
    {
        QFETCH(bool, argument);
        QFETCH(bool, reminders);
        QFETCH(int, rows);
        QFETCH(bool, hasPath);
        QFETCH(bool, modified);
        QFETCH(bool, repaired);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        ExitRules::Playlist p;
        p.startedWithArgument = argument;
        p.saveReminders = reminders;
        p.rowCount = rows;
        p.hasPath = hasPath;
        p.modified = modified;
        p.repaired = repaired;
        // saveQuestion is a pure function of these facts; no window is involved.
        const ExitRules::Question q = ExitRules::saveQuestion(p);
        // Rows keep kind and caption in step: no question exactly when the caption is empty.
        QCOMPARE(q.kind == ExitRules::Question::Kind::None, caption.isEmpty());
        QCOMPARE(q.caption, caption);
        QCOMPARE(q.text, text);
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::addColumn<bool>("sorting");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing runs") << false << false << false << "";
        QTest::newRow("save") << true << false << false << "Saving Playlist - Please Wait";
        QTest::newRow("sort") << false << true << false << "Please wait for sorting operation to complete";
        QTest::newRow("load") << false << false << true << "Busy Please Wait";
        // With all three running, saving's message is the one given.
        QTest::newRow("save before sort") << true << true << true << "Saving Playlist - Please Wait";
    }
    void refusals()
    {
        QFETCH(bool, saving);
        QFETCH(bool, sorting);
        QFETCH(bool, loading);
        QFETCH(QString, text);
        // The struct is {saving, sorting, loading}; nothing running gives an empty refusal,
        // letting the exit go on.
        QCOMPARE(ExitRules::refusal({saving, sorting, loading}), text);
    }

    // "Exit" while a list worker runs: its message, and the player stays.
    void exitWhileWorkRuns_data()
    {
        // The work kind travels as an int and is cast back to PlaylistModel::Work.
        QTest::addColumn<int>("work");
        QTest::addColumn<QString>("text");
        QTest::newRow("sorting") << int(PlaylistModel::Work::Sorting) << "Please wait for sorting operation to complete";
        QTest::newRow("saving") << int(PlaylistModel::Work::Saving) << "Saving Playlist - Please Wait";
        QTest::newRow("loading") << int(PlaylistModel::Work::Loading) << "Busy Please Wait";
    }
    void exitWhileWorkRuns()
    {
        QFETCH(int, work);
        QFETCH(QString, text);
        ScriptedPrompts prompts;
        auto w = window();
        // The model counts as busy with this kind of work while the token is held.
        PlaylistModel::BusyToken busy = w->playlist().model().markBusy(PlaylistModel::Work(work));
        // Exit is refused at once: its message on the status line, no question, the window still
        // shown.
        TestSupport::userClick(w->control<QAbstractButton>(2));
        QCOMPARE(statusLine(*w), text);
        QVERIFY(prompts.asked.isEmpty());
        QVERIFY(w->isVisible());
        // Released so the model is no longer marked busy when the window goes.
        busy.release();
    }

    // The question answered through the real window, from "Exit" and from the close box.
    void exitQuestion_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("nextPrompt");   // what Yes goes on to ask
        QTest::newRow("cancel") << false << Prompts::Answer::Cancel << false << "";
        QTest::newRow("no") << false << Prompts::Answer::No << true << "";
        // Yes leads on to the save dialog instead of closing, so the window stays.
        QTest::newRow("yes saves instead") << false << Prompts::Answer::Yes << false << "Melodeck - Save Playlist";
        QTest::newRow("close box, cancel") << true << Prompts::Answer::Cancel << false << "";
        QTest::newRow("close box, no") << true << Prompts::Answer::No << true << "";
    }
    void exitQuestion()
    {
        QFETCH(bool, closeBox);
        QFETCH(Prompts::Answer, answer);
        QFETCH(bool, closes);
        QFETCH(QString, nextPrompt);
        ScriptedPrompts prompts;
        auto w = window();
        // With no path and modified set, the unsaved-list question is the one expected.
        w->playlist().commands().setCurrentPath(QString());   // a list no playlist file holds
        w->playlist().model().setModified(true);
        // Queued before the exit because the question is asked and answered within the click or
        // close itself.
        prompts.answers.enqueue(answer);
        if (closeBox)
            w->windowHandle()->close();   // as the window manager's close button asks
        else
            TestSupport::userClick(w->control<QAbstractButton>(2));
        QVERIFY(!prompts.asked.isEmpty());
        QCOMPARE(prompts.asked[0].caption, QStringLiteral("Save changes to playlist?"));
        QCOMPARE(prompts.asked[0].text, kUnsavedText);
        // Yes, No and Cancel are all offered.
        QCOMPARE(prompts.asked[0].buttons, Prompts::Buttons::YesNoCancel);
        if (!nextPrompt.isEmpty()) {
            QCOMPARE(prompts.asked.size(), 2);
            QCOMPARE(prompts.asked[1].caption, nextPrompt);
        } else {
            QCOMPARE(prompts.asked.size(), 1);
        }
        // Closing shows as the window no longer being visible.
        QCOMPARE(!w->isVisible(), closes);
        // No forgets the changes on the way out; Cancel keeps them.
        if (answer != Prompts::Answer::Yes)
            QCOMPARE(w->playlist().model().isModified(), answer == Prompts::Answer::Cancel);
    }

    void noQuestionWithRemindersOff()
    {
        ScriptedPrompts prompts;
        auto w = window();
        // Reminders off: the modified list without a file closes with no question.
        w->settings().saveReminders = 0;
        w->playlist().model().setModified(true);
        TestSupport::userClick(w->control<QAbstractButton>(2));
        QVERIFY(prompts.asked.isEmpty());
        QVERIFY(!w->isVisible());
    }

    // An open prompt of the program is brought forward instead.
    void exitWithAPromptOpen()
    {
        ScriptedPrompts prompts;
        auto w = window();
        // An open prompt, known by its title; Exit then brings it forward, beeps once, asks
        // nothing and leaves the window open.
        prompts.openTitles << QStringLiteral("Melodeck - Multiple Search Paths");
        TestSupport::userClick(w->control<QAbstractButton>(2));
        QCOMPARE(prompts.forwardTitles.last(), QStringLiteral("Melodeck - Multiple Search Paths"));
        QCOMPARE(prompts.beeps, 1);
        QVERIFY(prompts.asked.isEmpty());
        QVERIFY(w->isVisible());
    }
};

MELODECK_TEST_MAIN(ClosingTest)
#include "tst_closing.moc"
