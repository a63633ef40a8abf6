/*
 * Runs an AudioEngine on a thread of its own and relays its answers to AudioBackendEvents. Each
 * command is queued by post() and tagged with a run number. The engine's end and length signals
 * carry that number back, and on the context's thread they are dropped once a later run has begun.
 * Open answers are matched by a serial instead. Readings skip the queue and read the shared
 * EngineStatus, so they may lag commands still queued.
 */
#include "platform/audio/EngineBackend.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/PeakLevels.h"
#include "platform/audio/SoundDevice.h"
#include "platform/core/AudioBackendEvents.h"
#include <QThread>

// Events run on m_context's thread; the status is registered with PeakLevels before any engine
// exists.
EngineBackend::EngineBackend(AudioBackendEvents& events, QObject* answerTo)
    : m_events(events), m_context(answerTo ? answerTo : &m_ownContext), m_status(std::make_unique<EngineStatus>())
{
    PeakLevels::addSource(m_status.get());
}

EngineBackend::~EngineBackend()
{
    // The blocking close must run before quit(), which stops the loop that would carry it out.
    if (m_engine) {
        // Leaving: the song is closed before the thread ends (the sink ends
        // on its own thread; the engine is deleted there when it finishes).
        QMetaObject::invokeMethod(m_engine, [engine = m_engine] { engine->close(); }, Qt::BlockingQueuedConnection);
        m_engine = nullptr;
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
    }
    // PeakLevels keeps a raw pointer, so the status is dropped there before m_status is destroyed
    // with the members.
    PeakLevels::removeSource(m_status.get());
}

template <class F> void EngineBackend::post(F&& work, bool newRun)
{
    if (!m_engine)
        return;
    // Example: open() sets m_run to 5 and play() sets it to 6, so a later finished(5) is dropped.
    // pause() keeps the run at 6, so the playing run's end still counts.
    if (newRun)
        ++m_run;
    ++m_posted;
    QMetaObject::invokeMethod(
        m_engine,
        [engine = m_engine, run = m_run, work = std::forward<F>(work)] {
            engine->setRun(run);
            work(engine);
        },
        Qt::QueuedConnection);
}

// Queued calls run in order, so this returns once every earlier command has run.
void EngineBackend::waitForCommands()
{
    if (m_engine)
        QMetaObject::invokeMethod(m_engine, [] {}, Qt::BlockingQueuedConnection);
}

bool EngineBackend::soundDeviceAvailable() const { return SoundDevice::available(); }

bool EngineBackend::create()
{
    if (m_engine)
        return true;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("audio"));
    m_engine = new AudioEngine(m_status.get());
    m_engine->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_engine, &QObject::deleteLater);
    // The engine's signals come back to the caller's thread; those of a run
    // this backend has moved on from are stale.
    QObject::connect(m_engine, &AudioEngine::finished, m_context, [this](quint64 run) {
        if (run == m_run)
            m_events.songEnded();
    });
    QObject::connect(m_engine, &AudioEngine::lengthChanged, m_context, [this](quint64 run, qint32 lengthMs) {
        // Only open() and close() move m_openRun, so corrections survive play, seek and stop of
        // the same song.
        if (run >= m_openRun)   // still the same song
            m_events.songLengthCorrected(lengthMs);
    });
    m_thread->start();
    return true;
}

void EngineBackend::close()
{
    // Drops the answer of any open still queued.
    ++m_openSerial;
    post([](AudioEngine* e) { e->close(); }, true);
    m_openRun = m_run;
}

void EngineBackend::open(const QString& path)
{
    // Without an engine the serial stays as it is, so an earlier open's answer still counts.
    if (!m_engine)
        return;
    const quint64 serial = ++m_openSerial;
    post(
        [this, serial, path](AudioEngine* e) {
            const bool ok = e->open(path);
            const QString error = ok ? QString() : e->errorText();
            const qint32 length = ok ? m_status->lengthMs.load() : 0;
            // The answer goes back to the caller's thread; an answer to an
            // open the caller has since replaced is dropped there.
            QMetaObject::invokeMethod(
                m_context,
                [this, serial, path, ok, error, length] {
                    // m_openSerial is read here on the context's thread, where open() and close()
                    // change it.
                    if (serial != m_openSerial)
                        return;
                    if (ok)
                        m_events.songOpened(path, length);
                    else
                        m_events.songOpenFailed(path, error);
                },
                Qt::QueuedConnection);
        },
        true);
    m_openRun = m_run;
}

void EngineBackend::seekToStart()
{
    post([](AudioEngine* e) { e->seekToMs(-1); }, true);
}

void EngineBackend::seekTo(qint32 ms)
{
    post([ms](AudioEngine* e) { e->seekToMs(ms); }, true);
}

qint32 EngineBackend::length() const
{
    // Read from the status, not through the queue, so it may predate commands still queued.
    return m_engine ? m_status->lengthMs.load() : 0;
}

void EngineBackend::setRepeat(bool repeat)
{
    post([repeat](AudioEngine* e) { e->setRepeat(repeat); }, false);
}

void EngineBackend::play()
{
    post([](AudioEngine* e) { e->play(); }, true);
}

void EngineBackend::pause()
{
    post([](AudioEngine* e) { e->pause(); }, false);
}

void EngineBackend::resume()
{
    post([](AudioEngine* e) { e->resume(); }, true);
}

void EngineBackend::stop()
{
    post([](AudioEngine* e) { e->stop(); }, true);
}

qint32 EngineBackend::position() const
{
    return m_engine ? m_status->positionMs() : 0;
}

int EngineBackend::mode() const
{
    return m_engine ? m_status->mode.load() : int(AudioEngine::NotReady);
}


AudioBackend::Peaks EngineBackend::peaks() const
{
    // Needs no engine: until one publishes, the status reads silent with 0 channels.
    const EngineStatus::Reading r = m_status->reading();
    return {r.level.left, r.level.right, r.channels};
}

AudioBackend::Peaks EngineBackend::sessionPeaks() const
{
    const EngineStatus::Reading r = PeakLevels::current();
    return {r.level.left, r.level.right, r.channels};
}
