/*
 * Guards the engine's published playback state with one mutex and works out the position and peak
 * levels at read time from the last look at the sink. The engine calls rest, look, hold and the
 * peak methods; any thread may read positionMs, peaks and reading.
 */
#include "platform/audio/EngineStatus.h"
#include <algorithm>
#include <chrono>

namespace {
constexpr int kPeakWindowMs = 30;   // the meters poll every 30 ms
}

qint64 EngineStatus::nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void EngineStatus::rest(qint32 ms)
{
    QMutexLocker lock(&m_mutex);
    m_resting = true;
    m_restingMs = ms;
    // An empty look stops the clock and resets its floor to 0.
    m_clock.restart({});
}

void EngineStatus::look(const HeardClock::Look& look, bool restart, const std::vector<Segment>& segments)
{
    QMutexLocker lock(&m_mutex);
    // Coming out of rest also restarts the clock, so the floor left by an earlier stream cannot
    // hold it back.
    if (restart || m_resting)
        m_clock.restart(look);
    else
        m_clock.follow(look);
    m_segments = segments;
    m_rate = look.rate;
    m_resting = false;
}

void EngineStatus::hold(qint64 nowNs)
{
    QMutexLocker lock(&m_mutex);
    if (!m_resting)
        m_clock.hold(nowNs);
}

void EngineStatus::addPeaks(const int16_t* samples, qsizetype frames, qint64 firstFrame)
{
    QMutexLocker lock(&m_mutex);
    m_peaks.add(samples, frames, firstFrame);
}

void EngineStatus::clearPeaks()
{
    QMutexLocker lock(&m_mutex);
    m_peaks.clear();
}

qint64 EngineStatus::songFrameIn(const std::vector<Segment>& segments, qint64 output, qint64 otherwise)
{
    const Segment* seg = nullptr;
    // Segments must be in rising output order, and the last one starting at or before `output`
    // wins. Example: segments {0,0},{1000,0} and output 1500 give song frame 500.
    for (const Segment& s : segments) {
        if (s.output > output)
            break;
        seg = &s;
    }
    return seg ? seg->song + (output - seg->output) : otherwise;
}

qint32 EngineStatus::positionMs() const
{
    QMutexLocker lock(&m_mutex);
    if (m_resting || m_rate <= 0)
        return m_restingMs;
    // Example: song frame 88200 at 44100 Hz gives 2000 ms.
    const qint64 ms = songFrameIn(m_segments, m_clock.heardAt(nowNs()), 0) * 1000 / m_rate;
    // The end is told only once the last frame was heard (the engine rests there).
    const qint64 length = lengthMs.load();
    // With no length known the position reads 0.
    return qint32(std::clamp<qint64>(ms, 0, std::max<qint64>(0, length - 1)));
}

PeakTracker::Level EngineStatus::peaks() const
{
    QMutexLocker lock(&m_mutex);
    if (m_resting || m_rate <= 0 || !m_clock.running())
        return {};
    // At 44100 Hz the window is 1323 frames.
    return m_peaks.levelBefore(m_clock.heardAt(nowNs()), qint64(m_rate) * kPeakWindowMs / 1000);
}

EngineStatus::Reading EngineStatus::reading() const
{
    return {peaks(), channels.load()};
}
