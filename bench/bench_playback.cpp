// CPU of the player process (the main window, its list and transport, the
// engine) playing an MP3 for 60 s to the sound server with the meters' 30 ms
// poll running, against mpg123 playing the same file to the same sink.
// Goal: at most 2x. MELODECK_BENCH_SECONDS shortens the run.
#include "BenchSupport.h"
#include "app/ui/MainWindow.h"
#include "platform/audio/PeakLevels.h"
#include "platform/audio/EnginePlayerDevice.h"
#include "platform/audio/SoundDevice.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/ui/Transport.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace BenchSupport;

int main(int argc, char** argv)
{
    // Settings of this run stay in a folder of its own.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/.local/share"));
    QApplication app(argc, argv);
    const int playSeconds = qEnvironmentVariableIsSet("MELODECK_BENCH_SECONDS")
        ? qEnvironmentVariableIntValue("MELODECK_BENCH_SECONDS") : 60;
    QTemporaryDir dir;
    const QString file = dir.filePath("song.mp3");
    const Cost made = runCommand({"ffmpeg", "-nostdin", "-y", "-f", "lavfi", "-i",
                                  QString("anoisesrc=d=%1:c=pink:r=44100:a=0.3").arg(playSeconds + 5),
                                  "-f", "lavfi", "-i", QString("sine=f=440:d=%1:r=44100").arg(playSeconds + 5),
                                  "-filter_complex", "[0][1]amerge=inputs=2", "-ac", "2", "-c:a", "libmp3lame",
                                  "-b:a", "192k", file});
    if (made.cpu < 0) {
        std::printf("could not make the test file with ffmpeg\n");
        return 1;
    }
    if (!SoundDevice::available()) {
        std::printf("no sound server: run through scripts/bench.sh\n");
        return 1;
    }

    // The player: the main window with the song in its list, Play pressed,
    // and the meters' poll of the levels every 30 ms.
    MainWindow window(QString(), false);
    window.onInitDialog();
    window.playlist().model().setMaster({file});
    window.playlist().view().selectOnly(0);
    Transport& transport = window.playback().transport();
    float loudest = 0;
    QTimer meterPoll;
    meterPoll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&meterPoll, &QTimer::timeout, [&] {
        const PeakTracker::Level lv = PeakLevels::current().level;
        loudest = std::max({loudest, lv.left, lv.right});
    });
    const double c0 = selfCpu();
    QElapsedTimer clock;
    clock.start();
    window.control<QAbstractButton>(1016)->click();
    meterPoll.start(30);
    QTimer::singleShot(playSeconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const qint32 position = transport.device().position();
    const bool playing = transport.device().mode() == PlayerDevice::Playing;
    const double playerCpu = selfCpu() - c0;
    const double playerWall = clock.nsecsElapsed() / 1e9;
    meterPoll.stop();
    transport.stopPlayback();
    if (!playing) {
        std::printf("the player was not playing at the end of the run\n");
        return 1;
    }

    // mpg123 to the same sink, the same number of seconds (frames of 1,152 samples).
    const int mp3Frames = playSeconds * 44100 / 1152;
    const Cost mpg = runCommand({"mpg123", "-q", "-o", "pulse", "-a", "melodeck_null", "-n",
                                 QString::number(mp3Frames), file});
    if (mpg.cpu < 0) {
        std::printf("mpg123 failed (is it installed? scripts/bench.sh installs it)\n");
        return 1;
    }
    std::printf("playing %d s of a 192 kbit/s MP3 to the null sink\n", playSeconds);
    std::printf("  player process: %.3f s CPU in %.1f s (%.2f %% of a core), reached %d ms, loudest peak %.2f\n",
                playerCpu, playerWall, 100.0 * playerCpu / playerWall, position, loudest);
    std::printf("  mpg123:         %.3f s CPU in %.1f s (%.2f %% of a core)\n", mpg.cpu, mpg.wall,
                100.0 * mpg.cpu / mpg.wall);
    std::printf("  ratio player/mpg123: %.2fx (goal <= 2x)\n", (playerCpu / playerWall) / (mpg.cpu / mpg.wall));
    return 0;
}
