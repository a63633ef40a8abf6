#pragma once
#include "platform/audio/HeardClock.h"
#include "platform/audio/PeakTracker.h"
#include <QMutex>
#include <atomic>
#include <cstdint>
#include <vector>

// What an engine publishes for other threads to read at any moment. While a
// song plays the engine looks at its sink only a few times a second; the
// position and the peak levels are worked out when they are read, for the
// frame being heard then.
class EngineStatus {
public:
    // Output frames from `output` on are the song's frames from `song` on
    // (a repeated song starts anew).
    struct Segment {
        qint64 output;
        qint64 song;
    };

    std::atomic<int> mode{524};   // the device's mode numbers
    std::atomic<int32_t> lengthMs{0};
    std::atomic<int> channels{0};   // of the open song's file; 0 while none is open

    // ---- the engine's side
    // Nothing plays: the position rests at `ms`, the levels are silent.
    void rest(qint32 ms);
    // Playing: a look at the sink (`restart` for a new sink), and how its
    // output frames map to the song's.
    void look(const HeardClock::Look& look, bool restart, const std::vector<Segment>& segments);
    // Paused: the position stays where it was heard at `nowNs`.
    void hold(qint64 nowNs);
    // The peaks of decoded frames, tagged with their first output frame.
    void addPeaks(const int16_t* samples, qsizetype frames, qint64 firstFrame);
    void clearPeaks();

    // ---- any thread
    qint32 positionMs() const;
    PeakTracker::Level peaks() const;
    // The peaks with the open song's channel count, read together.
    struct Reading {
        PeakTracker::Level level;
        int channels = 0;
    };
    Reading reading() const;

    static qint64 nowNs();
    // The song frame that output frame `output` plays; `otherwise` before
    // every segment.
    static qint64 songFrameIn(const std::vector<Segment>& segments, qint64 output, qint64 otherwise);

private:

    mutable QMutex m_mutex;
    mutable HeardClock m_clock;
    mutable PeakTracker m_peaks;
    std::vector<Segment> m_segments;
    int m_rate = 0;
    bool m_resting = true;
    qint32 m_restingMs = 0;
};
