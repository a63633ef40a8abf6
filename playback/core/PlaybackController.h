#pragma once
#include "playback/core/TransportRules.h"
#include "playback/core/PlayState.h"
#include <QObject>
#include <QString>
#include <QTimer>

class PlayCursor;
class PlayerDevice;
struct Settings;

// Playback without widgets: the play state, the play options (Random,
// Play All and Loop Playlist kept in the settings, Repeat for this run),
// the play cursor, and the song on the player device. A song is opened
// without waiting; what the device answers (open, failed, ended, a
// corrected length) comes out as signals, and the position is told while a
// song plays: when those who show it ask for it (followPositionIn), at the
// latest every half second. Which song to play is the transport's choice;
// this object carries it out and keeps the state.
class PlaybackController : public QObject {
    Q_OBJECT
public:
    // Random, Play All, Repeat and Loop Playlist, as the play rules take them.
    using Options = TransportRules::Options;

    PlaybackController(PlayerDevice& device, PlayCursor& cursor, Settings& settings, QObject* parent = nullptr);

    PlayerDevice& device() const { return m_device; }
    PlayCursor& cursor() const { return m_cursor; }

    // ---- state
    PlayState state() const { return m_state; }
    bool isStopped() const { return m_state == PlayState::Stopped; }
    void setState(PlayState state);
    QString playCaption() const { return ::playCaption(m_state); }

    // ---- play options
    Options options() const;
    void setRandom(bool on);
    void setPlayAll(bool on);
    void setRepeat(bool on);
    void setLoopPlaylist(bool on);

    // ---- the song on the device
    // Opens `path` and, when `play`, plays it as soon as it is open. Returns
    // at once; songOpened or songOpenFailed follow.
    void openSong(const QString& path, bool play);
    // Stops and closes the song; its length and position are forgotten.
    void closeSong();
    void pause();
    void resume();
    void seekTo(qint32 ms);
    void seekToStart();
    void stopDevice();
    // The song from its start again (Repeat after the end).
    void restartSong();
    // Nothing could be played: the song counts as heard to its end at the
    // next position tick, so the end-of-song rules move on.
    void endSongAtNextTick();

    QString songPath() const { return m_path; }     // opening or open
    bool songOpen() const { return m_open; }        // the device said it is open
    qint32 length() const { return m_length; }
    qint32 position() const;
    // The position is being followed (only while playing).
    bool followsPosition() const { return m_positionTick.isActive(); }
    // Asked while positionChanged is told: the next position is wanted in
    // `ms` (when what shows it changes next). The earliest wish counts.
    void followPositionIn(qint64 ms);
    // How long after the last tick the position is told next.
    int positionTickMs() const { return m_positionTick.interval(); }

signals:
    void stateChanged(PlayState state);
    void optionsChanged();
    void songOpened(const QString& path, qint32 lengthMs);
    void songOpenFailed(const QString& path, const QString& error);
    // The song was heard to its end (or counted as such).
    void songEnded(const QString& path);
    void positionChanged(qint32 ms);
    void lengthCorrected(qint32 lengthMs);

private:
    void onOpened(const QString& path, qint32 lengthMs);
    void onOpenFailed(const QString& path, const QString& error);
    void onEnded();
    void onLengthCorrected(qint32 lengthMs);
    void tick();
    void followState();

    PlayerDevice& m_device;
    PlayCursor& m_cursor;
    Settings& m_settings;
    PlayState m_state = PlayState::Stopped;
    bool m_repeat = false;
    QString m_path;
    bool m_open = false;
    bool m_endAtTick = false;
    qint32 m_length = 0;
    QTimer m_positionTick;   // PlaybackTimer::PositionTick
    bool m_telling = false;     // positionChanged is being told
    qint64 m_nextTickMs = -1;   // the earliest wish meanwhile
};
