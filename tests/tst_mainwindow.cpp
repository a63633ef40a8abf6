// The built main window: controls from table 102, tooltips, hover icons,
// layout under resizing, sizing limits, timers and settings.
#include "app/ui/MainWindow.h"
#include "app/ui/HoverIcons.h"
#include "app/ui/SettingsBinding.h"
#include "app/ui/WindowTimers.h"
#include "app/core/LayoutRules.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/ScriptedPrompts.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/core/PlaybackController.h"
#include "playback/core/PlayState.h"
#include "playback/ui/Transport.h"
#include "playlist/core/ListAreaModel.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/ui/PlaylistFileIo.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "resources/ResourceArt.h"
#include "settings/core/Settings.h"
#include "settings/core/WindowPlacement.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QSettings>
#include <QSlider>
#include <QStyleOptionFocusRect>
#include <QVariantAnimation>
#include <functional>
#include <memory>

namespace {
// Wipes every key in the user-scope native QSettings store for this organization and application
// name. init() calls it before each test, so each window starts from defaults and
// settingsReadAtStart sees only the values it writes itself.
void clearSettings()
{
    // The QSettings object is a temporary: clear() runs on it and it is destroyed at the end of
    // the statement.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Harmonvale"), QStringLiteral("Melodeck"))
        .clear();
}

// Builds the window through TestSupport. The default empty argument means no startup file;
// supportedOrNoStartupArgumentAsksNothing passes QString() as one of its cases. The returned
// unique_ptr owns the window, so each test's window is destroyed when its slot returns.
std::unique_ptr<MainWindow> makeWindow(const QString& argument = QString())
{
    return TestSupport::programWindow(argument);
}

// What a screen reader reads as the control's name.
QString spokenName(QWidget* w)
{
    // A widget with no accessible interface speaks an empty name. controlsNamed is only asked for
    // non-empty names, so such a widget can never match there.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// The window's controls a screen reader finds under this name.
QList<QWidget*> controlsNamed(MainWindow& dlg, const QString& name)
{
    // Only direct children of the window are scanned. The contains check in
    // everyControlAtItsConvertedPlace therefore also requires each table control to sit directly
    // under the window, not inside another control.
    QList<QWidget*> found;
    for (QWidget* c : dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (spokenName(c) == name)
            found << c;
    return found;
}

// Pixels of `image` at least this light (0..255).
int lightPixels(const QImage& image, int lightness)
{
    // Each pixel whose HSL lightness reaches the threshold adds 1, because the bool converts to 0
    // or 1. With 170, a dark background adds nothing and only light glyph pixels count. The
    // title-strip test expects 0 for an empty strip and more than 20 once text is drawn.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += QColor(image.pixel(x, y)).lightness() >= lightness;
    return n;
}
}

// A Qt Test fixture. Each private slot is one test case, init() runs before every one of them, and
// a slot ending in _data supplies the rows for the slot of the same name without that suffix.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { clearSettings(); }

    // For each table entry this checks the built widget against it: object name equals the id, the
    // kind and caption properties match, and the geometry is the dialog-unit rectangle converted
    // to pixels and then moved or stretched by its anchors. The test then checks that
    // screen-reader names find the right controls.
    void everyControlAtItsConvertedPlace()
    {
        auto dlg = makeWindow();
        const DialogTable& table = dlg->dialogTable();
        const DialogBaseUnits u = dlg->baseUnits();
        // Both base units must be positive for toPixels to give rectangles of real size.
        QVERIFY(u.cx > 0 && u.cy > 0);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Melodeck"));
        // The minimum width already widened the window a little: anchors apply.
        const QSize delta = dlg->size() - dlg->layoutRecord().recordedClient();
        // Requiring more than 90 entries keeps an empty or cut-short table from passing the loop
        // with almost nothing checked.
        QVERIFY(table.controls.size() > 90);
        for (const DialogControl& ctl : table.controls) {
            const QString id = QString::number(ctl.id);
            QWidget* w = dlg->control(ctl.id);
            // control() may return null for an id; QVERIFY2 then reports which id was missing.
            QVERIFY2(w, qPrintable(id));
            QCOMPARE(w->objectName(), id);
            QCOMPARE(w->property("kind").toString(), DialogControl::kindName(ctl.kind));
            QCOMPARE(w->property("caption").toString(), ctl.caption);
            // The expected rectangle comes from LayoutRules itself. This checks that the window
            // applies the same rules, not that the rules give particular numbers.
            const QRect expected = LayoutRules::place(u.toPixels(ctl.rect), ctl.anchors, delta);
            if (ctl.kind == DialogControl::Kind::ComboBox) {
                // The table's height includes the drop-down list.
                QCOMPARE(w->geometry().topLeft(), expected.topLeft());
                QCOMPARE(w->width(), expected.width());
                QVERIFY(w->height() <= expected.height());
            } else if (ctl.kind == DialogControl::Kind::CheckBox && !ctl.pushLike) {
                // Wider where the caption needs it in our font.
                QCOMPARE(w->geometry().topLeft(), expected.topLeft());
                QCOMPARE(w->height(), expected.height());
                // The width is the larger of the table width and the size hint, and an empty
                // caption ignores the hint. For example, a table width of 60 with a hint of 75
                // expects 75; with a hint of 50 it expects 60.
                QCOMPARE(w->width(), qMax(expected.width(), ctl.caption.isEmpty() ? 0 : w->sizeHint().width()));
            } else {
                // Every other kind must match exactly, push-like check boxes included.
                QCOMPARE(w->geometry(), expected);
            }
            // Buttons must show their caption even when it is empty. Labels are compared only when
            // the caption is non-empty, so a captionless label may show something else.
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                QCOMPARE(b->text(), ctl.caption);
            else if (auto* l = qobject_cast<QLabel*>(w); l && !ctl.caption.isEmpty())
                QCOMPARE(l->text(), ctl.caption);
        }
        // Every control is found by the name a screen reader gives it: a
        // control that shows text by that text, the others by a name of
        // their own. A name given once finds exactly its control.
        QHash<QString, int> uses;
        // Counts how many table controls share each spoken name, the empty name included. Only
        // names used once must later match a single widget.
        for (const DialogControl& ctl : table.controls)
            uses[spokenName(dlg->control(ctl.id))] += 1;
        for (const DialogControl& ctl : table.controls) {
            const QString id = QString::number(ctl.id);
            QWidget* w = dlg->control(ctl.id);
            const QString name = spokenName(w);
            // A text label without a pixmap must speak its own text, and a button not marked
            // iconOnly must speak its caption after plainCaption. Other controls are only checked
            // below for being findable and, when their name is used once, for being the only
            // match.
            if (auto* l = qobject_cast<QLabel*>(w); l && l->pixmap().isNull() && !l->text().isEmpty())
                QCOMPARE(name, l->text());
            else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !ctl.iconOnly)
                QCOMPARE(name, DialogBuilder::plainCaption(b->text()));
            if (name.isEmpty()) {
                // Only an empty text line has nothing to read.
                auto* l = qobject_cast<QLabel*>(w);
                // A label with empty text and no pixmap is the only kind of control allowed to
                // speak an empty name; any other control with an empty name fails here with its
                // id.
                QVERIFY2(l && l->text().isEmpty() && l->pixmap().isNull(), qPrintable(id));
                continue;
            }
            // controlsNamed looks at all direct children, not only table controls, so a non-table
            // widget with the same name would also show up in the list.
            const QList<QWidget*> named = controlsNamed(*dlg, name);
            QVERIFY2(named.contains(w), qPrintable(id + QLatin1Char(' ') + name));
            // For a name used once among table controls, the found list must be exactly this
            // widget. No other direct child, such as the size grip, may share it.
            if (uses.value(name) == 1)
                QVERIFY2(named == QList<QWidget*>{w}, qPrintable(id + QLatin1Char(' ') + name));
        }
        // Literal checks for a few controls whose caption or contents are fixed: the doubled
        // spaces in this caption must be kept as they are.
        QCOMPARE(dlg->control<QAbstractButton>(1040)->text(), QStringLiteral("Scan  |  Edit "));
        auto* skins = dlg->control<QComboBox>(1086);
        QCOMPARE(skins->count(), 4);
        QCOMPARE(skins->itemText(0), QStringLiteral("Black"));
        QCOMPARE(skins->itemText(3), QStringLiteral("Brushed"));
        // qobject_cast gives null unless control 1001 really is a QListView, so this fails cleanly
        // before the templated control<QListView> call on the next line relies on that type.
        QVERIFY(qobject_cast<QListView*>(dlg->control(1001)));
        QCOMPARE(dlg->control<QListView>(1001)->selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(dlg->control<QAbstractButton>(1022)->isCheckable());
        // Accessible names of captionless controls come from their tips.
        QCOMPARE(spokenName(dlg->control(1262)), QStringLiteral("Move Selected Playlist Items Up"));
        QCOMPARE(spokenName(dlg->control(1128)), QStringLiteral("Change the Font for the current view"));
        QCOMPARE(spokenName(dlg->control(1267)), QStringLiteral("Wikipedia Artist"));
        QCOMPARE(spokenName(dlg->control(1059)), QStringLiteral("Filter playlist  \"Search results only\""));
    }

    // Checks the visibility the window has right after construction, with no settings stored
    // because init() cleared them.
    void hiddenAtStart()
    {
        auto dlg = makeWindow();
        for (int id : {1213, 1205, 1207, 1254, 1274, 1208, 1209, 1056})
            QVERIFY2(dlg->control(id)->isHidden(), qPrintable(QString::number(id)));
        // The options panel is closed; the list is shown in the playlist view.
        QVERIFY(!dlg->optionsPanelShown());
        // The panel controls 1141 and 1140 are hidden while the panel is closed. In the default
        // list view the list 1001 is shown and the centre label 1023 is hidden.
        QVERIFY(dlg->control(1141)->isHidden());
        QVERIFY(dlg->control(1140)->isHidden());
        QVERIFY(!dlg->control(1001)->isHidden());
        QVERIFY(dlg->control(1023)->isHidden());
        QVERIFY(!dlg->control(1016)->isHidden());
        QVERIFY(dlg->isVisible());
    }

    // The tool tips follow the tool-tips option. Some tips stay even while the option is off, and
    // some depend on other option boxes or on state held by other parts of the window.
    void toolTipsFollowTheOption()
    {
        auto dlg = makeWindow();
        // "ToolTips" defaults to on.
        QCOMPARE(dlg->control(1012)->toolTip(), QStringLiteral("Next"));
        QCOMPARE(dlg->control(1001)->toolTip(), QStringLiteral("Playlist"));
        // This goes through the check box's toggled signal, not through setToolTipsEnabled, so it
        // checks that the box itself drives the option.
        dlg->control<QAbstractButton>(1080)->setChecked(false);   // the user unticks "Tool Tips"
        QVERIFY(dlg->control(1012)->toolTip().isEmpty());
        QVERIFY(dlg->control(1271)->toolTip().isEmpty());
        // Slider 1191 keeps its tip while tips are off, so turning tips off does not clear every
        // control's tip.
        QCOMPARE(dlg->control(1191)->toolTip(), QStringLiteral("Transparent is off"));
        dlg->setToolTipsEnabled(true);
        // Turning the option on in code also ticks box 1080, so the box and the option stay in
        // step both ways.
        QVERIFY(dlg->control<QAbstractButton>(1080)->isChecked());
        QCOMPARE(dlg->control(1013)->toolTip(), QStringLiteral("Previous"));
        // State-dependent tips follow their option boxes.
        dlg->control<QAbstractButton>(1017)->setChecked(true);
        // Box 1017 is the one stored under "Random" in settingsReadAtStart. Ticking it appends
        // this line to control 1076's tip.
        QVERIFY(dlg->control(1076)->toolTip().endsWith(QStringLiteral("\nHas no effect when Random is selected")));
        dlg->control<QAbstractButton>(1022)->setChecked(true);
        QCOMPARE(dlg->control(1022)->toolTip(), QStringLiteral("Click to hide program options"));
        // Other parts change the state and refresh.
        dlg->tipState().muted = true;
        dlg->refreshToolTip(1109);
        QCOMPARE(dlg->control(1109)->toolTip(), QStringLiteral("Un-Mute Volume"));
    }

    // Walks the HoverIcons table. Each button rests at leaveSize, grows to enterSize on Enter and
    // shrinks back on Leave. Conditional entries grow only while the song-tools condition returns
    // true.
    void hoverIconSizes()
    {
        auto dlg = makeWindow();
        bool songChosen = false;
        // The lambda captures songChosen by reference. Changing the local later changes what the
        // window sees at the next Enter, with no need to register the condition again.
        dlg->setSongToolsCondition([&] { return songChosen; });
        for (const HoverIcons::Entry& e : HoverIcons::table()) {
            const QString id = QString::number(e.button);
            auto* b = dlg->control<QAbstractButton>(e.button);
            QVERIFY2(b, qPrintable(id));
            QCOMPARE(b->iconSize(), e.leaveSize);
            QVERIFY2(!b->icon().isNull(), qPrintable(id));
            songChosen = true;
            QEvent enter(QEvent::Enter);
            // sendEvent delivers the event at once and without the event loop, so the new icon
            // size can be read on the very next line.
            QApplication::sendEvent(b, &enter);
            QCOMPARE(b->iconSize(), e.enterSize);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(b, &leave);
            QCOMPARE(b->iconSize(), e.leaveSize);
            // The song tools keep their icon while no single song is chosen.
            songChosen = false;
            QApplication::sendEvent(b, &enter);
            // With the condition false, conditional entries stay at leaveSize on Enter, while the
            // other entries still grow.
            QCOMPARE(b->iconSize(), e.conditional ? e.leaveSize : e.enterSize);
            QApplication::sendEvent(b, &leave);
        }
        // Resting icon sizes of the volume button 1109 and of button 1271, checked after the loop
        // has sent Leave to every entry.
        QCOMPARE(dlg->control<QAbstractButton>(1109)->iconSize(), QSize(17, 17));
        QCOMPARE(dlg->control<QAbstractButton>(1271)->iconSize(), QSize(21, 18));
    }

    void hoverOnVolumeAndBalanceBringsTheCountsBack()
    {
        auto dlg = makeWindow();
        // Leaving the balance button brings the counts back after 100 ms, the volume button at once.
        const struct {
            int button;
            int countsAfterMs;
        } cases[] = {{1110, 100}, {1109, 1}};
        for (const auto& c : cases) {
            // Cancelling first means the period read afterwards was armed by this enter and leave,
            // not left over from an earlier case.
            dlg->playlist().cancelCountsRefresh();
            dlg->hoverIcons()->enter(c.button);
            dlg->hoverIcons()->leave(c.button);
            // Leaving the balance button arms the counts refresh with a 100 ms period. "At once"
            // for the volume button shows up as a 1 ms period.
            QCOMPARE(dlg->playlist().view().timers().period(PlaylistTimer::RefreshCounts), c.countsAfterMs);
        }
    }

    void layoutFollowsResize()
    {
        auto dlg = makeWindow();
        const QSize start = dlg->size();
        QWidget* exit = dlg->control(2);
        QWidget* list = dlg->control(1001);
        QWidget* play = dlg->control(1016);
        QWidget* viewQueue = dlg->control(1174);
        QWidget* strip = dlg->control(1073);
        // QRect::right() is left + width - 1, so this distance is one more than the free gap. For
        // a 600-wide window with right() at 579, it is 21.
        const int exitRight = start.width() - exit->geometry().right();
        const int exitBottom = start.height() - exit->geometry().bottom();
        const QRect listBefore = list->geometry();
        const QRect playBefore = play->geometry();
        const int queueRight = start.width() - viewQueue->geometry().right();
        const int stripBottom = start.height() - strip->geometry().bottom();

        // Growing by 120 by 90 must keep the edge distances of right- and bottom-anchored
        // controls, stretch the list by the full amount and leave the play button where it was.
        dlg->resize(start + QSize(120, 90));
        QCOMPARE(dlg->size(), start + QSize(120, 90));
        QCOMPARE(dlg->width() - exit->geometry().right(), exitRight);
        QCOMPARE(dlg->height() - exit->geometry().bottom(), exitBottom);
        QCOMPARE(dlg->width() - viewQueue->geometry().right(), queueRight);
        QCOMPARE(dlg->height() - strip->geometry().bottom(), stripBottom);
        // The strip spans the whole window width after the resize as well.
        QCOMPARE(strip->width(), dlg->width());
        QCOMPARE(list->geometry(), listBefore.adjusted(0, 0, 120, 90));
        QCOMPARE(play->geometry(), playBefore);
        // The size grip: 1 px from the right, 2 px from the bottom.
        QWidget* grip = dlg->findChild<QWidget*>(QStringLiteral("59936"));
        QVERIFY(grip && !grip->isHidden());
        // right() and bottom() are inclusive, hence the extra -1. For a 700-wide window the grip
        // ends at column 698, which leaves column 699 as the 1 px margin.
        QCOMPARE(grip->geometry().right(), dlg->width() - 1 - 1);
        QCOMPARE(grip->geometry().bottom(), dlg->height() - 2 - 1);
    }

    void sizeLimits()
    {
        auto dlg = makeWindow();
        // The minimum-height rule checked below is the one used after start-up, so start-up must
        // be finished first.
        QVERIFY(dlg->startupFinished());
        const QSize recorded = dlg->layoutRecord().recordedClient();
        // Offscreen windows have no frame, so client and window sizes agree.
        QCOMPARE(dlg->minimumWidth(), recorded.width() + 19);   // frame counted on both sides
        // After start-up the list may shrink to nothing.
        QCOMPARE(dlg->minimumHeight(), dlg->height() - dlg->control(1001)->height());
        dlg->resize(dlg->width(), dlg->minimumHeight());
        QCOMPARE(dlg->control(1001)->height(), 0);
        // With the options panel open the recorded height is the floor.
        dlg->resize(recorded + QSize(40, 40));
        dlg->control<QAbstractButton>(1022)->setChecked(true);
        // updateSizeLimits is called explicitly after the toggle; the test does not count on the
        // toggle recomputing the limits by itself.
        dlg->updateSizeLimits();
        QCOMPARE(dlg->minimumHeight(), recorded.height());
        const QRect work = dlg->screen()->availableGeometry();
        // The limits are window sizes; the client gets them less the frame.
        const QSize frame = dlg->frameGeometry().size() - dlg->size();
        // Both maximum dimensions come from the available height. For an available height of 800,
        // the window may be at most 975 by 800, frame included.
        QCOMPARE(dlg->maximumSize() + frame, QSize(work.height() + 175, work.height()));
    }

    // The first toggle grows the window to its maximum size. The second must restore the exact
    // earlier geometry, so both position and size are remembered.
    void largeSizeToggle()
    {
        auto dlg = makeWindow();
        const QRect normal = dlg->geometry();
        dlg->toggleLargeSize();
        QCOMPARE(dlg->size(), dlg->maximumSize());
        dlg->toggleLargeSize();
        QCOMPARE(dlg->geometry(), normal);
    }

    void transientMessageHidesAfterItsTime()
    {
        auto dlg = makeWindow();
        WindowTimers& timers = dlg->windowTimers();
        auto* status = dlg->control<QLabel>(1010);
        // With no time given, the message is shown at once and the hide timer is armed for 1800
        // ms.
        dlg->showTransientMessage(QStringLiteral("Busy Please Wait"));
        QVERIFY(!status->isHidden());
        QCOMPARE(status->text(), QStringLiteral("Busy Please Wait"));
        QCOMPARE(timers.period(MainWindowTimer::HideStatusLine), 1800);
        // fire() runs the timer's tick right away instead of waiting. Afterwards the timer is
        // disarmed, so the hide happens only once.
        timers.fire(MainWindowTimer::HideStatusLine);
        QVERIFY(status->isHidden());
        QVERIFY(status->text().isEmpty());
        QVERIFY(!timers.isArmed(MainWindowTimer::HideStatusLine));
        // Before setDisplayTitle, the centre label shows the window title.
        QCOMPARE(dlg->control<QLabel>(1023)->text(), QStringLiteral("Melodeck"));
        dlg->setDisplayTitle(QStringLiteral("Artist - Song"));
        // The timer is not armed here, yet firing it still runs the tick, and the tick puts the
        // current display title on label 1023.
        timers.fire(MainWindowTimer::HideStatusLine);
        QCOMPARE(dlg->control<QLabel>(1023)->text(), QStringLiteral("Artist - Song"));
        // The message's own time is the timer's period.
        dlg->showTransientMessage(QStringLiteral("Volume Muted"), 5000);
        QCOMPARE(timers.period(MainWindowTimer::HideStatusLine), 5000);
        timers.fire(MainWindowTimer::HideStatusLine);
        QVERIFY(status->isHidden());
        // Not shown while the recent-playlists panel is open.
        dlg->setRecentPanelShown(true);
        dlg->showTransientMessage(QStringLiteral("Volume Muted"));
        QVERIFY(status->isHidden());
        QVERIFY(!timers.isArmed(MainWindowTimer::HideStatusLine));
        // The count line is stored apart from the status line and reads back unchanged even while
        // the recent panel is open.
        dlg->setCountLine(QStringLiteral("12 Songs"));
        QCOMPARE(dlg->countLine(), QStringLiteral("12 Songs"));
    }

    void focusCuesHideOnce()
    {
        auto dlg = makeWindow();
        WindowTimers& timers = dlg->windowTimers();
        QVERIFY(!dlg->focusCuesHidden());
        // hideFocusCuesOnce only arms a 200 ms timer. The cues stay until its tick.
        dlg->hideFocusCuesOnce(200);
        QCOMPARE(timers.period(MainWindowTimer::HideFocusCuesOnce), 200);
        QVERIFY(!dlg->focusCuesHidden());
        timers.fire(MainWindowTimer::HideFocusCuesOnce);
        QVERIFY(dlg->focusCuesHidden());
        // The effect shows up as the dynamic property hideFocus on the window. The drawing check
        // below shows that the style reads it.
        QVERIFY(dlg->property("hideFocus").toBool());
        {
            // The focus frame of a control of this window is no longer drawn.
            QWidget* play = dlg->control(1016);
            // The property is set directly, without the timer. The focus frame of the play button
            // is drawn into a transparent 40 by 20 image, and the pixels with non-zero alpha are
            // counted.
            auto drawnPixels = [&](bool hidden) {
                dlg->setProperty("hideFocus", hidden);
                QImage image(40, 20, QImage::Format_ARGB32);
                image.fill(Qt::transparent);
                QPainter p(&image);
                QStyleOptionFocusRect option;
                option.initFrom(play);
                option.rect = image.rect();
                // With both state flags set, the style has every reason to draw the frame. A count
                // of zero can then only come from the hideFocus property.
                option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
                play->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, play);
                // Painting is finished before the pixels are read.
                p.end();
                int n = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        n += qAlpha(image.pixel(x, y)) != 0;
                return n;
            };
            QVERIFY(drawnPixels(false) > 0);
            QCOMPARE(drawnPixels(true), 0);
        }
    }

    void windowTimersStopAfterTheirTick()
    {
        auto dlg = makeWindow();
        WindowTimers& timers = dlg->windowTimers();
        for (MainWindowTimer timer : {MainWindowTimer::HideStatusLine, MainWindowTimer::StartupSlide,
                                      MainWindowTimer::TextAnimation, MainWindowTimer::WindowToFront,
                                      MainWindowTimer::EditorToFront, MainWindowTimer::HideFocusCuesOnce}) {
            const QString id = QString::number(int(timer));
            // Periods this long can never tick by themselves during the test, so only fire() ends
            // them.
            timers.start(timer, 1000000);
            QVERIFY2(timers.isArmed(timer), qPrintable(id));
            // Arming again replaces the period.
            timers.start(timer, 500000);
            QVERIFY2(timers.period(timer) == 500000, qPrintable(id));
            timers.fire(timer);
            QVERIFY2(!timers.isArmed(timer), qPrintable(id));
        }
        // The playlist's progress bar timer hides the bar.
        dlg->control(1056)->show();
        // The playlist file I/O's own timer handler is called directly, not through WindowTimers.
        dlg->playlist().commands().fileIo().onTimer(PlaylistTimer::HideProgress);
        QVERIFY(dlg->control(1056)->isHidden());
    }

    // The text animation slides the song title in only with "Song Animations"
    // on, in the song-title view, with the options panel closed.
    void textAnimationFollowsTheOptions_data()
    {
        // Four rows: all three conditions met, then each condition broken in turn. Only the first
        // row expects the title to slide.
        QTest::addColumn<bool>("animations");
        QTest::addColumn<bool>("titleView");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("slides");
        QTest::newRow("all set") << true << true << false << true;
        QTest::newRow("animations off") << false << true << false << false;
        QTest::newRow("list view") << true << false << false << false;
        QTest::newRow("panel open") << true << true << true << false;
    }
    void textAnimationFollowsTheOptions()
    {
        QFETCH(bool, animations);
        QFETCH(bool, titleView);
        QFETCH(bool, panel);
        QFETCH(bool, slides);
        auto dlg = makeWindow();
        using Option = WindowOptions::Option;
        // The options are set through WindowOptions, not through their check boxes.
        dlg->options().setOn(Option::SongAnimations, animations);
        dlg->options().setOn(Option::OptionsPanelShown, panel);
        dlg->setSongTitleView(titleView);
        dlg->setDisplayTitle(QStringLiteral("Artist - Song"));
        auto* centre = dlg->control<QLabel>(1023);
        centre->setContentsMargins(0, 0, 0, 0);
        // The tick is fired by hand. A slide counts only if the label has a child
        // QVariantAnimation named "slide" that is running; a missing or stopped animation counts
        // as no slide.
        dlg->windowTimers().fire(MainWindowTimer::TextAnimation);
        const auto* slide = centre->findChild<QVariantAnimation*>(QStringLiteral("slide"));
        const bool running = slide && slide->state() == QAbstractAnimation::Running;
        QCOMPARE(running, slides);
        if (slides)
            QCOMPARE(centre->text(), QStringLiteral("Artist - Song"));
    }

    // The window's options are state of their own; their check boxes show
    // them and set them, and the settings in memory follow.
    // The settings in memory follow the other option boxes at once: the parts
    // read their options there, never from a box.
    void settingsFollowOptionBoxesAtOnce()
    {
        auto dlg = makeWindow();
        const struct {
            int id;
            // A pointer to an int member of Settings lets one loop check a different field for
            // each box.
            int Settings::*field;
        } boxes[] = {{1078, &Settings::allowM4a}, {1029, &Settings::replaceOnDrop}, {1192, &Settings::checkMissingFiles}};
        for (const auto& b : boxes) {
            auto* box = dlg->control<QAbstractButton>(b.id);
            QVERIFY2(box, qPrintable(QString::number(b.id)));
            // The box is first set to the opposite of its current state, so setChecked really
            // changes it and emits toggled, then set back. The setting must read 1 or 0 after each
            // change.
            for (bool on : {!box->isChecked(), box->isChecked()}) {
                box->setChecked(on);
                QCOMPARE(dlg->settings().*(b.field), on ? 1 : 0);
            }
        }
    }

    // One row per entry in SettingsBinding::windowOptionBoxes(), named after the box id.
    void optionBoxesAreBoundBothWays_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("option");
        for (const auto& b : SettingsBinding::windowOptionBoxes())
            QTest::newRow(qPrintable(QString::number(b.id))) << b.id << int(b.option);
    }
    void optionBoxesAreBoundBothWays()
    {
        QFETCH(int, box);
        QFETCH(int, option);
        auto dlg = makeWindow();
        const auto which = WindowOptions::Option(option);
        auto* check = dlg->control<QAbstractButton>(box);
        QVERIFY(check && check->isCheckable());
        // settingsField can return null for an option with no Settings field. Then only the box
        // and the option are compared.
        int Settings::*field = WindowOptions::settingsField(which);
        // The sequence true, false, true makes at least two real changes whatever the start state
        // was. The loop after it does the same in the other direction, from the box.
        for (bool on : {true, false, true}) {
            dlg->options().setOn(which, on);
            QCOMPARE(check->isChecked(), on);
            if (field)
                QCOMPARE(dlg->settings().*field, on ? 1 : 0);
        }
        for (bool on : {false, true, false}) {
            check->setChecked(on);
            QCOMPARE(dlg->options().isOn(which), on);
            if (field)
                QCOMPARE(dlg->settings().*field, on ? 1 : 0);
        }
    }

    void settingsReadAtStart()
    {
        // These values are stored before the window exists, into a store init() has just cleared,
        // so the window must read them at construction.
        SettingsStore::writeInt(SettingsStore::kSettings, QStringLiteral("Random"), 1);
        SettingsStore::writeInt(SettingsStore::kSettings, QStringLiteral("PlayAll"), 0);
        SettingsStore::writeInt(SettingsStore::kSettings, QStringLiteral("Volume Setting"), 1500);
        SettingsStore::writeInt(SettingsStore::kSettings, QStringLiteral("ToolTips"), 0);
        SettingsStore::writeInt(SettingsStore::kSettings, QStringLiteral("TransparencyLevel"), 70);
        SettingsStore::writeString(SettingsStore::kSettings, QStringLiteral("Skin"), QStringLiteral("Office"));
        // The placement is written with a 700 by 420 normal rectangle, and the window must come up
        // at exactly that size.
        WindowPlacement wp;
        wp.setNormalRect(QRect(40, 30, 700, 420));
        wp.write(WindowPlacement::kMainWindow);
        auto dlg = makeWindow();
        QVERIFY(dlg->control<QAbstractButton>(1017)->isChecked());
        QVERIFY(!dlg->control<QAbstractButton>(1025)->isChecked());
        QVERIFY(dlg->control<QAbstractButton>(1076)->isChecked());   // default on
        // A stored volume of 1500 shows as 1000 and a stored transparency of 70 shows as 50, so
        // the sliders do not show the raw stored numbers.
        QCOMPARE(dlg->control<QSlider>(1092)->value(), 1000);
        QCOMPARE(dlg->control<QSlider>(1191)->value(), 50);
        QVERIFY(!dlg->control<QAbstractButton>(1080)->isChecked());
        // With "ToolTips" stored as 0, the tips are already empty at start.
        QVERIFY(dlg->control(1012)->toolTip().isEmpty());
        QCOMPARE(dlg->control<QComboBox>(1086)->currentText(), QStringLiteral("Office"));
        QCOMPARE(dlg->size(), QSize(700, 420));
    }

    void settingsWrittenAtSave()
    {
        auto dlg = makeWindow();
        dlg->control<QAbstractButton>(1025)->setChecked(false);
        dlg->control<QAbstractButton>(1029)->setChecked(true);
        dlg->control<QSlider>(1092)->setValue(640);
        dlg->resize(dlg->size() + QSize(30, 20));
        // Nothing is written to the store until saveSettings runs; the reads below check what it
        // wrote.
        dlg->saveSettings();
        QCOMPARE(SettingsStore::readInt(SettingsStore::kSettings, QStringLiteral("PlayAll"), -1), 0);
        QCOMPARE(SettingsStore::readInt(SettingsStore::kSettings, QStringLiteral("Replace On Drop"), -1), 1);
        QCOMPARE(SettingsStore::readInt(SettingsStore::kSettings, QStringLiteral("Volume Setting"), -1), 640);
        // "Size" holds the sum of width and height, not either dimension alone.
        QCOMPARE(SettingsStore::readInt(SettingsStore::kSettings, QStringLiteral("Size"), -1),
                 dlg->width() + dlg->height());
        const QByteArray bytes = SettingsStore::readBinary(SettingsStore::kMainFrame, QStringLiteral("Window1WP"));
        // The placement is stored as a 44-byte binary value. fromBytes gives a result that tests
        // false when it cannot parse the bytes.
        QCOMPARE(bytes.size(), 44);
        const auto wp = WindowPlacement::fromBytes(bytes);
        QVERIFY(wp);
        QCOMPARE(wp->normalRect().size(), dlg->size());
        // The window was only resized, never maximized or minimized, so the stored show command is
        // the normal one.
        QCOMPARE(wp->showCommand, WindowPlacement::kShowNormal);
    }

    void exitSavesAndCloses()
    {
        auto dlg = makeWindow();
        dlg->control<QAbstractButton>(1017)->setChecked(true);
        // Clicking the exit button 2 hides the window, writes the settings ("Random" becomes 1
        // from box 1017) and leaves the list-view refresh timer disarmed.
        dlg->control<QAbstractButton>(2)->click();
        QVERIFY(!dlg->isVisible());
        QCOMPARE(SettingsStore::readInt(SettingsStore::kSettings, QStringLiteral("Random"), -1), 1);
        QVERIFY(!dlg->playlist().view().timers().isArmed(PlaylistTimer::RefreshListView));
    }

    void unsupportedStartupFileIsReported()
    {
        // ScriptedPrompts must exist before the window is built so that it records the startup
        // prompt.
        ScriptedPrompts prompts;
        const QString doc = TestSupport::writeFile(TestSupport::homeDir() + QStringLiteral("/letter.doc"), "x");
        // A file with an unplayable extension as the startup argument gives exactly one prompt
        // naming the extension, and the window is still shown.
        auto dlg = makeWindow(doc);
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.asked.first().caption, QStringLiteral("Melodeck - Unsupported File Type"));
        QCOMPARE(prompts.asked.first().text, QStringLiteral("Melodeck cannot play files with extension \".doc\""));
        QVERIFY(dlg->isVisible());
    }

    void supportedOrNoStartupArgumentAsksNothing()
    {
        ScriptedPrompts prompts;
        const QString folder = TestSupport::homeDir() + QStringLiteral("/Music");
        QDir().mkpath(folder);
        // No argument, a folder and an .mp3 path each build and then drop a window. The discarded
        // unique_ptr destroys each window at the end of its statement.
        for (const QString& argument : {QString(), folder, folder + QStringLiteral("/song.mp3")})
            makeWindow(argument);
        QVERIFY(prompts.asked.isEmpty());
    }

    void replacedControlKeepsItsPlaceAndAnchors()
    {
        auto dlg = makeWindow();
        QWidget* old = dlg->control(1073);
        const QRect place = old->geometry();
        auto* strip = new QLabel;
        // replaceControl returns the new widget, and control(1073) looks it up from then on. The
        // new widget takes over the old one's geometry, kind, visibility, tip and anchors.
        QCOMPARE(dlg->replaceControl(1073, strip), strip);
        QCOMPARE(dlg->control(1073), strip);
        QCOMPARE(strip->geometry(), place);
        QCOMPARE(strip->property("kind").toString(), QStringLiteral("picture"));
        QVERIFY(!strip->isHidden());
        QCOMPARE(strip->toolTip(), QStringLiteral("Double click to show recent playlists\nRight click for Menu"));
        // Still anchored to the bottom and stretched.
        dlg->resize(dlg->size() + QSize(50, 30));
        // The strip moves down by the full 30 px and grows 50 px wider while its height stays the
        // same, so it is anchored at the bottom and stretched sideways.
        QCOMPARE(strip->geometry(), place.adjusted(0, 30, 50, 30));
    }

    void songTitleViewFromTheButtonAndF7()
    {
        auto dlg = makeWindow();
        dlg->playlist().model().setMaster({QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mp3")});
        dlg->setDisplayTitle(QStringLiteral("The Testers - Song Number 1"));
        // F7 is a key handled by the window, so the window must be active before the key click
        // reaches it.
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        auto* list = dlg->control(1001);
        auto* centre = dlg->control<QLabel>(1023);
        // Button 1173, then F7, then the button again: each flips the view.
        const struct {
            const char* how;
            bool titleView;
        } steps[] = {{"button", true}, {"F7", false}, {"F7", true}, {"button", false}};
        for (const auto& step : steps) {
            if (QByteArray(step.how) == "F7")
                QTest::keyClick(dlg.get(), Qt::Key_F7);
            else
                dlg->control<QAbstractButton>(1173)->click();
            const QString what = QString::fromLatin1(step.how) + (step.titleView ? " on" : " off");
            QVERIFY2(dlg->songTitleView() == step.titleView, qPrintable(what));
            QVERIFY2(list->isVisible() == !step.titleView, qPrintable(what));
            QVERIFY2(centre->isVisible() == step.titleView, qPrintable(what));
            // Moving rows needs the list.
            QVERIFY2(dlg->control(1262)->isEnabled() == !step.titleView, qPrintable(what));
            QVERIFY2(dlg->control(1263)->isEnabled() == !step.titleView, qPrintable(what));
        }
        // The title view shows the song title in large letters over the list's place.
        dlg->control<QAbstractButton>(1173)->click();
        QCOMPARE(centre->text(), QStringLiteral("The Testers - Song Number 1"));
        QCOMPARE(centre->geometry(), list->geometry());
        // QFont::pixelSize() is -1 for a font set in points. This check therefore also requires
        // the centre font to be set in pixels, and larger than twice the window's point size.
        QVERIFY(centre->font().pixelSize() > 2 * dlg->font().pointSize());
        // The view is remembered for the next start.
        dlg->saveSettings();
        // The title view is stored as "Selected View" = 1. A second window reads it and starts
        // with the list hidden and the centre label shown.
        QCOMPARE(SettingsStore::readInt(SettingsStore::kSettings, QStringLiteral("Selected View"), -1), 1);
        auto again = makeWindow();
        QVERIFY(again->songTitleView());
        QVERIFY(again->control(1001)->isHidden());
        QVERIFY(!again->control(1023)->isHidden());
    }

    void titleStripShowsTheTitleLine()
    {
        auto dlg = makeWindow();
        QWidget* strip = dlg->control(1073);
        // An empty strip has no pixel of lightness 170 or more.
        const int lightBefore = lightPixels(strip->grab().toImage(), 170);
        QCOMPARE(lightBefore, 0);   // a dark strip with nothing on it
        // A song's title, then the end of the list: both visible on the strip.
        const struct {
            // A plain function pointer is enough because lambdas that capture nothing convert to
            // one.
            void (*show)(MainWindow&);
            const char* text;
        } cases[] = {
            {[](MainWindow& w) { w.setDisplayTitle(QStringLiteral("The Testers - Song Number 1")); },
             "The Testers - Song Number 1"},
            {[](MainWindow& w) { w.listArea().showEndOfPlaylist(); }, "End Of Playlist"},
            {[](MainWindow& w) { w.playback().transport().playPressed(); },   // nothing in the list
             "Empty Playlist - Add music to the playlist"},
        };
        for (const auto& c : cases) {
            c.show(*dlg);
            QCOMPARE(dlg->control<QLabel>(1007)->text(), QString::fromLatin1(c.text));
            QVERIFY(!strip->isHidden());
            QVERIFY2(lightPixels(strip->grab().toImage(), 170) > 20, c.text);
            // The strip speaks whatever text label 1007 currently shows.
            QCOMPARE(spokenName(strip), QString::fromLatin1(c.text));
        }
        QCOMPARE(dlg->listArea().centreText(), QString());   // the empty-list press cleared it
        // A transient message takes the strip's place for its time, in a light colour.
        auto* status = dlg->control<QLabel>(1010);
        dlg->showTransientMessage(QStringLiteral("Busy Please Wait"));
        QVERIFY(status->isVisible());
        // The status label is drawn over the strip, in text with lightness above 150.
        QVERIFY(status->geometry().intersects(strip->geometry()));
        QVERIFY(status->palette().color(QPalette::WindowText).lightness() > 150);
        // Grabbing the window's region, not the strip alone, also takes in the status label drawn
        // over it. After the hide, the image must differ and the strip's light title pixels must
        // be back.
        const QImage withMessage = dlg->grab(strip->geometry()).toImage();
        dlg->windowTimers().fire(MainWindowTimer::HideStatusLine);
        QVERIFY(status->isHidden());
        const QImage titleBack = dlg->grab(strip->geometry()).toImage();
        QVERIFY(withMessage != titleBack);
        QVERIFY(lightPixels(titleBack, 170) > 20);
    }

    void accessibleNamesFollowTheText()
    {
        auto dlg = makeWindow();
        Transport& transport = dlg->playback().transport();
        PlaylistView& view = dlg->playlist().view();
        dlg->playlist().model().setMaster({QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mp3")});
        const struct {
            int id;
            std::function<void()> change;
            QString spoken;
        } cases[] = {
            {1016, [&] { transport.setState(PlayState::Playing); }, QStringLiteral("Pause")},
            {1016, [&] { transport.setState(PlayState::Paused); }, QStringLiteral("Resume")},
            {1104, [&] { transport.showTime(83000); }, QStringLiteral("01:23")},
            {1030, [&] { dlg->setCountLine(QStringLiteral("2 Songs in playlist")); }, QStringLiteral("2 Songs in playlist")},
            {1010, [&] { dlg->showTransientMessage(QStringLiteral("Playlist Loaded")); }, QStringLiteral("Playlist Loaded")},
            {1022, [&] { dlg->control<QAbstractButton>(1022)->setChecked(true); },
             QStringLiteral("Click to hide program options")},
            {1001, [&] {
                 // One row is selected, queued and then shown in the queue view, after which the
                 // list speaks "Queued Playlist".
                 view.selectOnly(0);
                 view.enqueueSelections();
                 view.showQueueView();
             }, QStringLiteral("Queued Playlist")},
            {1174, [] {}, QStringLiteral("View Playlist")},
            {1001, [&] { dlg->setToolTipsEnabled(false); }, QStringLiteral("Queued Playlist")},
            {1023, [&] { dlg->setDisplayTitle(QStringLiteral("Artist - Song")); }, QStringLiteral("Artist - Song")},
        };
        for (const auto& c : cases) {
            c.change();
            QCOMPARE(spokenName(dlg->control(c.id)), c.spoken);
        }
    }

    void listAndMeterTipsFollowPlaybackAndTheQueue()
    {
        auto dlg = makeWindow();
        Transport& transport = dlg->playback().transport();
        PlaylistView& view = dlg->playlist().view();
        dlg->playlist().model().setMaster({QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mp3")});
        const QString meterPlaying = QStringLiteral("Double click to hide/show grid\nRight click for Peak Meter Options");
        const struct {
            std::function<void()> change;
            QString list;
            QString meter;
        } cases[] = {
            {[] {}, QStringLiteral("Playlist"), QStringLiteral("Vertical Peak Meter")},
            {[&] { transport.setState(PlayState::Playing); }, QString(), meterPlaying},
            {[&] { transport.setState(PlayState::Paused); }, QStringLiteral("Playlist"), QStringLiteral("Vertical Peak Meter")},
            {[&] {
                 // Row 1 is selected, queued and shown in the queue view, so the list's tip
                 // becomes "Queued Playlist".
                 view.selectOnly(1);
                 view.enqueueSelections();
                 view.showQueueView();
             }, QStringLiteral("Queued Playlist"), QStringLiteral("Vertical Peak Meter")},
            {[&] { transport.setState(PlayState::Playing); }, QString(), meterPlaying},
            {[&] { transport.stopPlayback(); }, QStringLiteral("Queued Playlist"), QStringLiteral("Vertical Peak Meter")},
            {[&] { view.showQueueView(); }, QStringLiteral("Playlist"), QStringLiteral("Vertical Peak Meter")},
        };
        int step = 0;
        for (const auto& c : cases) {
            c.change();
            QVERIFY2(dlg->control(1001)->toolTip() == c.list, qPrintable(QString::number(step)));
            QVERIFY2(dlg->control(1248)->toolTip() == c.meter, qPrintable(QString::number(step)));
            ++step;
        }
    }

    void optionCheckBoxesShowTheirWholeCaption()
    {
        auto dlg = makeWindow();
        for (QCheckBox* box : dlg->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly)) {
            if (box->text().isEmpty())
                continue;
            const QString what = box->objectName() + QLatin1Char(' ') + box->text();
            // Each direct-child check box with a caption must be at least as wide as its size hint
            // and at least one text line tall.
            QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(what));
            QVERIFY2(box->height() >= box->fontMetrics().height(), qPrintable(what));
        }
    }

    void nextAndPreviousPageTheList_data()
    {
        QTest::addColumn<bool>("scrollToView");
        QTest::addColumn<bool>("autoPage");
        QTest::addColumn<bool>("random");
        QTest::newRow("paging") << true << true << false;
        QTest::newRow("paging off: the song is centred") << true << false << false;
        // With random play the song is centred and the list never turns a page, even with paging
        // on.
        QTest::newRow("random: centred, never paged") << true << true << true;
        QTest::newRow("scroll to view off: the list stays") << false << true << false;
    }
    void nextAndPreviousPageTheList()
    {
        QFETCH(bool, scrollToView);
        QFETCH(bool, autoPage);
        QFETCH(bool, random);
        auto dlg = makeWindow();
        PlaylistView& view = dlg->playlist().view();
        Transport& transport = dlg->playback().transport();
        QStringList rows;
        // 200 rows, song000 to song199; the numbers are zero-padded to three digits.
        for (int i = 0; i < 200; ++i)
            rows << QStringLiteral("/m/song%1.mp3").arg(i, 3, 10, QLatin1Char('0'));
        dlg->playlist().model().setMaster(rows);
        dlg->control<QAbstractButton>(1274)->setChecked(scrollToView);
        dlg->control<QAbstractButton>(1276)->setChecked(autoPage);
        dlg->control<QAbstractButton>(1017)->setChecked(random);
        view.selectOnly(0);
        const int visible = view.visibleRowCount();
        // At least three visible rows are needed for visible / 2 and the page arithmetic below to
        // mean anything.
        QVERIFY(visible >= 3);
        // Three pages' worth of steps crosses at least two page boundaries.
        for (int step = 0; step < 3 * visible; ++step) {
            const int topBefore = view.topRow();
            // While stopped, nextSong only moves the caret to the next row.
            transport.nextSong();   // stopped: the next row is chosen, not played
            const int row = view.caretRow();
            const QString at = QStringLiteral("step %1 row %2 top %3").arg(step).arg(row).arg(view.topRow());
            if (!scrollToView) {
                QVERIFY2(view.topRow() == topBefore, qPrintable(at));
            } else if (autoPage && !random) {
                // The list stays while the song is on the page shown and turns a whole page after it.
                QVERIFY2(view.topRow() == (row / visible) * visible, qPrintable(at));
            } else if (row > visible / 2 && row < rows.size() - visible) {
                // A centred song needs room on both sides, so only rows away from the list's ends
                // are checked. With 10 visible rows, row 30 gives top row 25.
                QVERIFY2(view.topRow() == row - visible / 2, qPrintable(at));
            }
        }
        if (scrollToView && autoPage && !random) {
            // Previous turns back a page when the song moves above the first row shown.
            view.selectOnly(visible);
            view.setTopRow(visible);
            transport.previousSong();
            QCOMPARE(view.caretRow(), visible - 1);
            QCOMPARE(view.topRow(), 0);
            // From the first row Previous wraps to the last page.
            view.selectOnly(0);
            view.setTopRow(0);
            transport.previousSong();
            QCOMPARE(view.caretRow(), rows.size() - 1);
            QCOMPARE(view.topRow() + visible, rows.size());
        }
    }

    void selectionOfThePlayingSongFollowsAlwaysShowSelection()
    {
        auto dlg = makeWindow();
        PlaylistView& view = dlg->playlist().view();
        PlaylistModel& model = dlg->playlist().model();
        Transport& transport = dlg->playback().transport();
        model.setMaster({QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mp3"), QStringLiteral("/m/c.mp3")});
        auto* always = dlg->control<QAbstractButton>(1277);
        const struct {
            bool alwaysShow;
            bool playing;
            QList<int> selectedBefore;
            QList<int> selectedAfter;
        } cases[] = {
            {true, true, {1}, {1}},           // the playing row stays highlighted
            {false, true, {1}, {}},           // the highlight goes soon after the start
            {false, false, {1}, {1}},         // stopped: nothing changes
            {false, true, {0, 2}, {0, 2}},    // the user's own selection of other rows stays
        };
        for (const auto& c : cases) {
            always->setChecked(c.alwaysShow);
            transport.setState(c.playing ? PlayState::Playing : PlayState::Stopped);
            // Row 1 is the current song in every case. The selection is set with its first row as
            // the caret.
            dlg->playCursor().setCurrentSong(model.row(1));
            view.selectRows(c.selectedBefore, c.selectedBefore.first());
            // The FollowPlayingRow tick is called by hand to stand for the moment after a song
            // starts. Each call must also arm PageToPlayingRow.
            view.onTimer(PlaylistTimer::FollowPlayingRow);   // after a song start
            QCOMPARE(view.selectedRows(), c.selectedAfter);
            QVERIFY(view.timers().isArmed(PlaylistTimer::PageToPlayingRow));
        }
        // Turning the option on shows the current song again at once.
        always->setChecked(false);
        view.clearSelection();
        // Ticking the box selects the current row 1 at once, with no tick needed, and stores 1 in
        // the settings.
        always->setChecked(true);
        QCOMPARE(view.selectedRows(), QList<int>{1});
        QCOMPARE(dlg->settings().alwaysShowSelection, 1);
    }

    void optionsButtonStaysPushed()
    {
        auto dlg = makeWindow();
        // The options button opens the panel and stays pushed.
        dlg->control<QAbstractButton>(1022)->click();
        // click() toggles a checkable button, so the options button stays checked and the panel is
        // shown.
        QVERIFY(dlg->control<QAbstractButton>(1022)->isChecked());
        QVERIFY(dlg->optionsPanelShown());
        QVERIFY(dlg->control(1140)->isVisible());
    }

    void screenshot()
    {
        // MELODECK_SCREENSHOT=<file.png> saves a picture of the window for a look.
        const QString path = qEnvironmentVariable("MELODECK_SCREENSHOT");
        // Without the screenshot environment variable, the test is skipped rather than failed.
        if (path.isEmpty())
            QSKIP("no MELODECK_SCREENSHOT");
        auto dlg = makeWindow();
        dlg->setCountLine(QStringLiteral("0 Songs"));
        if (qEnvironmentVariableIsSet("MELODECK_SCREENSHOT_TITLE")) {
            dlg->setDisplayTitle(QStringLiteral("Artist - A Song Title"));
            dlg->setSongTitleView(true);
            // Firing the hide timer clears any status message and puts the display title on label
            // 1023, as the transient-message test shows.
            dlg->windowTimers().fire(MainWindowTimer::HideStatusLine);
        }
        if (qEnvironmentVariableIsSet("MELODECK_SCREENSHOT_PANEL")) {
            dlg->control<QAbstractButton>(1022)->setChecked(true);
            for (QWidget* w : dlg->findChildren<QWidget*>())
                if (w->property("panel").toBool() && w->property("page").toInt() <= 1 && w->objectName() != "1213")
                    w->show();
            dlg->control(1007)->show();
        }
        // Saving fails for an unwritable path or an unknown image format, which fails the test.
        QVERIFY(dlg->grab().save(path));
        // And every drawn icon at 32 and at its smallest use, with the bitmaps.
        const QList<int> icons = ResourceArt::iconIds();
        // Each icon gets a 40 px column: 32 px art at y 4, 14 px art at y 40, its id at baseline
        // 70, and the two bitmaps from y 76.
        QPixmap sheet(icons.size() * 40, 120);
        sheet.fill(QColor(230, 230, 230));
        QPainter p(&sheet);
        for (int i = 0; i < icons.size(); ++i) {
            p.drawPixmap(i * 40 + 4, 4, ResourceArt::iconPixmap(icons[i], QSize(32, 32)));
            p.drawPixmap(i * 40 + 4, 40, ResourceArt::iconPixmap(icons[i], QSize(14, 14)));
            p.drawText(i * 40 + 4, 70, QString::number(icons[i]));
        }
        // The two bitmaps sit side by side, at x 0 and x 140.
        p.drawPixmap(0, 76, ResourceArt::bitmap(183));
        p.drawPixmap(140, 76, ResourceArt::bitmap(187));
        p.end();
        QVERIFY(sheet.save(path + QStringLiteral(".icons.png")));
    }
};

MELODECK_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
