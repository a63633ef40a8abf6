#pragma once
#include "platform/audio/FfCodecContext.h"
#include "platform/audio/FfFormatContext.h"
#include "platform/audio/FfFrame.h"
#include "platform/audio/FfPacket.h"
#include "platform/audio/FfResampler.h"
#include <QString>
#include <cstdint>
#include <vector>

// Decodes one audio file to interleaved signed 16-bit stereo at the file's
// own rate. Knows the true length of the song and seeks to an exact frame.
// Not thread-safe: one owner thread.
class AudioDecoder {
public:
    AudioDecoder();
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // Opens the file and decodes its first frame to prove it plays; on
    // failure errorText() says why and the decoder stays closed.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_stream >= 0; }
    QString errorText() const { return m_error; }

    int sampleRate() const { return m_rate; }
    // Channels of the file's audio (it is played as stereo all the same).
    int channelCount() const { return m_channels; }
    // The announced length until the data ends; from then on the real one.
    qint64 lengthFrames() const { return m_lengthFrames; }
    qint64 lengthMs() const;
    qint64 framesToMs(qint64 frames) const;
    qint64 msToFrames(qint64 ms) const;

    // The frame the next decode() starts with.
    qint64 positionFrame() const { return m_position; }
    // After this the next frames returned start exactly at `frame` (clamped to the song).
    bool seekToFrame(qint64 frame);

    // Appends the next decoded frames (2 samples each) to `out`; returns the
    // number of frames appended, 0 at the end of the stream.
    int decode(std::vector<int16_t>& out);
    bool atEnd() const { return m_eof && m_stash.empty(); }

private:
    enum class Step { Frame, Again, End };
    Step receiveOne();                // one decoded frame into m_frame
    int convertFrame(std::vector<int16_t>& out);
    bool measureLength(qint64& streamUnits);
    void notePacket();                // remembers where the stream begins
    void noteEnd();                   // the data ended: that is the length
    void fail(const QString& what, int rc);

    FfFormatContext m_format;
    FfCodecContext m_codec;
    FfResampler m_resampler;
    FfPacket m_packet;
    FfFrame m_frame;

    int m_stream = -1;
    int m_rate = 0;
    int m_channels = 0;
    AVChannelLayout m_swrLayout{};
    int m_swrFormat = -1;
    int m_swrRate = 0;
    qint64 m_lengthFrames = 0;
    qint64 m_firstPts = AV_NOPTS_VALUE;   // timestamp of frame 0, in stream units
    qint64 m_firstPacketTs = AV_NOPTS_VALUE;   // the first packet's timestamp
    qint64 m_startSkip = 0;               // encoder delay the decoder drops, in samples
    qint64 m_position = 0;                // next frame handed out
    qint64 m_decodedEnd = 0;              // frame after the last one decoded
    qint64 m_seekTarget = -1;             // dropping frames up to here after a seek
    bool m_eof = false;
    bool m_flushed = false;
    std::vector<int16_t> m_stash;         // decoded, not yet handed out
    std::vector<int16_t> m_scratch;
    QString m_error;
};
