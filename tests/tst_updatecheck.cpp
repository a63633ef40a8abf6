/*
 * Tests the update check in three layers. First come the pure UpdateRules functions: exit code to
 * outcome and caption, day keys, the same-day answer and its delay, and the updater's path and
 * arguments. Then UpdateCheck runs against the shell script StandInUpdater writes, whose exit
 * code, pause and call log are steered through files in its folder, while FakeHost supplies the
 * host's answers and records stored day keys and player closes. ScriptedPrompts gives the tests
 * the messages and beeps the code produced, and a shown QDialog owns the result dialogs. The last
 * slot drives the check through the player window's button, window menu and exit command.
 */
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include "app/ui/ExitCommand.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WindowShell.h"
#include "integration/core/UpdateRules.h"
#include "integration/ui/NoUpdateDialog.h"
#include "integration/ui/UpdateAvailableDialog.h"
#include "integration/ui/UpdateCheck.h"
#include "integration/ui/UpdateHost.h"
#include "platform/ui/ScriptedPrompts.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using UpdateRules::Outcome;

namespace {

// A stand-in for the updater: it notes each start's arguments, exits with
// the code in the file "code", and while the file "hold" exists it waits.
class StandInUpdater {
public:
    // Each run appends its arguments in brackets to "calls", loops in 20 ms sleeps while "hold"
    // exists, reads its exit code from "code", appends "done" to "ends" and exits. So calls()
    // counts starts and ends() counts finished runs.
    explicit StandInUpdater(int exitCode = 0, bool executable = true)
    {
        m_path = m_dir.filePath(QStringLiteral("melodeck-updater"));
        TestSupport::writeFile(m_path,
                               "#!/bin/sh\n"
                               "here=$(dirname \"$0\")\n"
                               "echo \"[$*]\" >> \"$here/calls\"\n"
                               "while [ -f \"$here/hold\" ]; do sleep 0.02; done\n"
                               "code=$(cat \"$here/code\")\n"
                               "echo done >> \"$here/ends\"\n"
                               "exit $code\n");
        // Without the execute bit the script exists but cannot be started, which is the case
        // withoutAnUpdater uses.
        QFile::setPermissions(m_path, executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                 : QFile::ReadOwner | QFile::WriteOwner);
        setExitCode(exitCode);
    }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    void setExitCode(int code) { TestSupport::writeFile(m_dir.filePath(QStringLiteral("code")), QByteArray::number(code)); }
    void hold() { TestSupport::writeFile(m_dir.filePath(QStringLiteral("hold")), "1"); }
    void release() { QFile::remove(m_dir.filePath(QStringLiteral("hold"))); }
    // The arguments of each start, in order: "[-quickcheck -justcheck -noerr]", "[]".
    QStringList calls() const { return lines(QStringLiteral("calls")); }
    int ends() const { return int(lines(QStringLiteral("ends")).size()); }

private:
    // SkipEmptyParts drops the empty piece after the last newline, so a file with two records
    // gives two lines.
    QStringList lines(const QString& name) const
    {
        return QString::fromUtf8(TestSupport::readAll(m_dir.filePath(name))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The folder and its script go with the object, so tests wait for ends() before a run that may
    // still be going could lose its folder.
    QTemporaryDir m_dir;
    QString m_path;
};

// The call log entry of a check run; kWindowCall is that of a run started with no arguments.
const QString kCheckCall = QStringLiteral("[-quickcheck -justcheck -noerr]");
const QString kWindowCall = QStringLiteral("[]");

// Every override answers from a public field the test sets, or records into one: stored takes each
// day key, and closes counts requests to close the player. The day is fixed, so the keys are
// predictable.
class FakeHost : public UpdateHost {
public:
    QWidget* updateDialogOwner() override { return owner; }
    bool playerBusy() const override { return busy; }
    bool bringEditorForward() override { return editorInFront; }
    QString updaterProgram() const override { return program; }
    QString lastNoUpdateDay() const override { return stored; }
    void storeNoUpdateDay(const QString& key) override { stored = key; }
    QString versionText() const override { return QStringLiteral("Version 1.0 Release Build 9.3"); }
    void closePlayerForInstall() override { ++closes; }
    QDate today() const override { return day; }

    QWidget* owner = nullptr;
    bool busy = false;
    bool editorInFront = false;
    QString program;
    QString stored;
    QDate day{2026, 12, 24};
    int closes = 0;
};

// The result dialog the check opened, once it is on screen.
QDialog* shownResult(UpdateCheck& check)
{
    // nullptr until the dialog is visible, which lets QTRY poll for it.
    QDialog* d = check.resultDialog();
    return d && d->isVisible() ? d : nullptr;
}

void press(QDialog* dialog, int buttonId)
{
    // Buttons are found by an objectName equal to their number, among direct children only.
    auto* b = dialog->findChild<QAbstractButton*>(QString::number(buttonId), Qt::FindDirectChildrenOnly);
    QVERIFY(b);
    b->click();
}

} // namespace

class UpdateCheckTest : public QObject {
    Q_OBJECT

    // The main window stands in as the dialogs' owner, shown as the program shows it.
    std::unique_ptr<QDialog> m_owner;

private slots:
    void initTestCase()
    {
        // One shown, window-modal owner is reused by every test as the result dialogs' parent;
        // theWindowsButtonAndMenu hides it while the player's own window is used.
        m_owner = std::make_unique<QDialog>();
        m_owner->setWindowTitle(QStringLiteral("Melodeck"));
        m_owner->setWindowModality(Qt::WindowModal);
        m_owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
    }

    // ---- The rules -------------------------------------------------------------

    void outcomes_data()
    {
        // The outcome depends on the code only when the updater exited normally: a crash with 2
        // gives Nothing, as do codes outside 0 to 3. The caption after CheckFailed differs in the
        // capital F.
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("normal");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("caption");
        QTest::newRow("0") << 0 << true << Outcome::NoUpdate << "Check for Update";
        QTest::newRow("1") << 1 << true << Outcome::CheckFailed << "Check For Update";
        QTest::newRow("2") << 2 << true << Outcome::UpdateAvailable << "Check for Update";
        QTest::newRow("3") << 3 << true << Outcome::RunInteractive << "Check for Update";
        QTest::newRow("4") << 4 << true << Outcome::Nothing << "Check for Update";
        QTest::newRow("-1") << -1 << true << Outcome::Nothing << "Check for Update";
        QTest::newRow("crash with 2") << 2 << false << Outcome::Nothing << "Check for Update";
    }
    void outcomes()
    {
        QFETCH(int, code);
        QFETCH(bool, normal);
        QFETCH(Outcome, outcome);
        QFETCH(QString, caption);
        QCOMPARE(UpdateRules::outcomeOf(code, normal), outcome);
        QCOMPARE(UpdateRules::captionAfter(outcome), caption);
    }

    void dayKeys_data()
    {
        // A key is the three-letter month, the day padded to two characters with a blank, and the
        // year; an invalid date gives an empty key.
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("key");
        QTest::newRow("Christmas Eve") << QDate(2026, 12, 24) << "Dec 24 2026";
        QTest::newRow("one-digit day pads with a blank") << QDate(2027, 1, 5) << "Jan  5 2027";
        QTest::newRow("May") << QDate(2026, 5, 31) << "May 31 2026";
        QTest::newRow("leap day") << QDate(2028, 2, 29) << "Feb 29 2028";
        QTest::newRow("invalid") << QDate() << "";
    }
    void dayKeys()
    {
        QFETCH(QDate, day);
        QFETCH(QString, key);
        QCOMPARE(UpdateRules::dayKey(day), key);
    }

    void onceADay()
    {
        QVERIFY(UpdateRules::answersAtOnce(QStringLiteral("Dec 24 2026"), QStringLiteral("Dec 24 2026")));
        QVERIFY(!UpdateRules::answersAtOnce(QStringLiteral("Dec 25 2026"), QStringLiteral("Dec 24 2026")));
        // Only a stored key equal to today's answers at once; with two empty keys the check runs.
        QVERIFY(!UpdateRules::answersAtOnce(QString(), QString()));   // no day known: check
        // The sampled values, including 0, 1000 and the largest 32-bit value, must all give a
        // delay between 300 and 1299 ms, and 999 gives the top of that range.
        for (quint32 r : {0u, 1u, 999u, 1000u, 123456u, 0xFFFFFFFFu}) {
            const int ms = UpdateRules::quickAnswerDelayMs(r);
            QVERIFY2(ms >= 300 && ms <= 1299, qPrintable(QString::number(ms)));
        }
        QCOMPARE(UpdateRules::quickAnswerDelayMs(999), 1299);
    }

    void updaterPlace()
    {
        // An empty first folder falls back to the second, and a trailing slash on the first yields
        // no doubled slash in the path.
        QCOMPARE(UpdateRules::updaterPath(UpdateRules::programFolder(QString(), QStringLiteral("/usr/lib/melodeck"))),
                 QStringLiteral("/usr/lib/melodeck/melodeck-updater"));
        QCOMPARE(UpdateRules::updaterPath(UpdateRules::programFolder(QStringLiteral("/opt/melodeck/"),
                                                                     QStringLiteral("/usr/lib/melodeck"))),
                 QStringLiteral("/opt/melodeck/melodeck-updater"));
        QCOMPARE(UpdateRules::checkArguments(),
                 QStringList({QStringLiteral("-quickcheck"), QStringLiteral("-justcheck"), QStringLiteral("-noerr")}));
    }

    // ---- The check against a stand-in updater ------------------------------------

    void eachExitCode_data()
    {
        QTest::addColumn<int>("code");
        // Dialog 178 follows "no update" and 175 "update available"; 0 means that no result dialog
        // opens.
        QTest::addColumn<int>("dialog");        // 178, 175 or 0
        QTest::addColumn<QString>("message");   // the message box's text, if any
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("stored");       // today's key in "Update Check"
        QTest::addColumn<bool>("windowRun");    // the updater started with its own window
        QTest::newRow("0 no update") << 0 << 178 << "" << "Check for Update" << true << false;
        QTest::newRow("1 failed") << 1 << 0 << UpdateRules::connectionFailedText() << "Check For Update" << false
                                  << false;
        QTest::newRow("2 available, Cancel") << 2 << 175 << "" << "Check for Update" << false << false;
        QTest::newRow("3 own window") << 3 << 0 << "" << "Check for Update" << false << true;
        QTest::newRow("9 unknown") << 9 << 0 << "" << "Check for Update" << false << false;
    }
    void eachExitCode()
    {
        QFETCH(int, code);
        QFETCH(int, dialog);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        QFETCH(bool, stored);
        QFETCH(bool, windowRun);
        ScriptedPrompts prompts;
        StandInUpdater updater(code);
        FakeHost host;
        host.owner = m_owner.get();
        host.program = updater.path();
        UpdateCheck check(host);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        QSignalSpy running(&check, &UpdateCheck::runningChanged);
        QSignalSpy captions(&check, &UpdateCheck::captionChanged);

        // The caption switches to "Click to Cancel" as soon as the updater starts, before any
        // answer.
        check.check(UpdateCheck::Origin::MainWindow);
        QVERIFY(check.isRunning());
        QCOMPARE(check.caption(), QStringLiteral("Click to Cancel"));
        if (dialog) {
            QTRY_VERIFY(shownResult(check));
            QDialog* shown = shownResult(check);
            QCOMPARE(shown->objectName(), QString::number(dialog));
            QVERIFY(shown->isModal());
            QCOMPARE(shown->parentWidget(), m_owner.get());
            QVERIFY(finished.isEmpty());   // over only when the dialog closes
            // Button 2 is the dismiss button in both dialogs; finished is emitted only after it.
            press(shown, 2);                // "Close" / "Cancel"
        }
        QTRY_COMPARE(finished.size(), 1);
        // The second argument of finished is false in every row here; installChosen sees it true
        // once installing is chosen.
        QCOMPARE(finished.at(0).at(1).toBool(), false);
        QVERIFY(!check.isRunning());
        // runningChanged fires twice, once on start and once on end.
        QCOMPARE(running.size(), 2);
        QCOMPARE(check.caption(), caption);
        QCOMPARE(captions.last().at(0).toString(), caption);
        QCOMPARE(prompts.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        // Today's key is stored only after the "no update" answer.
        QCOMPARE(host.stored, stored ? QStringLiteral("Dec 24 2026") : QString());
        if (windowRun) {
            // The RunInteractive outcome starts the updater a second time with no arguments. Both
            // runs must end before the folder is removed at the end of the test.
            QTRY_COMPARE(updater.calls(), QStringList({kCheckCall, kWindowCall}));
            QTRY_COMPARE(updater.ends(), 2);   // the window run ends before its folder goes
        }
        QCOMPARE(updater.calls(), windowRun ? QStringList({kCheckCall, kWindowCall}) : QStringList{kCheckCall});
        QCOMPARE(host.closes, 0);
    }

    void installChosen_data()
    {
        QTest::addColumn<UpdateCheck::Origin>("origin");
        QTest::addColumn<bool>("byPicture");
        QTest::addColumn<int>("closes");
        // From the main window, choosing install asks the host to close the player once; from the
        // About box it never does. Button 1082 and the picture label 1180 both choose install.
        QTest::newRow("main window, button") << UpdateCheck::Origin::MainWindow << false << 1;
        QTest::newRow("main window, picture") << UpdateCheck::Origin::MainWindow << true << 1;
        QTest::newRow("About box: the box closes itself") << UpdateCheck::Origin::AboutBox << false << 0;
    }
    void installChosen()
    {
        QFETCH(UpdateCheck::Origin, origin);
        QFETCH(bool, byPicture);
        QFETCH(int, closes);
        StandInUpdater updater(2);
        FakeHost host;
        host.owner = m_owner.get();
        host.program = updater.path();
        UpdateCheck check(host);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        check.check(origin);
        QTRY_VERIFY(shownResult(check));
        auto* available = qobject_cast<UpdateAvailableDialog*>(shownResult(check));
        QVERIFY(available);
        auto* title = available->findChild<QLabel*>(QStringLiteral("1159"));
        QCOMPARE(title->text(), QStringLiteral("Update Available!"));
        QCOMPARE(title->font().family(), QStringLiteral("KaushanScript-Regular"));
        if (byPicture) {
            auto* picture = available->findChild<QLabel*>(QStringLiteral("1180"));
            QVERIFY(picture && !picture->pixmap().isNull());
            QTest::mouseClick(picture, Qt::LeftButton);
        } else {
            press(available, 1082);
        }
        QTRY_COMPARE(finished.size(), 1);
        // finished carries the check's origin and true for "install chosen".
        QCOMPARE(finished.at(0).at(0).value<UpdateCheck::Origin>(), origin);
        QCOMPARE(finished.at(0).at(1).toBool(), true);
        QTRY_COMPARE(updater.calls(), QStringList({kCheckCall, kWindowCall}));
        if (closes)
            QTRY_COMPARE(host.closes, closes);
        QTRY_COMPARE(updater.ends(), 2);   // let the window run end before the folder goes
        QCOMPARE(host.closes, closes);
    }

    void noUpdateDialogText()
    {
        // The dialog's text starts with two blank lines before the message, followed by the
        // program name and the host's version text.
        NoUpdateDialog dialog(QStringLiteral("Version 1.0 Release Build 9.3"), m_owner.get());
        QCOMPARE(dialog.text(), QStringLiteral("\n\nYou have the latest version!\nMelodeck\nVersion 1.0 Release Build 9.3"));
        auto* text = dialog.findChild<QLabel*>(QStringLiteral("1084"));
        QCOMPARE(text->font().pointSizeF(), 15.5);
        QCOMPARE(dialog.windowIcon().isNull(), false);
        auto* close = dialog.findChild<QAbstractButton*>(QStringLiteral("2"));
        QCOMPARE(close->text(), QStringLiteral("Close"));
        QCOMPARE(close->property("skinSchema").toString(), QStringLiteral("dark"));
    }

    void sameDayAnswersWithoutTheUpdater()
    {
        StandInUpdater updater(0);
        FakeHost host;
        host.owner = m_owner.get();
        host.program = updater.path();
        UpdateCheck check(host);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        // The first check runs the updater, answers "no update" and stores today's key.
        check.check(UpdateCheck::Origin::MainWindow);
        QTRY_VERIFY(shownResult(check));
        press(shownResult(check), 2);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(host.stored, QStringLiteral("Dec 24 2026"));

        // Later the same day: dialog 178 again, the updater not started.
        check.check(UpdateCheck::Origin::MainWindow);
        // On the same day the answer comes without a run: the check is not running and the caption
        // stays, yet dialog 178 still opens after a short delay.
        QVERIFY(!check.isRunning());
        QCOMPARE(check.caption(), QStringLiteral("Check for Update"));
        QTRY_VERIFY(shownResult(check));
        QCOMPARE(shownResult(check)->objectName(), QStringLiteral("178"));
        check.check(UpdateCheck::Origin::MainWindow);   // a third request while it shows: nothing
        press(shownResult(check), 2);
        QTRY_COMPARE(finished.size(), 2);
        // Only the first check started the updater.
        QCOMPARE(updater.calls(), QStringList{kCheckCall});

        // The next day checks again.
        host.day = host.day.addDays(1);
        check.check(UpdateCheck::Origin::MainWindow);
        QVERIFY(check.isRunning());
        QTRY_VERIFY(shownResult(check));
        press(shownResult(check), 2);
        QTRY_COMPARE(finished.size(), 3);
        QCOMPARE(updater.calls(), QStringList({kCheckCall, kCheckCall}));
        QCOMPARE(host.stored, QStringLiteral("Dec 25 2026"));
    }

    void cancelDuringTheWait()
    {
        ScriptedPrompts prompts;
        StandInUpdater updater(0);
        // The hold keeps the script looping, so the check stays running until release().
        updater.hold();
        FakeHost host;
        host.owner = m_owner.get();
        host.program = updater.path();
        UpdateCheck check(host);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        check.check(UpdateCheck::Origin::MainWindow);
        QTRY_COMPARE(updater.calls().size(), 1);
        QCOMPARE(check.caption(), QStringLiteral("Click to Cancel"));
        // The About box's request while the main window's check runs starts nothing.
        check.check(UpdateCheck::Origin::AboutBox);
        QVERIFY(check.isRunning());
        // The button again: it cancels.
        check.check(UpdateCheck::Origin::MainWindow);
        // A second request from the main window while its own check runs cancels it, and finished
        // is emitted at once.
        QVERIFY(!check.isRunning());
        QCOMPARE(check.caption(), QStringLiteral("Check for Update"));
        QCOMPARE(finished.size(), 1);
        // The updater finishes on its own; its answer opens nothing.
        updater.release();
        QTRY_COMPARE(updater.ends(), 1);
        // A short wait gives the process's late exit time to be handled; it must open no dialog,
        // show no message and store no key.
        QTest::qWait(50);
        QVERIFY(!check.resultDialog());
        QCOMPARE(finished.size(), 1);
        QVERIFY(prompts.messages().isEmpty());
        QCOMPARE(host.stored, QString());
    }

    void aboutBoxCheckLeavesTheButton()
    {
        // Exit code 9 gives Nothing, so a late answer would open nothing either way.
        StandInUpdater updater(9);
        updater.hold();
        FakeHost host;
        host.owner = m_owner.get();
        host.program = updater.path();
        UpdateCheck check(host);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        check.check(UpdateCheck::Origin::AboutBox);
        QVERIFY(check.isRunning());
        // A check from the About box leaves the main window's caption alone.
        QCOMPARE(check.caption(), QStringLiteral("Check for Update"));
        check.check(UpdateCheck::Origin::MainWindow);   // not its check: no cancel, no second one
        QVERIFY(check.isRunning());
        check.cancel();   // the About box's "Cancel"
        QVERIFY(!check.isRunning());
        QCOMPARE(finished.size(), 1);
        // A cancelled check still emits finished, once, carrying its origin.
        QCOMPARE(finished.at(0).at(0).value<UpdateCheck::Origin>(), UpdateCheck::Origin::AboutBox);
        updater.release();
        QTRY_COMPARE(updater.ends(), 1);
    }

    void withoutAnUpdater_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QStringList>("messages");
        // A missing updater leads to the system-packages message; one that is present but cannot
        // start fails silently. In both cases the check finishes once with no dialog and no run.
        QTest::newRow("none installed: updates come with the packages")
            << false << QStringList{UpdateRules::systemPackagesText()};
        QTest::newRow("cannot start: nothing said") << true << QStringList();
    }
    void withoutAnUpdater()
    {
        QFETCH(bool, present);
        QFETCH(QStringList, messages);
        ScriptedPrompts prompts;
        StandInUpdater updater(0, false);   // not executable
        FakeHost host;
        host.owner = m_owner.get();
        host.program = present ? updater.path() : updater.folder() + QStringLiteral("/missing/melodeck-updater");
        UpdateCheck check(host);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        QCOMPARE(check.updaterInstalled(), present);
        check.check(UpdateCheck::Origin::MainWindow);
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!check.isRunning());
        QCOMPARE(check.caption(), QStringLiteral("Check for Update"));
        QCOMPARE(prompts.messages(), messages);
        QVERIFY(!check.resultDialog());
        QVERIFY(updater.calls().isEmpty());
    }

    void busyOrEditorInFrontStartsNothing()
    {
        StandInUpdater updater(0);
        FakeHost host;
        host.owner = m_owner.get();
        host.program = updater.path();
        UpdateCheck check(host);
        // A busy player, or the editor brought forward, stops the check before any start.
        host.busy = true;
        check.check(UpdateCheck::Origin::MainWindow);
        QVERIFY(!check.isRunning());
        host.busy = false;
        host.editorInFront = true;
        check.check(UpdateCheck::Origin::MainWindow);
        QVERIFY(!check.isRunning());
        // A short wait gives a process started by mistake time to write to its call log.
        QTest::qWait(50);
        QVERIFY(updater.calls().isEmpty());
    }

    // ---- In the player's window ------------------------------------------------------

    void theWindowsButtonAndMenu()
    {
        m_owner->hide();
        ScriptedPrompts prompts;
        StandInUpdater updater(0);
        updater.hold();
        auto window = TestSupport::programWindow();
        // Points the program at the script's folder, so the updater path it builds is the script.
        window->settings().installData = updater.folder();
        auto* button = window->control<QAbstractButton>(1081);
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Check for Update"));

        // The window menu offers the check and runs it.
        QStringList items;
        // A zero-delay timer fires inside the menu's own event loop; it records the enabled items
        // and closes the menu, and only then does showWindowMenu return.
        QTimer::singleShot(0, window.get(), [&items] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* a : menu->actions())
                if (a->isEnabled())
                    items << a->text();
            menu->close();
        });
        window->shell().showWindowMenu(window->mapToGlobal(QPoint(10, 10)));
        // The "&" marks the menu item's mnemonic.
        QVERIFY(items.contains(QStringLiteral("Check for &Update")));
        window->shell().runWindowMenuCommand(WindowShell::CheckForUpdateItem);
        QVERIFY(window->updateCheck().isRunning());
        QCOMPARE(button->text(), QStringLiteral("Click to Cancel"));

        // Closing waits for the check: only a beep.
        const int beeps = prompts.beeps;
        // While a check runs, exit only beeps once and leaves the window open.
        window->exitCommand().run();
        QCOMPARE(prompts.beeps, beeps + 1);
        QVERIFY(window->isVisible());

        // The button, now "Click to Cancel", cancels.
        button->click();
        QVERIFY(!window->updateCheck().isRunning());
        QCOMPARE(button->text(), QStringLiteral("Check for Update"));
        updater.release();
        // The held run ends without opening any dialog, and it was the only start.
        QTRY_COMPARE(updater.ends(), 1);
        QVERIFY(!window->updateCheck().resultDialog());
        QCOMPARE(updater.calls(), QStringList{kCheckCall});
        m_owner->show();
    }
};

MELODECK_TEST_MAIN(UpdateCheckTest)
#include "tst_updatecheck.moc"
