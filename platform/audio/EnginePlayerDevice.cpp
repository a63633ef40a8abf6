/*
 * A QObject player device that runs an AudioEngine on its own thread and reports through signals
 * on the device's thread. It sends opened or openFailed for the latest open, ended for the current
 * run, and lengthCorrected for the open song. Commands are queued with run numbers, and open
 * answers are matched by a serial. Position, length, mode and peaks read the shared EngineStatus
 * directly.
 */
#include "platform/audio/EnginePlayerDevice.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/PeakLevels.h"
#include <QThread>

EnginePlayerDevice::EnginePlayerDevice(QObject* parent)
    : PlayerDevice(parent), m_status(std::make_unique<EngineStatus>())
{
    // Registered for the device's whole life and removed in the destructor before m_status is
    // destroyed.
    PeakLevels::addSource(m_status.get());
}

EnginePlayerDevice::~EnginePlayerDevice()
{
    // The close is carried out on the engine thread and waited for before its loop is stopped.
    if (m_engine) {
        // Leaving: the song is closed before the thread ends (the sink ends
        // on its own thread; the engine is deleted there when it finishes).
        QMetaObject::invokeMethod(m_engine, [engine = m_engine] { engine->close(); }, Qt::BlockingQueuedConnection);
        m_engine = nullptr;
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
    }
    PeakLevels::removeSource(m_status.get());
}

template <class F> void EnginePlayerDevice::post(F&& work, bool newRun)
{
    if (!m_engine)
        return;
    // Seeks, play, resume, stop, open and close start a run; pause and setRepeat do not.
    if (newRun)
        ++m_run;
    ++m_posted;
    QMetaObject::invokeMethod(
        m_engine,
        [engine = m_engine, run = m_run, work = std::forward<F>(work)] {
            // The engine tags the signals of this work with the run set here.
            engine->setRun(run);
            work(engine);
        },
        Qt::QueuedConnection);
}

void EnginePlayerDevice::waitForCommands()
{
    // An empty blocking call: queued work runs in order, so this returns after every earlier
    // command.
    if (m_engine)
        QMetaObject::invokeMethod(m_engine, [] {}, Qt::BlockingQueuedConnection);
}

bool EnginePlayerDevice::create()
{
    if (m_engine)
        return true;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("audio"));
    m_engine = new AudioEngine(m_status.get());
    m_engine->moveToThread(m_thread);
    // The engine is deleted on its own thread when the loop ends.
    QObject::connect(m_thread, &QThread::finished, m_engine, &QObject::deleteLater);
    // The engine's signals come back to this thread; those of a run this
    // device has moved on from are stale.
    connect(m_engine, &AudioEngine::finished, this, [this](quint64 run) {
        // Example: play() is run 6 and seekTo() then makes it 7, so an end signal tagged 6 that
        // arrives later is ignored.
        if (run == m_run)
            emit ended();
    });
    connect(m_engine, &AudioEngine::lengthChanged, this, [this](quint64 run, qint32 lengthMs) {
        // Stays valid until the next open() or close() moves m_openRun.
        if (run >= m_openRun)   // still the same song
            emit lengthCorrected(lengthMs);
    });
    m_thread->start();
    return true;
}

void EnginePlayerDevice::close()
{
    ++m_openSerial;
    post([](AudioEngine* e) { e->close(); }, true);
    // Set after post(), so it names the run close() started; without an engine m_run is unchanged.
    m_openRun = m_run;
}

void EnginePlayerDevice::open(const QString& path)
{
    if (!m_engine)
        return;
    const quint64 serial = ++m_openSerial;
    post(
        [this, serial, path](AudioEngine* e) {
            // Runs on the engine thread; on success the length is whatever the engine published to
            // the status during open.
            const bool ok = e->open(path);
            const QString error = ok ? QString() : e->errorText();
            const qint32 length = ok ? m_status->lengthMs.load() : 0;
            // The answer goes back to the device's thread; an answer to an
            // open the caller has since replaced is dropped there.
            QMetaObject::invokeMethod(
                this,
                [this, serial, path, ok, error, length] {
                    if (serial != m_openSerial)
                        return;
                    // Only the latest open sets m_error, and a success clears it with an empty
                    // string.
                    m_error = error;
                    if (ok)
                        emit opened(path, length);
                    else
                        emit openFailed(path, error);
                },
                Qt::QueuedConnection);
        },
        true);
    m_openRun = m_run;
}

void EnginePlayerDevice::seekToStart()
{
    post([](AudioEngine* e) { e->seekToMs(-1); }, true);
}

void EnginePlayerDevice::seekTo(qint32 ms)
{
    post([ms](AudioEngine* e) { e->seekToMs(ms); }, true);
}

qint32 EnginePlayerDevice::length() const
{
    return m_engine ? m_status->lengthMs.load() : 0;
}

void EnginePlayerDevice::setRepeat(bool repeat)
{
    post([repeat](AudioEngine* e) { e->setRepeat(repeat); }, false);
}

void EnginePlayerDevice::play()
{
    post([](AudioEngine* e) { e->play(); }, true);
}

void EnginePlayerDevice::pause()
{
    post([](AudioEngine* e) { e->pause(); }, false);
}

void EnginePlayerDevice::resume()
{
    post([](AudioEngine* e) { e->resume(); }, true);
}

void EnginePlayerDevice::stop()
{
    post([](AudioEngine* e) { e->stop(); }, true);
}

qint32 EnginePlayerDevice::position() const
{
    return m_engine ? m_status->positionMs() : 0;
}

int EnginePlayerDevice::mode() const
{
    return m_engine ? m_status->mode.load() : int(NotReady);
}

PlayerDevice::Levels EnginePlayerDevice::peaks() const
{
    // Silent while the status rests, has no rate or is paused.
    const PeakTracker::Level level = m_status->peaks();
    return {level.left, level.right};
}
