#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

// Small helpers shared by the benchmarks: CPU time of this process and of a
// child command, and medians.
namespace BenchSupport {

struct Cost {
    double cpu = 0;    // user + system seconds
    double wall = 0;   // seconds
};

inline double seconds(const timeval& tv)
{
    return double(tv.tv_sec) + double(tv.tv_usec) / 1e6;
}

inline double selfCpu()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return seconds(ru.ru_utime) + seconds(ru.ru_stime);
}

// Runs a command to its end; its own CPU time from wait4. cpu < 0 on failure.
inline Cost runCommand(const QStringList& args, bool quiet = true)
{
    std::vector<QByteArray> bytes;
    for (const QString& a : args)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    Cost cost;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        cost.cpu = -1;
        return cost;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    cost.wall = clock.nsecsElapsed() / 1e9;
    cost.cpu = (WIFEXITED(status) && WEXITSTATUS(status) == 0) ? seconds(ru.ru_utime) + seconds(ru.ru_stime) : -1;
    return cost;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace BenchSupport
