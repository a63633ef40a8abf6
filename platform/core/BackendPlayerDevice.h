#pragma once
#include "platform/core/AudioBackend.h"
#include "platform/core/AudioBackendEvents.h"
#include "platform/core/PlayerDevice.h"
#include <functional>
#include <memory>
#include <vector>

// The player device over an audio backend. The backend may come some time
// after the device (the audio module loads in the background): until then
// the commands wait, in order, and go to the backend when it comes; when
// none comes they are dropped, and `missing` is sent if a song was among
// them. The backend's answers arrive on this thread and go out as the
// device's signals.
class BackendPlayerDevice : public PlayerDevice, private AudioBackendEvents {
    Q_OBJECT
public:
    explicit BackendPlayerDevice(QObject* parent = nullptr);
    ~BackendPlayerDevice() override;

    bool soundDeviceAvailable() const override;
    bool create() override;
    bool exists() const override;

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
    Levels sessionLevels() const override;

    // Commands given before the backend came, not yet carried out.
    int waitingCommands() const { return int(m_waiting.size()); }

protected:
    // Where a backend made for this device sends its answers.
    AudioBackendEvents& events() { return *this; }
    // The backend has come (the device owns it now): the waiting commands go to it.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // No backend will come.
    void setNoBackend();
    // A song was given to the device before its backend came.
    virtual void backendWanted() {}

private:
    using Command = std::function<void(AudioBackend&)>;
    void run(Command command);
    void dropWaiting();

    void songOpened(const QString& path, qint32 lengthMs) override;
    void songOpenFailed(const QString& path, const QString& error) override;
    void songEnded() override;
    void songLengthCorrected(qint32 lengthMs) override;

    enum class Backend { Coming, Here, None };
    Backend m_state = Backend::Coming;
    std::unique_ptr<AudioBackend> m_backend;
    bool m_created = false;      // create() was asked for before the backend came
    bool m_songWaiting = false;  // an open is among the waiting commands
    std::vector<Command> m_waiting;
    QString m_error;
};
