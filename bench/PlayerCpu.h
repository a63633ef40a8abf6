#pragma once
#include "BenchSupport.h"
#include "platform/audio/SoundDevice.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
// Measuring a player's CPU while it plays to the test sound server's null
// sink: the CPU of each thread of a process over a stretch of playback, and
// what reached the sink. Shared by the CPU benches.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <QThread>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace PlayerCpu {
constexpr int kWarmUpMs = 4000;   // start-up is not playback
constexpr int kRate = 44100;
constexpr int kLoud = 500;        // a sample above this is heard

inline qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// CPU nanoseconds of every thread of a process, by thread id, with names.
struct ThreadCpu {
    QString name;
    qint64 ns = 0;
};
inline QMap<QString, ThreadCpu> threadsOf(qint64 pid)
{
    QMap<QString, ThreadCpu> out;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks + "/" + tid + "/comm"), sched(tasks + "/" + tid + "/schedstat");
        if (!comm.open(QIODevice::ReadOnly) || !sched.open(QIODevice::ReadOnly))
            continue;
        out.insert(tid, {QString::fromUtf8(comm.readAll()).trimmed(), sched.readAll().split(' ').value(0).toLongLong()});
    }
    return out;
}

// CPU seconds per minute of each thread name over the window between two samples.
using Breakdown = QMap<QString, double>;
inline Breakdown perMinute(const QMap<QString, ThreadCpu>& a, const QMap<QString, ThreadCpu>& b, double seconds)
{
    Breakdown out;
    for (auto it = b.begin(); it != b.end(); ++it)
        out[it->name] += (it->ns - a.value(it.key()).ns) / 1e9 * 60.0 / seconds;
    return out;
}

inline double total(const Breakdown& b)
{
    double sum = 0;
    for (double v : b)
        sum += v;
    return sum;
}

// The null sink's monitor, read as it comes, each block stamped with the
// time it arrived.
class SinkRecorder {
public:
    bool start()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"parec", "-d", "melodeck_null.monitor", "--format=s16le", "--rate=44100",
                              "--channels=2", "--latency-msec=10", "--raw", nullptr};
        const bool ok = posix_spawnp(&m_pid, "parec", &actions, nullptr, const_cast<char**>(argv), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (!ok) {
            ::close(fds[0]);
            return false;
        }
        m_fd = fds[0];
        m_reader = std::thread([this] {
            char buf[8192];
            for (;;) {
                const ssize_t n = ::read(m_fd, buf, sizeof buf);
                if (n <= 0)
                    break;
                const qint64 at = nowNs();
                std::lock_guard<std::mutex> lock(m_mutex);
                m_blocks.push_back({at, QByteArray(buf, n)});
            }
        });
        // Connected once the keepalive's silence flows.
        for (int i = 0; i < 100 && empty(); ++i)
            QThread::msleep(20);
        return !empty();
    }
    ~SinkRecorder()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            m_reader.join();
            ::close(m_fd);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_blocks.clear();
    }
    // The time the last loud frame was heard, by the arrival of its block
    // (frames of a block are put back from its arrival at the sink's rate);
    // 0 when nothing was loud.
    qint64 lastLoudNs()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        qint64 last = 0;
        QByteArray carry;
        for (const Block& b : m_blocks) {
            const QByteArray data = carry + b.data;
            const qint64 frames = data.size() / 4;
            carry = data.mid(frames * 4);
            const auto* s = reinterpret_cast<const int16_t*>(data.constData());
            for (qint64 i = frames - 1; i >= 0; --i) {
                if (std::abs(int(s[2 * i])) > kLoud || std::abs(int(s[2 * i + 1])) > kLoud) {
                    last = b.at - (frames - 1 - i) * 1000000000LL / kRate;
                    break;
                }
            }
        }
        return last;
    }

private:
    bool empty()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_blocks.empty();
    }
    struct Block {
        qint64 at;
        QByteArray data;
    };
    pid_t m_pid = 0;
    int m_fd = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::vector<Block> m_blocks;
};

// A process of the bench's own, killed when it goes.
class Child {
public:
    Child(const QString& program, const QStringList& args, const QProcessEnvironment& env)
    {
        m_proc.setProgram(program);
        m_proc.setArguments(args);
        m_proc.setProcessEnvironment(env);
        m_proc.setStandardOutputFile(QProcess::nullDevice());
        m_proc.setStandardErrorFile(QProcess::nullDevice());
        m_proc.start();
        m_proc.waitForStarted(10000);
    }
    ~Child()
    {
        m_proc.terminate();
        if (!m_proc.waitForFinished(5000)) {
            m_proc.kill();
            m_proc.waitForFinished(5000);
        }
    }
    qint64 pid() const { return m_proc.processId(); }
    bool running() const { return m_proc.state() == QProcess::Running; }

private:
    QProcess m_proc;
};

// Plays with `program args` for the warm-up and `seconds` more; the CPU per
// minute of each thread over those seconds. Empty when it did not play.
inline Breakdown measurePlayer(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                        int seconds, bool* heard)
{
    Child child(program, args, env);
    QThread::msleep(kWarmUpMs);
    if (!child.running())
        return {};
    const auto a = threadsOf(child.pid());
    const qint64 t0 = nowNs();
    QThread::msleep(seconds * 1000);
    const auto b = threadsOf(child.pid());
    const double wall = (nowNs() - t0) / 1e9;
    // Still playing at the end: something loud at the sink.
    SinkRecorder rec;
    *heard = rec.start() && (QThread::msleep(700), rec.lastLoudNs() != 0);
    return perMinute(a, b, wall);
}

inline QString row(const Breakdown& b)
{
    QStringList parts;
    for (auto it = b.begin(); it != b.end(); ++it)
        if (it.value() >= 0.005)
            parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value(), 0, 'f', 3);
    return parts.join(QStringLiteral(", "));
}

// A song like music, `seconds` long, as a 192 kbit/s MP3: pink noise
// swelling and ebbing under a chord. False when ffmpeg could not make it.
inline bool makeSong(const QString& file, int seconds)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                  QString("anoisesrc=d=%1:c=pink:r=44100:a=0.25").arg(seconds), "-f", "lavfi", "-i",
                  QString("aevalsrc='0.15*sin(2*PI*220*t)+0.1*sin(2*PI*277*t)+0.1*sin(2*PI*330*t)':s=44100:d=%1")
                      .arg(seconds),
                  "-filter_complex",
                  "[0]tremolo=f=0.7:d=0.6[n];[n][1]amix=inputs=2:normalize=0,aformat=channel_layouts=stereo",
                  "-c:a", "libmp3lame", "-b:a", "192k", file});
    return ffmpeg.waitForFinished(300000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// The players' surroundings under `dir`: settings (home/.config) and the
// single-instance socket of their own, the sound server of the bench, and a
// private Xvfb display started in `xvfb` when there is one (else Qt's
// offscreen platform); `shownOn` says which.
inline QProcessEnvironment playerEnvironment(const QString& dir, QProcess& xvfb, QString* shownOn)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!env.contains("PULSE_SERVER") && !runtime.isEmpty())
        env.insert("PULSE_SERVER", "unix:" + runtime + "/pulse/native");
    QDir(dir).mkpath("home/.config");
    QDir(dir).mkpath("runtime");
    QFile::setPermissions(dir + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert("HOME", dir + "/home");
    env.insert("XDG_CONFIG_HOME", dir + "/home/.config");
    env.insert("XDG_DATA_HOME", dir + "/home/.local/share");
    env.insert("XDG_RUNTIME_DIR", dir + "/runtime");
    *shownOn = QStringLiteral("Qt's offscreen platform");
    xvfb.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (xvfb.waitForStarted(5000) && xvfb.waitForReadyRead(10000)) {
        const QString display = ":" + QString::fromLatin1(xvfb.readLine()).trimmed();
        env.insert("DISPLAY", display);
        env.remove("QT_QPA_PLATFORM");
        *shownOn = QStringLiteral("a private Xvfb display %1").arg(display);
    } else {
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }
    return env;
}

// What a CPU bench plays with: its settings (MELODECK_BENCH_SECONDS,
// MELODECK_BENCH_ROUNDS, MELODECK_PROGRAM), the song and the players'
// surroundings.
struct Bench {
    int seconds = 0;
    int rounds = 0;
    QString program;
    QTemporaryDir dir;
    QString file;
    QProcess xvfb;
    QString shownOn;
    QProcessEnvironment env;

    ~Bench()
    {
        if (xvfb.state() != QProcess::NotRunning) {
            xvfb.terminate();
            xvfb.waitForFinished(5000);
        }
    }
};

// Reads the settings and makes the song and the surroundings; false (and
// says why) when the bench cannot run.
inline bool prepare(Bench& b, int defaultSeconds)
{
    b.seconds = qEnvironmentVariableIsSet("MELODECK_BENCH_SECONDS") ? qEnvironmentVariableIntValue("MELODECK_BENCH_SECONDS")
                                                                     : defaultSeconds;
    b.rounds = qEnvironmentVariableIsSet("MELODECK_BENCH_ROUNDS") ? qEnvironmentVariableIntValue("MELODECK_BENCH_ROUNDS") : 3;
    b.program = qEnvironmentVariable("MELODECK_PROGRAM");
    if (b.program.isEmpty())
        b.program = QCoreApplication::applicationDirPath() + "/../melodeck";
    if (!QFileInfo(b.program).isExecutable()) {
        std::printf("no program at %s (set MELODECK_PROGRAM)\n", qPrintable(b.program));
        return false;
    }
    if (!SoundDevice::available()) {
        std::printf("no sound server: run through scripts/bench.sh\n");
        return false;
    }
    b.file = b.dir.filePath("song.mp3");
    if (!makeSong(b.file, kWarmUpMs / 1000 + b.seconds + 20)) {
        std::printf("could not make the test file with ffmpeg\n");
        return false;
    }
    b.env = playerEnvironment(b.dir.path(), b.xvfb, &b.shownOn);
    std::printf("playing a 192 kbit/s MP3 to the null sink, %d rounds of %d s after %d s of start-up; window on %s\n",
                b.rounds, b.seconds, kWarmUpMs / 1000, qPrintable(b.shownOn));
    return true;
}

// One player measured in the rounds: its command, what is done before each
// run of it, and its figures.
struct Column {
    QString name;
    QString program;
    QStringList args;
    std::function<void()> prepare = [] {};
    std::vector<double> totals;   // CPU seconds per minute, one per round
    Breakdown sum;                // by thread, means over the rounds
};

// mpg123 playing `file` to the bench's sink, when it is installed.
inline bool addMpg123(std::vector<Column>& columns, const QString& file)
{
    if (QStandardPaths::findExecutable(QStringLiteral("mpg123")).isEmpty()) {
        std::printf("mpg123 is not installed: no comparison (scripts/bench.sh installs it)\n");
        return false;
    }
    columns.push_back({"mpg123", "mpg123", {"-q", "-o", "pulse", "-a", "melodeck_null", file}});
    return true;
}

// Every column once a round, interleaved, and then the medians. False (and
// says which) when a player did not play through.
inline bool measureRounds(std::vector<Column>& columns, int rounds, const QProcessEnvironment& env, int seconds)
{
    for (int r = 0; r < rounds; ++r) {
        for (Column& c : columns) {
            c.prepare();
            bool heard = false;
            const Breakdown b = measurePlayer(c.program, c.args, env, seconds, &heard);
            if (b.isEmpty() || !heard) {
                std::printf("%s did not play through round %d\n", qPrintable(c.name), r + 1);
                return false;
            }
            c.totals.push_back(total(b));
            for (auto it = b.begin(); it != b.end(); ++it)
                c.sum[it.key()] += it.value() / rounds;
            std::printf("  round %d %-10s %.3f s CPU per minute (%s)\n", r + 1, qPrintable(c.name), total(b),
                        qPrintable(row(b)));
            std::fflush(stdout);
        }
    }
    std::printf("medians, CPU seconds per minute of playback:\n");
    for (const Column& c : columns)
        std::printf("  %-10s %.3f   by thread (means): %s\n", qPrintable(c.name), BenchSupport::median(c.totals),
                    qPrintable(row(c.sum)));
    return true;
}

} // namespace PlayerCpu
