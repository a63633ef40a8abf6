#pragma once
#include "platform/audio/EngineStatus.h"
#include "platform/core/AudioBackend.h"
#include <QObject>
#include <memory>

class AudioBackendEvents;
class AudioEngine;
class QThread;

// The audio engine behind the backend boundary. The engine runs on a thread
// of its own; every command is posted to it and returns at once, so opening
// a song (and measuring the length of one whose header gives none) never
// holds up the caller. Readings come from the status the engine publishes;
// answers go to the events on the thread that made this backend. Before
// create() every command does nothing and the mode is NotReady.
class EngineBackend final : public AudioBackend {
public:
    // `answerTo` receives the answers as posted events (an own object when null).
    explicit EngineBackend(AudioBackendEvents& events, QObject* answerTo = nullptr);
    ~EngineBackend() override;

    bool soundDeviceAvailable() const override;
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
    Peaks peaks() const override;
    Peaks sessionPeaks() const override;

    // Commands posted to the engine so far; none of them is waited for.
    quint64 commandsPosted() const { return m_posted; }
    // Waits until the engine has carried out every command posted so far.
    // Only for checks that read the engine right after a command and for
    // leaving; the player itself never waits.
    void waitForCommands();

private:
    // Posts `work` to the engine thread. A command that changes what plays
    // starts a new run: the end and length answers of earlier runs are
    // dropped when they arrive.
    template <class F> void post(F&& work, bool newRun);

    AudioBackendEvents& m_events;
    QObject m_ownContext;
    QObject* m_context;                // on the caller's thread
    QThread* m_thread = nullptr;
    AudioEngine* m_engine = nullptr;   // lives on m_thread
    std::unique_ptr<EngineStatus> m_status;
    quint64 m_openSerial = 0;          // of the last open
    quint64 m_run = 0;
    quint64 m_openRun = 0;             // the run the last open or close started
    quint64 m_posted = 0;
};
