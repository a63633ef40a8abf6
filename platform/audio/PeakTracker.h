#pragma once
#include <QtGlobal>
#include <cstdint>
#include <deque>

// Peak levels of decoded audio, kept in blocks tagged with the index of
// their first frame in the output stream, so the level shown can be the one
// of the frame being heard rather than the one being written.
class PeakTracker {
public:
    static constexpr int kBlockFrames = 256;

    struct Level {
        float left = 0.0f;
        float right = 0.0f;
    };

    // Records the peaks of `frames` interleaved stereo frames whose first
    // frame has the stream index `firstFrame`.
    void add(const int16_t* samples, qsizetype frames, qint64 firstFrame);
    // The highest level over the blocks that overlap [end - window, end);
    // older blocks are forgotten.
    Level levelBefore(qint64 end, qint64 window);
    void clear() { m_blocks.clear(); }
    qsizetype blockCount() const { return qsizetype(m_blocks.size()); }

private:
    struct Block {
        qint64 first;
        qint64 frames;
        Level level;
    };
    std::deque<Block> m_blocks;
};
