#include "platform/audio/AudioEngine.h"
#include "platform/core/OutputGain.h"
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {
// Asked of the sink; the sound server grants about half (the rest goes to
// its own latency). Every wake-up of this thread and every write costs the
// sound server's client thread a wake-up too, so the output is filled in a
// few large writes: a third of the buffer at a time, leaving two thirds in
// hand against a late tick.
constexpr int kBufferMs = 600;
constexpr int kMinTickMs = 20;
constexpr int kMaxTickMs = 150;
constexpr qsizetype kRefillFrames = 4096;
}

AudioEngine::AudioEngine(EngineStatus* status, QObject* parent)
    : QObject(parent), m_status(status), m_timer(new QTimer(this))
{
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &AudioEngine::tick);
}

AudioEngine::~AudioEngine()
{
    close();
}

void AudioEngine::setMode(Mode mode)
{
    m_mode = mode;
    m_status->mode.store(int(mode));
}

void AudioEngine::restAt(qint64 songFrame)
{
    // The end is reported only once the last frame was heard (finishSong).
    qint64 ms = m_decoder.framesToMs(songFrame);
    const qint64 length = m_decoder.lengthMs();
    if (ms >= length)
        ms = std::max<qint64>(0, length - 1);
    m_status->rest(qint32(ms));
}

void AudioEngine::publishLength()
{
    const auto length = qint32(std::min<qint64>(m_decoder.lengthMs(), INT32_MAX));
    m_status->lengthMs.store(length);
    if (length != m_publishedLength) {
        m_publishedLength = length;
        emit lengthChanged(m_run, length);
    }
}

bool AudioEngine::open(const QString& path)
{
    close();
    m_error.clear();
    if (!m_decoder.open(path)) {
        m_error = m_decoder.errorText();
        return false;
    }
    m_songFrame = 0;
    m_publishedLength = qint32(std::min<qint64>(m_decoder.lengthMs(), INT32_MAX));   // the opening length is no correction
    m_status->channels.store(m_decoder.channelCount());
    publishLength();
    m_status->rest(0);
    setMode(Stopped);
    return true;
}

void AudioEngine::close()
{
    dropSink();
    m_decoder.close();
    m_songFrame = 0;
    m_status->lengthMs.store(0);
    m_status->channels.store(0);
    m_status->rest(0);
    setMode(NotReady);
}

void AudioEngine::play()
{
    switch (m_mode) {
    case NotReady:
    case Playing:
        return;
    case Paused:
        if (m_sink) {
            resume();
            return;
        }
        break;
    case Stopped:
        break;
    }
    if (m_songFrame >= m_decoder.lengthFrames()) {
        finishSong();   // nothing left to play from here
        return;
    }
    if (startSink())
        setMode(Playing);
}

void AudioEngine::pause()
{
    if (m_mode != Playing)
        return;
    // The sink is corked: what it holds stays there, unheard, until resumed.
    if (m_sink)
        m_sink->suspend();
    m_timer->stop();
    m_status->hold(EngineStatus::nowNs());
    setMode(Paused);
}

void AudioEngine::resume()
{
    if (m_mode != Paused)
        return;
    if (!m_sink) {   // moved while paused: start anew from there
        if (startSink())
            setMode(Playing);
        return;
    }
    m_sink->resume();
    setMode(Playing);
    tick();
}

void AudioEngine::stop()
{
    if (m_mode == NotReady)
        return;
    if (m_sink)
        m_songFrame = std::min(songFrameAt(heardFrames()), m_decoder.lengthFrames());
    dropSink();
    restAt(m_songFrame);
    setMode(Stopped);
}

void AudioEngine::seekToMs(qint64 ms)
{
    if (m_mode == NotReady)
        return;
    dropSink();
    m_songFrame = std::clamp<qint64>(ms < 0 ? 0 : m_decoder.msToFrames(ms), 0, m_decoder.lengthFrames());
    if (m_songFrame < m_decoder.lengthFrames())
        restAt(m_songFrame);
    else
        m_status->rest(qint32(m_decoder.lengthMs()));
    // A seek stops a playing song; a paused one stays paused at the new place.
    if (m_mode == Playing)
        setMode(Stopped);
}

bool AudioEngine::startSink()
{
    dropSink();
    if (m_decoder.positionFrame() != m_songFrame && !m_decoder.seekToFrame(m_songFrame)) {
        // Nothing to be found there (a file cut short before that place):
        // the song is over rather than stuck.
        m_error = QStringLiteral("The song could not be positioned.");
        finishSong();
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(m_decoder.sampleRate());
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    m_sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), format);   // deleted by dropSink
    m_sink->setBufferSize(qsizetype(m_decoder.sampleRate()) * 4 * kBufferMs / 1000);
    m_io = m_sink->start();
    if (!m_io || m_sink->error() != QAudio::NoError) {
        m_error = QStringLiteral("The sound device could not be opened.");
        dropSink();
        return false;
    }
    const qint64 grantedMs = m_sink->bufferSize() * 1000 / (qint64(m_decoder.sampleRate()) * 4);
    m_tickMs = int(std::clamp<qint64>(grantedMs / 3, kMinTickMs, kMaxTickMs));
    m_written = 0;
    m_decodeDone = false;
    m_songEnd = 0;
    m_segments = {{0, m_songFrame}};
    m_freshSink = true;
    tick();
    return true;
}

void AudioEngine::dropSink()
{
    m_timer->stop();
    if (QAudioSink* sink = std::exchange(m_sink, nullptr)) {
        m_io = nullptr;
        sink->stop();
        // Not deleted here: the sink's destructor runs the thread's pending
        // events (Qt 6.4's PulseAudio sink does), which may be the owner's
        // next command for this engine; from the event loop that command
        // finds the engine whole, not in the middle of this call.
        sink->deleteLater();
    }
    m_pending.clear();
    m_pendingAt = 0;
    m_segments.clear();
    m_status->clearPeaks();
}

qint64 AudioEngine::heardFrames() const
{
    if (!m_sink)
        return 0;
    // The sink counts whole microseconds, rounded down from the frames it
    // played; rounding down again would leave the count a frame short of
    // what was written whenever that is no whole number of microseconds,
    // and such a song would never end. To the nearest frame it is exact.
    const qint64 heard = (m_sink->processedUSecs() * m_decoder.sampleRate() + 500000) / 1000000;
    return std::min(heard, m_written);
}

qint64 AudioEngine::songFrameAt(qint64 outputFrame) const
{
    return EngineStatus::songFrameIn(m_segments, outputFrame, m_songFrame);
}

bool AudioEngine::refill()
{
    m_pending.clear();
    m_pendingAt = 0;
    while (qsizetype(m_pending.size() / 2) < kRefillFrames) {
        if (m_decoder.decode(m_pending) > 0)
            continue;
        if (!m_repeat || m_decoder.lengthFrames() == 0)
            break;
        // Repeat: the song goes on from its start without a gap.
        if (!m_decoder.seekToFrame(0))
            break;
        const qint64 at = m_written + qint64(m_pending.size() / 2);
        m_segments.push_back({at, 0});
        if (m_decoder.decode(m_pending) <= 0)
            break;
    }
    const qsizetype frames = qsizetype(m_pending.size() / 2);
    m_status->addPeaks(m_pending.data(), frames, m_written);
    return frames > 0;
}

void AudioEngine::tick()
{
    if (!m_sink || !m_io)
        return;
    if (m_sink->error() == QAudio::FatalError || m_sink->error() == QAudio::OpenError) {
        m_error = QStringLiteral("The sound device stopped working.");
        m_songFrame = std::min(songFrameAt(heardFrames()), m_decoder.lengthFrames());
        dropSink();
        restAt(m_songFrame);
        setMode(Stopped);
        return;
    }
    for (;;) {
        const qsizetype room = m_sink->bytesFree() / 4;
        if (room <= 0)
            break;
        if (!m_decodeDone && m_pendingAt >= qsizetype(m_pending.size() / 2) && !refill()) {
            m_decodeDone = true;
            m_songEnd = m_written;
        }
        // After the song, silence: a sink left to run dry asks the sound
        // server to drain it and is called back when that is done, even once
        // it was stopped and deleted (Qt 6.4's PulseAudio sink), so the
        // output never runs dry before it is stopped.
        const qsizetype n = m_decodeDone ? room : std::min(room, qsizetype(m_pending.size() / 2) - m_pendingAt);
        m_scaled.resize(size_t(n) * 2);
        if (m_decodeDone)
            std::fill(m_scaled.begin(), m_scaled.end(), int16_t(0));
        else
            OutputGain::apply(m_pending.data() + 2 * m_pendingAt, m_scaled.data(), n);
        const qint64 bytes = m_io->write(reinterpret_cast<const char*>(m_scaled.data()), n * 4);
        if (bytes <= 0)
            break;
        m_written += bytes / 4;
        if (!m_decodeDone)
            m_pendingAt += bytes / 4;
        if (bytes < n * 4)
            break;
    }
    // The data may end before (or after) what the file's header announced.
    publishLength();
    const qint64 heard = heardFrames();
    while (m_segments.size() > 1 && m_segments[1].output <= heard)
        m_segments.erase(m_segments.begin());
    const int rate = m_decoder.sampleRate();
    m_status->look({EngineStatus::nowNs(), heard, m_written, rate}, std::exchange(m_freshSink, false), m_segments);
    if (m_decodeDone && heard >= m_songEnd) {
        finishSong();
        return;
    }
    // The next look comes when the sink has room for a third of its buffer,
    // or when the song's last frame is heard, whichever comes first.
    int nextMs = m_tickMs;
    if (m_decodeDone)
        nextMs = int(std::clamp<qint64>((m_songEnd - heard) * 1000 / rate + 1, 1, m_tickMs));
    m_timer->start(nextMs);
}

void AudioEngine::finishSong()
{
    // The last frame was heard: the song rests at its end, as a device does.
    dropSink();
    m_songFrame = m_decoder.lengthFrames();
    publishLength();
    m_status->rest(qint32(m_decoder.lengthMs()));
    setMode(Stopped);
    emit finished(m_run);
}
