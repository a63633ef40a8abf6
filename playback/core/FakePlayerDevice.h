#pragma once
#include "platform/core/PlayerDevice.h"
#include <QHash>
#include <QStringList>

// A player device without sound, for exercising the transport: it keeps
// the commands it was given, answers an open on the next turn of the event
// loop (with the length set for that path, or a failure for a path it does
// not know), and ends or corrects a song when told to.
class FakePlayerDevice : public PlayerDevice {
    Q_OBJECT
public:
    using PlayerDevice::PlayerDevice;

    // The songs it can open, with their lengths in ms.
    void setSong(const QString& path, qint32 lengthMs) { m_songs.insert(path, lengthMs); }
    // Opens are answered only by answerOpen while this is set.
    void setHoldOpens(bool hold) { m_hold = hold; }
    void answerOpen();
    // The song playing was heard to its end.
    void finishSong();
    void correctLength(qint32 lengthMs);
    void setPosition(qint32 ms) { m_position = ms; }

    const QStringList& commands() const { return m_commands; }
    void clearCommands() { m_commands.clear(); }
    QString openPath() const { return m_path; }

    // What the device test answers.
    void setSoundDevice(bool present) { m_soundDevice = present; }

    bool soundDeviceAvailable() const override { return m_soundDevice; }
    bool create() override { return true; }
    bool exists() const override { return true; }
    void open(const QString& path) override;
    void close() override;
    void play() override;
    void pause() override;
    void resume() override;
    void stop() override;
    void seekTo(qint32 ms) override;
    void seekToStart() override;
    void setRepeat(bool repeat) override;
    qint32 position() const override { return m_position; }
    qint32 length() const override { return m_length; }
    int mode() const override { return m_mode; }
    QString error() const override { return m_error; }
    Levels peaks() const override { return {}; }
    Levels sessionLevels() const override { return m_session; }
    // What the session's meter reads from now on.
    void setSessionLevels(const Levels& levels) { m_session = levels; }

private:
    QHash<QString, qint32> m_songs;
    QStringList m_commands;
    QString m_path;
    QString m_error;
    bool m_soundDevice = true;
    bool m_hold = false;
    bool m_repeat = false;
    bool m_answered = true;
    bool m_playWhenOpen = false;   // a play given before the open was answered
    quint64 m_serial = 0;
    qint32 m_length = 0;
    qint32 m_position = 0;
    int m_mode = NotReady;
    Levels m_session;
};
