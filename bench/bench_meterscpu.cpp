// What the level meters cost: CPU of the real player (the program
// `melodeck`, its window shown) per minute of a 192 kbit/s MP3 with both
// meters on (the large bars and the vertical meter, default styles), the
// same with the meters off, and mpg123 playing the same file to the same
// sink, in interleaved rounds. Goals: the meters add at most 0.3 s per
// minute; the whole player stays at or under 1.0 s per minute.
// Run through scripts/bench.sh (it starts the sound server). Settings:
// MELODECK_BENCH_SECONDS (60) and MELODECK_BENCH_ROUNDS (3);
// MELODECK_PROGRAM (the program beside the bench folder).
#include "BenchSupport.h"
#include "PlayerCpu.h"
#include <QCoreApplication>
#include <QSettings>

using namespace BenchSupport;
using namespace PlayerCpu;

namespace {
// The meter settings the next run of the player starts with.
void storeMeters(const QString& configHome, bool on)
{
    QSettings s(configHome + "/Harmonvale/Melodeck.conf", QSettings::IniFormat);
    s.clear();
    s.beginGroup(QStringLiteral("Peak Meter Settings"));
    s.setValue(QStringLiteral("Level_Meter"), on ? 1 : 0);
    s.setValue(QStringLiteral("Small Vertical Peaks"), on ? 1 : 0);
    s.setValue(QStringLiteral("Always Show Vertical Peeks"), on ? 1 : 0);
    s.endGroup();
    s.sync();
}
}   // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Bench bench;
    if (!prepare(bench, 60))
        return 1;
    const QString configHome = bench.env.value("XDG_CONFIG_HOME");
    std::vector<Column> columns;
    columns.push_back({"meters on", bench.program, {bench.file}, [&] { storeMeters(configHome, true); }});
    columns.push_back({"meters off", bench.program, {bench.file}, [&] { storeMeters(configHome, false); }});
    const bool haveMpg123 = addMpg123(columns, bench.file);
    if (!measureRounds(columns, bench.rounds, bench.env, bench.seconds))
        return 1;
    const double on = median(columns[0].totals), off = median(columns[1].totals);
    std::printf("  the meters add %.3f s per minute (goal <= 0.3 s); meters on/off %.2fx; whole player %.3f s "
                "(goal <= 1.0 s)\n", on - off, on / off, on);
    if (haveMpg123)
        std::printf("  ratio meters on/mpg123: %.2fx, meters off/mpg123: %.2fx\n", on / median(columns[2].totals),
                    off / median(columns[2].totals));
    return 0;
}
