#include "platform/audio/AudioDecoder.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/intreadwrite.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
}

namespace {
QString ffError(int rc)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(rc, buf, sizeof buf);
    return QString::fromUtf8(buf);
}
}

AudioDecoder::AudioDecoder()
{
    // Damaged files are reported to the user when they fail to open, not on the console.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    Q_UNUSED(quiet);
}

AudioDecoder::~AudioDecoder()
{
    close();
}

void AudioDecoder::close()
{
    m_resampler.reset();
    m_codec.reset();
    m_format.reset();
    av_channel_layout_uninit(&m_swrLayout);
    m_swrFormat = -1;
    m_swrRate = 0;
    m_stream = -1;
    m_rate = 0;
    m_channels = 0;
    m_lengthFrames = 0;
    m_firstPts = AV_NOPTS_VALUE;
    m_firstPacketTs = AV_NOPTS_VALUE;
    m_startSkip = 0;
    m_position = 0;
    m_decodedEnd = 0;
    m_seekTarget = -1;
    m_eof = false;
    m_flushed = false;
    m_stash.clear();
}

void AudioDecoder::fail(const QString& what, int rc)
{
    m_error = rc < 0 ? what + QStringLiteral(": ") + ffError(rc) : what;
    close();
}

qint64 AudioDecoder::lengthMs() const
{
    return framesToMs(m_lengthFrames);
}

qint64 AudioDecoder::framesToMs(qint64 frames) const
{
    return m_rate > 0 ? frames * 1000 / m_rate : 0;
}

qint64 AudioDecoder::msToFrames(qint64 ms) const
{
    return m_rate > 0 ? ms * m_rate / 1000 : 0;
}

bool AudioDecoder::open(const QString& path)
{
    close();
    m_error.clear();
    if (!m_packet || !m_frame) {
        fail(QStringLiteral("Out of memory"), AVERROR(ENOMEM));
        return false;
    }
    // Only regular files: a FIFO or device named like a song would block the
    // open or never end, so it is refused without being opened.
    const QFileInfo info(path);
    if (!info.exists()) {
        fail(QStringLiteral("The file could not be opened"), AVERROR(ENOENT));
        return false;
    }
    if (!info.isFile()) {
        fail(QStringLiteral("The file could not be opened: it is not a regular file"), 0);
        return false;
    }
    int rc = m_format.open(QFile::encodeName(path));
    if (rc < 0) {
        fail(QStringLiteral("The file could not be opened"), rc);
        return false;
    }
    rc = av_find_best_stream(m_format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (rc < 0) {
        fail(QStringLiteral("The file holds no audio"), rc);
        return false;
    }
    m_stream = rc;
    AVStream* st = m_format->streams[m_stream];
    for (unsigned i = 0; i < m_format->nb_streams; ++i)   // skip cover pictures and the like
        if (int(i) != m_stream)
            m_format->streams[i]->discard = AVDISCARD_ALL;
    rc = m_codec.open(st->codecpar);
    if (rc < 0) {
        fail(QStringLiteral("The file's audio cannot be decoded"), rc);
        return false;
    }
    m_codec->pkt_timebase = st->time_base;

    // The length in stream units: the container's word when it is exact,
    // otherwise counted packet by packet (VBR MP3 without a Xing header).
    qint64 units = AV_NOPTS_VALUE;
    // A length guessed from the bit rate (a VBR MP3 without a Xing header)
    // can be off by minutes: count the packets instead. A header's count
    // takes a moment to read, which long mixes would spend on every start.
    const bool guessed = m_format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE;
    if (!guessed && st->duration != AV_NOPTS_VALUE && st->duration > 0)
        units = st->duration;
    else if (!guessed && m_format->duration != AV_NOPTS_VALUE && m_format->duration > 0)
        units = av_rescale_q(m_format->duration, AV_TIME_BASE_Q, st->time_base);
    else if (!measureLength(units)) {
        fail(QStringLiteral("The file could not be read"), AVERROR_INVALIDDATA);
        return false;
    }

    // Decode the first frame: a file that yields no sound does not open.
    m_scratch.clear();
    int frames = 0;
    while (frames == 0) {
        const Step step = receiveOne();
        if (step == Step::End)
            break;
        if (step == Step::Frame) {
            if (m_rate == 0) {
                m_rate = m_frame->sample_rate > 0 ? m_frame->sample_rate : m_codec->sample_rate;
                m_channels = m_frame->ch_layout.nb_channels > 0 ? m_frame->ch_layout.nb_channels
                                                                : m_codec->ch_layout.nb_channels;
                const qint64 pts = m_frame->best_effort_timestamp;
                m_firstPts = pts != AV_NOPTS_VALUE ? pts : 0;
            }
            frames = convertFrame(m_stash);
            if (frames < 0) {
                fail(QStringLiteral("The file's audio cannot be converted"), frames);
                return false;
            }
        }
    }
    if (frames == 0 || m_rate <= 0) {
        fail(QStringLiteral("No sound could be decoded from the file"), -1);
        return false;
    }
    m_decodedEnd = frames;
    m_lengthFrames = std::max<qint64>(0, av_rescale_q(units, st->time_base, AVRational{1, m_rate}));
    // An MPEG header counts the encoder's delay, which the decoder drops.
    if (!guessed && qstrcmp(m_format->iformat->name, "mp3") == 0)
        m_lengthFrames = std::max<qint64>(0, m_lengthFrames - m_startSkip);
    return true;
}

bool AudioDecoder::measureLength(qint64& units)
{
    AVStream* st = m_format->streams[m_stream];
    qint64 sum = 0;
    int rc;
    while ((rc = av_read_frame(m_format.get(), m_packet.get())) >= 0) {
        if (m_packet->stream_index == m_stream) {
            notePacket();
            sum += std::max<qint64>(0, m_packet->duration);
            // Samples the decoder will drop: the encoder's delay and its padding at the end.
            size_t size = 0;
            if (const uint8_t* skip = av_packet_get_side_data(m_packet.get(), AV_PKT_DATA_SKIP_SAMPLES, &size);
                skip && size >= 8 && st->codecpar->sample_rate > 0) {
                const qint64 dropped = qint64(AV_RL32(skip)) + qint64(AV_RL32(skip + 4));
                sum -= av_rescale_q(dropped, AVRational{1, st->codecpar->sample_rate}, st->time_base);
            }
        }
        m_packet.unref();
    }
    if (rc != AVERROR_EOF && sum == 0)
        return false;
    units = sum;
    rc = av_seek_frame(m_format.get(), m_stream, m_firstPacketTs, AVSEEK_FLAG_BACKWARD);
    if (rc < 0)
        rc = avformat_seek_file(m_format.get(), m_stream, INT64_MIN, m_firstPacketTs, m_firstPacketTs, 0);
    return rc >= 0;
}

void AudioDecoder::notePacket()
{
    if (m_firstPacketTs != AV_NOPTS_VALUE)
        return;
    const qint64 ts = m_packet->pts != AV_NOPTS_VALUE ? m_packet->pts : m_packet->dts;
    if (ts != AV_NOPTS_VALUE)
        m_firstPacketTs = ts;
    size_t size = 0;
    if (const uint8_t* skip = av_packet_get_side_data(m_packet.get(), AV_PKT_DATA_SKIP_SAMPLES, &size); skip && size >= 4)
        m_startSkip = AV_RL32(skip);
}

AudioDecoder::Step AudioDecoder::receiveOne()
{
    for (;;) {
        m_frame.unref();
        int rc = avcodec_receive_frame(m_codec.get(), m_frame.get());
        if (rc >= 0)
            return Step::Frame;
        if (rc == AVERROR_EOF) {
            m_eof = true;
            return Step::End;
        }
        if (rc != AVERROR(EAGAIN))
            continue;   // a damaged frame: go on with the next
        if (m_flushed) {
            m_eof = true;
            return Step::End;
        }
        rc = av_read_frame(m_format.get(), m_packet.get());
        if (rc < 0) {
            // End of file (or a read error, which ends the song the same way): drain the decoder.
            avcodec_send_packet(m_codec.get(), nullptr);
            m_flushed = true;
            continue;
        }
        if (m_packet->stream_index == m_stream) {
            notePacket();
            avcodec_send_packet(m_codec.get(), m_packet.get());   // damaged packets are skipped
        }
        m_packet.unref();
    }
}

int AudioDecoder::convertFrame(std::vector<int16_t>& out)
{
    AVFrame* f = m_frame.get();
    if (f->nb_samples <= 0)
        return 0;
    const int rate = f->sample_rate > 0 ? f->sample_rate : m_rate;
    if (!m_resampler || f->format != m_swrFormat || rate != m_swrRate
        || av_channel_layout_compare(&f->ch_layout, &m_swrLayout) != 0) {
        // A rate change inside the file is converted to the rate the song started with.
        const int rc = m_resampler.open(f->ch_layout, AVSampleFormat(f->format), rate, m_rate);
        if (rc < 0)
            return rc;
        av_channel_layout_uninit(&m_swrLayout);
        av_channel_layout_copy(&m_swrLayout, &f->ch_layout);
        m_swrFormat = f->format;
        m_swrRate = rate;
    }
    const int room = std::max(f->nb_samples, swr_get_out_samples(m_resampler.get(), f->nb_samples)) + 16;
    const size_t old = out.size();
    out.resize(old + size_t(room) * 2);
    const int n = m_resampler.convert(f->extended_data, f->nb_samples, out.data() + old, room);
    out.resize(old + size_t(std::max(0, n)) * 2);
    return n;
}

bool AudioDecoder::seekToFrame(qint64 frame)
{
    if (!isOpen())
        return false;
    frame = std::clamp<qint64>(frame, 0, m_lengthFrames);
    if (frame == m_position)
        return true;
    // Still inside what is decoded and not handed out: drop the front.
    const qint64 stashFrames = qint64(m_stash.size() / 2);
    if (frame > m_position && frame <= m_position + stashFrames) {
        m_stash.erase(m_stash.begin(), m_stash.begin() + (frame - m_position) * 2);
        m_position = frame;
        return true;
    }
    // Land well before the frame and decode up to it: the first frames after
    // a jump lack their overlap and bit reservoir (which in a low-rate MP3
    // reaches several frames back) and come out wrong.
    AVStream* st = m_format->streams[m_stream];
    const qint64 preroll = std::max<qint64>(m_rate / 4, 10 * std::max(m_codec->frame_size, 1152));
    int rc;
    if (frame - preroll <= 0) {
        // From the very first packet, where the demuxer re-applies the encoder delay.
        rc = av_seek_frame(m_format.get(), m_stream, m_firstPacketTs, AVSEEK_FLAG_BACKWARD);
        if (rc < 0)
            rc = avformat_seek_file(m_format.get(), m_stream, INT64_MIN, m_firstPacketTs, m_firstPacketTs, 0);
    } else {
        const qint64 ts = m_firstPts + av_rescale_q(frame - preroll, AVRational{1, m_rate}, st->time_base);
        rc = av_seek_frame(m_format.get(), m_stream, ts, AVSEEK_FLAG_BACKWARD);
        if (rc < 0)
            rc = avformat_seek_file(m_format.get(), m_stream, INT64_MIN, ts, ts, 0);
    }
    if (rc < 0)
        return false;
    avcodec_flush_buffers(m_codec.get());
    m_stash.clear();
    m_eof = false;
    m_flushed = false;
    m_seekTarget = frame;
    m_decodedEnd = -1;   // unknown until the first frame's timestamp arrives
    m_position = frame;
    return true;
}

int AudioDecoder::decode(std::vector<int16_t>& out)
{
    if (!isOpen())
        return 0;
    if (!m_stash.empty()) {
        const int n = int(m_stash.size() / 2);
        out.insert(out.end(), m_stash.begin(), m_stash.end());
        m_stash.clear();
        m_position += n;
        return n;
    }
    AVStream* st = m_format->streams[m_stream];
    for (;;) {
        if (receiveOne() == Step::End) {
            noteEnd();
            return 0;
        }
        qint64 start = m_decodedEnd;
        const qint64 pts = m_frame->best_effort_timestamp;
        if (m_seekTarget >= 0 && pts != AV_NOPTS_VALUE)
            start = av_rescale_q(pts - m_firstPts, st->time_base, AVRational{1, m_rate});
        else if (start < 0)
            start = m_seekTarget >= 0 ? m_seekTarget : m_position;
        m_scratch.clear();
        const int n = convertFrame(m_scratch);
        if (n <= 0)
            continue;
        m_decodedEnd = start + n;
        qint64 skip = 0;
        if (m_seekTarget >= 0) {
            skip = std::clamp<qint64>(m_seekTarget - start, 0, n);
            if (skip == n)
                continue;
            m_seekTarget = -1;
        }
        out.insert(out.end(), m_scratch.begin() + skip * 2, m_scratch.end());
        m_position += n - skip;
        // More sound than the header announced: the song is longer.
        m_lengthFrames = std::max(m_lengthFrames, m_position);
        return int(n - skip);
    }
}

void AudioDecoder::noteEnd()
{
    // The end of the data is the end of the song, whatever a header (a Xing
    // or VBRI count, an ASF duration) announced for a file cut short.
    if (m_seekTarget < 0)
        m_lengthFrames = m_position;
    else if (m_decodedEnd >= 0)   // ran out while dropping up to a seek's target
        m_lengthFrames = std::min(m_lengthFrames, m_decodedEnd);
    m_position = std::min(m_position, m_lengthFrames);
}
