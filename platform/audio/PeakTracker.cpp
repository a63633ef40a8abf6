/*
 * Records per-block peaks of decoded stereo audio and answers the highest level in a window of
 * output frames, forgetting blocks that fall behind it.
 */
#include "platform/audio/PeakTracker.h"
#include <algorithm>
#include <cstdlib>

void PeakTracker::add(const int16_t* samples, qsizetype frames, qint64 firstFrame)
{
    for (qsizetype at = 0; at < frames; at += kBlockFrames) {
        // Example: 600 frames give blocks of 256, 256 and 88.
        const qsizetype n = std::min<qsizetype>(kBlockFrames, frames - at);
        int32_t l = 0, r = 0;
        const int16_t* p = samples + 2 * at;
        for (qsizetype i = 0; i < n; ++i) {
            const int32_t a = p[2 * i], b = p[2 * i + 1];
            l = std::max(l, a < 0 ? -a : a);
            r = std::max(r, b < 0 ? -b : b);
        }
        // Dividing by 32768 puts a sample of -32768 at exactly 1.0.
        m_blocks.push_back({firstFrame + at, n, {std::min(1.0f, l / 32768.0f), std::min(1.0f, r / 32768.0f)}});
    }
}

PeakTracker::Level PeakTracker::levelBefore(qint64 end, qint64 window)
{
    const qint64 begin = end - window;
    // Blocks are expected in rising frame order; only those ending by `begin` are popped from the
    // front.
    while (!m_blocks.empty() && m_blocks.front().first + m_blocks.front().frames <= begin)
        m_blocks.pop_front();
    Level level;
    for (const Block& b : m_blocks) {
        if (b.first >= end)
            break;
        level.left = std::max(level.left, b.level.left);
        level.right = std::max(level.right, b.level.right);
    }
    return level;
}
