#pragma once
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/EngineStatus.h"
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QAudioSink;
class QIODevice;
class QTimer;

// Plays one song: decodes it, applies the output gain and pushes the sound
// to a QAudioSink. Lives on its own thread; every method runs there (the
// owner posts its commands in order) and publishes mode, position and peaks
// in the shared status. The end of a song and a corrected length are
// signalled, stamped with the run of commands they belong to, so that the
// owner can tell them from those of a song it has moved away from.
class AudioEngine : public QObject {
    Q_OBJECT
public:
    enum Mode { NotReady = 524, Stopped = 525, Playing = 526, Paused = 529 };

    explicit AudioEngine(EngineStatus* status, QObject* parent = nullptr);
    ~AudioEngine() override;

    bool open(const QString& path);
    void close();
    void play();
    void pause();
    void resume();
    void stop();
    void seekToMs(qint64 ms);
    void setRepeat(bool repeat) { m_repeat = repeat; }
    QString errorText() const { return m_error; }
    // The owner's count of commands that change what plays; signals carry it.
    void setRun(quint64 run) { m_run = run; }

signals:
    void finished(quint64 run);
    void lengthChanged(quint64 run, qint32 lengthMs);

private:
    void tick();
    bool startSink();
    void dropSink();
    bool refill();                    // more decoded frames into m_pending
    qint64 heardFrames() const;       // output frames heard so far
    qint64 songFrameAt(qint64 outputFrame) const;
    void restAt(qint64 songFrame);    // not playing: the position stays there
    void publishLength();
    void setMode(Mode mode);
    void finishSong();

    EngineStatus* m_status;
    AudioDecoder m_decoder;
    QString m_error;
    bool m_repeat = false;
    Mode m_mode = NotReady;
    quint64 m_run = 0;
    qint32 m_publishedLength = 0;

    // Output of the running sink. Output frames count from its start;
    // segments map them back to frames of the song (a repeat starts anew).
    QAudioSink* m_sink = nullptr;
    QIODevice* m_io = nullptr;
    QTimer* m_timer = nullptr;        // the next look at the sink
    int m_tickMs = 20;                // the usual time between looks, from the buffer granted
    bool m_freshSink = false;         // no look at this sink published yet
    qint64 m_written = 0;
    bool m_decodeDone = false;
    qint64 m_songEnd = 0;             // output frame after the song's last one, once decoding is done
    using Segment = EngineStatus::Segment;
    std::vector<Segment> m_segments;  // a few at most: the one playing and repeats written after it
    std::vector<int16_t> m_pending;   // decoded, not yet written
    qsizetype m_pendingAt = 0;        // frames of m_pending already written
    std::vector<int16_t> m_scaled;
    qint64 m_songFrame = 0;           // position while no sink runs
};
