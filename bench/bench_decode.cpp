// Decoding a 10-minute MP3 the way the engine does it (decode, convert to
// stereo S16, peaks, output gain; no sound output) against
// `ffmpeg -i f.mp3 -f null -` on the same file. Goal: at most 1.0x.
#include "BenchSupport.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/core/OutputGain.h"
#include "platform/audio/PeakTracker.h"
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

using namespace BenchSupport;

namespace {
// Returns the number of frames decoded, or -1 if the file cannot be opened; the loop ends when
// decode returns zero or less.
qint64 engineDecode(const QString& path)
{
    AudioDecoder decoder;
    if (!decoder.open(path))
        return -1;
    PeakTracker peaks;
    std::vector<int16_t> pending, out;
    qint64 frames = 0;
    // Thirty milliseconds of frames: at 44,100 Hz this is 44100 * 30 / 1000 = 1323.
    const qint64 window = decoder.sampleRate() * 30 / 1000;
    for (;;) {
        // Clearing first means the buffer holds only what this decode call puts in.
        pending.clear();
        const int n = decoder.decode(pending);
        if (n <= 0)
            break;
        // The block is passed with the frame count before it is added, so its position is where
        // the block starts.
        peaks.add(pending.data(), n, frames);
        // out gets as many samples as pending, so apply has room to write the whole block.
        out.resize(pending.size());
        OutputGain::apply(pending.data(), out.data(), n, 52428, 39321);   // volume 80 %, balance right of centre
        // frames is advanced only after peaks.add, so add gets the block's start and levelBefore
        // gets its end.
        frames += n;
        peaks.levelBefore(frames, window);   // as the output would, to keep the blocks trimmed
    }
    return frames;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath("ten-minutes.mp3");
    // ffmpeg makes a 600 s test file by merging pink noise and a 440 Hz sine into two channels,
    // then encoding it as 192 kbit/s MP3.
    const Cost made = runCommand({"ffmpeg", "-nostdin", "-y", "-f", "lavfi", "-i", "anoisesrc=d=600:c=pink:r=44100:a=0.3",
                                  "-f", "lavfi", "-i", "sine=f=440:d=600:r=44100", "-filter_complex", "[0][1]amerge=inputs=2",
                                  "-ac", "2", "-c:a", "libmp3lame", "-b:a", "192k", file});
    if (made.cpu < 0) {
        std::printf("could not make the test file with ffmpeg\n");
        return 1;
    }
    const int runs = 5;
    std::vector<double> engineCpu, engineWall, ffCpu, ffWall;
    qint64 frames = 0;
    // The engine and ffmpeg take turns within each run, so changes in machine load fall on both
    // series alike.
    for (int i = 0; i < runs; ++i) {
        // The difference in this process's CPU time before and after gives the CPU cost of the
        // decode.
        const double c0 = selfCpu();
        QElapsedTimer clock;
        clock.start();
        frames = engineDecode(file);
        engineWall.push_back(clock.nsecsElapsed() / 1e9);
        engineCpu.push_back(selfCpu() - c0);
        const Cost ff = runCommand({"ffmpeg", "-nostdin", "-hide_banner", "-i", file, "-f", "null", "-"});
        if (ff.cpu < 0) {
            std::printf("ffmpeg failed\n");
            return 1;
        }
        ffCpu.push_back(ff.cpu);
        ffWall.push_back(ff.wall);
    }
    // frames holds the count from the last run only, and it is checked after all runs finish.
    if (frames <= 0) {
        std::printf("the engine could not decode the file\n");
        return 1;
    }
    const double eC = median(engineCpu), fC = median(ffCpu), eW = median(engineWall), fW = median(ffWall);
    std::printf("10-minute MP3, %lld frames decoded, medians of %d runs\n", static_cast<long long>(frames), runs);
    // The file is 600 s long, so a wall time of 2 s would print 300x real time.
    std::printf("  engine decode:      %.3f s CPU, %.3f s wall (%.0fx real time)\n", eC, eW, 600.0 / eW);
    std::printf("  ffmpeg -f null:     %.3f s CPU, %.3f s wall\n", fC, fW);
    std::printf("  ratio engine/ffmpeg: CPU %.2fx, wall %.2fx (goal <= 1.0x)\n", eC / fC, eW / fW);
    return 0;
}
