// Starting a song through the real window, as Play does.
// (a) The longest gap of the GUI thread's event loop while a one-hour VBR
//     MP3 without a Xing header starts (its length is measured packet by
//     packet), against the longest gap of the same loop idle. Goal: <= 16 ms.
// (b) From Play to the first sound heard for a short MP3 (median of runs).
// MELODECK_BENCH_RUNS sets the number of runs of (b).
#include "BenchSupport.h"
#include "EventLoopGap.h"
#include "app/ui/MainWindow.h"
#include "platform/audio/SoundDevice.h"
#include "platform/core/AudioModule.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/core/PlaybackController.h"
#include "playback/core/PlayState.h"
#include "playback/ui/Transport.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

using namespace BenchSupport;

namespace {

bool makeMp3(const QString& file, int seconds, bool xing)
{
    QStringList args = {"ffmpeg", "-nostdin", "-y", "-f", "lavfi", "-i",
                        QString("sine=f=330:d=%1:r=44100").arg(seconds), "-ac", "2", "-c:a", "libmp3lame",
                        "-q:a", "4"};
    if (!xing)
        args << "-write_xing" << "0";
    args << file;
    return runCommand(args).cpu >= 0;
}

// What the bench reads of the player.
qint32 heardMs(MainWindow& w) { return w.playback().transport().device().position(); }
bool playing(MainWindow& w) { return w.playback().transport().state() != PlayState::Stopped; }
void stop(MainWindow& w) { w.playback().transport().stopPlayback(); }

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/.local/share"));
    QApplication app(argc, argv);
    AudioModule::setFolder(QStringLiteral(MELODECK_BINARY_DIR));   // the window plays through the module
    const int runs = qEnvironmentVariableIsSet("MELODECK_BENCH_RUNS") ? qEnvironmentVariableIntValue("MELODECK_BENCH_RUNS")
                                                                       : 7;
    QTemporaryDir dir;
    const QString hour = dir.filePath("hour.mp3");
    const QString shortSong = dir.filePath("short.mp3");
    if (!makeMp3(hour, 3600, false) || !makeMp3(shortSong, 5, true)) {
        std::printf("could not make the test files with ffmpeg\n");
        return 1;
    }
    if (!SoundDevice::available()) {
        std::printf("no sound server: run through scripts/bench.sh\n");
        return 1;
    }
    MainWindow window(QString(), false);
    window.onInitDialog();
    window.show();
    QAbstractButton* play = window.control<QAbstractButton>(1016);
    auto load = [&](const QString& file) {
        window.playlist().model().setMaster({file});
        window.playlist().view().selectOnly(0);
    };

    // (a) the loop's longest gap, idle and while the long song starts.
    load(hour);
    const double idle = longestGap([] { return false; }, 2000);
    std::vector<double> starting;
    for (int i = 0; i < 3; ++i) {
        QTimer::singleShot(50, play, &QAbstractButton::click);
        starting.push_back(longestGap([&] { return playing(window) && heardMs(window) > 0; }, 5000));
        if (heardMs(window) <= 0)
            std::printf("  (run %d: the song was not heard within 5 s)\n", i + 1);
        stop(window);
        longestGap([] { return false; }, 300);
    }
    std::printf("event-loop gap while a one-hour MP3 without a Xing header starts\n");
    std::printf("  idle loop: %.1f ms longest gap\n", idle);
    std::printf("  starting:  %.1f ms longest gap (median of 3; goal <= 16 ms), %.1fx idle\n", median(starting),
                median(starting) / idle);

    // (b) Play to the first sound heard, short song.
    load(shortSong);
    std::vector<double> firstSound;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        QTimer::singleShot(20, play, [&] {
            clock.start();
            play->click();
        });
        longestGap([&] { return clock.isValid() && heardMs(window) > 0; }, 5000);
        firstSound.push_back(clock.nsecsElapsed() / 1e6);
        stop(window);
        longestGap([] { return false; }, 200);
    }
    std::printf("Play to the first sound heard, 5 s MP3: %.0f ms (median of %d)\n", median(firstSound), runs);
    return 0;
}
