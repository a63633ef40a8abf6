// Start-up against the floor. The floor is a Qt main window with an empty
// list view and nothing else (bench/floor); the player starts with an empty
// list. Both are started in turn, fresh processes, on a private X server with
// a window manager. For each: the time from exec to its window mapped, the
// resident memory at idle (VmRSS two seconds after the window mapped, with
// the audio module left out as the player leaves it for an empty list) and the shared objects
// mapped. Medians of MELODECK_BENCH_RUNS interleaved runs (at least 5).
// Goals: mapped <= 1.3x the floor, RSS at idle <= 35 MiB.
// With a sound server (scripts/bench.sh starts one), the first play after
// start: a fresh process started with a song, from exec to the player's
// stream at the server. The song starts as the window comes up, so it waits
// for the whole load of the audio module.
// The player starts with the default skin; "unskinned" is the same player
// with skinning off (goal: the skin costs at most 1.20x of that start).
// --baseline PATH adds another build of the player to every figure (an
// older one, for before and after in the same run).
#include "BenchSupport.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstring>
#include <csignal>
#include <map>
#include <mutex>
#include <optional>
#include <poll.h>
#include <thread>
#include <unistd.h>
// Xlib last: its macros (None, Bool, Status...) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace BenchSupport;
using Clock = std::chrono::steady_clock;

namespace {

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Starts `args` with `environment`; its output goes to /dev/null, or its
// standard output to `outFd` when given. The child's pid, or -1.
pid_t spawn(const QStringList& args, const QStringList& environment, int outFd = -1)
{
    std::vector<QByteArray> argBytes, envBytes;
    for (const QString& a : args)
        argBytes.push_back(a.toLocal8Bit());
    for (const QString& e : environment)
        envBytes.push_back(e.toLocal8Bit());
    std::vector<char*> argv, envp;
    for (QByteArray& b : argBytes)
        argv.push_back(b.data());
    for (QByteArray& b : envBytes)
        envp.push_back(b.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void stopChild(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(50000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// This environment with `changes` (NAME=value each) in place.
QStringList environmentWith(const QStringList& changes)
{
    QStringList env;
    QSet<QString> changed;
    for (const QString& c : changes)
        changed.insert(c.section(QLatin1Char('='), 0, 0));
    for (char** e = environ; *e; ++e) {
        const QString entry = QString::fromLocal8Bit(*e);
        if (!changed.contains(entry.section(QLatin1Char('='), 0, 0)))
            env << entry;
    }
    return env + changes;
}

int ignoreXErrors(Display*, XErrorEvent*) { return 0; }   // windows vanish while looked at

// Watches the X server for the first window of a process to be mapped.
class MapWatch {
public:
    explicit MapWatch(const QString& display) : m_dpy(XOpenDisplay(display.toLatin1().constData()))
    {
        if (!m_dpy)
            return;
        XSetErrorHandler(ignoreXErrors);
        m_pidAtom = XInternAtom(m_dpy, "_NET_WM_PID", False);
        XSelectInput(m_dpy, DefaultRootWindow(m_dpy), SubstructureNotifyMask);
        XSync(m_dpy, False);
    }
    ~MapWatch()
    {
        if (m_dpy)
            XCloseDisplay(m_dpy);
    }
    bool ok() const { return m_dpy != nullptr; }

    // Forgets what happened so far.
    void drain()
    {
        XSync(m_dpy, False);
        while (XPending(m_dpy)) {
            XEvent ev;
            XNextEvent(m_dpy, &ev);
        }
    }

    // When a window of `pid` was seen mapped; nothing within `limitMs`.
    std::optional<Clock::time_point> waitMapped(pid_t pid, int limitMs)
    {
        const auto until = Clock::now() + std::chrono::milliseconds(limitMs);
        while (Clock::now() < until) {
            while (XPending(m_dpy)) {
                XEvent ev;
                XNextEvent(m_dpy, &ev);
                if (ev.type == CreateNotify) {
                    // Its own map events too: a window manager maps it into a frame.
                    const Window w = ev.xcreatewindow.window;
                    XSelectInput(m_dpy, w, StructureNotifyMask);
                    XWindowAttributes attrs;
                    if (XGetWindowAttributes(m_dpy, w, &attrs) && attrs.map_state != IsUnmapped
                        && pidOf(w) == pid)
                        return Clock::now();
                } else if (ev.type == MapNotify && pidOf(ev.xmap.window) == pid) {
                    return Clock::now();
                }
            }
            pollfd fd{ConnectionNumber(m_dpy), POLLIN, 0};
            poll(&fd, 1, 5);
        }
        return std::nullopt;
    }

    bool windowManagerUp()
    {
        const Atom check = XInternAtom(m_dpy, "_NET_SUPPORTING_WM_CHECK", False);
        return property(DefaultRootWindow(m_dpy), check, XA_WINDOW) >= 0;
    }

private:
    qint64 pidOf(Window w) { return property(w, m_pidAtom, XA_CARDINAL); }

    // A window's one-value property of `type`; -1 when it has none.
    qint64 property(Window w, Atom name, Atom type)
    {
        Atom actual = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        qint64 value = -1;
        if (XGetWindowProperty(m_dpy, w, name, 0, 1, False, type, &actual, &format, &items, &after, &data) == Success
            && data && items == 1 && format == 32)
            value = qint64(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return value;
    }

    Display* m_dpy;
    Atom m_pidAtom = 0;
};

// A private X server (and a window manager when openbox is there).
class XDisplay {
public:
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        m_server = spawn({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                         environmentWith({}), fds[1]);
        close(fds[1]);
        QByteArray number;
        char c = 0;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.isEmpty())
            return false;
        m_display = QStringLiteral(":") + QString::fromLatin1(number);
        m_wm = spawn({"openbox"}, environmentWith({"DISPLAY=" + m_display}));
        return true;
    }
    ~XDisplay()
    {
        stopChild(m_wm);
        stopChild(m_server);
    }
    QString display() const { return m_display; }
    bool hasWindowManager() const { return m_wm > 0; }

private:
    pid_t m_server = -1;
    pid_t m_wm = -1;
    QString m_display;
};

// New streams at the sound server, as `pactl subscribe` reports them.
class StreamWatch {
public:
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        m_pid = spawn({"pactl", "subscribe"}, environmentWith({}), fds[1]);
        close(fds[1]);
        if (m_pid <= 0) {
            close(fds[0]);
            return false;
        }
        m_reader = std::thread([this, fd = fds[0]] {
            FILE* in = fdopen(fd, "r");
            char line[512];
            while (fgets(line, sizeof line, in)) {
                if (std::strstr(line, "'new' on sink-input")) {
                    std::lock_guard lock(m_mutex);
                    m_news.push_back(Clock::now());
                }
            }
            fclose(in);
        });
        usleep(300000);   // subscribed
        return true;
    }
    ~StreamWatch()
    {
        stopChild(m_pid);
        if (m_reader.joinable())
            m_reader.join();
    }
    // The first new stream after `from`; nothing within `limitMs`.
    std::optional<Clock::time_point> waitNew(Clock::time_point from, int limitMs)
    {
        const auto until = Clock::now() + std::chrono::milliseconds(limitMs);
        while (Clock::now() < until) {
            {
                std::lock_guard lock(m_mutex);
                for (Clock::time_point t : m_news)
                    if (t > from)
                        return t;
            }
            usleep(2000);
        }
        return std::nullopt;
    }

private:
    pid_t m_pid = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::vector<Clock::time_point> m_news;
};

struct Program {
    QString name;
    QString path;
    QTemporaryDir home;   // one per program, kept over the runs: no first-start work after the first
    std::vector<double> mappedMs, rssMiB, sharedObjects, firstPlayMs, cpuMs, cpuIdleMs;

    QStringList environment(const QString& display) const
    {
        QDir().mkpath(home.filePath("run"));
        QFile::setPermissions(home.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return environmentWith({"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "HOME=" + home.path(),
                                "XDG_CONFIG_HOME=" + home.filePath(".config"),
                                "XDG_DATA_HOME=" + home.filePath(".local/share"),
                                "XDG_CACHE_HOME=" + home.filePath(".cache"), "XDG_RUNTIME_DIR=" + home.filePath("run")});
    }
};

// The processor time the process used so far (user and system), in ms:
// steadier than the wall clock on a busy machine.
double cpuMs(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

double rssMiB(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

int sharedObjects(pid_t pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    QSet<QByteArray> files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash >= 0 && line.indexOf(".so", slash) >= 0)
            files.insert(line.mid(slash));
    }
    return int(files.size());
}

// Waits `ms` while the children run.
void idle(int ms) { usleep(useconds_t(ms) * 1000); }

void startOnce(Program& p, MapWatch& watch, const QString& display, bool keep)
{
    watch.drain();
    const auto t0 = Clock::now();
    const pid_t pid = spawn({p.path}, p.environment(display));
    const auto mapped = watch.waitMapped(pid, 30000);
    if (mapped && keep) {
        p.mappedMs.push_back(msBetween(t0, *mapped));
        p.cpuMs.push_back(cpuMs(pid));
        idle(2000);
        p.cpuIdleMs.push_back(cpuMs(pid));
        p.rssMiB.push_back(rssMiB(pid));
        p.sharedObjects.push_back(sharedObjects(pid));
    } else if (!mapped) {
        std::printf("  (%s: no window within 30 s)\n", qPrintable(p.name));
    }
    stopChild(pid);
}

void playOnce(Program& p, StreamWatch& streams, const QString& display, const QString& song)
{
    const auto t0 = Clock::now();
    const pid_t pid = spawn({p.path, song}, p.environment(display));
    if (auto heard = streams.waitNew(t0, 30000))
        p.firstPlayMs.push_back(msBetween(t0, *heard));
    else
        std::printf("  (%s: no stream within 30 s)\n", qPrintable(p.name));
    stopChild(pid);
    idle(300);
}

double med(std::vector<double> v) { return v.empty() ? -1 : median(v); }

} // namespace

int main(int argc, char** argv)
{
    const int runs = std::max(5, qEnvironmentVariableIsSet("MELODECK_BENCH_RUNS")
                                     ? qEnvironmentVariableIntValue("MELODECK_BENCH_RUNS")
                                     : 7);
    std::vector<std::unique_ptr<Program>> programs;
    auto add = [&](const QString& name, const QString& path, const QByteArray& settings = QByteArray()) {
        auto p = std::make_unique<Program>();
        p->name = name;
        p->path = path;
        if (!settings.isEmpty()) {
            QDir().mkpath(p->home.filePath(".config/Harmonvale"));
            QFile conf(p->home.filePath(".config/Harmonvale/Melodeck.conf"));
            if (conf.open(QIODevice::WriteOnly))
                conf.write(settings);
        }
        programs.push_back(std::move(p));
    };
    add(QStringLiteral("floor"), QStringLiteral(MELODECK_BINARY_DIR "/bench/startup_floor"));
    add(QStringLiteral("melodeck"), QStringLiteral(MELODECK_BINARY_DIR "/melodeck"));
    add(QStringLiteral("unskinned"), QStringLiteral(MELODECK_BINARY_DIR "/melodeck"), "[Settings]\nUseTheme=0\n");
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--baseline")
            add(QStringLiteral("baseline"), QString::fromLocal8Bit(argv[i + 1]));

    XDisplay x;
    if (!x.start()) {
        std::printf("no Xvfb: the start-up bench needs one\n");
        return 1;
    }
    MapWatch watch(x.display());
    for (int i = 0; i < 100 && watch.ok() && x.hasWindowManager() && !watch.windowManagerUp(); ++i)
        idle(50);
    if (!watch.ok()) {
        std::printf("cannot watch the X server\n");
        return 1;
    }
    std::printf("start-up on %s (%s), %d interleaved runs\n", qPrintable(x.display()),
                watch.windowManagerUp() ? "openbox" : "no window manager", runs);
    for (auto& p : programs)
        startOnce(*p, watch, x.display(), false);   // first start and a warm page cache
    for (int run = 0; run < runs; ++run)
        for (size_t i = 0; i < programs.size(); ++i)
            startOnce(*programs[(i + size_t(run)) % programs.size()], watch, x.display(), true);

    const Program& floor = *programs.front();
    std::printf("  %-9s %12s %10s %15s\n", "", "mapped (ms)", "RSS (MiB)", "shared objects");
    for (auto& p : programs)
        std::printf("  %-9s %12.0f %10.1f %15.0f\n", qPrintable(p->name), med(p->mappedMs), med(p->rssMiB),
                    med(p->sharedObjects));
    for (size_t i = 1; i < programs.size(); ++i)
        std::printf("  %s: window mapped %.2fx the floor (goal <= 1.3x), RSS at idle %.1f MiB (goal <= 35), "
                    "%.2fx the floor\n",
                    qPrintable(programs[i]->name), med(programs[i]->mappedMs) / med(floor.mappedMs),
                    med(programs[i]->rssMiB), med(programs[i]->rssMiB) / med(floor.rssMiB));

    std::printf("  the default skin: window mapped %.2fx the start with skinning off (goal <= 1.20x); "
                "processor time until mapped %.0f ms / %.0f ms = %.2fx, until idle (drawn) %.0f ms / %.0f ms = %.2fx\n",
                med(programs[1]->mappedMs) / med(programs[2]->mappedMs), med(programs[1]->cpuMs),
                med(programs[2]->cpuMs), med(programs[1]->cpuMs) / med(programs[2]->cpuMs),
                med(programs[1]->cpuIdleMs), med(programs[2]->cpuIdleMs),
                med(programs[1]->cpuIdleMs) / med(programs[2]->cpuIdleMs));

    StreamWatch streams;
    QTemporaryDir songs;
    const QString song = songs.filePath(QStringLiteral("song.mp3"));
    if (runCommand({"pactl", "info"}).cpu < 0 || !streams.start()) {
        std::printf("first play: no sound server (run through scripts/bench.sh)\n");
        return 0;
    }
    if (runCommand({"ffmpeg", "-nostdin", "-y", "-f", "lavfi", "-i", "sine=f=330:d=5:r=44100", "-ac", "2", "-c:a",
                    "libmp3lame", "-q:a", "4", song})
            .cpu
        < 0) {
        std::printf("first play: could not make the song with ffmpeg\n");
        return 0;
    }
    for (int run = 0; run < runs; ++run)
        for (size_t i = 1; i < programs.size(); ++i)
            playOnce(*programs[1 + (i - 1 + size_t(run)) % (programs.size() - 1)], streams, x.display(), song);
    std::printf("first play after start: exec with a song to its stream at the sound server (medians)\n");
    for (size_t i = 1; i < programs.size(); ++i)
        std::printf("  %-9s %.0f ms\n", qPrintable(programs[i]->name), med(programs[i]->firstPlayMs));
    if (programs.size() > 3)
        std::printf("  melodeck - baseline: %+.0f ms (goal <= +50 ms)\n",
                    med(programs[1]->firstPlayMs) - med(programs[3]->firstPlayMs));
    return 0;
}
