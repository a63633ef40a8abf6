// Every key of the main window's key table, pressed through the window
// system on the real window, and what it does there; the keyboard shortcuts
// window and Escape's question.
#include "app/core/KeyTable.h"
#include "app/core/WindowOptions.h"
#include "app/ui/MainKeyboard.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ShortcutsWindow.h"
#include "platform/ui/ScriptedPrompts.h"
#include "playback/core/PlaybackController.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/ui/Transport.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "settings/core/Settings.h"
#include "support/AudioFixtures.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include "tags/ui/TagsPart.h"
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSlider>
#include <QPointer>
#include <QWindow>

using namespace AudioFixtures;

namespace {
// Upper bound, in milliseconds, for each QTRY_..._WITH_TIMEOUT wait on playback. Those macros poll
// and return as soon as the condition holds, so a fast machine waits far less.
constexpr int kWaitMs = 20000;

// A key pressed and released by a user: each goes to the window that has the
// focus at that moment, through the window system (a release after the
// press closed its window goes where the press went).
QPointer<QWindow> g_pressedIn;
// Records the focus window before sending, so that release() still has a target if this press
// closes that window, as F1 and Escape do in the shortcuts window. The QVERIFY fails when no
// window has focus, so the window must be shown and active before a key is typed.
void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    g_pressedIn = QGuiApplication::focusWindow();
    QVERIFY(g_pressedIn);
    QTest::keyPress(g_pressedIn, key, mods);
}
void release(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The release follows the current focus, which the press may have moved to another window. It
    // falls back to the press's window only when nothing has focus at all.
    QWindow* focus = QGuiApplication::focusWindow();
    if (!focus)
        focus = g_pressedIn;
    QVERIFY(focus);
    QTest::keyRelease(focus, key, mods);
}
// A complete keystroke. Cases whose action runs on the way up, such as Right, F1 or Space, need
// both halves.
void type(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    press(key, mods);
    release(key, mods);
}

// Reads a button's checked state by control id. probe() uses it for the toggle cases, and
// transportKeys() uses it to switch Random and Play All off.
bool checked(MainWindow& w, int id) { return w.control<QAbstractButton>(id)->isChecked(); }
int sliderValue(MainWindow& w, int id) { return w.control<QSlider>(id)->value(); }
// The playlist rows currently selected, as the view reports them. The selection cases compare this
// list directly.
QList<int> selected(MainWindow& w) { return w.playlist().view().selectedRows(); }
} // namespace

// Registers both types with the meta-type system so that QTest data columns and QFETCH can carry
// Qt::Key and modifier values.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class KeyboardTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // What a case reads of the window before and after its key.
    static QVariant probe(MainWindow& w, const QString& what)
    {
        // Each name maps to one reading of the window. Toggles come back as bool, so
        // keysThroughTheWindow() can compare the value after the key with the negation of the
        // value before.
        if (what == "song title view") return w.songTitleView();
        if (what == "random") return checked(w, 1017);
        if (what == "play all") return checked(w, 1025);
        if (what == "scroll to view") return checked(w, 1274);
        if (what == "allow m4a") return w.settings().allowM4a != 0;
        if (what == "transparent") return w.options().isOn(WindowOptions::Option::PlayerTransparent);
        if (what == "options panel") return w.optionsPanelShown();
        if (what == "shortcuts window") {
            ShortcutsWindow* s = w.keyboard().shortcutsWindow();
            return s && s->isVisible();
        }
        if (what == "album view") return w.tags() && w.tags()->albumViewOpen();
        if (what == "volume") return sliderValue(w, 1092);
        if (what == "balance") return sliderValue(w, 1269);
        if (what == "count line") return w.countLine();
        if (what == "selection") return QVariant::fromValue(selected(w));
        // Full paths, including the temporary directory. keysThroughTheWindow() reduces them to
        // file names before comparing.
        if (what == "rows") return QVariant::fromValue(w.playlist().model().master());
        if (what == "queue") return int(w.playlist().model().queue().size());
        // The focused widget's objectName, or an empty string when nothing has focus. The
        // space-down case expects a control id here, written as text.
        if (what == "focus") return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // A name with no reading stops the whole run instead of failing one row, so a mistyped
        // what column shows up at once.
        qFatal("unknown probe %s", qPrintable(what));
    }

    // Rows are named "song 0.mp3" to "song N-1.mp3" in the temporary directory. Row 1 is selected
    // and control 1001 is focused, and the selection cases count from there: Down gives row 2, and
    // Up gives row 0.
    std::unique_ptr<MainWindow> windowWithRows(int rows)
    {
        auto w = TestSupport::programWindow();
        QStringList paths;
        for (int i = 0; i < rows; ++i)
            paths << m_dir.filePath(QStringLiteral("song %1.mp3").arg(i));
        w->playlist().model().setMaster(paths);
        w->playlist().view().selectOnly(1);
        w->control(1001)->setFocus();
        return w;
    }

private slots:
    // Each row gives a key, its modifiers, a setup word for keysThroughTheWindow(), the probe to
    // read, and the value expected afterwards. An invalid value means the probed state must simply
    // flip.
    void keysThroughTheWindow_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QVariant>("after");   // invalid: the opposite of before (a toggle)
        const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        const QVariant toggled;

        QTest::newRow("F7 view") << Qt::Key_F7 << none << "" << "song title view" << toggled;
        QTest::newRow("F5 random") << Qt::Key_F5 << none << "" << "random" << toggled;
        QTest::newRow("F6 play all") << Qt::Key_F6 << none << "" << "play all" << toggled;
        QTest::newRow("F9 transparent") << Qt::Key_F9 << none << "" << "transparent" << toggled;
        QTest::newRow("F1 shortcuts") << Qt::Key_F1 << none << "" << "shortcuts window" << toggled;
        QTest::newRow("F11 album view") << Qt::Key_F11 << none << "" << "album view" << toggled;
        QTest::newRow("ctrl+F12 m4a") << Qt::Key_F12 << ctrl << "" << "allow m4a" << toggled;
        QTest::newRow("scroll lock") << Qt::Key_ScrollLock << none << "" << "scroll to view" << toggled;
        // The volume starts at 990. One Plus adds 25 and is held at the top of 0..1000, and the
        // count line reads that top as 100%.
        QTest::newRow("plus") << Qt::Key_Plus << none << "volume 990" << "volume" << QVariant(1000);
        QTest::newRow("plus, read-out") << Qt::Key_Plus << none << "volume 990" << "count line" << QVariant("Volume 100%");
        // Equals steps the same way as Plus: 500 + 25 = 525. Minus gives 500 - 25 = 475, and at 10
        // the step is held at 0.
        QTest::newRow("equals") << Qt::Key_Equal << none << "volume 500" << "volume" << QVariant(525);
        QTest::newRow("minus") << Qt::Key_Minus << none << "volume 500" << "volume" << QVariant(475);
        QTest::newRow("minus at 10") << Qt::Key_Minus << none << "volume 10" << "volume" << QVariant(0);
        // With Ctrl the balance slider moves instead of the volume. No setup touches it, so it
        // starts wherever the fresh window puts it.
        QTest::newRow("ctrl+plus") << Qt::Key_Plus << ctrl << "" << "balance" << QVariant(525);
        QTest::newRow("ctrl+minus") << Qt::Key_Minus << ctrl << "" << "balance" << QVariant(475);
        QTest::newRow("down") << Qt::Key_Down << none << "" << "selection" << QVariant::fromValue(QList<int>{2});
        QTest::newRow("up") << Qt::Key_Up << none << "" << "selection" << QVariant::fromValue(QList<int>{0});
        // With four rows, Down on the last row wraps to row 0, and Up on the first row wraps to
        // row 3.
        QTest::newRow("down at the last") << Qt::Key_Down << none << "last" << "selection" << QVariant::fromValue(QList<int>{0});
        QTest::newRow("up at the first") << Qt::Key_Up << none << "first" << "selection" << QVariant::fromValue(QList<int>{3});
        // Rows 1 and 2 are selected and Down moves both past row 3. Afterwards they sit at
        // positions 2 and 3, still selected.
        QTest::newRow("down, two selected") << Qt::Key_Down << none << "two" << "selection" << QVariant::fromValue(QList<int>{2, 3});
        // Removes the selected row 1. The names are compared after the temporary directory has
        // been stripped.
        QTest::newRow("ctrl+delete") << Qt::Key_Delete << ctrl << "" << "rows"
                                     << QVariant::fromValue(QStringList{"song 0.mp3", "song 2.mp3", "song 3.mp3"});
        // Enqueues the selection, which here is one row.
        QTest::newRow("ctrl+Q") << Qt::Key_Q << ctrl << "" << "queue" << QVariant(1);
        QTest::newRow("escape, options panel") << Qt::Key_Escape << none << "panel" << "options panel" << QVariant(false);
        // Return on the focused check box 1025 toggles it. This is the same box the "play all"
        // probe reads.
        QTest::newRow("enter on a check box") << Qt::Key_Return << none << "focus 1025" << "play all" << toggled;
        // Only the press is sent: it moves the focus to the widget named 1016. The release, which
        // would start playback, never arrives.
        QTest::newRow("space down") << Qt::Key_Space << none << "press only" << "focus" << QVariant("1016");
    }

    // One key, pressed and released; the window's state before and after.
    void keysThroughTheWindow()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, mods);
        QFETCH(QString, setup);
        QFETCH(QString, what);
        QFETCH(QVariant, after);
        // Answers and records any question the window asks. The final check of a non-toggle row
        // expects none.
        ScriptedPrompts prompts;
        auto w = windowWithRows(4);
        // The setup runs before the "before" value is read. It applies a start volume taken from
        // the text after "volume ", a selection, the options panel, or focus on the control whose
        // id follows "focus ".
        if (setup.startsWith("volume "))
            w->control<QSlider>(1092)->setValue(setup.mid(7).toInt());
        else if (setup == "last")
            w->playlist().view().selectOnly(3);
        else if (setup == "first")
            w->playlist().view().selectOnly(0);
        else if (setup == "two")
            w->playlist().view().selectRows({1, 2}, 2);
        else if (setup == "panel")
            w->options().setOn(WindowOptions::Option::OptionsPanelShown, true);
        else if (setup.startsWith("focus "))
            w->control(setup.mid(6).toInt())->setFocus();

        // For "two" the key is typed here, before the probe, and the later type() is skipped. The
        // selection compared is therefore the one after the move.
        if (setup == "two") {
            // The rows themselves move: the second and third change places with the fourth.
            type(key, mods);
            QCOMPARE(w->playlist().model().master().value(3), m_dir.filePath("song 2.mp3"));
        }
        // Read after setup and, for "two", after the key. Only toggle rows use it.
        const QVariant before = probe(*w, what);
        if (setup == "press only")
            press(key, mods);   // its release would play the row
        else if (setup != "two")
            type(key, mods);
        QVariant now = probe(*w, what);
        // The paths carry the temporary directory, which differs between runs, so only the file
        // names are compared.
        if (what == "rows") {
            QStringList names;
            for (const QString& p : now.toStringList())
                names << QFileInfo(p).fileName();
            now = names;
        }
        // Toggle rows end here. They compare truth values only and skip the prompts check.
        if (!after.isValid()) {
            QCOMPARE(now.toBool(), !before.toBool());
            return;
        }
        QCOMPARE(now, after);
        QVERIFY(prompts.asked.isEmpty());   // none of these asks anything
    }

    // F1 toggles the shortcuts window, which shows the documented text; F1 in it closes it again.
    void shortcutsWindowShowsTheKeys()
    {
        auto w = windowWithRows(2);
        // F1 opens the window on its release, so the whole keystroke is needed.
        type(Qt::Key_F1);
        ShortcutsWindow* s = w->keyboard().shortcutsWindow();
        QVERIFY(s && s->isVisible());
        QCOMPARE(s->windowTitle(), QStringLiteral("Melodeck - Keyboard Shortcuts"));
        // The window shows exactly the table's help text, its lines joined by newlines.
        QCOMPARE(s->helpText(), KeyTable::helpLines(true).join('\n'));
        QVERIFY(s->helpText().contains("\"F4\" Toggles Peak Audio Level Meters"));
        // press() sends to the focus window, so the next F1 reaches the shortcuts window only
        // after that window has become active.
        QVERIFY(QTest::qWaitForWindowActive(s));
        // This press closes the window. If nothing has focus then, the release falls back to the
        // window the press went to.
        type(Qt::Key_F1);   // now in the shortcuts window
        QVERIFY(!s->isVisible());
        // "Key Shortcuts" shows it again; Escape in it closes it.
        w->control<QAbstractButton>(1037)->click();
        // The button with id 1037 shows the shortcuts window again.
        QVERIFY(s->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(s));
        type(Qt::Key_Escape);
        QVERIFY(!s->isVisible());
        QVERIFY(w->isVisible());   // Escape there does not reach the player
    }

    // Escape asks first: No keeps the player, Yes closes it.
    void escapeAsksBeforeClosing()
    {
        ScriptedPrompts prompts;
        auto w = windowWithRows(2);
        // The answer is queued before the key, because the question is asked while the key is
        // handled and takes the next queued answer.
        prompts.answers.enqueue(Prompts::Answer::No);
        type(Qt::Key_Escape);
        // Exactly one question per Escape, with its caption, text and Yes/No buttons checked word
        // for word.
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.asked[0].caption, QStringLiteral("Melodeck"));
        QCOMPARE(prompts.asked[0].text, QStringLiteral("Do you want close the Player!"));
        QCOMPARE(prompts.asked[0].buttons, Prompts::Buttons::YesNo);
        QVERIFY(w->isVisible());
        prompts.answers.enqueue(Prompts::Answer::Yes);
        type(Qt::Key_Escape);
        QCOMPARE(prompts.asked.size(), 2);
        // Polls until the window is hidden. The Yes answer leaves the dialog's result as Accepted.
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Accepted));
    }

    // Space, Ctrl+Space, Ctrl+P, Enter and the arrows drive the transport.
    void transportKeys()
    {
        MELODECK_NEED_SOUND();
        QStringList songs;
        // Three tone files, each with the same sine on both channels. A false return from
        // makeSignal fails the test.
        for (int i = 0; i < 3; ++i) {
            songs << m_dir.filePath(QStringLiteral("tone%1.wav").arg(i));
            QVERIFY(makeSignal(songs.last(), "0.2*sin(2*PI*440*t)", "0.2*sin(2*PI*440*t)", 20));
        }
        auto w = TestSupport::programWindow();
        // Each button is clicked only when it is checked, so both end up off whatever state the
        // window started in. With Random off, Right from row 0 reaches row 1.
        for (int id : {1017, 1025})
            if (checked(*w, id))
                w->control<QAbstractButton>(id)->click();   // Random and Play All off
        w->playlist().model().setMaster(songs);
        w->playlist().view().selectOnly(0);
        w->control(1001)->setFocus();
        PlaybackController& c = w->playback().controller();
        Transport& t = w->playback().transport();

        // Space acts on its release and plays the selected row 0. Ctrl+P then pauses, and Space
        // resumes.
        type(Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(c.state(), PlayState::Playing, kWaitMs);
        type(Qt::Key_P, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(c.state(), PlayState::Paused, kWaitMs);
        type(Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(c.state(), PlayState::Playing, kWaitMs);
        // Right acts on its way up only.
        press(Qt::Key_Right);
        QCOMPARE(t.currentIndex(), 0);
        release(Qt::Key_Right);
        QTRY_COMPARE_WITH_TIMEOUT(t.currentIndex(), 1, kWaitMs);
        // After Right, the focus sits on control 1012.
        QCOMPARE(QApplication::focusWidget(), w->control(1012));
        press(Qt::Key_Left);
        QCOMPARE(t.currentIndex(), 1);
        release(Qt::Key_Left);
        QTRY_COMPARE_WITH_TIMEOUT(t.currentIndex(), 0, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(c.state(), PlayState::Playing, kWaitMs);
        // Ctrl+Space stops playback while playing and starts it again while stopped.
        type(Qt::Key_Space, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(c.state(), PlayState::Stopped, kWaitMs);
        type(Qt::Key_Space, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(c.state(), PlayState::Playing, kWaitMs);
        // Enter on the list plays the focused row from its start.
        w->playlist().view().selectOnly(2);
        w->control(1001)->setFocus();
        // Row 2 is selected and the list is focused again, because Right had moved the focus to
        // control 1012.
        type(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(t.currentIndex(), 2, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(c.state(), PlayState::Playing, kWaitMs);
        // Enter leaves the focus on the list.
        QCOMPARE(QApplication::focusWidget(), w->control(1001));
        // Space in a search box that holds text is typed, and does not pause.
        auto* box = w->control<QLineEdit>(1019);
        // The search box gets the focus directly, with no key involved.
        box->setFocus();
        type(Qt::Key_A);
        type(Qt::Key_B);
        type(Qt::Key_Space);
        // The text is compared in lower case, so the check does not depend on the case the typed
        // keys produce.
        QCOMPARE(box->text().toLower(), QStringLiteral("ab "));
        QTest::qWait(300);   // room for a wrong pause to arrive
        QCOMPARE(c.state(), PlayState::Playing);
    }
};

MELODECK_TEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
