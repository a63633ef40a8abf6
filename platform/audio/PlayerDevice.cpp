/*
 * Drives an AudioEngine that lives on its own QThread. create() starts that thread and moves the
 * engine onto it. Every command goes through call(), which blocks until the engine's thread has
 * run it. Readings come from the EngineStatus atomics without touching that thread. The status
 * object stays registered with PeakLevels for the device's whole life.
 */
#include "platform/audio/PlayerDevice.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/PeakLevels.h"
#include <QThread>

PlayerDevice::PlayerDevice() : m_status(std::make_unique<EngineStatus>())
{
    PeakLevels::addSource(m_status.get());
}

PlayerDevice::~PlayerDevice()
{
    // Closing comes first, while the thread still runs the engine's event loop. Only then is the
    // thread stopped, and its finished signal deletes the engine.
    if (m_engine) {
        close();   // the sink ends on its own thread; the engine is deleted there when it finishes
        m_engine = nullptr;
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
    }
    PeakLevels::removeSource(m_status.get());
}

template <class F> void PlayerDevice::call(F&& work)
{
    if (!m_engine)
        return;
    // BlockingQueuedConnection makes the caller wait until the engine's thread has run the work.
    // That is why lambdas may capture locals by reference, as open() does.
    QMetaObject::invokeMethod(m_engine, std::forward<F>(work), Qt::BlockingQueuedConnection);
}

bool PlayerDevice::create()
{
    if (m_engine)
        return true;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("audio"));
    m_engine = new AudioEngine(m_status.get());
    m_engine->moveToThread(m_thread);
    // The engine is deleted on its own thread once the thread finishes, so the destructor never
    // deletes it directly.
    QObject::connect(m_thread, &QThread::finished, m_engine, &QObject::deleteLater);
    m_thread->start();
    return true;
}

void PlayerDevice::close()
{
    call([this] { m_engine->close(); });
}

void PlayerDevice::open(const QString& path)
{
    if (!m_engine)
        return;
    // The text is collected into a local and then copied. A successful open therefore leaves
    // m_error empty.
    QString error;
    call([&] {
        if (!m_engine->open(path))
            error = m_engine->errorText();
    });
    m_error = error;
}

void PlayerDevice::seekToStart()
{
    call([this] { m_engine->seekToMs(-1); });
}

void PlayerDevice::seekTo(qint32 ms)
{
    call([this, ms] { m_engine->seekToMs(ms); });
}

qint32 PlayerDevice::getLength() const
{
    return m_engine ? m_status->lengthMs.load() : 0;
}

void PlayerDevice::setRepeat(bool repeat)
{
    call([this, repeat] { m_engine->setRepeat(repeat); });
}

void PlayerDevice::play()
{
    call([this] { m_engine->play(); });
}

void PlayerDevice::pause()
{
    call([this] { m_engine->pause(); });
}

void PlayerDevice::resume()
{
    call([this] { m_engine->resume(); });
}

void PlayerDevice::stop()
{
    call([this] { m_engine->stop(); });
}

qint32 PlayerDevice::getPosition() const
{
    return m_engine ? m_status->positionMs.load() : 0;
}

int PlayerDevice::getMode() const
{
    // With no engine the mode is NotReady (524).
    return m_engine ? m_status->mode.load() : int(NotReady);
}

PeakTracker::Level PlayerDevice::peaks() const
{
    // m_status exists from construction, so this works without an engine. Each channel is loaded
    // separately.
    return {m_status->peakLeft.load(), m_status->peakRight.load()};
}
