#pragma once
#include "platform/audio/EngineStatus.h"
#include "platform/core/PlayerDevice.h"
#include <QString>
#include <memory>

class AudioEngine;
class QThread;

// The player device of the audio engine. The engine runs on a thread of its
// own; every command is posted to it and returns at once, so opening a song
// (and measuring the length of one whose header gives none) never holds up
// the caller. Position, mode and levels come from the status the engine
// publishes. With no device created every command does nothing and the mode
// is NotReady.
class EnginePlayerDevice : public PlayerDevice {
    Q_OBJECT
public:
    explicit EnginePlayerDevice(QObject* parent = nullptr);
    ~EnginePlayerDevice() override;

    bool create() override;
    bool exists() const override { return m_engine != nullptr; }

    void open(const QString& path) override;
    void close() override;
    void play() override;
    void pause() override;
    void resume() override;
    void stop() override;
    void seekTo(qint32 ms) override;
    void seekToStart() override;
    void setRepeat(bool repeat) override;

    qint32 position() const override;
    qint32 length() const override;
    int mode() const override;
    QString error() const override { return m_error; }
    Levels peaks() const override;

    // Commands posted to the engine so far; none of them is waited for.
    quint64 commandsPosted() const { return m_posted; }
    // Waits until the engine has carried out every command posted so far.
    // Only for checks that read the device right after a command and for
    // leaving; the player itself never waits.
    void waitForCommands();

private:
    // Posts `work` to the engine thread. A command that changes what plays
    // starts a new run: the end and length signals of earlier runs are
    // dropped when they arrive.
    template <class F> void post(F&& work, bool newRun);

    QThread* m_thread = nullptr;
    AudioEngine* m_engine = nullptr;   // lives on m_thread
    std::unique_ptr<EngineStatus> m_status;
    QString m_error;
    quint64 m_openSerial = 0;          // of the last open
    quint64 m_run = 0;
    quint64 m_openRun = 0;             // the run the last open or close started
    quint64 m_posted = 0;
};
