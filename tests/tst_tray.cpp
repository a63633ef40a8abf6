// The tray icon, the notifications, the options panel, the recent-playlists
// panel and the window's properties on a real desktop: an X server of the
// test's own with a window manager (openbox) and a tray host (tint2), and a
// private session bus with a notification service (python3-dbusmock). The
// clicks on the tray icon go through the X server (xdotool).
#include "app/core/WindowOptions.h"
#include "app/ui/DesktopNotifier.h"
#include "app/ui/MainWindow.h"
#include "app/ui/RecentPanel.h"
#include "app/ui/TrayIcon.h"
#include "app/ui/WindowShell.h"
#include "playback/core/PlaybackController.h"
#include "playback/ui/PlaybackPart.h"
#include "support/AudioFixtures.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Declared so posix_spawnp can pass the process's current environment on, which means each child
// sees the DISPLAY and DBUS_SESSION_BUS_ADDRESS values that start() has set by the time that child
// is spawned.
extern char** environ;

namespace {

// The desktop the test runs on, started before the application exists.
struct Desktop {
    // Empty when every tool started; otherwise a one-line reason, which requireDesktop turns into
    // a skip, or into a failure when MELODECK_REQUIRE_DESKTOP is set.
    QString missing;   // why there is none
    // Holds the file Xvfb writes its display number into and the bus socket; both go when the
    // global Desktop is destroyed after main returns.
    QTemporaryDir dir;
    // These are the pids of the guard shells from spawn(), not of the tools themselves; 0 means
    // nothing is running, and end() resets a pid to 0.
    pid_t xvfb = 0, openbox = 0, tint2 = 0, bus = 0, notifications = 0;

    // Runs `command` under a small shell that ends it with the test, even when
    // the test itself is killed.
    static pid_t spawn(const QStringList& command)
    {
        // The guard starts the command in the background and keeps its pid in c. On SIGTERM it
        // kills and reaps c, then exits. Otherwise it polls every half second while both this test
        // process (%1 is getpid()) and c live, and once either is gone it kills c. So a killed
        // test leaves no tool behind for longer than about 0.5 s.
        const QString guard = QStringLiteral(
                                  "\"$@\" >/dev/null 2>&1 & c=$!; trap 'kill $c 2>/dev/null; wait $c; exit 0' TERM; "
                                  "while kill -0 %1 2>/dev/null && kill -0 $c 2>/dev/null; do sleep 0.5; done; "
                                  "kill $c 2>/dev/null; wait $c")
                                  .arg(getpid());
        // The trailing "sh" becomes $0 inside the guard, so the command's own words are $1 onwards
        // and "$@" passes them on unsplit.
        const QStringList args = QStringList{"sh", "-c", guard, "sh"} + command;
        // The byte arrays must outlive argv, whose pointers point into them, and argv must end
        // with nullptr for posix_spawnp.
        QList<QByteArray> bytes;
        for (const QString& a : args)
            bytes << a.toLocal8Bit();
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        // posix_spawnp looks "sh" up on PATH. A failed spawn returns 0, which end() treats as
        // nothing to stop.
        if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return 0;
        return pid;
    }
    // Polls ready() up to 200 times, 50 ms apart, so it gives up after about 10 seconds.
    static bool waitFor(const std::function<bool()>& ready)
    {
        for (int i = 0; i < 200; ++i) {
            if (ready())
                return true;
            usleep(50000);
        }
        return false;
    }
    static void end(pid_t& pid)
    {
        // A pid of 0 means the tool was never started or was already ended, so calling end() twice
        // is harmless.
        if (pid <= 0)
            return;
        kill(pid, SIGTERM);
        // Reaps the guard. Its TERM trap waits for its child first, so the tool has exited by the
        // time this returns.
        waitpid(pid, nullptr, 0);
        pid = 0;
    }

    void start()
    {
        // All tools are looked up on PATH before anything is spawned, so a missing one leaves no
        // processes running and records only the first name not found.
        for (const char* tool : {"Xvfb", "openbox", "tint2", "dbus-daemon", "xdotool", "xprop"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                missing = QStringLiteral("%1 is not installed").arg(tool);
                return;
            }
        if (!QFile::exists(QStringLiteral("/usr/lib/python3/dist-packages/dbusmock"))) {
            missing = QStringLiteral("python3-dbusmock is not installed");
            return;
        }
        const QString displayFile = dir.filePath(QStringLiteral("display"));
        // The extra sh -c is needed for the fd-3 redirection into the display file, and exec makes
        // Xvfb itself the guard's child, so the guard's kill reaches it.
        xvfb = spawn({"sh", "-c",
                      QStringLiteral("exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>'%1'")
                          .arg(displayFile)});
        QString display;
        // Xvfb writes the display number only once it has chosen a display, so a non-empty file
        // means the server is ready; a number of 1, for example, yields DISPLAY=":1".
        if (!waitFor([&] {
                display = QString::fromLatin1(TestSupport::readAll(displayFile)).trimmed();
                return !display.isEmpty();
            })) {
            missing = QStringLiteral("Xvfb did not start");
            return;
        }
        qputenv("DISPLAY", ":" + display.toLatin1());
        const QString busPath = dir.filePath(QStringLiteral("bus"));
        // --nofork keeps the daemon as the guard's child so it can be ended. The socket file
        // appearing in the temp folder is the sign that the bus is up.
        bus = spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + busPath});
        if (!waitFor([&] { return QFile::exists(busPath); })) {
            missing = QStringLiteral("dbus-daemon did not start");
            return;
        }
        // This must be set before the notification service is spawned and before QApplication
        // exists, so that both the service and Qt's session-bus connection use this private bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + busPath.toLocal8Bit());
        // Neither the notification service nor the tray host is waited for here; initTestCase
        // waits for both to appear.
        notifications = spawn({"/usr/bin/python3", "-m", "dbusmock", "--template", "notification_daemon"});
        openbox = spawn({"openbox"});
        startTray();
        // The program's windows on this desktop, not offscreen.
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    // Kept separate so that noTrayMinimises can bring the tray host back after ending it.
    void startTray() { tint2 = spawn({"tint2"}); }
    void stop()
    {
        // Clients are ended before the bus and the X server they depend on.
        for (pid_t* pid : {&tint2, &openbox, &notifications, &bus, &xvfb})
            end(*pid);
    }
};

// Global so that main can start it before QApplication is created and the test slots can reach it.
Desktop desktop;

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// A synchronous call to the dbusmock control interface on the notification service's object; on
// failure the returned message is an error reply, which callers check by type.
QDBusMessage mockCall(const QString& method, const QVariantList& args)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Mock"), method);
    call.setArguments(args);
    return QDBusConnection::sessionBus().call(call);
}

// Variant arguments arrive wrapped in QDBusVariant; unwrapping them lets the tests compare them
// with plain strings and numbers. Any other value is returned as it is.
QVariant plain(QVariant v)
{
    if (v.canConvert<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    return v;
}

// The notification service's calls of `method`, each as its arguments.
QList<QVariantList> calls(const QString& method)
{
    QList<QVariantList> all;
    const QDBusMessage reply = mockCall(QStringLiteral("GetMethodCalls"), {method});
    // An error reply or an empty reply yields an empty list rather than a failure.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return all;
    const QDBusArgument arg = reply.arguments().first().value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        arg.beginStructure();
        // Each recorded call is a (timestamp, argument list) structure; the timestamp is read only
        // to get past it.
        quint64 time = 0;
        QVariantList args;
        arg >> time >> args;
        arg.endStructure();
        for (QVariant& a : args)
            a = plain(a);
        all << args;
    }
    arg.endArray();
    return all;
}

// Summary and body of every notification shown, in order.
QStringList noticesShown()
{
    QStringList shown;
    // In the Notify signature the arguments are app name, replaces id, icon, summary, body,
    // actions, hints and timeout, so index 3 is the summary and index 4 the body; shorter argument
    // lists are skipped.
    for (const QVariantList& args : calls(QStringLiteral("Notify")))
        if (args.size() >= 5)
            shown << args.at(3).toString() + QStringLiteral(" | ") + args.at(4).toString();
    return shown;
}

// Clicks at `where()` until `done()` holds: the first click after a window
// appears can land before the window manager has placed it.
bool clickUntil(const std::function<QPoint()>& where, const QString& button, const std::function<bool()>& done);

void xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
}

// Moves the X pointer and then clicks; button "1" is the left button and "3" the right, and a
// repeat of 2, 60 ms apart, makes a double click.
void clickAt(QPoint global, const QString& button = QStringLiteral("1"), int repeat = 1)
{
    xdotool({"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "--repeat",
             QString::number(repeat), "--delay", "60", button});
}

bool clickUntil(const std::function<QPoint()>& where, const QString& button, const std::function<bool()>& done)
{
    // Up to 20 tries, each waiting up to 500 ms for done(), so about 10 seconds in all. where() is
    // evaluated again on each try because the target may move once it is placed.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QPoint at = where();
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", button});
        if (QTest::qWaitFor(done, 500))
            return true;
    }
    return false;
}

// Reads one property of the widget's native X window through its winId and returns xprop's trimmed
// text; callers look for substrings in it.
QString xprop(QWidget* window, const QString& property)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {"-id", QString::number(window->winId()), property});
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// False when the window has no control with that id, as well as when the control is hidden.
bool shown(MainWindow& w, int id) { return w.control(id) && w.control(id)->isVisible(); }

} // namespace

class TestTray : public QObject {
    Q_OBJECT
private:
    void requireDesktop()
    {
        if (desktop.missing.isEmpty())
            return;
        if (qEnvironmentVariableIsSet("MELODECK_REQUIRE_DESKTOP"))
            QFAIL(qPrintable(desktop.missing));
        QSKIP(qPrintable(desktop.missing));
    }
    // A tray icon with no place on the screen is only warned about, so a test that never clicks
    // the icon still runs.
    std::unique_ptr<MainWindow> trayWindow(const QString& argument = QString())
    {
        auto dlg = TestSupport::programWindow(argument);
        TrayIcon& tray = dlg->shell().tray();
        // tint2 embeds the icon: it has a place on the screen.
        if (!QTest::qWaitFor([&] { return tray.icon() && tray.icon()->geometry().isValid(); }, 10000))
            qWarning("the tray icon has no place on the screen");
        return dlg;
    }
    QPoint iconCentre(MainWindow& dlg) { return dlg.shell().tray().icon()->geometry().center(); }
    // Returns only the active popup whose objectName matches, and nullptr otherwise, so the result
    // can be polled until the menu opens.
    QMenu* popup(const QString& name)
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->objectName() == name ? menu : nullptr;
    }
    // Clicks through the X server at the centre of the first action whose text matches exactly;
    // fails the test if there is none.
    void choose(QMenu* menu, const QString& text)
    {
        for (QAction* a : menu->actions())
            if (a->text() == text) {
                clickAt(menu->mapToGlobal(menu->actionGeometry(a).center()));
                return;
            }
        QFAIL(qPrintable("no menu item " + text));
    }

private slots:
    void initTestCase()
    {
        // Each wait allows up to 10 s, because the notification service and the tray host were
        // started without being waited for.
        requireDesktop();
        QVERIFY(QTest::qWaitFor(
            [] { return QDBusConnection::sessionBus().interface()->isServiceRegistered(kService).value(); }, 10000));
        QVERIFY(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000));
    }

    // Clearing the recorded calls before each test makes noticesShown and calls() count only that
    // test's notifications.
    void init() { mockCall(QStringLiteral("ClearCalls"), {}); }

    void trayMenuHideAndShow()
    {
        auto dlg = trayWindow();
        TrayIcon& tray = dlg->shell().tray();
        QVERIFY(tray.icon()->isVisible());
        QCOMPARE(tray.icon()->toolTip(), QStringLiteral("Melodeck"));
        // A right click on the icon: the menu, built now, of an empty player.
        QVERIFY(clickUntil([&] { return iconCentre(*dlg); }, QStringLiteral("3"),
                           [&] { return popup(QStringLiteral("TrayMenu")) != nullptr; }));
        QMenu* menu = popup(QStringLiteral("TrayMenu"));
        QStringList items;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                items << (a->isEnabled() ? "" : "~") + a->text();
        // A "~" prefix marks a disabled item. With nothing loaded, the title and the playback
        // items are disabled, and the order is compared exactly, with separators left out.
        QCOMPARE(items, (QStringList{"~Melodeck", "~Play/Pause/Resume", "~Next       >>", "~Previous <<", "~Stop",
                                     "Random Selections", "Play all (Continue)", "Open playlist", "Title Bar",
                                     "Minimize (Hide Melodeck)", "Exit", "About Melodeck"}));
        // "Minimize": into the tray, with the hint the first time.
        choose(menu, QStringLiteral("Minimize (Hide Melodeck)"));
        QTRY_VERIFY(!dlg->isVisible());
        QVERIFY(tray.hiddenInTray());
        QTRY_COMPARE(noticesShown(), QStringList{"Double click tray icon to Maximize Melodeck | Melodeck"});
        QVERIFY(tray.timers().isArmed(TrayTimer::RemoveNotice));
        // The menu now offers to show the window.
        clickAt(iconCentre(*dlg), QStringLiteral("3"));
        QTRY_VERIFY(popup(QStringLiteral("TrayMenu")));
        // Index 14 counts separators too, since actions() includes them, unlike the items list
        // built above.
        QVERIFY(popup(QStringLiteral("TrayMenu"))->actions().at(14)->text().startsWith("Maximize"));
        popup(QStringLiteral("TrayMenu"))->close();
        // A double click on the icon brings the window back and takes the notification away.
        clickAt(iconCentre(*dlg), QStringLiteral("1"), 2);
        QTRY_VERIFY(dlg->isVisible());
        QVERIFY(dlg->isEnabled());
        QVERIFY(!tray.hiddenInTray());
        QTRY_COMPARE(calls(QStringLiteral("CloseNotification")).size(), 1);
        // Hidden again: the hint was shown once, so nothing more is said.
        tray.runMenuCommand(TrayMenuItems::Minimize);
        QTRY_VERIFY(!dlg->isVisible());
        // A fixed wait rather than a QTRY, because the check is that no second notification
        // arrives.
        QTest::qWait(200);
        QCOMPARE(noticesShown().size(), 1);
        tray.runMenuCommand(TrayMenuItems::Maximize);
        QTRY_VERIFY(dlg->isVisible());
    }

    void nowPlayingWhileHidden()
    {
        QTemporaryDir dir;
        const QString song = dir.filePath(QStringLiteral("Night Train.mp3"));
        QVERIFY(AudioFixtures::makeSignal(song, "0.3*sin(2*PI*440*t)", "0.3*sin(2*PI*440*t)", 6));
        auto dlg = trayWindow(song);
        TrayIcon& tray = dlg->shell().tray();
        PlaybackController& playback = dlg->playback().controller();
        // Up to 15 s for playback to begin, so that the tray tip holds the song's title before the
        // window is hidden.
        QTRY_COMPARE_WITH_TIMEOUT(playback.state(), PlayState::Playing, 15000);
        tray.runMenuCommand(TrayMenuItems::Minimize);
        QTRY_VERIFY(!dlg->isVisible());
        // The first hide gives the hint; the next state change the song.
        // The text is the tray tip: the song's display title.
        const QString tip = tray.icon()->toolTip();
        QVERIFY2(tip.startsWith(QStringLiteral("Night Train")), qPrintable(tip));
        QTRY_COMPARE(noticesShown().value(0), "Double click tray icon to Maximize Melodeck | " + tip);
        tray.runMenuCommand(TrayMenuItems::PlayPauseResume);
        QTRY_COMPARE(playback.state(), PlayState::Paused);
        QTRY_COMPARE(noticesShown().value(1), "Melodeck - Paused | " + tip);
        tray.runMenuCommand(TrayMenuItems::PlayPauseResume);
        QTRY_COMPARE(noticesShown().value(2), "Melodeck - Now Playing | " + tip);
        QCOMPARE(noticesShown().size(), 3);
        // A click on the notification brings the player back.
        const QList<QVariantList> notify = calls(QStringLiteral("Notify"));
        // Index 5 of the Notify arguments is the actions list; its first key, "default", is the
        // one a click on the notification body invokes.
        QCOMPARE(notify.last().at(5).toStringList().first(), QStringLiteral("default"));
        QTRY_VERIFY(tray.notifier()->isShown());
        QTRY_VERIFY(tray.notifier()->notificationId() != 0);
        const uint id = tray.notifier()->notificationId();
        // Makes the service emit ActionInvoked with signature "us", meaning the notification id
        // and the action key, as a click on the notification would. The id must match the one the
        // notifier got back from Notify.
        mockCall(QStringLiteral("EmitSignal"),
                 {kService, QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                  QVariant::fromValue(QVariantList{QVariant::fromValue(id), QStringLiteral("default")})});
        QTRY_VERIFY(dlg->isVisible());
        QVERIFY(!tray.hiddenInTray());
    }

    void optionsPanelPages()
    {
        auto dlg = trayWindow();
        using TestSupport::userClick;
        // Kept so the list's geometry can be compared after the panel closes.
        const QRect listBefore = dlg->control(1001)->geometry();
        userClick(dlg->control(1022));
        QVERIFY(dlg->optionsPanelShown());
        QVERIFY(dlg->shell().optionsPanelShown());
        const struct {
            int visible;
            int hidden;
        } pages[] = {{1141, 1029}, {1076, 1141}, {1297, 1076}, {1298, 1297}, {1158, 1298}};
        for (int i = 0; i < 5; ++i) {
            if (i > 0)
                userClick(dlg->control(1140));
            QVERIFY2(shown(*dlg, pages[i].visible), qPrintable(QString::number(i)));
            QVERIFY2(!shown(*dlg, pages[i].hidden), qPrintable(QString::number(i)));
            // The controls 1140, 1215 and 1036 stay shown on every page.
            QVERIFY(shown(*dlg, 1140) && shown(*dlg, 1215) && shown(*dlg, 1036));
            if (i == 1) {
                // "Loop Playlist" is within reach, and it is the player's option.
                const bool before = dlg->playback().controller().options().loopPlaylist;
                userClick(dlg->control(1076));
                QCOMPARE(dlg->playback().controller().options().loopPlaylist, !before);
            }
        }
        // The list lies below the panel while it is open.
        QVERIFY(dlg->control(1001)->geometry().top() > dlg->control(1215)->geometry().bottom());
        userClick(dlg->control(1022));
        QVERIFY(!dlg->optionsPanelShown());
        for (int id : {1141, 1140, 1215, 1036, 1076})
            QVERIFY2(!shown(*dlg, id), qPrintable(QString::number(id)));
        // Closing the panel puts the list back at exactly its old geometry.
        QCOMPARE(dlg->control(1001)->geometry(), listBefore);
        // Opened again, it shows the page shown last.
        userClick(dlg->control(1022));
        QVERIFY(shown(*dlg, 1158));
        dlg->hideOptionsPanel();
        QVERIFY(!dlg->control<QAbstractButton>(1022)->isChecked());
    }

    void stayOnTopAndTransparency()
    {
        auto dlg = trayWindow();
        using TestSupport::userClick;
        userClick(dlg->control(1022));
        userClick(dlg->control(1140));   // page 2
        QVERIFY(!xprop(dlg.get(), "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE"));
        userClick(dlg->control(1074));
        // The window manager sets _NET_WM_STATE_ABOVE asynchronously, so the check polls.
        QTRY_VERIFY(xprop(dlg.get(), "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE"));
        userClick(dlg->control(1074));
        QTRY_VERIFY(!xprop(dlg.get(), "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE"));
        // Page 1: "Transparent" fades the window to the slider's opacity.
        for (int i = 0; i < 3; ++i)
            userClick(dlg->control(1140));
        auto* slider = dlg->control<QSlider>(1191);
        slider->setValue(20);   // 80 %
        userClick(dlg->control(1158));
        QVERIFY(!slider->isEnabled());   // while the window fades
        QTRY_VERIFY(slider->isEnabled());
        // For example, 204 / 255 is 0.8, and 0.8 × 4294967295 rounds to 3435973836, which is the
        // decimal cardinal xprop prints for the property.
        const quint32 expected = quint32(qRound64(204 / 255.0 * 0xffffffff));   // alpha 204 = 80 x 2.55
        QTRY_COMPARE(xprop(dlg.get(), "_NET_WM_WINDOW_OPACITY"),
                     QStringLiteral("_NET_WM_WINDOW_OPACITY(CARDINAL) = %1").arg(expected));
        userClick(dlg->control(1158));
        QTRY_VERIFY(slider->isEnabled());
        // Opaque again: the property gone, or at its full value.
        QTRY_VERIFY(!xprop(dlg.get(), "_NET_WM_WINDOW_OPACITY").contains("= ")
                    || xprop(dlg.get(), "_NET_WM_WINDOW_OPACITY").endsWith("= 4294967295"));
        // 1158 was clicked twice, on and then off, so one toggle turns the option on again.
        dlg->toggleTransparent();   // F9
        QVERIFY(dlg->options().isOn(WindowOptions::Option::PlayerTransparent));
    }

    void recentPanel()
    {
        auto dlg = trayWindow();
        using TestSupport::userClick;
        // Set before opening, so that the strip 1073 slides away and the auto-hide timer is used.
        dlg->options().setOn(WindowOptions::Option::AutoHideRecentList, true);
        userClick(dlg->control(1073));
        QVERIFY(dlg->recentPanelShown());
        for (int id : {1205, 1130, 1208, 1209})
            QVERIFY2(shown(*dlg, id), qPrintable(QString::number(id)));
        QTRY_VERIFY(!shown(*dlg, 1073));   // the strip slid away
        const RecentPanel& panel = dlg->shell().recentPanel();
        QCOMPARE(panel.timers().period(RecentPanelTimer::AutoHide), RecentPanel::kAutoHideMs);
        userClick(dlg->control(1205));
        QVERIFY(!dlg->recentPanelShown());
        // Closing the panel disarms the auto-hide timer, and the strip comes back.
        QVERIFY(!panel.timers().isArmed(RecentPanelTimer::AutoHide));
        QTRY_VERIFY(shown(*dlg, 1073));
        QVERIFY(!shown(*dlg, 1205));
        // F2's call opens and closes it.
        dlg->toggleRecentPanel();
        QVERIFY(dlg->recentPanelShown());
        dlg->toggleRecentPanel();
        QVERIFY(!dlg->recentPanelShown());
    }

    void contextMenusByPlace()
    {
        auto dlg = trayWindow();
        // The album picture answers with the list's menu, the strip with its own.
        const struct {
            int control;
            const char* menu;
        } places[] = {{1003, "201"}, {1023, "201"}, {1073, "283"}};
        // The menus run their own loop: a timer notes the one that opens and closes it.
        QString opened;
        // QMenu::exec runs its own event loop, so the test cannot act after the right click until
        // the menu closes. This 20 ms timer fires inside that loop, records the menu's objectName
        // and closes it.
        QTimer closer;
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, this, [&opened] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                opened = menu->objectName();
                menu->close();
            }
        });
        closer.start();
        for (const auto& place : places) {
            QWidget* w = dlg->control(place.control);
            // Only 1023 needs the song-title view; the other two places need it off to be visible.
            dlg->setSongTitleView(place.control == 1023);
            QTRY_VERIFY(w->isVisible());
            opened.clear();
            // The right click is retried until a menu name has been recorded, since the window may
            // not yet be placed.
            QVERIFY2(clickUntil([w] { return w->mapToGlobal(w->rect().center()); }, QStringLiteral("3"),
                                [&opened] { return !opened.isEmpty(); }),
                     place.menu);
            QCOMPARE(opened, QString::fromLatin1(place.menu));
        }
    }

    void noTrayMinimises()
    {
        auto dlg = trayWindow();
        // Ending tint2 removes the tray host. Qt must report the tray gone before hideToTray falls
        // back to minimising.
        Desktop::end(desktop.tint2);
        QTRY_VERIFY_WITH_TIMEOUT(!QSystemTrayIcon::isSystemTrayAvailable(), 10000);
        dlg->hideToTray();
        QTRY_VERIFY(dlg->isMinimized());
        QVERIFY(!dlg->hiddenInTray());
        QVERIFY(dlg->isEnabled());
        // The tray host is started again so that a desktop with a tray remains.
        desktop.startTray();
    }
};

int main(int argc, char** argv)
{
    // These run before the desktop and the application start, so the program's settings and audio
    // module come from the test's own setup.
    TestSupport::isolateHome();
    TestSupport::useBuiltAudioModule();
    // Must come before QApplication, which reads DISPLAY, QT_QPA_PLATFORM and the session bus
    // address when it is created.
    desktop.start();
    int rc = 0;
    {
        // Scoped so the application, with its X and bus connections, is destroyed before
        // desktop.stop() ends the servers.
        QApplication app(argc, argv);
        TestTray tc;
        rc = QTest::qExec(&tc, argc, argv);
    }
    desktop.stop();
    return rc;
}
#include "tst_tray.moc"
