// The real program closed the way a user closes it: a song plays, the main
// window gets a close request from the window system (as from the title
// bar's close button), and the player saves, takes its audio down and ends
// with status 0. Runs the program on a private X server.
#include "app/core/RecoveryCopy.h"
#include "app/ui/MainWindow.h"
#include "platform/ui/ScriptedPrompts.h"
#include "playlist/core/PlaylistFile.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "support/AudioFixtures.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>
// Xlib last: its macros (None, Bool, Status...) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace AudioFixtures;

namespace {
constexpr int kWaitMs = 60000;

QString melodeckBinary()
{
    return QStringLiteral(MELODECK_BINARY_DIR "/melodeck");
}

// A private X server on a free display, for as long as this object lives.
class XServer {
public:
    ~XServer()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.terminate();
            if (!m_proc.waitForFinished(10000))
                m_proc.kill();
            m_proc.waitForFinished(10000);
        }
    }
    bool start()
    {
        // The server picks a free display and writes its number to stdout.
        m_proc.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!m_proc.waitForStarted(10000))
            return false;
        QElapsedTimer t;
        t.start();
        while (!m_proc.canReadLine() && m_proc.state() == QProcess::Running && t.elapsed() < kWaitMs)
            m_proc.waitForReadyRead(200);
        const QString number = QString::fromLatin1(m_proc.readLine()).trimmed();
        if (number.isEmpty())
            return false;
        m_display = QLatin1Char(':') + number;
        return true;
    }
    QString display() const { return m_display; }

private:
    QProcess m_proc;
    QString m_display;
};

// The sound server's streams that belong to this process.
bool playsSound(qint64 pid)
{
    QProcess p;
    p.start(QStringLiteral("pactl"), {"list", "sink-inputs"});
    if (!p.waitForFinished(10000))
        return false;
    return QString::fromUtf8(p.readAllStandardOutput())
        .contains(QStringLiteral("application.process.id = \"%1\"").arg(pid));
}

// The files mapped into the process: its libraries and modules.
QByteArray mappedFiles(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// The player's environment: the private X server, and a home of its own.
QProcessEnvironment playerEnvironment(const QString& display, const QTemporaryDir& home)
{
    QDir().mkpath(home.filePath("run"));
    QFile::setPermissions(home.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display);
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    env.insert("XDG_CACHE_HOME", home.filePath(".cache"));
    env.insert("XDG_RUNTIME_DIR", home.filePath("run"));   // its own single-instance lock
    return env;
}

// Talks to the X server as a window manager does when its close button is
// clicked: WM_DELETE_WINDOW to the program's top-level window.
class CloseRequester {
public:
    explicit CloseRequester(const QString& display) : m_dpy(XOpenDisplay(display.toLatin1().constData())) {}
    ~CloseRequester()
    {
        if (m_dpy)
            XCloseDisplay(m_dpy);
    }
    bool connected() const { return m_dpy != nullptr; }

    // The mapped top-level window of `pid` titled `title`.
    std::optional<Window> findWindow(qint64 pid, const QString& title)
    {
        const Atom pidAtom = XInternAtom(m_dpy, "_NET_WM_PID", False);
        Window root = DefaultRootWindow(m_dpy), parent = 0, *children = nullptr;
        unsigned count = 0;
        std::optional<Window> found;
        if (!XQueryTree(m_dpy, root, &root, &parent, &children, &count))
            return found;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attrs;
            if (!XGetWindowAttributes(m_dpy, children[i], &attrs) || attrs.map_state != IsViewable)
                continue;
            if (windowPid(children[i], pidAtom) != pid)
                continue;
            char* name = nullptr;
            if (XFetchName(m_dpy, children[i], &name) && name) {
                if (QString::fromUtf8(name) == title)
                    found = children[i];
                XFree(name);
            }
        }
        if (children)
            XFree(children);
        return found;
    }

    void requestClose(Window w)
    {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = XInternAtom(m_dpy, "WM_PROTOCOLS", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = long(XInternAtom(m_dpy, "WM_DELETE_WINDOW", False));
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_dpy, w, False, NoEventMask, &ev);
        XFlush(m_dpy);
    }

private:
    qint64 windowPid(Window w, Atom pidAtom)
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        qint64 pid = -1;
        if (XGetWindowProperty(m_dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data)
                == Success
            && data && items == 1 && format == 32)
            pid = qint64(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return pid;
    }

    Display* m_dpy;
};
} // namespace

class ProgramExitTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void closingWhilePlayingEndsCleanly()
    {
        MELODECK_NEED_SOUND();
        XServer x;
        if (!x.start()) {
            if (soundRequired())
                QFAIL("Xvfb could not be started");
            QSKIP("no Xvfb");
        }
        const QString song = m_dir.filePath(QStringLiteral("song.wav"));
        QVERIFY(makeSignal(song, "0.3*sin(2*PI*440*t)", "0.3*sin(2*PI*440*t)", 30));
        // A few rounds; MELODECK_EXIT_ROUNDS=30 for a longer soak.
        const int rounds = qEnvironmentVariableIsSet("MELODECK_EXIT_ROUNDS")
            ? qMax(1, qEnvironmentVariableIntValue("MELODECK_EXIT_ROUNDS"))
            : 3;
        for (int round = 0; round < rounds; ++round) {
            QTemporaryDir home(m_dir.filePath(QStringLiteral("home-XXXXXX")));
            QProcess player;
            player.setProcessEnvironment(playerEnvironment(x.display(), home));
            player.start(melodeckBinary(), {song});
            QVERIFY2(player.waitForStarted(kWaitMs), qPrintable(player.errorString()));
            const qint64 pid = player.processId();

            QTRY_VERIFY2_WITH_TIMEOUT(playsSound(pid), "the song never played", kWaitMs);
            // It plays through the audio module beside it.
            QVERIFY(mappedFiles(pid).contains("/melodeck_audio_module"));
            CloseRequester wm(x.display());
            QVERIFY(wm.connected());
            std::optional<Window> window;
            QTRY_VERIFY_WITH_TIMEOUT((window = wm.findWindow(pid, QStringLiteral("Melodeck"))).has_value(), kWaitMs);
            QVERIFY(playsSound(pid));
            wm.requestClose(*window);

            const bool ended = player.waitForFinished(kWaitMs);
            const QByteArray output = player.readAllStandardOutput() + player.readAllStandardError();
            if (!ended) {
                player.kill();
                player.waitForFinished(10000);
            }
            QVERIFY2(ended, "the player did not end after the close request");
            QVERIFY2(player.exitStatus() == QProcess::NormalExit,
                     qPrintable(QStringLiteral("round %1: crashed\n").arg(round) + QString::fromLocal8Bit(output)));
            QVERIFY2(player.exitCode() == 0, qPrintable(QStringLiteral("round %1: exit code %2\n")
                                                            .arg(round)
                                                            .arg(player.exitCode())
                                                        + QString::fromLocal8Bit(output)));
            QVERIFY2(!output.contains("Assertion"), output.constData());
            // It closed through its own route: the settings were written on the way out.
            QVERIFY(QFileInfo::exists(home.filePath(".config/Harmonvale/Melodeck.conf")));
            // A normal end leaves no recovery copy of its (unsaved) list.
            QVERIFY(!QFileInfo::exists(home.filePath(".local/share/Harmonvale/Melodeck/Recovered Playlist.txt")));
        }
    }

    // The program itself links no decoder and no audio output: without its
    // module the window comes up, tells why there is no sound, and closes
    // as usual.
    void withoutItsModuleTheWindowRuns()
    {
        XServer x;
        if (!x.start())
            QSKIP("no Xvfb");
        QTemporaryDir home(m_dir.filePath(QStringLiteral("home-XXXXXX")));
        QProcessEnvironment env = playerEnvironment(x.display(), home);
        env.insert("MELODECK_AUDIO_MODULE_DIR", home.filePath("nothing-here"));
        // The song handed over below is an unsaved list: without reminders the close asks nothing.
        QSettings(home.filePath(".config/Harmonvale/Melodeck.conf"), QSettings::IniFormat)
            .setValue(QStringLiteral("Settings/Save Reminders"), 0);
        QProcess player;
        player.setProcessEnvironment(env);
        player.start(melodeckBinary(), {});
        QVERIFY2(player.waitForStarted(kWaitMs), qPrintable(player.errorString()));
        const qint64 pid = player.processId();
        CloseRequester wm(x.display());
        QVERIFY(wm.connected());
        std::optional<Window> window;
        QTRY_VERIFY_WITH_TIMEOUT((window = wm.findWindow(pid, QStringLiteral("Melodeck"))).has_value(), kWaitMs);
        // An empty list has nothing to play: the engine is looked for once a
        // song is listed (here one handed over by a second start).
        const QString song = home.filePath(QStringLiteral("a.mp3"));
        TestSupport::writeFile(song, QByteArray());
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(melodeckBinary(), {song});
        QVERIFY(second.waitForFinished(kWaitMs));
        QByteArray errors;
        QTRY_VERIFY_WITH_TIMEOUT((errors += player.readAllStandardError()).contains("audio module could not be loaded"),
                                 kWaitMs);
        const QByteArray maps = mappedFiles(pid);
        QVERIFY(maps.contains("libQt6Widgets"));
        QVERIFY2(!maps.contains("libavcodec") && !maps.contains("libavformat"), maps.constData());
        QVERIFY2(!maps.contains("libQt6Multimedia"), maps.constData());
        wm.requestClose(*window);
        QVERIFY(player.waitForFinished(kWaitMs));
        QCOMPARE(player.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.exitCode(), 0);
    }

    // A list with unsaved changes outlives a kill: the player is killed
    // (SIGKILL) while it holds a folder's songs no playlist file has, and the
    // next start offers the list back whole.
    void killedListIsOfferedBack()
    {
        // This program's data folder is the player's, so its window finds what the killed one left.
        QCoreApplication::setOrganizationName(QStringLiteral("Harmonvale"));
        QCoreApplication::setApplicationName(QStringLiteral("Melodeck"));
        XServer x;
        if (!x.start())
            QSKIP("no Xvfb");
        // The killed player uses this test's own home, where the next window here starts.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString runtime = m_dir.filePath(QStringLiteral("run-kill"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", x.display());
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("MELODECK_AUDIO_MODULE_DIR", m_dir.filePath(QStringLiteral("no-module")));
        const QString folder = m_dir.filePath(QStringLiteral("album"));
        QStringList songs;
        for (int i = 0; i < 120; ++i)
            songs << TestSupport::writeFile(QStringLiteral("%1/track %2.mp3").arg(folder).arg(i, 3, 10, QLatin1Char('0')),
                                            QByteArray("not really sound"));
        const QString copyPath = RecoveryCopy::defaultPath();
        QFile::remove(copyPath);

        QProcess player;
        player.setProcessEnvironment(env);
        player.start(melodeckBinary(), {folder});
        QVERIFY2(player.waitForStarted(kWaitMs), qPrintable(player.errorString()));
        auto copied = [&copyPath] {
            return PlaylistFile::read(copyPath, PlaylistFile::Options::forEditor(true)).entries;
        };
        QTRY_COMPARE_WITH_TIMEOUT(copied().size(), songs.size(), kWaitMs);
        player.kill();   // SIGKILL: nothing of the player's own runs after this
        QVERIFY(player.waitForFinished(kWaitMs));
        QCOMPARE(player.exitStatus(), QProcess::CrashExit);
        QVERIFY(QFileInfo::exists(copyPath));

        ScriptedPrompts prompts;
        prompts.answers.enqueue(Prompts::Answer::Yes);
        auto w = TestSupport::programWindow();
        QTRY_COMPARE_WITH_TIMEOUT(prompts.asked.size(), 1, kWaitMs);
        QVERIFY(prompts.asked[0].text.contains(QStringLiteral("(120 songs)")));
        QTRY_COMPARE_WITH_TIMEOUT(w->playlist().model().master().size(), songs.size(), kWaitMs);
        QStringList back = w->playlist().model().master();
        back.sort();
        QCOMPARE(back, songs);
        QVERIFY(w->playlist().model().isModified());
    }
};

MELODECK_TEST_MAIN(ProgramExitTest)
#include "tst_programexit.moc"
