// The window shell's decisions without windows: the tray's tip, notification
// and menu, the options pages and their pager, the transparency fade and the
// context menu chosen by place.
#include "app/core/ContextMenuPlace.h"
#include "app/core/OptionsPages.h"
#include "app/core/TransparencyFade.h"
#include "app/core/TrayMenuItems.h"
#include "app/core/TrayTexts.h"
#include <QtTest>

using TrayTexts::Notice;
using TrayTexts::NoticeInput;
// QTest::addColumn and QFETCH can only carry types registered with Q_DECLARE_METATYPE, so these
// three declarations let the data tables below hold play states, tray menu states and page
// availability.
Q_DECLARE_METATYPE(PlayState)
Q_DECLARE_METATYPE(TrayMenuItems::State)
Q_DECLARE_METATYPE(OptionsPages::Availability)

class TestWindowShellRules : public QObject {
    Q_OBJECT
private slots:
    // The tray tip is the title kept to at most 60 characters, and an empty title falls back to
    // the application name.
    void trayTip_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tip");
        QTest::newRow("nothing loaded") << QString() << QStringLiteral("Melodeck");
        QTest::newRow("short") << QStringLiteral("Artist - Song") << QStringLiteral("Artist - Song");
        QTest::newRow("60 kept") << QString(60, 'a') << QString(60, 'a');
        // A 61-character title loses only its last character: 60 'b's plus 'c' gives back the 60
        // 'b's.
        QTest::newRow("61 cut") << QString(60, 'b') + 'c' << QString(60, 'b');
    }
    void trayTip()
    {
        QFETCH(QString, title);
        QFETCH(QString, tip);
        QCOMPARE(TrayTexts::tip(title), tip);
    }

    // The rows fix when a tray balloon is shown, with what words, and whether it uses up the
    // first-hide hint.
    void notice_data()
    {
        // notifications, hidden, title bar, first hide pending, state -> shown, title, text, hint cleared
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("titleBar");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<PlayState>("state");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("clearsHint");
        // The hint is expected whenever the first-hide hint is still pending and a notice appears
        // at all, whatever the play state.
        const QString hint = QStringLiteral("Double click tray icon to Maximize Melodeck");
        const QString tip = QStringLiteral("The Tip");
        using S = PlayState;
        // With notifications off, nothing is shown even though the window is hidden and the hint
        // is pending, and the hint stays pending.
        QTest::newRow("off: tip only") << false << true << false << true << S::Playing << false << "" << "" << false;
        QTest::newRow("shown window: tip only") << true << false << false << false << S::Playing << false << "" << ""
                                                << false;
        QTest::newRow("first hide, title bar") << true << true << true << true << S::Playing << true << hint << tip
                                               << true;
        QTest::newRow("first hide, no title bar") << true << true << false << true << S::Stopped << true << hint
                                                  << tip << true;
        // The expected title here starts with a space, and QCOMPARE matches it exactly.
        QTest::newRow("title bar, hidden, stopped")
            << true << true << true << false << S::Stopped << true << " Melodeck - Stopped"
            << "Press Space Bar or Enter To Play" << false;
        // With the title bar on and the window hidden, playing gives no balloon, while paused and
        // stopped still do.
        QTest::newRow("title bar, hidden, playing: it shows the song") << true << true << true << false << S::Playing
                                                                        << false << "" << "" << false;
        QTest::newRow("title bar, hidden, paused") << true << true << true << false << S::Paused << true
                                                   << "Melodeck - Paused" << tip << false;
        // Without the title bar, all three play states give a balloon whose title names the state
        // and whose text is the tip.
        QTest::newRow("hidden, playing") << true << true << false << false << S::Playing << true
                                         << "Melodeck - Now Playing" << tip << false;
        QTest::newRow("hidden, paused") << true << true << false << false << S::Paused << true << "Melodeck - Paused"
                                        << tip << false;
        QTest::newRow("hidden, stopped") << true << true << false << false << S::Stopped << true
                                         << "Melodeck - Stopped" << tip << false;
        // When the hint is pending but the window is shown, only the title-bar case shows the hint
        // and clears it; without the title bar nothing appears.
        QTest::newRow("title bar, shown window, hint pending")
            << true << false << true << true << S::Playing << true << hint << tip << true;
        QTest::newRow("no title bar, shown window, hint pending")
            << true << false << false << true << S::Playing << false << "" << "" << false;
    }
    void notice()
    {
        QFETCH(bool, on);
        QFETCH(bool, hidden);
        QFETCH(bool, titleBar);
        QFETCH(bool, pending);
        QFETCH(PlayState, state);
        QFETCH(bool, shown);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, clearsHint);
        // The braces fill NoticeInput in the same order as the first five columns.
        NoticeInput in{on, hidden, titleBar, pending, state};
        // The tip passed here is what every non-hint notice is expected to carry as its text,
        // except the stopped title-bar row.
        const Notice n = TrayTexts::decide(in, QStringLiteral("The Tip"));
        QCOMPARE(n.show, shown);
        QCOMPARE(n.clearsFirstHideHint, clearsHint);
        // Title, text and timings are compared only for rows where a notice is shown.
        if (!shown)
            return;
        QCOMPARE(n.title, title);
        QCOMPARE(n.text, text);
        // Every shown notice uses the same 5000 ms timeout and 9000 ms removal delay.
        QCOMPARE(n.timeoutMs, 5000);
        QCOMPARE(n.removeAfterMs, 9000);
    }

    void trayMenu_data()
    {
        QTest::addColumn<TrayMenuItems::State>("state");
        QTest::addColumn<QString>("items");   // text[id], "-" a separator, "~" greyed, "*" checked
        TrayMenuItems::State playing;
        playing.hasSongs = true;
        playing.state = PlayState::Playing;
        playing.random = true;
        // Every row shares this middle run of items, so only the play controls, the two toggles
        // and the show/hide item differ between rows.
        const QString tail = QStringLiteral("|-|Open playlist[1039]|-|Title Bar[1050]|-|");
        QTest::newRow("playing") << playing
                                 << "~Melodeck[0]|-|Pause[1034]|Stop[1035]|Next       >>[1030]|Previous <<[1024]|-|"
                                    "*Random Selections[1046]|Play all (Continue)[1041]"
                                        + tail + "Minimize (Hide Melodeck)[1043]|-|Exit[1048]|-|About Melodeck[1032]";
        // Starting from the playing state and changing four fields isolates their effects: Play
        // replaces Pause, Stop greys out, the check moves to Play all, and Maximize replaces
        // Minimize because the window is hidden in the tray.
        TrayMenuItems::State stopped = playing;
        stopped.state = PlayState::Stopped;
        stopped.random = false;
        stopped.playAll = true;
        stopped.hiddenInTray = true;
        QTest::newRow("stopped, hidden")
            << stopped
            << "~Melodeck[0]|-|Play[1034]|~Stop[1035]|Next       >>[1030]|Previous <<[1024]|-|"
               "Random Selections[1046]|*Play all (Continue)[1041]"
                   + tail + "Maximize (Show Melodeck)[1026]|-|Exit[1048]|-|About Melodeck[1032]";
        // With hasSongs left at its default, a single Play/Pause/Resume item is expected, and of
        // Next, Previous and Stop only those whose buttons are disabled appear, all greyed.
        TrayMenuItems::State empty;
        empty.playEnabled = false;
        empty.nextEnabled = false;
        QTest::newRow("empty: greyed items of disabled buttons only")
            << empty
            << "~Melodeck[0]|-|~Play/Pause/Resume[1034]|~Next       >>[1030]|-|Random Selections[1046]|Play all "
               "(Continue)[1041]"
                   + tail + "Minimize (Hide Melodeck)[1043]|-|Exit[1048]|-|About Melodeck[1032]";
        // Disabling all four buttons makes Previous and Stop appear too, after Next.
        TrayMenuItems::State emptyAllDisabled;
        emptyAllDisabled.playEnabled = emptyAllDisabled.nextEnabled = emptyAllDisabled.previousEnabled =
            emptyAllDisabled.stopEnabled = false;
        QTest::newRow("empty, every button disabled")
            << emptyAllDisabled
            << "~Melodeck[0]|-|~Play/Pause/Resume[1034]|~Next       >>[1030]|~Previous <<[1024]|~Stop[1035]|-|"
               "Random Selections[1046]|Play all (Continue)[1041]"
                   + tail + "Minimize (Hide Melodeck)[1043]|-|Exit[1048]|-|About Melodeck[1032]";
    }
    void trayMenu()
    {
        QFETCH(TrayMenuItems::State, state);
        QFETCH(QString, items);
        QStringList shown;
        for (const TrayMenuItems::Item& item : TrayMenuItems::build(state)) {
            if (item.isSeparator()) {
                shown << QStringLiteral("-");
                continue;
            }
            // Only these three ids may be checkable; this is checked for every non-separator item,
            // so a checked mark can only show on them.
            QCOMPARE(item.checkable, item.id == 1046 || item.id == 1041 || item.id == 1050);
            // The three-string arg fills %1 to %3 in one pass, then the integer arg fills the
            // lowest marker left, %4; a disabled, unchecked Stop with id 1035 becomes
            // "~Stop[1035]".
            shown << QString("%1%2%3[%4]")
                         .arg(item.enabled ? "" : "~", item.checked ? "*" : "", item.text)
                         .arg(item.id);
        }
        // Joining with '|' turns the list into the same form as the expected string, so order,
        // marks, texts and ids are all checked at once.
        QCOMPARE(shown.join('|'), items);
    }

    void optionsPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<OptionsPages::Availability>("availability");
        QTest::addColumn<QList<int>>("controls");
        // Each Availability is built from four flags in declaration order; the rows show which
        // flags add or remove controls.
        const OptionsPages::Availability plain{true, false, false, false};
        const OptionsPages::Availability everything{true, false, true, true};
        const OptionsPages::Availability noMetersSkinForced{false, true, false, false};
        QTest::newRow("1") << 1 << plain << QList<int>{1141, 1142, 1167, 1192, 1145, 1158, 1191};
        // With the first two flags changed, page 1 drops 1142, 1145, 1158 and 1191 and keeps 1141,
        // 1167 and 1192 in their order.
        QTest::newRow("1 without meters, skin forced") << 1 << noMetersSkinForced << QList<int>{1141, 1167, 1192};
        QTest::newRow("2") << 2 << plain << QList<int>{1029, 1076, 1080, 1078, 1254, 1274, 1074, 1111, 1207};
        QTest::newRow("3") << 3 << plain << QList<int>{1276, 1277, 1297};
        // Setting the last two flags adds 1296 and 1278 to page 3, at fixed places in the list.
        QTest::newRow("3 with browser and shadows") << 3 << everything << QList<int>{1276, 1277, 1296, 1297, 1278};
        QTest::newRow("4") << 4 << plain << QList<int>{1298, 1300, 1299};
        // A page number outside 1 to 4 gives an empty list rather than failing.
        QTest::newRow("no such page") << 5 << plain << QList<int>{};
    }
    void optionsPages()
    {
        QFETCH(int, page);
        QFETCH(OptionsPages::Availability, availability);
        QFETCH(QList<int>, controls);
        QCOMPARE(OptionsPages::controls(page, availability), controls);
        // Every control a page can show must also be in the full list, so the full list can be
        // used to hide all of them before showing one page.
        for (int id : controls)
            QVERIFY(OptionsPages::allControls().contains(id));
    }

    void pagerCyclesThroughFourPages()
    {
        OptionsPages::Pager pager;
        QCOMPARE(pager.shownPage(), 1);   // the first opening shows the first page
        QList<int> shown;
        // Each advance moves to the next page and returns it, wrapping from 4 back to 1.
        for (int i = 0; i < 6; ++i)
            shown << pager.advance();
        QCOMPARE(shown, (QList<int>{2, 3, 4, 1, 2, 3}));
        QCOMPARE(pager.shownPage(), 3);   // the panel opens again on the page shown last
        // The full list's size equals the largest lists the rows give for pages 1 to 4: 7, 9, 5
        // and 3, 24 in all.
        QCOMPARE(OptionsPages::allControls().size(), 7 + 9 + 5 + 3);
    }

    void transparency_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("opacity");
        QTest::addColumn<int>("alpha");
        // Opacity is 100 minus the slider value, and alpha is opacity times 255 over 100 with the
        // fraction dropped.
        QTest::newRow("0") << 0 << 100 << 255;
        QTest::newRow("15, the default") << 15 << 85 << 216;   // 216.75 truncated
        QTest::newRow("33") << 33 << 67 << 170;                 // 170.85 truncated
        QTest::newRow("50, the most") << 50 << 50 << 127;       // 127.5 truncated
        // Slider values past 50 give the same result as 50, so opacity never goes below 50
        // percent.
        QTest::newRow("beyond the range") << 80 << 50 << 127;
    }
    void transparency()
    {
        QFETCH(int, slider);
        QFETCH(int, opacity);
        QFETCH(int, alpha);
        QCOMPARE(TransparencyFade::opacityPercent(slider), opacity);
        QCOMPARE(TransparencyFade::alpha(opacity), alpha);
    }

    void fadeSteps()
    {
        // Down from opaque in steps of one percent, ending at the chosen opacity.
        const QList<int> down = TransparencyFade::steps(100, 85);
        // From 100 down to 85 gives 15 steps, 99 through 85; the starting opacity itself is not
        // repeated.
        QCOMPARE(down.size(), 15);
        QCOMPARE(down.first(), TransparencyFade::alpha(99));
        QCOMPARE(down.last(), TransparencyFade::alpha(85));
        for (int i = 1; i < down.size(); ++i)
            QVERIFY(down[i] < down[i - 1]);
        // The upward fade also takes 15 steps and ends on full alpha, 255.
        const QList<int> up = TransparencyFade::steps(85, 100);
        QCOMPARE(up.size(), 15);
        QCOMPARE(up.last(), 255);
        // Equal start and end opacities give no steps, so no fade runs.
        QVERIFY(TransparencyFade::steps(70, 70).isEmpty());
    }

    void contextMenuPlace_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("recentShown");
        QTest::addColumn<bool>("worker");
        QTest::addColumn<int>("menu");
        QTest::newRow("balance slider") << 1269 << false << false << 326;
        // The centre-balance button gets the balance menu even while a worker runs, unlike the
        // picture.
        QTest::newRow("centre-balance button") << 1110 << false << true << 326;
        QTest::newRow("strip, panel closed") << 1073 << false << false << 283;
        // The strip's menu is only offered while the recent panel is closed.
        QTest::newRow("strip, panel open") << 1073 << true << false << 0;
        QTest::newRow("time read-out") << 1104 << false << false << 268;
        QTest::newRow("list") << 1001 << false << false << 201;
        QTest::newRow("album picture") << 1003 << false << false << 201;
        QTest::newRow("centre text") << 1023 << false << false << 201;
        // While a worker runs, the picture gets no menu, though the list, picture and centre text
        // share a menu otherwise.
        QTest::newRow("picture while a worker runs") << 1003 << false << true << 0;
        // The background and ordinary buttons map to 0, meaning no context menu.
        QTest::newRow("background") << 0 << false << false << 0;
        QTest::newRow("a button") << 1016 << false << false << 0;
    }
    void contextMenuPlace()
    {
        QFETCH(int, id);
        QFETCH(bool, recentShown);
        QFETCH(bool, worker);
        QFETCH(int, menu);
        // menuFor's result is cast to int so the rows can state the expected menu as a plain
        // number.
        QCOMPARE(int(ContextMenuPlace::menuFor(id, {recentShown, worker})), menu);
    }
};

// No QApplication is created, since these tests build no widgets.
QTEST_APPLESS_MAIN(TestWindowShellRules)
#include "tst_windowshellrules.moc"
