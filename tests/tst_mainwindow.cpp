// The built main window: controls from table 102, tooltips, hover icons,
// layout under resizing, sizing limits, timers and settings.
#include "app/C_MelodeckDlg.h"
#include "app/HoverIcons.h"
#include "app/LayoutRules.h"
#include "platform/ScriptedPrompts.h"
#include "resources/ResourceArt.h"
#include "settings/Settings.h"
#include "settings/WindowPlacement.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QSettings>
#include <QSlider>
#include <QStyleOptionFocusRect>
#include <memory>

namespace {
void clearSettings()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Harmonvale"), QStringLiteral("Melodeck"))
        .clear();
}

// The name a screen reader reads for the widget.
QString spokenName(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// The controls of `window` a screen reader names `name`.
QList<QObject*> controlsNamed(QWidget* window, const QString& name)
{
    QList<QObject*> found;
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
    for (int i = 0; i < top->childCount(); ++i) {
        QAccessibleInterface* control = top->child(i);
        if (control && control->text(QAccessible::Name) == name)
            found << control->object();
    }
    return found;
}

std::unique_ptr<C_MelodeckDlg> makeWindow(const QString& argument = QString())
{
    return TestSupport::programWindow(argument);
}
}

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { clearSettings(); }

    void everyControlAtItsConvertedPlace()
    {
        auto dlg = makeWindow();
        const DialogTable& table = dlg->dialogTable();
        const DialogBaseUnits u = dlg->baseUnits();
        QVERIFY(u.cx > 0 && u.cy > 0);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Melodeck"));
        // The minimum width already widened the window a little: anchors apply.
        const QSize delta = dlg->size() - dlg->layoutRecord().recordedClient();
        QVERIFY(table.controls.size() > 90);
        for (const DialogControl& ctl : table.controls) {
            const QString id = QString::number(ctl.id);
            QWidget* w = dlg->control(ctl.id);
            QVERIFY2(w, qPrintable(id));
            QCOMPARE(w->objectName(), id);
            QCOMPARE(w->property("kind").toString(), DialogControl::kindName(ctl.kind));
            QCOMPARE(w->property("caption").toString(), ctl.caption);
            const QRect expected = LayoutRules::place(u.toPixels(ctl.rect), ctl.anchors, delta);
            if (ctl.kind == DialogControl::Kind::ComboBox) {
                // The table's height includes the drop-down list.
                QCOMPARE(w->geometry().topLeft(), expected.topLeft());
                QCOMPARE(w->width(), expected.width());
                QVERIFY(w->height() <= expected.height());
            } else {
                QCOMPARE(w->geometry(), expected);
            }
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                QCOMPARE(b->text(), ctl.caption);
            else if (auto* l = qobject_cast<QLabel*>(w); l && !ctl.caption.isEmpty())
                QCOMPARE(l->text(), ctl.caption);
            // A screen reader finds this control, and only it, by the name it
            // reads (the decorative lines all read "Separator").
            const QString name = spokenName(w);
            QVERIFY2(!name.isEmpty(), qPrintable(id));
            if (ctl.kind != DialogControl::Kind::Line)
                QVERIFY2(controlsNamed(dlg.get(), name) == QList<QObject*>{w}, qPrintable(id + QLatin1Char(' ') + name));
        }
        QCOMPARE(dlg->control<QAbstractButton>(1040)->text(), QStringLiteral("Scan  |  Edit "));
        auto* skins = dlg->control<QComboBox>(1086);
        QCOMPARE(skins->count(), 4);
        QCOMPARE(skins->itemText(0), QStringLiteral("Black"));
        QCOMPARE(skins->itemText(3), QStringLiteral("Brushed"));
        QVERIFY(qobject_cast<QListView*>(dlg->control(1001)));
        QCOMPARE(dlg->control<QListView>(1001)->selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(dlg->control<QAbstractButton>(1022)->isCheckable());
        // Accessible names of captionless controls come from their tips.
        QCOMPARE(dlg->control(1262)->accessibleName(), QStringLiteral("Move Selected Playlist Items Up"));
        QCOMPARE(dlg->control(1128)->accessibleName(), QStringLiteral("Change the Font for the current view"));
        QCOMPARE(dlg->control(1059)->accessibleName(), QStringLiteral("Filter playlist  \"Search results only\""));
    }

    void hiddenAtStart()
    {
        auto dlg = makeWindow();
        for (int id : {1213, 1205, 1207, 1254, 1274, 1208, 1209, 1056})
            QVERIFY2(dlg->control(id)->isHidden(), qPrintable(QString::number(id)));
        // The options panel is closed; the list is shown in the playlist view.
        QVERIFY(!dlg->optionsPanelShown());
        QVERIFY(dlg->control(1141)->isHidden());
        QVERIFY(dlg->control(1140)->isHidden());
        QVERIFY(!dlg->control(1001)->isHidden());
        QVERIFY(dlg->control(1023)->isHidden());
        QVERIFY(!dlg->control(1016)->isHidden());
        QVERIFY(dlg->isVisible());
    }

    void toolTipsFollowTheOption()
    {
        auto dlg = makeWindow();
        // "ToolTips" defaults to on.
        QCOMPARE(dlg->control(1012)->toolTip(), QStringLiteral("Next"));
        QCOMPARE(dlg->control(1001)->toolTip(), QStringLiteral("Playlist"));
        dlg->control<QAbstractButton>(1080)->setChecked(false);   // the user unticks "Tool Tips"
        QVERIFY(dlg->control(1012)->toolTip().isEmpty());
        QVERIFY(dlg->control(1271)->toolTip().isEmpty());
        QCOMPARE(dlg->control(1191)->toolTip(), QStringLiteral("Transparent is off"));
        dlg->SetToolTipsEnabled(true);
        QVERIFY(dlg->control<QAbstractButton>(1080)->isChecked());
        QCOMPARE(dlg->control(1013)->toolTip(), QStringLiteral("Previous"));
        // State-dependent tips follow their option boxes.
        dlg->control<QAbstractButton>(1017)->setChecked(true);
        QVERIFY(dlg->control(1076)->toolTip().endsWith(QStringLiteral("\nHas no effect when Random is selected")));
        dlg->control<QAbstractButton>(1022)->setChecked(true);
        QCOMPARE(dlg->control(1022)->toolTip(), QStringLiteral("Click to hide program options"));
        // Other parts change the state and refresh.
        dlg->tipState().muted = true;
        dlg->RefreshToolTip(1109);
        QCOMPARE(dlg->control(1109)->toolTip(), QStringLiteral("Un-Mute Volume"));
    }

    void hoverIconSizes()
    {
        auto dlg = makeWindow();
        bool songChosen = false;
        dlg->SetSongToolsCondition([&] { return songChosen; });
        for (const HoverIcons::Entry& e : HoverIcons::table()) {
            const QString id = QString::number(e.button);
            auto* b = dlg->control<QAbstractButton>(e.button);
            QVERIFY2(b, qPrintable(id));
            QCOMPARE(b->iconSize(), e.leaveSize);
            QVERIFY2(!b->icon().isNull(), qPrintable(id));
            songChosen = true;
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(b, &enter);
            QCOMPARE(b->iconSize(), e.enterSize);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(b, &leave);
            QCOMPARE(b->iconSize(), e.leaveSize);
            // The song tools keep their icon while no single song is chosen.
            songChosen = false;
            QApplication::sendEvent(b, &enter);
            QCOMPARE(b->iconSize(), e.conditional ? e.leaveSize : e.enterSize);
            QApplication::sendEvent(b, &leave);
        }
        QCOMPARE(dlg->control<QAbstractButton>(1109)->iconSize(), QSize(17, 17));
        QCOMPARE(dlg->control<QAbstractButton>(1271)->iconSize(), QSize(21, 18));
    }

    void hoverWorkOnTheRecentPanelTimer()
    {
        auto dlg = makeWindow();
        dlg->SetTimer(33, 20000);
        dlg->hoverIcons()->enter(1268);
        QVERIFY(!dlg->timers().isArmed(33));
        dlg->hoverIcons()->leave(1268);
        QCOMPARE(dlg->timers().period(33), 20000);
        // "Hide" only touches the timer while "Auto Hide" is on.
        dlg->hoverIcons()->enter(1205);
        QVERIFY(dlg->timers().isArmed(33));
        dlg->control<QAbstractButton>(1130)->setChecked(true);
        dlg->hoverIcons()->enter(1205);
        QVERIFY(!dlg->timers().isArmed(33));
        // Leaving the balance button brings the counts back after 100 ms.
        dlg->hoverIcons()->leave(1110);
        QCOMPARE(dlg->timers().period(16), 100);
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
        const int exitRight = start.width() - exit->geometry().right();
        const int exitBottom = start.height() - exit->geometry().bottom();
        const QRect listBefore = list->geometry();
        const QRect playBefore = play->geometry();
        const int queueRight = start.width() - viewQueue->geometry().right();
        const int stripBottom = start.height() - strip->geometry().bottom();

        dlg->resize(start + QSize(120, 90));
        QCOMPARE(dlg->size(), start + QSize(120, 90));
        QCOMPARE(dlg->width() - exit->geometry().right(), exitRight);
        QCOMPARE(dlg->height() - exit->geometry().bottom(), exitBottom);
        QCOMPARE(dlg->width() - viewQueue->geometry().right(), queueRight);
        QCOMPARE(dlg->height() - strip->geometry().bottom(), stripBottom);
        QCOMPARE(strip->width(), dlg->width());
        QCOMPARE(list->geometry(), listBefore.adjusted(0, 0, 120, 90));
        QCOMPARE(play->geometry(), playBefore);
        // The size grip: 1 px from the right, 2 px from the bottom.
        QWidget* grip = dlg->findChild<QWidget*>(QStringLiteral("59936"));
        QVERIFY(grip && !grip->isHidden());
        QCOMPARE(grip->geometry().right(), dlg->width() - 1 - 1);
        QCOMPARE(grip->geometry().bottom(), dlg->height() - 2 - 1);
    }

    void sizeLimits()
    {
        auto dlg = makeWindow();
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
        dlg->UpdateSizeLimits();
        QCOMPARE(dlg->minimumHeight(), recorded.height());
        const QRect work = dlg->screen()->availableGeometry();
        // The limits are window sizes; the client gets them less the frame.
        const QSize frame = dlg->frameGeometry().size() - dlg->size();
        QCOMPARE(dlg->maximumSize() + frame, QSize(work.height() + 175, work.height()));
    }

    void largeSizeToggle()
    {
        auto dlg = makeWindow();
        const QRect normal = dlg->geometry();
        dlg->ToggleLargeSize();
        QCOMPARE(dlg->size(), dlg->maximumSize());
        dlg->ToggleLargeSize();
        QCOMPARE(dlg->geometry(), normal);
    }

    void transientMessageAndTimer8()
    {
        auto dlg = makeWindow();
        auto* status = dlg->control<QLabel>(1010);
        dlg->ShowTransientMessage(QStringLiteral("Busy Please Wait"));
        QVERIFY(!status->isHidden());
        QCOMPARE(status->text(), QStringLiteral("Busy Please Wait"));
        QCOMPARE(dlg->timers().period(8), 1800);
        dlg->OnTimer(8);
        QVERIFY(status->isHidden());
        QVERIFY(status->text().isEmpty());
        QVERIFY(!dlg->timers().isArmed(8));
        QCOMPARE(dlg->control<QLabel>(1023)->text(), QStringLiteral("Melodeck"));
        dlg->SetDisplayTitle(QStringLiteral("Artist - Song"));
        dlg->OnTimer(8);
        QCOMPARE(dlg->control<QLabel>(1023)->text(), QStringLiteral("Artist - Song"));
        // Not shown while the recent-playlists panel is open.
        dlg->SetRecentPanelShown(true);
        dlg->ShowTransientMessage(QStringLiteral("Volume Muted"));
        QVERIFY(status->isHidden());
        QVERIFY(!dlg->timers().isArmed(8));
        dlg->SetCountLine(QStringLiteral("12 Songs"));
        QCOMPARE(dlg->countLine(), QStringLiteral("12 Songs"));
    }

    void timerDispatch()
    {
        auto dlg = makeWindow();
        // Timer 39 hides focus cues once per run.
        QVERIFY(!dlg->focusCuesHidden());
        dlg->OnTimer(39);
        QVERIFY(dlg->focusCuesHidden());
        QVERIFY(dlg->property("hideFocus").toBool());
        {
            // The focus frame of a control of this window is no longer drawn.
            QWidget* play = dlg->control(1016);
            auto drawnPixels = [&](bool hidden) {
                dlg->setProperty("hideFocus", hidden);
                QImage image(40, 20, QImage::Format_ARGB32);
                image.fill(Qt::transparent);
                QPainter p(&image);
                QStyleOptionFocusRect option;
                option.initFrom(play);
                option.rect = image.rect();
                option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
                play->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, play);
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
        // One-shot ids stop after their tick; repeating ones keep running.
        for (int id : C_MelodeckDlg::timerIds()) {
            dlg->SetTimer(id, 1000000);
            dlg->OnTimer(id);
            QCOMPARE(dlg->timers().isArmed(id), !C_MelodeckDlg::isOneShotTimer(id));
            dlg->KillTimer(id);
        }
        for (int id : {1, 22, 40, 46, 47, 150})
            QVERIFY(!C_MelodeckDlg::isOneShotTimer(id));
        // Ids outside the table are left alone.
        dlg->SetTimer(99, 1000000);
        dlg->OnTimer(99);
        QVERIFY(dlg->timers().isArmed(99));
        // Timer 5 hides the progress bar.
        dlg->control(1056)->show();
        dlg->OnTimer(5);
        QVERIFY(dlg->control(1056)->isHidden());
    }

    void settingsReadAtStart()
    {
        SettingsStore::writeInt(SettingsStore::kSettings, QStringLiteral("Random"), 1);
        SettingsStore::writeInt(SettingsStore::kSettings, QStringLiteral("PlayAll"), 0);
        SettingsStore::writeInt(SettingsStore::kSettings, QStringLiteral("Volume Setting"), 1500);
        SettingsStore::writeInt(SettingsStore::kSettings, QStringLiteral("ToolTips"), 0);
        SettingsStore::writeInt(SettingsStore::kSettings, QStringLiteral("TransparencyLevel"), 70);
        SettingsStore::writeString(SettingsStore::kSettings, QStringLiteral("Skin"), QStringLiteral("Office"));
        WindowPlacement wp;
        wp.setNormalRect(QRect(40, 30, 700, 420));
        wp.write(WindowPlacement::kMainWindow);
        auto dlg = makeWindow();
        QVERIFY(dlg->control<QAbstractButton>(1017)->isChecked());
        QVERIFY(!dlg->control<QAbstractButton>(1025)->isChecked());
        QVERIFY(dlg->control<QAbstractButton>(1076)->isChecked());   // default on
        QCOMPARE(dlg->control<QSlider>(1092)->value(), 1000);
        QCOMPARE(dlg->control<QSlider>(1191)->value(), 50);
        QVERIFY(!dlg->control<QAbstractButton>(1080)->isChecked());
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
        dlg->SaveSettings();
        QCOMPARE(SettingsStore::readInt(SettingsStore::kSettings, QStringLiteral("PlayAll"), -1), 0);
        QCOMPARE(SettingsStore::readInt(SettingsStore::kSettings, QStringLiteral("Replace On Drop"), -1), 1);
        QCOMPARE(SettingsStore::readInt(SettingsStore::kSettings, QStringLiteral("Volume Setting"), -1), 640);
        QCOMPARE(SettingsStore::readInt(SettingsStore::kSettings, QStringLiteral("Size"), -1),
                 dlg->width() + dlg->height());
        const QByteArray bytes = SettingsStore::readBinary(SettingsStore::kMainFrame, QStringLiteral("Window1WP"));
        QCOMPARE(bytes.size(), 44);
        const auto wp = WindowPlacement::fromBytes(bytes);
        QVERIFY(wp);
        QCOMPARE(wp->normalRect().size(), dlg->size());
        QCOMPARE(wp->showCommand, WindowPlacement::kShowNormal);
    }

    void exitSavesAndCloses()
    {
        auto dlg = makeWindow();
        dlg->control<QAbstractButton>(1017)->setChecked(true);
        dlg->control<QAbstractButton>(2)->click();
        QVERIFY(!dlg->isVisible());
        QCOMPARE(SettingsStore::readInt(SettingsStore::kSettings, QStringLiteral("Random"), -1), 1);
        QVERIFY(!dlg->timers().isArmed(26));
    }

    void unsupportedStartupFileIsReported()
    {
        ScriptedPrompts prompts;
        const QString doc = TestSupport::writeFile(TestSupport::homeDir() + QStringLiteral("/letter.doc"), "x");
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
        QCOMPARE(dlg->replaceControl(1073, strip), strip);
        QCOMPARE(dlg->control(1073), strip);
        QCOMPARE(strip->geometry(), place);
        QCOMPARE(strip->property("kind").toString(), QStringLiteral("picture"));
        QVERIFY(!strip->isHidden());
        QCOMPARE(strip->toolTip(), QStringLiteral("Double click to show recent playlists\nRight click for Menu"));
        // Still anchored to the bottom and stretched.
        dlg->resize(dlg->size() + QSize(50, 30));
        QCOMPARE(strip->geometry(), place.adjusted(0, 30, 50, 30));
    }

    void screenshot()
    {
        // MELODECK_SCREENSHOT=<file.png> saves a picture of the window for a look.
        const QString path = qEnvironmentVariable("MELODECK_SCREENSHOT");
        if (path.isEmpty())
            QSKIP("no MELODECK_SCREENSHOT");
        auto dlg = makeWindow();
        dlg->SetCountLine(QStringLiteral("0 Songs"));
        if (qEnvironmentVariableIsSet("MELODECK_SCREENSHOT_TITLE")) {
            dlg->SetDisplayTitle(QStringLiteral("Artist - A Song Title"));
            dlg->SetSongTitleView(true);
            dlg->OnTimer(8);
        }
        if (qEnvironmentVariableIsSet("MELODECK_SCREENSHOT_PANEL")) {
            dlg->control<QAbstractButton>(1022)->setChecked(true);
            for (QWidget* w : dlg->findChildren<QWidget*>())
                if (w->property("panel").toBool() && w->property("page").toInt() <= 1 && w->objectName() != "1213")
                    w->show();
            dlg->control(1007)->show();
        }
        QVERIFY(dlg->grab().save(path));
        // And every drawn icon at 32 and at its smallest use, with the bitmaps.
        const QList<int> icons = ResourceArt::iconIds();
        QPixmap sheet(icons.size() * 40, 120);
        sheet.fill(QColor(230, 230, 230));
        QPainter p(&sheet);
        for (int i = 0; i < icons.size(); ++i) {
            p.drawPixmap(i * 40 + 4, 4, ResourceArt::iconPixmap(icons[i], QSize(32, 32)));
            p.drawPixmap(i * 40 + 4, 40, ResourceArt::iconPixmap(icons[i], QSize(14, 14)));
            p.drawText(i * 40 + 4, 70, QString::number(icons[i]));
        }
        p.drawPixmap(0, 76, ResourceArt::bitmap(183));
        p.drawPixmap(140, 76, ResourceArt::bitmap(187));
        p.end();
        QVERIFY(sheet.save(path + QStringLiteral(".icons.png")));
    }
};

MELODECK_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
