// The main window's key table: which key, going down or up, with which
// modifiers and in which state, does what, and whether the window's own
// handling follows.
#include "app/core/KeyTable.h"
#include "support/TestSupport.h"
#include <QApplication>

// Registers the action enum with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(KeyTable::Action)

namespace {
using A = KeyTable::Action;
using F = KeyTable::Focus;

// A key as written in the cases: "down"/"up", the Qt key, and the modifiers.
KeyTable::Key key(bool down, int qtKey, const char* mods = "")
{
    // Modifier letters are read anywhere in the string: c for Ctrl, a for Alt and w for meta.
    // Other letters are ignored, and an empty string gives no modifiers.
    KeyTable::Key k;
    k.key = qtKey;
    k.down = down;
    const QByteArray m(mods);
    k.ctrl = m.contains('c');
    k.alt = m.contains('a');
    k.meta = m.contains('w');
    return k;
}

// A window with a list of five rows, one selected, the list focused.
KeyTable::State listState()
{
    // The base state of every decides() row: list focused, five rows, one selected. State words
    // only change fields from here, so all other fields keep KeyTable::State's defaults.
    KeyTable::State s;
    s.focus = F::List;
    s.rowCount = 5;
    s.selectedCount = 1;
    return s;
}
} // namespace

class KeyTableTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives key down or up, the Qt key, modifier letters, space-separated state words,
    // and then the expected action and handled flag.
    void decides_data()
    {
        QTest::addColumn<bool>("down");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<QString>("mods");
        QTest::addColumn<QString>("state");   // changes to listState(), see below
        QTest::addColumn<KeyTable::Action>("action");
        QTest::addColumn<bool>("handled");

        // Windows key held: nothing of ours, whatever the key.
        QTest::newRow("super+F5") << false << int(Qt::Key_F5) << "w" << "" << A::None << false;
        // Alt going down hides the focus cues and is handled.
        QTest::newRow("alt") << true << int(Qt::Key_Alt) << "a" << "" << A::HideFocusCues << true;
        // Enter on the list plays the focused row; not with several selected or a worker running.
        QTest::newRow("enter on list") << true << int(Qt::Key_Return) << "" << "" << A::PlayFocusedRow << true;
        QTest::newRow("keypad enter on list") << true << int(Qt::Key_Enter) << "" << "" << A::PlayFocusedRow << true;
        // Enter on the list plays only with exactly one row selected, no worker busy and at least
        // one row. Otherwise it yields None but stays handled, unlike plain Enter with the focus
        // elsewhere.
        QTest::newRow("enter, two selected") << true << int(Qt::Key_Return) << "" << "sel2" << A::None << true;
        QTest::newRow("enter, worker") << true << int(Qt::Key_Return) << "" << "busy" << A::None << true;
        QTest::newRow("enter, empty list") << true << int(Qt::Key_Return) << "" << "empty" << A::None << true;
        QTest::newRow("enter elsewhere") << true << int(Qt::Key_Return) << "" << "other" << A::None << false;
        // With Ctrl, Enter plays the focused row even though the list does not have the focus.
        QTest::newRow("ctrl+enter elsewhere") << true << int(Qt::Key_Return) << "c" << "other" << A::PlayFocusedRow << true;
        QTest::newRow("enter up on list") << false << int(Qt::Key_Return) << "" << "" << A::None << false;
        // The search box keeps its Enter; Ctrl+Enter plays a waiting hit.
        QTest::newRow("ctrl+enter, hits") << true << int(Qt::Key_Return) << "c" << "search hits" << A::PlaySearchHit << true;
        QTest::newRow("ctrl+enter, hits, filter") << true << int(Qt::Key_Return) << "c" << "search hits filter" << A::None << false;
        QTest::newRow("ctrl+enter, hits, queue") << true << int(Qt::Key_Return) << "c" << "search hits queue" << A::None << false;
        QTest::newRow("ctrl+enter, no hits") << true << int(Qt::Key_Return) << "c" << "search" << A::None << false;
        QTest::newRow("enter in search box") << false << int(Qt::Key_Return) << "" << "search hits" << A::None << false;
        // Enter on an option check box works as Space, on its way up.
        QTest::newRow("enter down on option") << true << int(Qt::Key_Return) << "" << "option" << A::None << true;
        QTest::newRow("enter up on option") << false << int(Qt::Key_Return) << "" << "option" << A::ToggleFocusedCheckBox << true;
        // Scroll Lock acts only on release, and both halves stay unhandled.
        QTest::newRow("scroll lock up") << false << int(Qt::Key_ScrollLock) << "" << "" << A::ToggleScrollToView << false;
        QTest::newRow("scroll lock down") << true << int(Qt::Key_ScrollLock) << "" << "" << A::None << false;
        QTest::newRow("F4") << true << int(Qt::Key_F4) << "" << "" << A::ToggleLevelMeters << false;
        // F4 toggles the meters only while meters are available.
        QTest::newRow("F4 without meters") << true << int(Qt::Key_F4) << "" << "nometers" << A::None << false;
        // Up and Down page through the rows, or move several selected rows.
        QTest::newRow("down") << true << int(Qt::Key_Down) << "" << "" << A::SelectNextRow << true;
        // Down selects the next row even with nothing selected. With two rows selected it moves
        // them instead, and with a single row in the list it does nothing and stays unhandled.
        QTest::newRow("down, none selected") << true << int(Qt::Key_Down) << "" << "sel0" << A::SelectNextRow << true;
        QTest::newRow("up") << true << int(Qt::Key_Up) << "" << "" << A::SelectPreviousRow << true;
        QTest::newRow("down, two selected") << true << int(Qt::Key_Down) << "" << "sel2" << A::MoveRowsDown << true;
        QTest::newRow("up, two selected") << true << int(Qt::Key_Up) << "" << "sel2" << A::MoveRowsUp << true;
        QTest::newRow("down, one row") << true << int(Qt::Key_Down) << "" << "one" << A::None << false;
        // Ctrl+Down is left entirely alone.
        QTest::newRow("ctrl+down") << true << int(Qt::Key_Down) << "c" << "" << A::None << false;
        QTest::newRow("down up") << false << int(Qt::Key_Down) << "" << "" << A::None << false;
        // F10 going down is handled with no action, with or without Alt.
        QTest::newRow("alt+F10 down") << true << int(Qt::Key_F10) << "a" << "" << A::None << true;
        QTest::newRow("F10 down") << true << int(Qt::Key_F10) << "" << "" << A::None << true;
        // X released with Alt held focuses the list. The row is labelled as a system key.
        QTest::newRow("system key up") << false << int(Qt::Key_X) << "a" << "" << A::FocusList << false;
        // F3 on release searches again when the box holds text ("text") and the list keeps the
        // focus. With the focus in the box ("keyword"), or with an empty box, it does nothing.
        QTest::newRow("F3 up") << false << int(Qt::Key_F3) << "" << "text" << A::SearchAgain << false;
        QTest::newRow("F3 up in the box") << false << int(Qt::Key_F3) << "" << "keyword" << A::None << false;
        QTest::newRow("F3 up, empty box") << false << int(Qt::Key_F3) << "" << "" << A::None << false;
        // F11 acts on release and is handled. Its press is ignored.
        QTest::newRow("F11 up") << false << int(Qt::Key_F11) << "" << "" << A::ToggleAlbumView << true;
        QTest::newRow("F11 down") << true << int(Qt::Key_F11) << "" << "" << A::None << false;
        // Ctrl+Delete on release removes the selection, except while the window is hidden in the
        // tray. Delete without Ctrl does nothing.
        QTest::newRow("ctrl+delete up") << false << int(Qt::Key_Delete) << "c" << "" << A::RemoveSelected << false;
        QTest::newRow("ctrl+delete up, in tray") << false << int(Qt::Key_Delete) << "c" << "tray" << A::None << false;
        QTest::newRow("delete up") << false << int(Qt::Key_Delete) << "" << "" << A::None << false;
        // Plus and minus: volume; with Ctrl, balance. Typed into the search box as well.
        QTest::newRow("plus") << true << int(Qt::Key_Plus) << "" << "" << A::VolumeUp << false;
        QTest::newRow("equals") << true << int(Qt::Key_Equal) << "" << "" << A::VolumeUp << false;
        QTest::newRow("minus") << true << int(Qt::Key_Minus) << "" << "" << A::VolumeDown << false;
        QTest::newRow("ctrl+plus") << true << int(Qt::Key_Plus) << "c" << "" << A::BalanceRight << false;
        QTest::newRow("ctrl+equals") << true << int(Qt::Key_Equal) << "c" << "" << A::BalanceRight << false;
        QTest::newRow("ctrl+minus") << true << int(Qt::Key_Minus) << "c" << "" << A::BalanceLeft << false;
        QTest::newRow("plus up") << false << int(Qt::Key_Plus) << "" << "" << A::None << false;
        QTest::newRow("minus in search box") << true << int(Qt::Key_Minus) << "" << "search" << A::VolumeDown << false;
        // Escape: a scan or the browser first, then the options panel, then the question.
        QTest::newRow("escape") << true << int(Qt::Key_Escape) << "" << "" << A::AskToClose << true;
        QTest::newRow("escape, scanning") << true << int(Qt::Key_Escape) << "" << "scan panel" << A::None << true;
        QTest::newRow("escape, browser") << true << int(Qt::Key_Escape) << "" << "browser" << A::None << true;
        QTest::newRow("escape, panel") << true << int(Qt::Key_Escape) << "" << "panel" << A::HideOptionsPanel << true;
        // With the recent list focused or a prompt open, Escape yields None and is not handled.
        QTest::newRow("escape, recent list") << true << int(Qt::Key_Escape) << "" << "recent" << A::None << false;
        QTest::newRow("escape, prompt open") << true << int(Qt::Key_Escape) << "" << "prompt" << A::None << false;
        QTest::newRow("escape up") << false << int(Qt::Key_Escape) << "" << "" << A::None << false;
        // Space: down focuses Play (typed in the search box), up plays, pauses or resumes.
        QTest::newRow("F in search box") << true << int(Qt::Key_F) << "" << "search" << A::None << false;
        // Space down moves the focus to Play, and Space up plays, pauses or resumes; Ctrl+Space up
        // plays or stops. In a box that holds text both halves are left to the box, but an empty
        // box still lets Space up through.
        QTest::newRow("space down") << true << int(Qt::Key_Space) << "" << "" << A::FocusPlayButton << true;
        QTest::newRow("space down in box") << true << int(Qt::Key_Space) << "" << "keyword" << A::None << false;
        QTest::newRow("space up") << false << int(Qt::Key_Space) << "" << "" << A::PlayPauseResume << true;
        QTest::newRow("ctrl+space up") << false << int(Qt::Key_Space) << "c" << "" << A::PlayOrStop << true;
        QTest::newRow("space up, empty box") << false << int(Qt::Key_Space) << "" << "search" << A::PlayPauseResume << true;
        QTest::newRow("space up, box with text") << false << int(Qt::Key_Space) << "" << "keyword" << A::None << false;
        // Left and Right act on their way up only.
        QTest::newRow("left down") << true << int(Qt::Key_Left) << "" << "" << A::None << true;
        QTest::newRow("right down") << true << int(Qt::Key_Right) << "" << "" << A::None << true;
        QTest::newRow("left up") << false << int(Qt::Key_Left) << "" << "" << A::PreviousSong << true;
        QTest::newRow("right up") << false << int(Qt::Key_Right) << "" << "" << A::NextSong << true;
        // In a box with text, Left stays with the box and is not handled.
        QTest::newRow("left in search box") << true << int(Qt::Key_Left) << "" << "keyword" << A::None << false;
        // Ctrl+O, Ctrl+Q, Ctrl+S, Ctrl+A and Ctrl+P act on release. Their presses are not handled.
        QTest::newRow("ctrl+O up") << false << int(Qt::Key_O) << "c" << "" << A::OpenPlaylist << true;
        QTest::newRow("ctrl+O down") << true << int(Qt::Key_O) << "c" << "" << A::None << false;
        QTest::newRow("ctrl+Q up") << false << int(Qt::Key_Q) << "c" << "" << A::EnqueueSelections << true;
        // Ctrl+Q does nothing while the queue, rather than the playlist, is shown.
        QTest::newRow("ctrl+Q up, queue view") << false << int(Qt::Key_Q) << "c" << "queue" << A::None << false;
        QTest::newRow("ctrl+S up") << false << int(Qt::Key_S) << "c" << "" << A::SavePlaylist << true;
        QTest::newRow("ctrl+A up") << false << int(Qt::Key_A) << "c" << "" << A::ShowAbout << true;
        QTest::newRow("ctrl+P up") << false << int(Qt::Key_P) << "c" << "" << A::PlayPauseResume << true;
        // P without Ctrl does nothing.
        QTest::newRow("P up") << false << int(Qt::Key_P) << "" << "" << A::None << false;
        QTest::newRow("F5 up") << false << int(Qt::Key_F5) << "" << "" << A::ToggleRandom << true;
        QTest::newRow("F5 down") << true << int(Qt::Key_F5) << "" << "" << A::None << false;
        QTest::newRow("F9 up") << false << int(Qt::Key_F9) << "" << "" << A::ToggleTransparent << true;
        QTest::newRow("F1 up") << false << int(Qt::Key_F1) << "" << "" << A::ToggleShortcutsWindow << true;
        QTest::newRow("F1 down") << true << int(Qt::Key_F1) << "" << "" << A::None << false;
        // F6 acts on the way down, unlike F5, F9 and F1, which act on the way up.
        QTest::newRow("F6 down") << true << int(Qt::Key_F6) << "" << "" << A::TogglePlayAll << true;
        QTest::newRow("F6 up") << false << int(Qt::Key_F6) << "" << "" << A::None << false;
        // F7 and F2 act on the way down but stay unhandled.
        QTest::newRow("F7 down") << true << int(Qt::Key_F7) << "" << "" << A::ToggleSongTitleView << false;
        QTest::newRow("F2 down") << true << int(Qt::Key_F2) << "" << "" << A::ToggleRecentPanel << false;
        // Only Ctrl+F12 toggles M4A; F12 alone does nothing.
        QTest::newRow("ctrl+F12 down") << true << int(Qt::Key_F12) << "c" << "" << A::ToggleAllowM4a << true;
        QTest::newRow("F12 down") << true << int(Qt::Key_F12) << "" << "" << A::None << false;
        // Tab going down hides the focus cues but stays unhandled.
        QTest::newRow("tab down") << true << int(Qt::Key_Tab) << "" << "" << A::HideFocusCues << false;
        // "options panel" sets the focus to the options button and shows the panel. Tab up then
        // focuses the pager button, and with the panel closed it does nothing.
        QTest::newRow("tab up from options button") << false << int(Qt::Key_Tab) << "" << "options panel" << A::FocusPagerButton << true;
        QTest::newRow("tab up, panel closed") << false << int(Qt::Key_Tab) << "" << "options" << A::None << false;
        // A plain letter on the list does nothing and is not handled.
        QTest::newRow("letter") << true << int(Qt::Key_K) << "" << "" << A::None << false;
    }

    void decides()
    {
        QFETCH(bool, down);
        QFETCH(int, qtKey);
        QFETCH(QString, mods);
        QFETCH(QString, state);
        QFETCH(KeyTable::Action, action);
        QFETCH(bool, handled);

        // Every row starts from the same base, so each row's words alone decide how it differs.
        KeyTable::State s = listState();
        // Words apply in order and later words overwrite earlier ones. For example, "empty" zeroes
        // selectedCount, which "sel2" would otherwise set to 2.
        const QStringList words = state.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& w : words) {
            if (w == "sel0") s.selectedCount = 0;
            else if (w == "sel2") s.selectedCount = 2;
            else if (w == "busy") s.listWorkerBusy = true;
            else if (w == "empty") { s.rowCount = 0; s.selectedCount = 0; }
            else if (w == "one") s.rowCount = 1;
            else if (w == "other") s.focus = F::Other;
            else if (w == "search") s.focus = F::SearchBox;
            else if (w == "keyword") { s.focus = F::SearchBox; s.searchBoxEmpty = false; }
            else if (w == "text") s.searchBoxEmpty = false;
            else if (w == "hits") s.searchHitsWaiting = true;
            else if (w == "filter") s.filterOn = true;
            else if (w == "queue") s.playlistView = false;
            else if (w == "option") s.focus = F::OptionCheckBox;
            else if (w == "options") s.focus = F::OptionsButton;
            else if (w == "recent") s.focus = F::RecentList;
            else if (w == "nometers") s.metersAvailable = false;
            else if (w == "scan") s.scanRunning = true;
            else if (w == "browser") s.browserOpen = true;
            else if (w == "panel") s.optionsPanelShown = true;
            else if (w == "prompt") s.promptOpen = true;
            else if (w == "tray") s.hiddenInTray = true;
            else QFAIL(qPrintable("unknown state word " + w));
        }
        // The temporary QByteArray from toLatin1() lives until the end of the full expression, so
        // the pointer from constData() stays valid for the key() call.
        const KeyTable::Decision d = KeyTable::decide(key(down, qtKey, mods.toLatin1().constData()), s);
        QCOMPARE(d.action, action);
        QCOMPARE(d.handled, handled);
    }

    // Plus at 990 gives 1,000 (Volume 100%); the steps stay inside 0..1,000.
    void stepsStayInRange_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("expected");
        // Steps are 25 and held to 0..1000. 990 + 25 = 1015 becomes 1000, 10 - 25 = -15 becomes 0,
        // and 1000 up and 0 down stay where they are.
        QTest::newRow("990 up") << 990 << true << 1000;
        QTest::newRow("1000 up") << 1000 << true << 1000;
        QTest::newRow("500 up") << 500 << true << 525;
        QTest::newRow("500 down") << 500 << false << 475;
        QTest::newRow("10 down") << 10 << false << 0;
        QTest::newRow("0 down") << 0 << false << 0;
    }
    void stepsStayInRange()
    {
        QFETCH(int, value);
        QFETCH(bool, up);
        QFETCH(int, expected);
        // Checks the step rule the volume and balance keys use.
        QCOMPARE(KeyTable::stepped(value, up), expected);
    }
};

MELODECK_TEST_MAIN(KeyTableTest)
#include "tst_keytable.moc"
