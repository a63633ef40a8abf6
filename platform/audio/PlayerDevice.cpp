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
    if (m_engine) {
        Close();   // the sink ends on its own thread; the engine is deleted there when it finishes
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
    QMetaObject::invokeMethod(m_engine, std::forward<F>(work), Qt::BlockingQueuedConnection);
}

bool PlayerDevice::Create()
{
    if (m_engine)
        return true;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("audio"));
    m_engine = new AudioEngine(m_status.get());
    m_engine->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_engine, &QObject::deleteLater);
    m_thread->start();
    return true;
}

void PlayerDevice::Close()
{
    call([this] { m_engine->close(); });
}

void PlayerDevice::Open(const QString& path)
{
    if (!m_engine)
        return;
    QString error;
    call([&] {
        if (!m_engine->open(path))
            error = m_engine->errorText();
    });
    m_error = error;
}

void PlayerDevice::SeekToStart()
{
    call([this] { m_engine->seekToMs(-1); });
}

void PlayerDevice::SeekTo(qint32 ms)
{
    call([this, ms] { m_engine->seekToMs(ms); });
}

qint32 PlayerDevice::GetLength() const
{
    return m_engine ? m_status->lengthMs.load() : 0;
}

void PlayerDevice::SetRepeat(bool repeat)
{
    call([this, repeat] { m_engine->setRepeat(repeat); });
}

void PlayerDevice::Play()
{
    call([this] { m_engine->play(); });
}

void PlayerDevice::Pause()
{
    call([this] { m_engine->pause(); });
}

void PlayerDevice::Resume()
{
    call([this] { m_engine->resume(); });
}

void PlayerDevice::Stop()
{
    call([this] { m_engine->stop(); });
}

qint32 PlayerDevice::GetPosition() const
{
    return m_engine ? m_status->positionMs.load() : 0;
}

int PlayerDevice::GetMode() const
{
    return m_engine ? m_status->mode.load() : int(NotReady);
}

PeakTracker::Level PlayerDevice::peaks() const
{
    return {m_status->peakLeft.load(), m_status->peakRight.load()};
}
