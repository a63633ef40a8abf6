// CPU of the real player (the program `melodeck`, its window shown, meters
// off) per minute of a 192 kbit/s MP3, thread by thread, against mpg123
// playing the same file to the same sink, in interleaved rounds; then the
// time from Pause and from Stop to silence at the sink, for the engine.
// Goals: at most 1.0 s of CPU per minute, at most 1.2x mpg123.
// Run through scripts/bench.sh (it starts the sound server). Settings:
// MELODECK_BENCH_SECONDS (40) and MELODECK_BENCH_ROUNDS (3) per round and
// player; MELODECK_PROGRAM (the program beside the bench folder);
// MELODECK_BENCH_BASELINE, another build of the program measured in the same
// rounds. With Xvfb installed the window is shown on a display of the
// bench's own, else on Qt's offscreen platform.
#include "BenchSupport.h"
#include "PlayerCpu.h"
#include "platform/audio/EnginePlayerDevice.h"
#include "platform/audio/SoundDevice.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unistd.h>

using namespace BenchSupport;
using namespace PlayerCpu;

namespace {
// Milliseconds from Pause (or Stop) to the last loud frame at the sink, for
// the engine playing `file` from 2 s in; -1 when nothing was heard.
double commandToSilenceMs(const QString& file, bool pause)
{
    EnginePlayerDevice dev;
    if (!dev.create())
        return -1;
    SinkRecorder rec;
    if (!rec.start())
        return -1;
    dev.open(file);
    dev.seekTo(2000);
    dev.play();
    dev.waitForCommands();
    QThread::msleep(1500);
    rec.clear();
    QThread::msleep(300);
    const qint64 at = nowNs();
    if (pause)
        dev.pause();
    else
        dev.stop();
    QThread::msleep(1200);
    const qint64 last = rec.lastLoudNs();
    dev.stop();
    dev.close();
    dev.waitForCommands();
    // The null sink mixes ahead in blocks: the last loud block may have been
    // mixed before the command came; then silence came at once.
    return last == 0 ? -1 : std::max<qint64>(0, last - at) / 1e6;
}
}   // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Bench bench;
    if (!prepare(bench, 40))
        return 1;
    const int seconds = bench.seconds;
    const int rounds = bench.rounds;
    const QString& program = bench.program;
    const QString& file = bench.file;
    const QString baseline = qEnvironmentVariable("MELODECK_BENCH_BASELINE");
    const QProcessEnvironment& env = bench.env;
    std::vector<Column> columns;
    columns.push_back({"player", program, {file}});
    if (!baseline.isEmpty())
        columns.push_back({"baseline", baseline, {file}});
    const bool haveMpg123 = addMpg123(columns, file);
    if (!measureRounds(columns, rounds, env, seconds))
        return 1;
    if (haveMpg123)
        std::printf("  ratio player/mpg123: %.2fx (goal <= 1.2x; player goal <= 1.0 s)\n",
                    median(columns.front().totals) / median(columns.back().totals));
    if (!baseline.isEmpty())
        std::printf("  ratio player/baseline: %.2fx\n", median(columns[0].totals) / median(columns[1].totals));

    // Pause and Stop: the time to the last loud frame at the sink, to within
    // the sink's mixing block (about 20 ms with the test server's keepalive).
    for (const bool pause : {true, false}) {
        std::vector<double> times;
        for (int i = 0; i < 5; ++i) {
            if (const double ms = commandToSilenceMs(file, pause); ms >= 0)
                times.push_back(ms);
        }
        if (times.empty()) {
            std::printf("%s: nothing was heard\n", pause ? "Pause" : "Stop");
            continue;
        }
        const double worst = *std::max_element(times.begin(), times.end());
        std::printf("%s to silence at the sink: median %.0f ms, longest %.0f ms (of %d)\n", pause ? "Pause" : "Stop",
                    median(times), worst, int(times.size()));
    }
    return 0;
}
