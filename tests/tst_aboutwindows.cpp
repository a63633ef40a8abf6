// The splash, the About box and the Credits window as the player shows
// them: one splash at a time, the About box's update wait, web site, mouse
// and space bar, and the roll drawn on screen.
#include "app/core/Version.h"
#include "app/core/TrayMenuItems.h"
#include "app/ui/AboutWiring.h"
#include "app/ui/MainWindow.h"
#include "app/ui/TrayIcon.h"
#include "app/ui/WindowShell.h"
#include "appearance/core/AboutTexts.h"
#include "appearance/ui/AboutBox.h"
#include "appearance/ui/AboutHost.h"
#include "appearance/ui/AboutPart.h"
#include "appearance/ui/CreditsWindow.h"
#include "appearance/ui/MarqueeBar.h"
#include "appearance/ui/SplashWindow.h"
#include "integration/ui/UpdateCheck.h"
#include "platform/core/TimerTable.h"
#include "platform/ui/ScriptedPrompts.h"
#include "resources/ResourceArt.h"
#include "settings/core/Settings.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QUrl>
#include <memory>

namespace {

// The About box's host with a main window of its own and an update check
// that ends when the test says so.
struct FakeHost : AboutHost {
    QWidget main;
    bool running = false;
    int started = 0;
    int cancelled = 0;
    bool openWorks = true;
    bool startWorks = true;
    QList<QUrl> opened;

    FakeHost()
    {
        main.setWindowTitle(QStringLiteral("Melodeck"));
        main.resize(500, 400);
        main.show();
        if (!QTest::qWaitForWindowExposed(&main))
            qFatal("the owner window did not show");
    }
    QWidget* ownerWindow() override { return &main; }
    QString versionText() const override { return Version::text(); }
    bool updateCheckRunning() const override { return running; }
    void startUpdateCheck() override
    {
        ++started;
        running = startWorks;
    }
    void cancelUpdateCheck() override
    {
        ++cancelled;
        running = false;
    }
    bool openWebSite(const QUrl& url) override
    {
        opened << url;
        return openWorks;
    }
};

AboutBox* openAbout(AboutPart& part)
{
    part.showAbout();
    AboutBox* box = part.aboutBox();
    if (box && !QTest::qWaitForWindowExposed(box))
        return nullptr;
    return box;
}

// The number of pixels of `image` in `rows` that are not black.
int litPixels(const QImage& image, int fromRow, int toRow)
{
    int lit = 0;
    for (int y = qMax(0, fromRow); y < qMin(image.height(), toRow); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != 0)
                ++lit;
    return lit;
}

} // namespace

class TestAboutWindows : public QObject {
    Q_OBJECT
private slots:
    // ---- Splash ----------------------------------------------------------------

    void oneSplashAtATime()
    {
        FakeHost host;
        AboutPart part(host);
        part.showSplash();
        QPointer<SplashWindow> splash = part.splash();
        QVERIFY(splash);
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        part.showSplash();   // "Splash" turned on again while it shows
        QCOMPARE(part.splash(), splash.data());
        QCOMPARE(host.main.findChildren<SplashWindow*>().size(), 1);

        // Borderless, exactly bitmap 142's size, owned by the main window, centred on the screen.
        QCOMPARE(splash->parentWidget(), &host.main);
        QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash->size(), ResourceArt::bitmap(SplashWindow::kBitmap).size());
        QCOMPARE(splash->geometry().center(), splash->screen()->geometry().center());
        QCOMPARE(splash->text(), Version::text() + QLatin1Char('\n') + AboutTexts::makerLine());
        // It closes itself after 1200 ms (timer 1), and then another may open.
        QCOMPARE(splash->timers().period(int(AboutTimer::CloseSplash)), SplashWindow::kShowMs);
        QTRY_VERIFY_WITH_TIMEOUT(!splash, 10000);
        part.showSplash();
        QVERIFY(part.splash());
    }

    void splashShowsTheVersionOnItsPicture()
    {
        FakeHost host;
        SplashWindow* splash = new SplashWindow(Version::text(), &host.main);
        const QImage plain = ResourceArt::bitmap(SplashWindow::kBitmap).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown = splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
        delete splash;
        QCOMPARE(shown.size(), plain.size());
        // The text is in the bottom band, ending 10 pixels above the edge; the rest is the picture.
        int changedInBand = 0, changedElsewhere = 0, belowText = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) == plain.pixel(x, y))
                    continue;
                if (y >= shown.height() - 10)
                    ++belowText;
                else if (y >= shown.height() - 48)
                    ++changedInBand;
                else
                    ++changedElsewhere;
            }
        QVERIFY2(changedInBand > 100, qPrintable(QString::number(changedInBand)));
        QCOMPARE(changedElsewhere, 0);
        QCOMPARE(belowText, 0);
    }

    // ---- About box ----------------------------------------------------------------

    void aboutBoxOpensOnceModalOverTheOwner()
    {
        FakeHost host;
        AboutPart part(host);
        AboutBox* box = openAbout(part);
        QVERIFY(box);
        QCOMPARE(box->parentWidget(), &host.main);
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QCOMPARE(box->text(), QStringLiteral("\n") + Version::text() + QStringLiteral("\n") + AboutTexts::makerLine());
        QCOMPARE(box->button(AboutBox::Update)->text(), QStringLiteral("Update"));
        QVERIFY(!box->control(AboutBox::Progress)->isVisible());
        for (int id : {AboutBox::Picture, AboutBox::Logo, AboutBox::Credits, AboutBox::WebSite})
            QVERIFY2(box->control(id) && box->control(id)->isVisible(), qPrintable(QString::number(id)));
        part.showAbout();
        QCOMPARE(host.main.findChildren<AboutBox*>().size(), 1);
        // Centred on its owner.
        QVERIFY(qAbs(box->frameGeometry().center().x() - host.main.frameGeometry().center().x()) <= 1);
    }

    // "Update" becomes "Cancel" with the marquee running while the check
    // runs, and everything comes back when it ends, however it ends.
    void updateWaitAndItsEnd_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("boxStays");
        QTest::addColumn<int>("cancels");
        QTest::newRow("nothing new") << "finished" << true << 0;
        QTest::newRow("install chosen") << "install" << false << 0;
        QTest::newRow("cancel pressed") << "cancel" << true << 1;
    }
    void updateWaitAndItsEnd()
    {
        QFETCH(QString, end);
        FakeHost host;
        AboutPart part(host);
        QPointer<AboutBox> box = openAbout(part);
        QVERIFY(box);
        const QString resting = box->text();
        TestSupport::userClick(box->button(AboutBox::Update));
        QCOMPARE(host.started, 1);
        QVERIFY(box->checking());
        QCOMPARE(box->button(AboutBox::Update)->text(), QStringLiteral("Cancel"));
        QCOMPARE(box->text(), AboutTexts::checkingText(Version::text()));
        QVERIFY(box->text().endsWith(QStringLiteral("\n\nChecking For Update . . . . . . .")));
        auto* marquee = qobject_cast<MarqueeBar*>(box->control(AboutBox::Progress));
        QVERIFY(marquee && marquee->isVisible() && marquee->running());
        QTRY_VERIFY(marquee->position() > 0);

        if (end == QLatin1String("cancel"))
            TestSupport::userClick(box->button(AboutBox::Update));
        else
            part.updateCheckFinished(end == QLatin1String("install"));
        QTEST(host.cancelled, "cancels");
        QCOMPARE(host.started, 1);
        QFETCH(bool, boxStays);
        if (!boxStays) {
            QTRY_VERIFY(!box);
            return;
        }
        QVERIFY(box->isVisible());
        QVERIFY(!box->checking());
        QCOMPARE(box->text(), resting);
        QCOMPARE(box->button(AboutBox::Update)->text(), QStringLiteral("Update"));
        QVERIFY(!marquee->isVisible() && !marquee->running());
        // A late end of the same check changes nothing.
        part.updateCheckFinished(true);
        QVERIFY(box && box->isVisible());
    }

    void updateThatDoesNotStartLeavesTheBoxAtRest()
    {
        FakeHost host;
        host.startWorks = false;
        AboutPart part(host);
        AboutBox* box = openAbout(part);
        QVERIFY(box);
        TestSupport::userClick(box->button(AboutBox::Update));
        QCOMPARE(host.started, 1);
        QVERIFY(!box->checking());
        QCOMPARE(box->button(AboutBox::Update)->text(), QStringLiteral("Update"));
        QCOMPARE(box->text(), AboutTexts::aboutText(Version::text()));
        QVERIFY(!box->control(AboutBox::Progress)->isVisible());
    }

    void updateWaitsForACheckAlreadyRunning()
    {
        FakeHost host;
        host.running = true;   // begun from the main window
        AboutPart part(host);
        AboutBox* box = openAbout(part);
        QVERIFY(box);
        TestSupport::userClick(box->button(AboutBox::Update));
        QCOMPARE(host.started, 0);
        QCOMPARE(box->button(AboutBox::Update)->text(), QStringLiteral("Update"));
        QVERIFY(!box->control(AboutBox::Progress)->isVisible());
    }

    void webSite_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("opened") << true;
        QTest::newRow("no handler") << false;
    }
    void webSite()
    {
        QFETCH(bool, opens);
        ScriptedPrompts prompts;
        FakeHost host;
        host.openWorks = opens;
        AboutPart part(host);
        QPointer<AboutBox> box = openAbout(part);
        QVERIFY(box);
        TestSupport::userClick(box->button(AboutBox::WebSite));
        QCOMPARE(host.opened, QList<QUrl>{QUrl(AboutTexts::webSite())});
        QTRY_VERIFY(!box);
        if (opens) {
            QVERIFY(prompts.asked.isEmpty());
        } else {
            QCOMPARE(prompts.messages().size(), 1);
            QVERIFY(prompts.messages().first().contains(QStringLiteral("visit")));
            QVERIFY(prompts.messages().first().endsWith(AboutTexts::webSite()));
        }
    }

    // Releasing the left or right button anywhere on the box fades it out and closes it.
    void mouseReleaseFadesOut_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("on");
        QTest::newRow("left on the text") << int(Qt::LeftButton) << true << int(AboutBox::Text);
        QTest::newRow("right on the logo") << int(Qt::RightButton) << true << int(AboutBox::Logo);
        QTest::newRow("left on the background") << int(Qt::LeftButton) << true << 0;
        QTest::newRow("middle") << int(Qt::MiddleButton) << false << int(AboutBox::Text);
    }
    void mouseReleaseFadesOut()
    {
        QFETCH(int, button);
        QFETCH(int, on);
        FakeHost host;
        AboutPart part(host);
        QPointer<AboutBox> box = openAbout(part);
        QVERIFY(box);
        QWidget* target = on ? box->control(on) : box.data();
        TestSupport::userClick(target, Qt::MouseButton(button), on ? QPoint(-1, -1) : QPoint(4, 4));
        QFETCH(bool, closes);
        if (closes) {
            QVERIFY(box);   // first it fades
            QTRY_VERIFY(!box);
        } else {
            QTest::qWait(AboutBox::kFadeOutMs * 2);
            QVERIFY(box && box->isVisible());
        }
    }

    // The space bar closes the box and opens the Credits, even with a
    // button in the focus; "&Credits" opens them over the box, which stays.
    void creditsFromTheBox_data()
    {
        QTest::addColumn<bool>("bySpace");
        QTest::newRow("space bar") << true;
        QTest::newRow("Credits button") << false;
    }
    void creditsFromTheBox()
    {
        QFETCH(bool, bySpace);
        FakeHost host;
        AboutPart part(host);
        QPointer<AboutBox> box = openAbout(part);
        QVERIFY(box);
        if (bySpace) {
            box->button(AboutBox::Update)->setFocus();
            QTRY_VERIFY(QGuiApplication::focusWindow() == box->windowHandle());
            TestSupport::userKey(Qt::Key_Space);
        } else {
            TestSupport::userClick(box->button(AboutBox::Credits));
        }
        QPointer<CreditsWindow> credits = part.credits();
        QVERIFY(credits);
        QVERIFY(QTest::qWaitForWindowExposed(credits));
        QCOMPARE(host.started, 0);
        QCOMPARE(credits->windowModality(), Qt::WindowModal);
        if (bySpace) {
            QTRY_VERIFY(!box);
            QCOMPARE(credits->parentWidget(), &host.main);
        } else {
            QVERIFY(box && box->isVisible());
            QCOMPARE(credits->parentWidget(), box.data());
        }
        QVERIFY(part.creditsRunning());
        delete credits;
    }

    // ---- Credits window ----------------------------------------------------------------

    void creditsRollWhileOpen()
    {
        FakeHost host;
        AboutPart part(host);
        part.showCredits();
        CreditsWindow* credits = part.credits();
        QVERIFY(credits);
        QVERIFY(QTest::qWaitForWindowExposed(credits));
        QCOMPARE(credits->timers().period(int(AboutTimer::CreditsRoll)), CreditsWindow::kTickMs);
        QTRY_VERIFY(credits->view().roll().ticks() > 16);
        QVERIFY(credits->rolling());
        // The first two lines came up from the bottom: the picture, then a gap.
        const QList<CreditsView::Shown> shown = credits->view().shownLines();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.first().line, 0);
        delete credits;
    }

    // A picture comes in a row per tick from the bottom edge and moves up
    // a pixel per tick; text is drawn in its colour and goes off the top.
    void rollOnScreen()
    {
        FakeHost host;
        CreditsWindow credits(&host.main, {QStringLiteral("BITMAP9\b"), QStringLiteral(""), QStringLiteral("Hello\f")});
        CreditsView& view = credits.view();
        const QImage picture = ResourceArt::bitmap(9).toImage().convertToFormat(QImage::Format_RGB32);
        for (int i = 0; i < 20; ++i)
            QVERIFY(view.advance());
        QImage shot = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int h = shot.height();
        const int left = (view.width() - picture.width()) / 2;
        // Rows 0..19 of the picture are on the bottom 20 rows; above them is black.
        for (int row = 0; row < 20; ++row)
            for (int x = 0; x < picture.width(); x += 7)
                QCOMPARE(shot.pixel(left + x, h - 20 + row), picture.pixel(x, row));
        QCOMPARE(litPixels(shot, 0, h - 20), 0);

        // Once the picture is in and the next lines came, the text shows in white.
        const int untilText = picture.height() + 2 * 15 + 20;
        for (int i = 20; i < untilText; ++i)
            QVERIFY(view.advance());
        shot = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        bool white = false;
        for (int y = h - 25; y < h && !white; ++y)
            for (int x = 0; x < shot.width() && !white; ++x)
                white = shot.pixel(x, y) == qRgb(255, 255, 255);
        QVERIFY(white);
        // Five ticks later the same picture is five pixels higher.
        const QImage before = shot;
        for (int i = 0; i < 5; ++i)
            QVERIFY(view.advance());
        shot = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.copy(0, 0, shot.width(), h - 5), before.copy(0, 5, shot.width(), h - 5));
    }

    void unloadablePictureStopsTimer150()
    {
        FakeHost host;
        auto* credits = new CreditsWindow(&host.main, {QStringLiteral("Before\f"), QStringLiteral("BITMAP99\b")});
        credits->open();
        QVERIFY(credits->rolling());
        QTRY_VERIFY(!credits->rolling());
        QVERIFY(credits->view().roll().stopped());
        QCOMPARE(credits->view().roll().ticks(), 15);
        QVERIFY(credits->isVisible());
        delete credits;
    }

    void creditsClose_data()
    {
        QTest::addColumn<bool>("bySpace");
        QTest::newRow("space bar closes at once") << true;
        QTest::newRow("release fades out") << false;
    }
    void creditsClose()
    {
        QFETCH(bool, bySpace);
        FakeHost host;
        AboutPart part(host);
        part.showCredits();
        QPointer<CreditsWindow> credits = part.credits();
        QVERIFY(QTest::qWaitForWindowExposed(credits));
        credits->activateWindow();
        QTRY_VERIFY(QGuiApplication::focusWindow() == credits->windowHandle());
        if (bySpace) {
            TestSupport::userKey(Qt::Key_Space);
            QVERIFY(!credits || !credits->isVisible());
        } else {
            TestSupport::userClick(&credits->view(), Qt::RightButton);
            QVERIFY(credits && credits->isVisible());
            QTRY_VERIFY(!credits);
        }
        QVERIFY(!part.creditsRunning());
    }

    // ---- In the player ----------------------------------------------------------------

    // The About button, the tray's "About Melodeck" and the window menu's
    // "&About Melodeck..." open one About box over the main window.
    void aboutFromThePlayer_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("button 1005") << "button";
        QTest::newRow("tray menu") << "tray";
        QTest::newRow("window menu") << "window menu";
    }
    void aboutFromThePlayer()
    {
        QFETCH(QString, from);
        auto dlg = TestSupport::programWindow();
        auto* status = dlg->control<QLabel>(1010);
        const QString statusBefore = status->text();
        if (from == QLatin1String("button"))
            TestSupport::userClick(dlg->control(1005));
        else if (from == QLatin1String("tray"))
            dlg->shell().tray().runMenuCommand(TrayMenuItems::About);
        else
            dlg->shell().runWindowMenuCommand(WindowShell::AboutItem);
        AboutBox* box = dlg->about().part().aboutBox();
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QCOMPARE(box->parentWidget(), dlg.get());
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QCOMPARE(status->text(), statusBefore);   // no "not yet available"
        // The main window takes no input while it is open.
        QCOMPARE(QGuiApplication::modalWindow(), box->windowHandle());
        delete box;
    }

    // While the credits roll, Exit does nothing; once they are closed it closes the player.
    void exitWaitsForTheCredits()
    {
        auto dlg = TestSupport::programWindow();
        dlg->about().part().showCredits();
        QPointer<CreditsWindow> credits = dlg->about().part().credits();
        QVERIFY(credits && QTest::qWaitForWindowExposed(credits));
        dlg->shell().tray().runMenuCommand(TrayMenuItems::Exit);
        QVERIFY(!dlg->isClosing());
        QVERIFY(credits && credits->isVisible());
        credits->close();
        dlg->shell().tray().runMenuCommand(TrayMenuItems::Exit);
        QVERIFY(dlg->isClosing());
    }

    // The About box's "Update" runs the player's update check, marked as
    // begun there, and shows its end.
    void aboutUpdateRunsThePlayersCheck()
    {
        ScriptedPrompts prompts;
        for (int i = 0; i < 4; ++i)
            prompts.answers.enqueue(Prompts::Answer::No);
        auto dlg = TestSupport::programWindow();
        QSignalSpy finished(&dlg->updateCheck(), &UpdateCheck::finished);
        QSignalSpy running(&dlg->updateCheck(), &UpdateCheck::runningChanged);
        dlg->about().showAbout();
        QPointer<AboutBox> box = dlg->about().part().aboutBox();
        QVERIFY(box && QTest::qWaitForWindowExposed(box));
        TestSupport::userClick(box->button(AboutBox::Update));
        // The check ran (or answered at once), and ends with the box at rest.
        QTRY_VERIFY(!finished.isEmpty() || !running.isEmpty() || !prompts.asked.isEmpty());
        QTRY_VERIFY(!box || !box->checking());
        QVERIFY(!dlg->updateCheck().isRunning());
        for (const QList<QVariant>& end : finished)
            QCOMPARE(end.at(0).value<UpdateCheck::Origin>(), UpdateCheck::Origin::AboutBox);
        if (box) {
            QCOMPARE(box->button(AboutBox::Update)->text(), QStringLiteral("Update"));
            QCOMPARE(box->text(), AboutTexts::aboutText(Version::text()));
        }
        delete box;
    }

    // Turning "Splash" on shows the splash as a preview; a start with the
    // permission and "Splash" on shows it, one without does not.
    void splashFromThePlayer()
    {
        auto dlg = TestSupport::programWindow();
        QVERIFY(!dlg->about().part().splash());   // this start had no permission
        auto* box = dlg->control<QAbstractButton>(1111);
        QVERIFY(box->isChecked());
        box->click();   // off
        QVERIFY(!dlg->about().part().splash());
        box->click();   // on: the preview
        QPointer<SplashWindow> splash = dlg->about().part().splash();
        QVERIFY(splash && splash->isVisible());
        QCOMPARE(splash->parentWidget(), dlg.get());
        box->click();
        box->click();   // on again while it shows
        QCOMPARE(dlg->findChildren<SplashWindow*>().size(), 1);
        delete splash;
    }

    void splashAtStart_data()
    {
        QTest::addColumn<bool>("permission");
        QTest::addColumn<int>("splashOn");
        QTest::addColumn<bool>("shown");
        QTest::newRow("ordinary start") << true << 1 << true;
        QTest::newRow("Splash off") << true << 0 << false;
        QTest::newRow("started with a file") << false << 1 << false;
    }
    void splashAtStart()
    {
        QFETCH(bool, permission);
        QFETCH(int, splashOn);
        {
            Settings settings = SettingsStore::load(false, true);
            settings.splashScreen = splashOn;
            SettingsStore::save(settings, true);
        }
        // Made and shown as the program makes its window (TestSupport::programWindow).
        MainWindow dlg(QString(), permission);
        dlg.setWindowModality(Qt::WindowModal);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTEST(dlg.about().part().splash() != nullptr, "shown");
        delete dlg.about().part().splash();
    }
};

MELODECK_TEST_MAIN(TestAboutWindows)
#include "tst_aboutwindows.moc"
