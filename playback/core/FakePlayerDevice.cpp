/*
 * Simulates a player device. Every command is logged as text, and the mode, length and position
 * change in response. An open is answered on a zero-delay timer unless opens are held, and the
 * reply comes from the table of known songs: opened with its length, or failed. finishSong,
 * correctLength and answerOpen let the caller drive ends, corrections and held opens by hand.
 */
#include "playback/core/FakePlayerDevice.h"
#include <QTimer>
#include <utility>

void FakePlayerDevice::open(const QString& path)
{
    m_commands << QStringLiteral("open ") + path;
    m_path = path;
    m_mode = NotReady;
    m_length = 0;
    m_position = 0;
    m_answered = false;
    m_playWhenOpen = false;
    // The serial is captured per open; if open or close runs again before the timer fires, the
    // counter moves on and the stale answer is dropped.
    const quint64 serial = ++m_serial;
    if (!m_hold)
        QTimer::singleShot(0, this, [this, serial] {
            if (serial == m_serial)
                answerOpen();
        });
}

void FakePlayerDevice::answerOpen()
{
    // An open is answered only once, whether by the timer or by a direct call while opens are
    // held.
    if (m_answered)
        return;
    m_answered = true;
    if (!m_songs.contains(m_path)) {
        m_error = QStringLiteral("The file could not be read");
        emit openFailed(m_path, m_error);
        return;
    }
    m_error.clear();
    m_length = m_songs.value(m_path);
    // A play given during the open is consumed here and decides between Playing and Stopped.
    m_mode = std::exchange(m_playWhenOpen, false) ? Playing : Stopped;
    emit opened(m_path, m_length);
}

void FakePlayerDevice::finishSong()
{
    if (m_mode != Playing)
        return;
    m_position = m_length;
    if (m_repeat) {   // a song on Repeat goes on from its start
        m_position = 0;
        return;
    }
    m_mode = Stopped;
    emit ended();
}

void FakePlayerDevice::correctLength(qint32 lengthMs)
{
    m_length = lengthMs;
    emit lengthCorrected(lengthMs);
}

void FakePlayerDevice::close()
{
    m_commands << QStringLiteral("close");
    ++m_serial;
    // Marked answered so that a later play changes the mode at once instead of waiting for an open
    // that will not come.
    m_answered = true;
    m_mode = NotReady;
    m_length = 0;
    m_position = 0;
}

void FakePlayerDevice::play()
{
    m_commands << QStringLiteral("play");
    // Commands are carried out in order: a play given while the song is
    // still opening plays it once it is open.
    if (!m_answered)
        m_playWhenOpen = true;
    else if (m_mode == Stopped || m_mode == Paused)
        m_mode = Playing;
}

void FakePlayerDevice::pause()
{
    m_commands << QStringLiteral("pause");
    if (m_mode == Playing)
        m_mode = Paused;
}

void FakePlayerDevice::resume()
{
    m_commands << QStringLiteral("resume");
    if (m_mode == Paused)
        m_mode = Playing;
}

void FakePlayerDevice::stop()
{
    m_commands << QStringLiteral("stop");
    m_playWhenOpen = false;
    if (m_mode != NotReady)
        m_mode = Stopped;
}

void FakePlayerDevice::seekTo(qint32 ms)
{
    m_commands << QStringLiteral("seek %1").arg(ms);
    if (m_mode == NotReady)
        return;
    // Seeks are clamped to the song: 9000 on a 5000 ms song lands at 5000. A playing song is
    // stopped by a seek.
    m_position = qBound(0, ms, m_length);
    if (m_mode == Playing)
        m_mode = Stopped;
}

void FakePlayerDevice::seekToStart()
{
    m_commands << QStringLiteral("seek start");
    if (m_mode == NotReady)
        return;
    m_position = 0;
    if (m_mode == Playing)
        m_mode = Stopped;
}

void FakePlayerDevice::setRepeat(bool repeat)
{
    m_commands << (repeat ? QStringLiteral("repeat on") : QStringLiteral("repeat off"));
    m_repeat = repeat;
}
