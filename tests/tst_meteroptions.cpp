// The options window "Audio Meter Options" and the meter menus on screen:
// every box reaches the meter settings and is stored, the rules grey what
// they should, the colour chooser, the Enter key, OK and the menus.
#include "meters/core/MeterMenus.h"
#include "meters/core/MeterOptions.h"
#include "meters/core/MeterOptionsPlacement.h"
#include "meters/core/MeterOptionsRules.h"
#include "meters/ui/MeterContextMenu.h"
#include "meters/ui/MeterOptionsDialog.h"
#include "platform/ui/ScriptedPrompts.h"
#include "settings/core/Settings.h"
#include "support/FakeMeterDisplay.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <algorithm>
#include <memory>

namespace {

using Option = MeterOptions::Option;
using Rules = MeterOptionsRules;

// Empties the native user-scope settings stored under this program's organisation and application
// names, so a value saved by one test cannot show up in the next one's SettingsStore::load.
void clearSettings()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Harmonvale"), QStringLiteral("Melodeck"))
        .clear();
}

// The options window as the meters open it: modal over the main window,
// which is its parent.
struct Window {
    // The settings the options read and write; several tests persist them with SettingsStore::save
    // and read them back.
    Settings settings;
    // Declared after settings on purpose: members are built in declaration order, and options is
    // built over settings, so moving this line up would give it an unbuilt object.
    MeterOptions options{settings};
    FakeMeterDisplay display;
    ScriptedPrompts prompts;
    // Plain widget playing the main window; it is the dialog's parent, and placedAboveTheBars
    // moves it.
    QWidget main;
    // Held by pointer and declared last, so it is destroyed first, while main, the prompts, the
    // display and the options it was given still exist.
    std::unique_ptr<MeterOptionsDialog> dialog;

    // Defaults to stereo; Window(1) gives the mono cases. The channel count is set and main is
    // shown before the dialog is created, so the dialog never sees the fake's own default count
    // and has a visible parent to sit over.
    explicit Window(unsigned channels = 2)
    {
        display.channels = channels;
        main.resize(400, 600);
        main.show();
        dialog = std::make_unique<MeterOptionsDialog>(options, display, prompts, &main);
    }
    // Opens the dialog window-modally and waits until it is exposed, so the mouse and key events
    // that follow reach a mapped window.
    void open()
    {
        dialog->openModal();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // Looks up a box by its numeric control id through the dialog.
    QAbstractButton* box(int id) const { return dialog->button(id); }
    // Presses at x 6, halfway down the button, which stays inside even a narrow box; for a box 20
    // pixels high the click lands at (6, 10).
    void click(int id)
    {
        QAbstractButton* b = box(id);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Focuses the control first so the key goes through that control's own handling, as a user's
    // key press would.
    void press(int id, int key)
    {
        QWidget* w = dialog->control(id);
        w->setFocus();
        QTest::keyClick(w, Qt::Key(key));
    }
};

// A box, the setting it writes, what to set first so that the box can be
// used, and the value a click leaves.
struct BoxCase {
    // Row name used for the data row.
    const char* name;
    // Control id of the box clicked.
    int id;
    // The setting that click must change.
    Option option;
    // Values set before opening so that the box is enabled and the click changes something; the
    // "horizontal" row first sets PeakDirection to 0 so that clicking 1223 can move it to 1.
    QList<QPair<Option, int>> before;
    // Value the setting must hold after exactly one click.
    int after;
};

// Built once as a function-local static and returned by reference, so the _data function and the
// test body index one list; rows carry only an index, so BoxCase never has to be a metatype.
const QList<BoxCase>& boxCases()
{
    static const QList<BoxCase> cases = {
        {"dual", 1232, Option::Dual, {}, 0},
        {"vertical", 1222, Option::PeakDirection, {}, 0},
        {"horizontal", 1223, Option::PeakDirection, {{Option::PeakDirection, 0}}, 1},
        {"ambient background", 1233, Option::AmbientBackground, {}, 0},
        {"ambient with vertical meters", 1246, Option::AmbientWithVertical, {}, 1},
        {"shaded background", 1111, Option::GradientBackground, {{Option::AmbientBackground, 0}}, 0},
        {"rounded", 1235, Option::Rounded, {}, 0},
        {"hollow rounded", 1236, Option::HollowRounded, {}, 1},
        {"text colour", 1224, Option::TextColor, {}, 1},
        {"grayscale", 1130, Option::GrayScale, {}, 1},
        {"chrome neon", 1247, Option::ChromeNeon, {}, 1},
        {"gradient shaded", 1225, Option::GradientFill, {}, 0},
        {"blended", 1234, Option::Blended, {}, 1},
        {"channel letters", 1238, Option::ChannelText, {}, 0},
        {"output volume", 1273, Option::ShowOutputVolume, {}, 1},
        {"always show vertical", 1250, Option::AlwaysShowVertical, {}, 1},
        {"fall off", 1251, Option::ShowFalloff, {}, 0},
        {"grid", 1254, Option::ShowGrid, {}, 0},
    };
    return cases;
}

} // namespace

// Drives the real options dialog and context menus over a real MeterOptions, with FakeMeterDisplay
// in place of the meters and ScriptedPrompts in place of message boxes and the colour chooser.
class MeterOptionsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each one starts from stored defaults.
    void init() { clearSettings(); }

    // After the settings are cleared, the window must be a separate top-level window parented to
    // main, window-modal and the active modal widget; control 1231 carries its caption in a
    // dynamic "caption" property.
    void opensModalOverTheMainWindow()
    {
        Window w;
        w.open();
        QCOMPARE(w.dialog->windowTitle(), QStringLiteral("Audio Meter Options"));
        QCOMPARE(w.dialog->parentWidget(), &w.main);
        QVERIFY(w.dialog->isWindow());
        QCOMPARE(w.dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(QApplication::activeModalWidget(), w.dialog.get());
        QCOMPARE(w.dialog->control(1231)->property("caption").toString(), QStringLiteral("Melodeck Meter Options"));
        // Every box shows its setting at opening.
        QVERIFY(w.box(1232)->isChecked());
        QVERIFY(w.box(1223)->isChecked());
        QVERIFY(!w.box(1222)->isChecked());
        QVERIFY(!w.box(1236)->isChecked());
        QVERIFY(w.box(1254)->isChecked());
    }

    // One data row per entry of boxCases, named after the entry.
    void everyBoxReachesTheSettingsAndIsStored_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < boxCases().size(); ++i)
            QTest::newRow(boxCases().at(i).name) << i;
    }
    void everyBoxReachesTheSettingsAndIsStored()
    {
        QFETCH(int, row);
        const BoxCase& c = boxCases().at(row);
        Window w;
        // The preconditions go in before open, because the dialog reads the options when it opens.
        for (const auto& [option, value] : c.before)
            w.options.set(option, value);
        w.open();
        // The box has to be usable and the click has to change the value; otherwise a click that
        // does nothing would pass.
        QVERIFY(w.box(c.id)->isEnabled());
        QVERIFY(w.options.value(c.option) != c.after);
        // One click may change more than one option, so the check below looks for any changed
        // emission that carries this option, not just the first one.
        QSignalSpy changed(&w.options, &MeterOptions::changed);
        w.click(c.id);
        QCOMPARE(w.options.value(c.option), c.after);
        const bool announced = std::any_of(changed.begin(), changed.end(), [&](const QVariantList& args) {
            return args.at(0).value<MeterOptions::Option>() == c.option;
        });
        // For row 1222 the expected value is 0, vertical, so the box being checked cannot be
        // tested as after != 0; that row instead requires 1222 checked and its partner 1223
        // unchecked.
        QVERIFY(announced);
        // The box shows the setting.
        if (c.id != 1222)
            QCOMPARE(w.box(c.id)->isChecked(), c.after != 0);
        else
            QVERIFY(w.box(1222)->isChecked() && !w.box(1223)->isChecked());
        // Stored and read back.
        SettingsStore::save(w.settings, true);
        // A fresh MeterOptions built on the loaded settings must report the clicked value, which
        // shows the change reached what is stored.
        Settings back = SettingsStore::load(false, true);
        QCOMPARE(MeterOptions(back).value(c.option), c.after);
    }

    // Unlike the other boxes, 1237 changes nothing when clicked: FullContextMenu is written only
    // when OK is pressed, Escape discards the click, and reopening resets the box from the option.
    void fullContextMenuIsKeptOnlyByOk()
    {
        Window w;
        w.open();
        w.click(1237);
        QVERIFY(w.box(1237)->isChecked());
        QVERIFY(!w.options.isOn(Option::FullContextMenu));
        QTest::keyClick(w.dialog.get(), Qt::Key_Escape);
        QVERIFY(!w.dialog->isVisible());
        QVERIFY(!w.options.isOn(Option::FullContextMenu));

        w.open();
        QVERIFY(!w.box(1237)->isChecked());   // each opening starts from the setting
        w.click(1237);
        // Control 1 is the OK button; enterKey presses the same id to close the window.
        w.click(1);
        QVERIFY(w.options.isOn(Option::FullContextMenu));
        QTRY_VERIFY(!w.dialog->isVisible());
        // Accepted shows the window was ended through OK, not simply hidden.
        QCOMPARE(w.dialog->result(), int(QDialog::Accepted));
        SettingsStore::save(w.settings, true);
        QCOMPARE(SettingsStore::load(false, true).fullPeakContextMenu, 1);
    }

    // The contrast to the previous test: an ordinary box writes its option at the click, so Escape
    // leaves hollow rounded on.
    void escapeKeepsWhatChanged()
    {
        Window w;
        w.open();
        w.click(1236);
        QTest::keyClick(w.dialog.get(), Qt::Key_Escape);
        QVERIFY(!w.dialog->isVisible());
        QVERIFY(w.options.isOn(Option::HollowRounded));
    }

    // A clicked value of 0 means no click; the other rows click one box first, so the greying is
    // checked again after a live change.
    void theRulesGreyTheBoxes_data()
    {
        QTest::addColumn<unsigned>("channels");
        QTest::addColumn<int>("clicked");
        QTest::newRow("stereo") << 2u << 0;
        QTest::newRow("mono") << 1u << 0;
        QTest::newRow("after vertical filling") << 2u << 1222;
        QTest::newRow("after chrome neon") << 2u << 1247;
        QTest::newRow("after ambient with vertical meters") << 2u << 1246;
        QTest::newRow("after dual off") << 2u << 1232;
        QTest::newRow("after grayscale") << 2u << 1130;
        QTest::newRow("after hollow rounded") << 2u << 1236;
    }
    void theRulesGreyTheBoxes()
    {
        QFETCH(unsigned, channels);
        QFETCH(int, clicked);
        Window w(channels);
        w.open();
        if (clicked)
            w.click(clicked);
        // The expectations come from Rules::apply on the same options and channel count, so this
        // test checks that the window follows the rules, and tst_meterrules checks the rules
        // themselves.
        const Rules::Outcome out = Rules::apply(Rules::Inputs::from(w.options, channels));
        // Rules::governed lists the controls the rules decide; on failure the message gives the id
        // of the control that disagrees.
        for (int id : Rules::governed())
            QVERIFY2(w.dialog->control(id)->isEnabled() == out.isEnabled(Rules::Control(id)), qPrintable(QString::number(id)));
        // The captions of 1246 and 1247 also change with the state and must match the rule
        // functions.
        QCOMPARE(w.box(1246)->text(), Rules::ambientWithVerticalCaption(w.options.isOn(Option::AmbientWithVertical)));
        QCOMPARE(w.box(1247)->text(),
                 Rules::chromeNeonCaption(w.options.isOn(Option::ChromeNeon), w.options.isOn(Option::AmbientWithVertical)));
    }

    // Mono with vertical filling stored: opening must force Dual off and PeakDirection to 1 in the
    // options themselves, not only in what the boxes show.
    void monoForcesSingleHorizontalBars()
    {
        Window w(1);
        w.options.set(Option::PeakDirection, 0);
        w.open();
        QVERIFY(!w.options.isOn(Option::Dual));
        QCOMPARE(w.options.value(Option::PeakDirection), 1);
        QVERIFY(!w.box(1232)->isChecked());
        QVERIFY(!w.box(1232)->isEnabled());
        QVERIFY(w.box(1223)->isChecked());
        QCOMPARE(qobject_cast<QLabel*>(w.dialog->control(1275))->text(), QStringLiteral("Signal (Mono)"));
        QCOMPARE(qobject_cast<QLabel*>(w.dialog->control(1277))->text(), QStringLiteral("Some options unavailable"));
        // A click on the greyed box changes nothing.
        w.click(1232);
        QVERIFY(!w.options.isOn(Option::Dual));
    }

    // In stereo both note labels must be empty strings.
    void stereoShowsNoMonoNote()
    {
        Window w(2);
        w.open();
        QCOMPARE(qobject_cast<QLabel*>(w.dialog->control(1275))->text(), QString());
        QCOMPARE(qobject_cast<QLabel*>(w.dialog->control(1277))->text(), QString());
    }

    // The chooser opens in the same way from button 1226 and from label 1229.
    void colourChooser_data()
    {
        QTest::addColumn<int>("control");
        QTest::newRow("button") << 1226;
        QTest::newRow("label") << 1229;
    }
    // Grayscale and text colour start on, because choosing a colour must turn both off.
    void colourChooser()
    {
        QFETCH(int, control);
        Window w;
        w.options.setOn(Option::GrayScale, true);
        w.options.setOn(Option::TextColor, true);
        w.open();
        QVERIFY(w.box(1130)->isChecked());
        // Queues one colour as the user's pick and sixteen custom colours that the chooser hands
        // back on OK; only the first one differs, so that its storage can be checked.
        w.prompts.colors.enqueue(QColor(10, 20, 200));
        w.prompts.customColorsOnOk = QList<QColor>(16, Qt::white);
        w.prompts.customColorsOnOk[0] = QColor(1, 2, 3);
        QTest::mouseClick(w.dialog->control(control), Qt::LeftButton);
        QCOMPARE(w.prompts.asked.size(), 1);
        QCOMPARE(w.prompts.asked.first().kind, QStringLiteral("color"));
        QCOMPARE(w.prompts.asked.first().caption, QStringLiteral("Melodeck Level Meter Color"));
        // The dialog must pass all sixteen custom colours into the chooser.
        QCOMPARE(w.prompts.customColorsGiven.size(), 16);
        QCOMPARE(w.options.levelMeterColor(), MeterColor::rgb(10, 20, 200));
        QVERIFY(!w.options.isOn(Option::GrayScale));
        QVERIFY(!w.options.isOn(Option::TextColor));
        QVERIFY(!w.box(1130)->isChecked());
        QVERIFY(!w.box(1224)->isChecked());
        // The custom colours are already stored here, before any SettingsStore::save.
        QCOMPARE(SettingsStore::loadCustomColors()[0], MeterColor::rgb(1, 2, 3));
        SettingsStore::save(w.settings, true);
        QCOMPARE(SettingsStore::load(false, true).levelMeterColor, MeterColor::rgb(10, 20, 200));
        // Cancelled: nothing changes.
        w.click(1130);
        // The colours queue is now empty, so this second request is cancelled: grayscale, turned
        // back on by the click above, stays on and the colour stays as it was.
        QTest::mouseClick(w.dialog->control(control), Qt::LeftButton);
        QCOMPARE(w.prompts.asked.size(), 2);
        QVERIFY(w.options.isOn(Option::GrayScale));
        QCOMPARE(w.options.levelMeterColor(), MeterColor::rgb(10, 20, 200));
    }

    void enterKey()
    {
        Window w;
        w.open();
        // On a box it acts as the space bar.
        w.press(1235, Qt::Key_Return);
        // Rounded is on by default, so Return acting as the space bar turns it off;
        // ShowOutputVolume is off by default, so Enter turns it on.
        QVERIFY(!w.options.isOn(Option::Rounded));
        w.press(1273, Qt::Key_Enter);
        QVERIFY(w.options.isOn(Option::ShowOutputVolume));
        // On the radio pair as the left arrow: to the other direction.
        w.press(1223, Qt::Key_Return);
        // Focus moves with the selection, so the next Return lands on 1222 and moves the direction
        // back to 1.
        QCOMPARE(w.options.value(Option::PeakDirection), 0);
        QVERIFY(w.box(1222)->hasFocus());
        w.press(1222, Qt::Key_Return);
        QCOMPARE(w.options.value(Option::PeakDirection), 1);
        // On the colour button it presses the button.
        w.press(1226, Qt::Key_Return);
        // The only prompt is the colour chooser, which the empty queue cancels, so the window
        // stays open.
        QCOMPARE(w.prompts.asked.size(), 1);
        QVERIFY(w.dialog->isVisible());
        // On OK it closes the window.
        w.press(1, Qt::Key_Return);
        QTRY_VERIFY(!w.dialog->isVisible());
    }

    // The bars' top edge is 550 pixels below main's frame top; the dialog's bottom edge must sit 8
    // pixels above it, centred across main's frame.
    void placedAboveTheBars()
    {
        Window w;
        w.main.move(200, 40);
        const QRect frame = w.main.frameGeometry();
        const int barTop = frame.top() + 550;
        // Main's current height is passed as both the main and the start-up height, which
        // placement_data shows is the case placed by the bars.
        MeterOptionsPlacement p{frame, w.main.height(), w.main.height(), barTop};
        w.dialog->openModal(p);
        QVERIFY(QTest::qWaitForWindowExposed(w.dialog.get()));
        // QRect::bottom is top + height - 1, hence the + 1; if the frame top is 40, barTop is 590
        // and the dialog's bottom edge must be at 582.
        QCOMPARE(w.dialog->frameGeometry().bottom() + 1, barTop - 8);
        QCOMPARE(w.dialog->frameGeometry().center().x(), frame.center().x());
    }

    // Menu is the expected objectName; lift is how far above the popup point the menu's bottom
    // edge must sit, so a negative value puts it below the point.
    void menus_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("lift");
        QTest::newRow("short") << false << false << "284" << 11;
        QTest::newRow("full") << true << false << "281" << 11;
        QTest::newRow("vertical meter") << false << true << "282" << -75;
    }
    void menus()
    {
        QFETCH(bool, full);
        QFETCH(bool, vertical);
        QFETCH(QString, menu);
        QFETCH(int, lift);
        Window w;
        w.options.setOn(Option::FullContextMenu, full);
        int opened = 0;
        // The callback counts how often the options window is asked for.
        MeterContextMenu menus(w.options, w.display, w.prompts, &w.main, [&opened] { ++opened; });
        const QPoint at(100, 560);
        if (vertical)
            menus.popupForVerticalMeter(at);
        else
            menus.popupForBars(at, false);
        QMenu* m = menus.openMenu();
        QVERIFY(m);
        QVERIFY(QTest::qWaitForWindowExposed(m));
        QCOMPARE(m->objectName(), menu);
        // At y 560 with lift 11 the bottom edge is at 549; with lift -75 it is at 635.
        QCOMPARE(m->geometry().bottom() + 1, at.y() - lift);
        // The items are those of the menu's table, checked and greyed as it says.
        MeterMenus::State state{w.display.channels, w.display.bars, w.display.vertical};
        const QList<MeterMenus::Item> items = MeterMenus::items(MeterMenus::Menu(menu.toInt()), w.options, state);
        const QList<QAction*> actions = m->actions();
        QCOMPARE(actions.size(), items.size());
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(actions[i]->isSeparator(), items[i].separator);
            if (items[i].separator)
                continue;
            QCOMPARE(actions[i]->text(), items[i].text);
            QCOMPARE(actions[i]->isChecked(), items[i].checked);
            QCOMPARE(actions[i]->isEnabled(), items[i].enabled);
        }
        // The first item opens the options window.
        actions.first()->trigger();
        // QTRY polls, so the count is checked again if the opening runs after trigger returns.
        QTRY_COMPARE(opened, 1);
        m->close();
    }

    // For a look in a real window: MELODECK_LOOK_SECONDS=n shows the window
    // over a stand-in main window for n seconds, then each menu for n/4.
    void showsForALook()
    {
        // Skipped unless the variable is positive; MELODECK_LOOK_CHANNELS=1 gives a mono window,
        // and any other value gives stereo.
        const int seconds = qEnvironmentVariableIntValue("MELODECK_LOOK_SECONDS");
        if (seconds <= 0)
            QSKIP("only when asked for");
        Window w(qEnvironmentVariableIntValue("MELODECK_LOOK_CHANNELS") == 1 ? 1 : 2);
        w.main.setWindowTitle(QStringLiteral("Melodeck"));
        QPalette dark = w.main.palette();
        dark.setColor(QPalette::Window, QColor(40, 40, 40));
        w.main.setPalette(dark);
        w.main.setAutoFillBackground(true);
        w.main.setGeometry(300, 80, 620, 700);
        QTest::qWait(500);
        const QRect frame = w.main.frameGeometry();
        // Real prompts here, so a click on the colour controls opens the platform colour chooser;
        // the menus below still use the scripted ones.
        QtPrompts real;
        MeterOptionsDialog dialog(w.options, w.display, real, &w.main);
        // The bar top given is 640 pixels down main, in global coordinates.
        dialog.openModal({frame, w.main.height(), w.main.height(), w.main.mapToGlobal(QPoint(0, 640)).y()});
        QTest::qWait(seconds * 1000);
        dialog.close();
        MeterContextMenu menus(w.options, w.display, w.prompts, &w.main, [] {});
        // Bars and active on, so the menus show as they do while the meters play.
        w.display.bars = w.display.active = true;
        // Menu 281 is shown with FullContextMenu on, 284 with it off, and 282 from a point over
        // the vertical meter.
        for (int m : {281, 284, 282}) {
            w.options.setOn(Option::FullContextMenu, m == 281);
            const QPoint at = w.main.mapToGlobal(QPoint(200, 640));
            if (m == 282)
                menus.popupForVerticalMeter(w.main.mapToGlobal(QPoint(40, 100)));
            else
                menus.popupForBars(at, false);
            QTest::qWait(seconds * 250);
            menus.openMenu()->close();
        }
    }

    void menuCommandsRun()
    {
        Window w;
        int opened = 0;
        MeterContextMenu menus(w.options, w.display, w.prompts, &w.main, [&opened] { ++opened; });
        // Each command toggles its option: grayscale goes from off to on, and the large horizontal
        // meters go from their default on to off.
        menus.run(MeterCommand::GrayscaleMeters);
        QVERIFY(w.options.isOn(Option::GrayScale));
        menus.run(MeterCommand::LargeHorizontalMeters);
        QVERIFY(!w.options.isOn(Option::LevelMeter));
        menus.levelMeterBoxChanged(true);
        QVERIFY(w.options.isOn(Option::LevelMeter));
        // The colour command asks with the chooser's title.
        w.prompts.colors.enqueue(QColor(200, 0, 0));
        menus.run(MeterCommand::ChooseCustomColor);
        QCOMPARE(w.prompts.asked.last().caption, QStringLiteral("Melodeck Level Meter Color"));
        QCOMPARE(w.options.levelMeterColor(), MeterColor::rgb(200, 0, 0));
        QVERIFY(!w.options.isOn(Option::GrayScale));
        // The options window waits for the first poll.
        w.display.channels = 0;
        menus.run(MeterCommand::OptionsFull);
        QCOMPARE(opened, 0);
        w.display.channels = 2;
        menus.run(MeterCommand::OptionsFull);
        QCOMPARE(opened, 1);
    }
};

MELODECK_TEST_MAIN(MeterOptionsTest)
#include "tst_meteroptions.moc"
