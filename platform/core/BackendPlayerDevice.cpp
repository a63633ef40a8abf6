/*
 * Routes player-device commands to an AudioBackend that may arrive later. Each command is a
 * closure passed to run(). It reaches the backend at once when the backend is Here, is queued when
 * the backend is Coming and create() was asked for, and is dropped otherwise. setBackend replays
 * the queue in order. setNoBackend or a failed create drops it, emitting missing if an open was
 * queued. Backend events become the device's signals.
 */
#include "platform/core/BackendPlayerDevice.h"
#include <algorithm>

BackendPlayerDevice::BackendPlayerDevice(QObject* parent) : PlayerDevice(parent) {}

BackendPlayerDevice::~BackendPlayerDevice() = default;

void BackendPlayerDevice::setBackend(std::unique_ptr<AudioBackend> backend)
{
    m_backend = std::move(backend);
    // Set before the replay, so commands given from here on reach the backend directly.
    m_state = Backend::Here;
    if (!m_created)
        return;   // nothing was given to the device yet
    // The song start that left these commands took the device as present;
    // without a playback device it hears so now instead.
    if ((m_songWaiting && !m_backend->soundDeviceAvailable()) || !m_backend->create()) {
        dropWaiting();
        return;
    }
    // The queue is moved out first, so waitingCommands() reads 0 during and after the replay.
    std::vector<Command> waiting;
    waiting.swap(m_waiting);
    m_songWaiting = false;
    for (const Command& command : waiting)
        command(*m_backend);
}

void BackendPlayerDevice::setNoBackend()
{
    m_state = Backend::None;
    m_backend.reset();
    dropWaiting();
}

void BackendPlayerDevice::dropWaiting()
{
    // The flag is read before it is cleared, so missing is emitted only when an open was queued.
    const bool song = m_songWaiting;
    m_waiting.clear();
    m_songWaiting = false;
    if (song)
        emit missing();
}

void BackendPlayerDevice::run(Command command)
{
    switch (m_state) {
    case Backend::Here: command(*m_backend); break;
    // A Coming backend before create() keeps nothing.
    case Backend::Coming:
        // As with a device never created, commands before create() do nothing.
        if (m_created)
            m_waiting.push_back(std::move(command));
        break;
    case Backend::None: break;
    }
}

bool BackendPlayerDevice::soundDeviceAvailable() const
{
    switch (m_state) {
    case Backend::Here: return m_backend->soundDeviceAvailable();
    // Reporting true lets a song start proceed; setBackend later checks the real device.
    case Backend::Coming: return true;   // not known yet; `missing` follows if not
    case Backend::None: break;
    }
    return false;
}

bool BackendPlayerDevice::create()
{
    switch (m_state) {
    case Backend::Here: return m_backend->create();
    // Remembered, so setBackend creates the backend when it comes.
    case Backend::Coming: m_created = true; return true;
    case Backend::None: break;
    }
    return false;
}

bool BackendPlayerDevice::exists() const
{
    switch (m_state) {
    case Backend::Here: return m_backend->exists();
    case Backend::Coming: return m_created;
    case Backend::None: break;
    }
    return false;
}

void BackendPlayerDevice::open(const QString& path)
{
    run([path](AudioBackend& b) { b.open(path); });
    // The open is queued before backendWanted runs, so a backend that arrives inside that call
    // still receives it in the replay.
    if (m_state == Backend::Coming && m_created) {
        m_songWaiting = true;
        backendWanted();
    }
}

void BackendPlayerDevice::close()
{
    run([](AudioBackend& b) { b.close(); });
    // A queued open stays in the queue, but dropping it no longer emits missing.
    m_songWaiting = false;   // the song given before is not wanted any more
}

void BackendPlayerDevice::play() { run([](AudioBackend& b) { b.play(); }); }
void BackendPlayerDevice::pause() { run([](AudioBackend& b) { b.pause(); }); }
void BackendPlayerDevice::resume() { run([](AudioBackend& b) { b.resume(); }); }
void BackendPlayerDevice::stop() { run([](AudioBackend& b) { b.stop(); }); }
void BackendPlayerDevice::seekTo(qint32 ms) { run([ms](AudioBackend& b) { b.seekTo(ms); }); }
void BackendPlayerDevice::seekToStart() { run([](AudioBackend& b) { b.seekToStart(); }); }
void BackendPlayerDevice::setRepeat(bool repeat) { run([repeat](AudioBackend& b) { b.setRepeat(repeat); }); }

qint32 BackendPlayerDevice::position() const { return m_backend ? m_backend->position() : 0; }
qint32 BackendPlayerDevice::length() const { return m_backend ? m_backend->length() : 0; }
// m_backend is null while Coming or None, so readings answer 0 and NotReady.
int BackendPlayerDevice::mode() const { return m_backend ? m_backend->mode() : int(NotReady); }

PlayerDevice::Levels BackendPlayerDevice::peaks() const
{
    if (!m_backend)
        return {};
    const AudioBackend::Peaks peaks = m_backend->peaks();
    // A negative channel count becomes 0 before the unsigned conversion; for example, -1 gives 0
    // rather than a huge value.
    return {peaks.left, peaks.right, unsigned(std::max(0, peaks.channels))};
}

PlayerDevice::Levels BackendPlayerDevice::sessionLevels() const
{
    if (!m_backend)
        return {};
    const AudioBackend::Peaks peaks = m_backend->sessionPeaks();
    return {peaks.left, peaks.right, unsigned(std::max(0, peaks.channels))};
}

void BackendPlayerDevice::songOpened(const QString& path, qint32 lengthMs)
{
    // A successful open clears the last error; a failed one replaces it.
    m_error.clear();
    emit opened(path, lengthMs);
}

void BackendPlayerDevice::songOpenFailed(const QString& path, const QString& error)
{
    m_error = error;
    emit openFailed(path, error);
}

void BackendPlayerDevice::songEnded() { emit ended(); }
void BackendPlayerDevice::songLengthCorrected(qint32 lengthMs) { emit lengthCorrected(lengthMs); }
