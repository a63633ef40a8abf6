/*
 * Carries out playback on a PlayerDevice and keeps the play state. openSong sends open, repeat and
 * play without waiting. The device's opened, failed, ended and length signals are checked against
 * the current song before being re-emitted. Random, Play All and Loop Playlist are stored in
 * Settings as 0 or 1; Repeat lives only here and on the device. A single-shot precise timer runs
 * only while Playing. Each tick emits the position and re-arms the timer for the earliest delay
 * that listeners asked for.
 */
#include "playback/core/PlaybackController.h"
#include "platform/core/PlayerDevice.h"
#include "playlist/core/PlayCursor.h"
#include "settings/core/Settings.h"
#include <algorithm>
#include <utility>

namespace {
// Unless those who show the position ask for it when what they show changes.
constexpr int kPositionTickMs = 500;
// Even then, once a second at least.
constexpr int kLongestTickMs = 1000;
}

PlaybackController::PlaybackController(PlayerDevice& device, PlayCursor& cursor, Settings& settings, QObject* parent)
    : QObject(parent), m_device(device), m_cursor(cursor), m_settings(settings)
{
    m_positionTick.setInterval(kPositionTickMs);
    m_positionTick.setSingleShot(true);
    m_positionTick.setTimerType(Qt::PreciseTimer);
    connect(&m_positionTick, &QTimer::timeout, this, &PlaybackController::tick);
    connect(&m_device, &PlayerDevice::opened, this, &PlaybackController::onOpened);
    connect(&m_device, &PlayerDevice::openFailed, this, &PlaybackController::onOpenFailed);
    connect(&m_device, &PlayerDevice::ended, this, &PlaybackController::onEnded);
    connect(&m_device, &PlayerDevice::lengthCorrected, this, &PlaybackController::onLengthCorrected);
}

void PlaybackController::setState(PlayState state)
{
    // Setting the same state again emits nothing and leaves the tick untouched.
    if (state == m_state)
        return;
    m_state = state;
    followState();
    emit stateChanged(state);
}

void PlaybackController::followState()
{
    // The position is followed only while a song plays.
    if (m_state == PlayState::Playing)
        m_positionTick.start();
    else
        m_positionTick.stop();
}

PlaybackController::Options PlaybackController::options() const
{
    // Nonzero settings count as on; Repeat comes from this object, not from the settings.
    return {m_settings.random != 0, m_settings.playAll != 0, m_repeat, m_settings.loopPlaylist != 0};
}

void PlaybackController::setRandom(bool on)
{
    if ((m_settings.random != 0) == on)
        return;
    m_settings.random = on ? 1 : 0;
    emit optionsChanged();
}

void PlaybackController::setPlayAll(bool on)
{
    if ((m_settings.playAll != 0) == on)
        return;
    m_settings.playAll = on ? 1 : 0;
    emit optionsChanged();
}

void PlaybackController::setRepeat(bool on)
{
    if (m_repeat == on)
        return;
    m_repeat = on;
    // Repeat also goes to the device at once, since the device loops the song by itself.
    m_device.setRepeat(on);
    emit optionsChanged();
}

void PlaybackController::setLoopPlaylist(bool on)
{
    if ((m_settings.loopPlaylist != 0) == on)
        return;
    m_settings.loopPlaylist = on ? 1 : 0;
    emit optionsChanged();
}

void PlaybackController::openSong(const QString& path, bool play)
{
    m_path = path;
    // The old song's open state and pending end are dropped before the device answers, so late
    // replies for another path are ignored by the path checks.
    m_open = false;
    m_endAtTick = false;
    m_length = 0;
    // One after the other, none waited for: the device opens the song
    // (measuring its length where the header gives none) and plays it.
    m_device.open(path);
    m_device.setRepeat(m_repeat);
    if (play)
        m_device.play();
}

void PlaybackController::closeSong()
{
    m_device.seekToStart();
    m_device.stop();
    m_device.close();
    m_path.clear();
    m_open = false;
    m_endAtTick = false;
    m_length = 0;
}

void PlaybackController::pause() { m_device.pause(); }
void PlaybackController::resume()
{
    m_device.resume();
    m_device.play();
}
void PlaybackController::seekTo(qint32 ms) { m_device.seekTo(ms); }
void PlaybackController::seekToStart() { m_device.seekToStart(); }
void PlaybackController::stopDevice() { m_device.stop(); }

void PlaybackController::restartSong()
{
    m_device.seekToStart();
    m_device.play();
    // The state stays Playing, so this restarts the tick from its full interval.
    followState();
}

void PlaybackController::endSongAtNextTick()
{
    m_path.clear();
    m_open = false;
    m_length = 0;
    // Path and length are cleared so that late device answers for the abandoned song are ignored;
    // the next tick then emits songEnded with an empty path instead of a position.
    m_endAtTick = true;
    followState();
}

qint32 PlaybackController::position() const
{
    // Until the device confirms the open, the position reads as 0.
    return m_open ? m_device.position() : 0;
}

void PlaybackController::onOpened(const QString& path, qint32 lengthMs)
{
    if (path != m_path)
        return;   // a song given up for another meanwhile
    m_open = true;
    m_length = lengthMs;
    emit songOpened(path, lengthMs);
}

void PlaybackController::onOpenFailed(const QString& path, const QString& error)
{
    if (path != m_path)
        return;
    m_open = false;
    m_length = 0;
    emit songOpenFailed(path, error);
}

void PlaybackController::onEnded()
{
    // An end reported after a stop, or before the open was confirmed, is dropped.
    if (!m_open || m_state == PlayState::Stopped)
        return;
    emit songEnded(m_path);
}

void PlaybackController::onLengthCorrected(qint32 lengthMs)
{
    if (!m_open || lengthMs <= 0 || lengthMs == m_length)
        return;
    m_length = lengthMs;
    emit lengthCorrected(lengthMs);
}

void PlaybackController::followPositionIn(qint64 ms)
{
    // Only wishes made during a tick's positionChanged count, and negative ones are ignored. The
    // smallest wins: 300 and then 120 leaves 120.
    if (m_telling && ms >= 0)
        m_nextTickMs = m_nextTickMs < 0 ? ms : std::min(m_nextTickMs, ms);
}

void PlaybackController::tick()
{
    if (m_endAtTick) {
        m_endAtTick = false;
        emit songEnded(QString());
        followState();
        return;
    }
    m_nextTickMs = -1;
    m_telling = true;
    if (m_open)
        emit positionChanged(m_device.position());
    m_telling = false;
    // A wish of 0 becomes 1 ms and 2500 becomes 1000 ms; with no wish at all the next tick comes
    // after 500 ms.
    const qint64 next = m_nextTickMs < 0 ? kPositionTickMs : std::clamp<qint64>(m_nextTickMs, 1, kLongestTickMs);
    // Whoever was told may have stopped the song meanwhile.
    if (m_state == PlayState::Playing && !m_positionTick.isActive())
        m_positionTick.start(int(next));
}
